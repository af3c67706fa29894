/*
 * Builds one row of controls per layout item, spread over the tab frames, and edits the rows
 * through model_. The controls sit in maps keyed by item number, so a row is found the same way
 * whichever tab holds it. showRows copies the model into the controls and takeRows copies them
 * back; registering takes the rows, lets the model write them and, on a refusal, leads the clerk
 * to the field concerned. unsaved_ is marked clean after loading and after a successful write, and
 * is asked before closing or before the standard values replace the rows.
 */
#include "elvaro/ui/SFrm_SeikyuLayOut.h"

#include "elvaro/core/LayoutItems.h"
#include "elvaro/ui/DialogCommon.h"
#include "elvaro/ui/LayoutDialogs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <cmath>

namespace elvaro {

using namespace plat::ui;

namespace {

const QString kRowFont = QStringLiteral("ＭＳ ゴシック");
constexpr double kRowPoints = 9;
// Twips inside a tab frame: row 0 stands at 420, row 3 at 420 + 3 * 300 = 1320.
constexpr int kFirstRowY = 420;
constexpr int kRowPitch = 300;

struct Heading {
    const char16_t* caption;
    int x;
};
// The positions follow the columns that addRow places, so a column has to be moved in both places.
const Heading kHeadings[] = {{u"印字", 120},  {u"項目名", 720},     {u"フォント名", 2820},
                             {u"サイズ", 4920}, {u"太字", 5640},       {u"下線", 6180},
                             {u"X位置", 6660},  {u"Y位置", 7620},      {u"印刷文字列", 8580}};

// Returns the pointer in its own type, so a control can be created, given the row font and stored
// in one expression.
template <class W>
W* rowFont(W* w) {
    w->setFont(vbFont(kRowFont, kRowPoints));
    return w;
}

}  // namespace

SFrm_SeikyuLayOut::SFrm_SeikyuLayOut(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_SeikyuLayOut");
    setCaption(QStringLiteral("印字位置設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(14265, 8925);
    setKeyPreview(true);
    setFormFont(kRowFont, 9.75);
    // Must precede the rows: addRow builds the ranges and refusal messages of the position boxes
    // from limits_.
    readPositionLimits(limits_);

    QStringList tabs;
    for (const LayoutGroup& g : layoutGroups()) tabs << g.caption;
    TabStrip1 = new TabStrip(this, tabs, {60, 60, 11295, 8805});
    for (int k = 0; k < kGroupCount; ++k) {
        const LayoutGroup& g = layoutGroups()[size_t(k)];
        Frame* frame = Frame1.add(new Frame(this, QString(), {120, 390, 11175, g.frameHeight}));
        for (const Heading& h : kHeadings)
            rowFont(new Label(frame, QString::fromUtf16(h.caption), {h.x, 120, 900, 255}));
        int row = 0;
        for (const LayoutItemInfo& i : layoutItems()) {
            if (i.group != k) continue;
            if (i.item == 17) {
                // The message of the second and later sheets has its heading above it.
                rowFont(new Label(frame, QStringLiteral("メッセージ"), {720, kFirstRowY + kRowPitch * row + 30, 2040, 255}));
                ++row;
            }
            addRow(frame, i.item, kFirstRowY + kRowPitch * row++);
        }
    }

    // The index, not the place on the form, decides what a button does: Command1_Click and the
    // keys both use it. Index 2 stands above index 1, which is why the tab order is set by hand
    // below.
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {11580, 360, 2595, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {11580, 1380, 2595, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("レイアウトイメージ(&S)"), {11580, 870, 2595, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("標準に戻す(&R)"), {11580, 8280, 2595, 405}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    Command1[2]->setToolTip(QStringLiteral("登録されている内容のレイアウトイメージを表示します。"));
    Command1[3]->setToolTip(QStringLiteral("印字位置設定を標準に戻します。"));
    // Fnc_SetTabIndex: the tab strip, the rows in group and item order, then
    // the buttons 登録, レイアウトイメージ, 戻る, 標準に戻す.
    QWidget::setTabOrder(Command1[0], Command1[2]);
    QWidget::setTabOrder(Command1[2], Command1[1]);
    QWidget::setTabOrder(Command1[1], Command1[3]);

    connect(TabStrip1, &TabStrip::Click, this, &SFrm_SeikyuLayOut::TabStrip1_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_SeikyuLayOut::Command1_Click);
}

void SFrm_SeikyuLayOut::addRow(Frame* frame, int item, int y) {
    // info is used below without a null check, so item must be one that layoutItem knows.
    const LayoutItemInfo* info = layoutItem(item);
    CheckBox* print = rowFont(new CheckBox(frame, QString(), {240, y, 255, 285}));
    print->setToolTip(QStringLiteral("印字する場合にチェックを付けます。"));
    Label* name = rowFont(new Label(frame, itemCaption(item), {720, y + 30, 2040, 255}));
    ComboBox* font = rowFont(new ComboBox(frame, {2820, y, 1935, 285}));
    font->setToolTip(QStringLiteral("フォント名を選択します。"));
    name->setBuddy(font);
    TextBox* size = rowFont(new TextBox(frame, {4920, y, 615, 285}));
    size->setAlignment(vbRightJustify);
    size->setMaxLength(5);
    size->setToolTip(QStringLiteral("印字フォントサイズを入力します。"));
    CheckBox* bold = rowFont(new CheckBox(frame, QString(), {5760, y, 255, 285}));
    bold->setToolTip(QStringLiteral("文字を太字にする場合にチェックを付けます。"));
    CheckBox* underline = rowFont(new CheckBox(frame, QString(), {6300, y, 255, 285}));
    underline->setToolTip(QStringLiteral("文字に下線を付ける場合にチェックを付けます。"));
    TextBox* x = rowFont(new TextBox(frame, {6660, y, 795, 285}));
    x->setAlignment(vbRightJustify);
    x->setToolTip(QStringLiteral("印字開始X座標（左上）を入力します。(単位は文字単位)"));
    TextBox* yField = rowFont(new TextBox(frame, {7620, y, 795, 285}));
    yField->setAlignment(vbRightJustify);
    yField->setToolTip(QStringLiteral("印字開始Y座標（左上）を入力します。(単位は文字単位)"));
    // What the size and the position take: points with a decimal, and cells
    // (to three decimals, as 21.425) up to the last the paper has.
    auto takes = [this, item](TextBox* box, const QString& what, double highest, int decimals, ItemField field) {
        box->setNumberRange({QStringLiteral("「%1」の%2").arg(itemName(item), what), 0, highest, decimals, false,
                             SeikyuLayOutModel::refusalMessage(item, field, limits_)});
    };
    // The last cell the paper has, to the three decimals the box takes (as
    // the message names it), so that the highest the box says it takes is
    // one a clerk can type.
    auto cells = [](double limit) {
        // Rounded down, so the highest value never passes the limit: 85.7142 becomes 85.714. The
        // 1e-9 saves a product that falls just short of a whole number: 21424.9999999999 still
        // counts as 21425. When the limit is not finite, a fixed large number takes its place.
        return std::isfinite(limit) ? std::floor(limit * 1000 + 1e-9) / 1000 : double(kLongestPaperTwips);
    };
    takes(size, QStringLiteral("サイズ"), kMaxItemFontSize, 1, ItemField::Size);
    takes(x, QStringLiteral("X位置"), cells(limits_.maxX), 3, ItemField::X);
    takes(yField, QStringLiteral("Y位置"), cells(limits_.maxY), 3, ItemField::Y);
    Check3.insert(item, print);
    Label1.insert(item, name);
    Combo1.insert(item, font);
    Text1.insert(item, size);
    Check1.insert(item, bold);
    Check2.insert(item, underline);
    Text2.insert(item, x);
    Text3.insert(item, yField);
    // Items without a printed text get no entry in Text4, so the other methods look it up with
    // value(), which gives null for them.
    if (info->hasText) {
        TextBox* text = rowFont(new TextBox(frame, {8580, y, 2475, 285}));
        text->setToolTip(QStringLiteral("印刷文字列を入力します。"));
        text->setTextLimit({TextLimit::Text, QStringLiteral("「%1」の印刷文字列").arg(itemName(item)), kTextLength, {}});
        Text4.insert(item, text);
        wireEntry(text, Text4, item, true);
    }

    connect(name, &Label::Click, this, [this, item] { Label1_Click(item); });
    // Of the tick boxes only this column moves with Up and Down; bold and underline are not wired
    // for it.
    connect(print, &CheckBox::KeyDown, this,
            [this, item](int16_t& k, int16_t) { moveInColumn(nullptr, &Check3, item, k); });
    wireEntry(size, Text1, item, false);
    wireEntry(x, Text2, item, false);
    wireEntry(yField, Text3, item, false);
    // No key handler here: Up and Down stay with the list, where they change the choice.
    connect(font, &ComboBox::GotFocus, this, [font] { enterList(font); });
    connect(font, &ComboBox::LostFocus, this, [font] { leaveEntry(font); });
}

// The focus colour, Up and Down along the column, Enter to the next control.
void SFrm_SeikyuLayOut::wireEntry(TextBox* field, const QMap<int, TextBox*>& column, int item, bool texts) {
    // The handler keeps the address of the map, not a copy, and looks the neighbour up when the
    // key is pressed. So rows added later are found too, but the map must be a member that lives
    // as long as the form.
    const QMap<int, TextBox*>* col = &column;
    connect(field, &TextBox::GotFocus, this, [field] { enterEntry(field); });
    connect(field, &TextBox::LostFocus, this, [field] { leaveEntry(field); });
    connect(field, &TextBox::KeyDown, this, [this, col, item, texts](int16_t& k, int16_t) {
        if (k != vbKeyUp && k != vbKeyDown) return;
        if (!texts) {
            moveInColumn(col, nullptr, item, k);
            return;
        }
        // The direction has to be read before k is cleared. The text column has its own neighbour
        // search because not every item has a box in it.
        const int to = neighbourTextItem(item, k == vbKeyUp ? -1 : 1);
        k = 0;
        if (TextBox* next = col->value(to); next && next->isEnabled()) next->setFocus();
    });
    connect(field, &TextBox::KeyPress, this, [this](int16_t& a) {
        if (a != vbKeyReturn) return;
        // Clearing the key consumes it, so Enter only moves the focus.
        a = 0;
        focusNextChild();
    });
}

// Up and Down to the same column of the item above or below in the group;
// nothing at either end.
void SFrm_SeikyuLayOut::moveInColumn(const QMap<int, TextBox*>* column, const QMap<int, CheckBox*>* checks,
                                     int item, int16_t& KeyCode) {
    // Exactly one of column and checks is given; the other is null. Other keys pass through
    // unchanged, while Up and Down are consumed even where there is nowhere to go.
    if (KeyCode != vbKeyUp && KeyCode != vbKeyDown) return;
    const int to = neighbourItem(item, KeyCode == vbKeyUp ? -1 : 1);
    KeyCode = 0;
    QWidget* next = column ? static_cast<QWidget*>(column->value(to)) : checks->value(to);
    if (next && next->isEnabled()) next->setFocus();
}

void SFrm_SeikyuLayOut::Form_Load() {
    // The font lists come first, because showRows selects a font by its index in them.
    Fnc_SetComboData();
    QString message;
    model_.read(&message);
    showRows();
    TabStrip1->setSelectedIndex(0);
    Fnc_SetTab();
    // Fnc_SetFKeyDisp
    Command1[0]->setText(registerCaption());
    Command1[1]->setText(backCaption());
    if (!message.isEmpty()) sayDamage(message);
    // Last, so that filling the controls does not count as a change by the clerk.
    unsaved_->markClean();
}

void SFrm_SeikyuLayOut::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // Sets Cancel when the dialog is to stay open.
    unsaved_->queryUnload(Cancel);
}

void SFrm_SeikyuLayOut::Fnc_SetComboData() {
    for (ComboBox* c : Combo1) {
        // Cleared first, so a second call would not double the names. ItemRow::font is an index
        // into this list, so its order matters.
        c->clear();
        c->addItems(invoiceFontNames());
    }
}

void SFrm_SeikyuLayOut::Fnc_SetTab() {
    // Hidden frames are disabled as well. Qt disables their children with them, so the isEnabled
    // tests in the key handlers keep the focus from moving to a row on another tab.
    const int shown = TabStrip1->selectedIndex();
    for (int k = 0; k < kGroupCount; ++k) {
        Frame* f = Frame1[k];
        if (k == shown) {
            f->setEnabled(true);
            f->setVisible(true);
        } else {
            f->setVisible(false);
            f->setEnabled(false);
        }
    }
}

void SFrm_SeikyuLayOut::TabStrip1_Click() { Fnc_SetTab(); }

void SFrm_SeikyuLayOut::Label1_Click(int item) {
    CheckBox* c = Check3.value(item);
    // Clicking the item name works like clicking its print box. Any state other than unchecked
    // becomes unchecked.
    c->setValue(c->value() == vbUnchecked ? vbChecked : vbUnchecked);
}

void SFrm_SeikyuLayOut::showRows() {
    auto tick = [](CheckBox* c, bool on) { c->setValue(on ? vbChecked : vbUnchecked); };
    // The controls are used without a null check, so the constructor must have added a row for
    // each of these items. Size and position are passed as text, just as they were typed or read.
    for (const LayoutItemInfo& i : layoutItems()) {
        const ItemRow& r = model_.row(i.item);
        tick(Check3[i.item], r.print);
        Combo1[i.item]->setListIndex(r.font);
        Text1[i.item]->setText(r.size);
        tick(Check1[i.item], r.bold);
        tick(Check2[i.item], r.underline);
        Text2[i.item]->setText(r.x);
        Text3[i.item]->setText(r.y);
        if (TextBox* t = Text4.value(i.item)) t->setText(r.text);
    }
}

ItemRow SFrm_SeikyuLayOut::shownRow(int item) const {
    ItemRow r;
    // An unknown item gives a default row.
    if (!Check3.contains(item)) return r;
    r.print = Check3[item]->value() != vbUnchecked;
    r.font = Combo1[item]->listIndex();
    r.size = Text1[item]->text();
    r.bold = Check1[item]->value() != vbUnchecked;
    r.underline = Check2[item]->value() != vbUnchecked;
    r.x = Text2[item]->text();
    r.y = Text3[item]->text();
    if (const TextBox* t = Text4.value(item)) r.text = t->text();
    else r.text = model_.row(item).text;
    return r;
}

void SFrm_SeikyuLayOut::takeRows() {
    for (const LayoutItemInfo& i : layoutItems()) model_.row(i.item) = shownRow(i.item);
}

void SFrm_SeikyuLayOut::Fnc_WriteData() {
    takeRows();
    const ItemRegistration r = model_.write();
    // Only a real write makes the rows clean; after a failure or refusal, closing still asks about
    // them.
    if (r.written) unsaved_->markClean();
    // A negative item means that no single field is at fault, so the message is all there is to
    // show.
    if (r.item < 0) {
        sayRegistration(r.message, r.written);
        return;
    }
    sayRefused(r.message);
    // The tab has to change before the focus: a field on a disabled frame cannot take it.
    // Fnc_SetTab is called directly, so the switch does not depend on the strip sending a Click.
    TabStrip1->setSelectedIndex(layoutItem(r.item)->group);
    Fnc_SetTab();
    QWidget* field = nullptr;
    switch (r.field) {
    case ItemField::Font: field = Combo1.value(r.item); break;
    case ItemField::Size: field = Text1.value(r.item); break;
    case ItemField::X: field = Text2.value(r.item); break;
    case ItemField::Y: field = Text3.value(r.item); break;
    case ItemField::Text: field = Text4.value(r.item); break;
    }
    if (field) field->setFocus();
}

void SFrm_SeikyuLayOut::Command1_Click(int index) {
    switch (index) {
    case 0: Fnc_WriteData(); break;
    case 1: Unload(); break;
    // No takeRows here: values typed but not registered are not handed to the preview.
    case 2: showLayoutPreview(this); break;
    case 3:  // Fnc_SetDefData: every group, the shown tab stays
        // The standard values replace what was typed.
        if (!unsaved_->mayDiscard()) break;
        // The shown rows go into the model first, so whatever setDefaults leaves alone keeps what
        // the clerk typed. Nothing is written and the guard is not marked clean; the standard
        // values take effect only with 登録.
        takeRows();
        model_.setDefaults();
        showRows();
        break;
    default: break;
    }
}

void SFrm_SeikyuLayOut::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The command number is also the button's index in this dialog; a negative one means the key
    // has no command.
    const int command = dialogCommandOfKey(KeyCode);
    if (command >= 0) Command1_Click(command);
}

}  // namespace elvaro
