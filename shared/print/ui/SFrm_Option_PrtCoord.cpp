/*
 * Shows the margins, item offsets and print ticks of one slip kind, a pattern at a time, and
 * carries the entries back to the records. Data runs from the records into work_, then into hidden
 * lists of names and offsets, and from those into the lines the user sees; takeScreen goes the
 * opposite way. Changing the pattern stores the screen in work_ alone, while
 * Fnc_SetPrtCoordBuff(-1), called by OK, the check button and the image buttons, writes the
 * records and refreshes saved_. Row n in each item list stands for print item n, so the lists must
 * be filled in item order.
 */
#include "print/ui/SFrm_Option_PrtCoord.h"

#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_Text.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SettingsControls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/Frm_BarCode.h"
#include "print/ui/SFrm_PrImage.h"
#include "print/ui/SFrm_PrintCheck.h"
#include "print/ui/SettingsKeys.h"

#include <cmath>

namespace zd {

using namespace plat::ui;
using plat::vb::CDbl;
using plat::vb::Format;
using plat::vb::IsNumeric;
using plat::vb::Trim;

namespace {

// Lst_Item_ItemCheck recognises a row without an item by this text at the start of its line, so it
// must fit within kNameBytes uncut.
const QString kNotOnKind = QStringLiteral("項目指定なし");
// A line is 22 + 7 + 3 + 7 = 39 bytes wide. The column captions are placed for these widths, so a
// change here has to move them too.
constexpr int kNameBytes = 22;
constexpr int kCoordBytes = 7;
// Inclusive, and tested on the value before rounding: 255.9 passes, 255.94 is refused.
constexpr double kOffsetLimit = 255.9;

// The limits are spelled out in the text and have to follow kOffsetLimit.
void sayRange() {
    MsgBox(QStringLiteral("入力可能な数値範囲は -255.9～255.9 です。"), vbOKOnly + vbExclamation);
}

// Blanks go in front before the last n bytes are cut, so a short text ends up right-aligned:
// "-12.5" in 7 bytes gets two leading blanks. A longer text loses its front.
QString rightBytes(const QString& text, int n) {
    QString out;
    Fnc_RightByte(QString(n, u' ') + text, n, out);
    return out;
}

// The counterpart for names: blanks go behind and the first n bytes stay, so the offsets after a
// name start in the same column on each line.
QString leftBytes(const QString& text, int n) {
    QString out;
    Fnc_LeftByte(text + QString(n, u' '), n, out);
    return out;
}

// Six characters are just enough for the range of the margin boxes, -99.99 to 999.99; 12.5 becomes
// "12.50".
QString marginText(double mm) { return Format(mm, QStringLiteral("0.00")).right(6); }

// Digits, "-", "." and Backspace, and no more than 6 bytes unless a
// selection is typed over.
void filterEntryKey(const TextBox* box, int16_t& KeyAscii) {
    const bool allowed = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '-' || KeyAscii == '.' ||
                         KeyAscii == vbKeyBack;
    // Setting KeyAscii to 0 drops the key. Only the single character is judged, so "1-2" can still
    // be typed and is dealt with when the box is left or the screen is taken over.
    if (!allowed) {
        KeyAscii = 0;
        return;
    }
    int32_t bytes = 0;
    Fnc_GetByteLen(box->text(), bytes);
    if (KeyAscii != vbKeyBack && bytes >= 6 && box->selLength() == 0) KeyAscii = 0;
}

}  // namespace

// Builds and connects the controls; the records are read in Form_Load. The order of the add calls
// fixes the index each handler receives: 0 is left, 1 is top, for margins, offset boxes and hidden
// lists alike.
SFrm_Option_PrtCoord::SFrm_Option_PrtCoord(int32_t kind, QWidget* owner) : Form(owner), kind_(kind) {
    setCaption(QStringLiteral("レイアウト設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Lets Form_KeyDown see a key before the control in focus does; the dialog keys and Enter
    // depend on it.
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(7020, 6420);

    // Created in tab order.
    Label1.add(new Label(this, QStringLiteral("設定パターン名："), {120, 180, 1560, 255}));
    Cmb_Pattern = new ComboBox(this, {1680, 120, 2400, 300});

    Frame1 = new Frame(this, QStringLiteral("印刷マージン(単位:㎜)"), {120, 540, 6780, 660});
    Label1.add(new Label(Frame1, QStringLiteral("左(&L):"), {240, 300, 720, 255}));
    Txt_Margin.add(new TextBox(Frame1, {960, 240, 1080, 300}));
    Label1.add(new Label(Frame1, QStringLiteral("上(&T):"), {2400, 300, 720, 255}));
    Txt_Margin.add(new TextBox(Frame1, {3120, 240, 1080, 300}));
    Txt_Margin[0]->setToolTip(QStringLiteral("用紙の左マージンを㎜単位で入力します。"));
    Txt_Margin[1]->setToolTip(QStringLiteral("用紙の上マージンを㎜単位で入力します。"));

    // The list's lines are a name of 22 bytes and two offsets of 7 bytes
    // three blanks apart, in a font of fixed width (a byte 6 pixels wide) after
    // the check box; the column captions end where the offsets end.
    Frame2 = new Frame(this, QStringLiteral("各項目印字位置(単位:㎜)"), {120, 1320, 6780, 3960});
    Label1.add(new Label(Frame2, QStringLiteral("項目名(&I):"), {240, 270, 1800, 255}));
    // The right edge is 2580 + 630 = 3210 twips, 2970 from the list's left edge at 240. At 15
    // twips a pixel that is 198 pixels: 29 bytes of 6 pixels, plus 24 for the check box.
    Label1.add(new Label(Frame2, QStringLiteral("左"), {2580, 270, 630, 255}))->setAlignment(vbRightJustify);
    Label1.add(new Label(Frame2, QStringLiteral("上"), {3480, 270, 630, 255}))->setAlignment(vbRightJustify);
    Lst_Item = new ListBox(Frame2, {240, 540, 4380, 3240});
    Lst_Item->setToolTip(QStringLiteral("印字位置を設定する項目を選択します。"));
    // The hidden lists keep the parts of each line separate, so offsets are read back from them
    // and never cut out of the composed text.
    Lst_ItemName = new ListBox(Frame2, {0, 0, 100, 100});
    Lst_ItemName->hide();
    for (int i = 0; i < 2; ++i) {
        Lst_ItemCoord.add(new ListBox(Frame2, {0, 0, 100, 100}))->hide();
    }
    Label1.add(new Label(Frame2, QStringLiteral("左"), {4860, 960, 480, 255}));
    Txt_Item.add(new TextBox(Frame2, {5340, 900, 1200, 300}));
    Label1.add(new Label(Frame2, QStringLiteral("上"), {4860, 1440, 480, 255}));
    Txt_Item.add(new TextBox(Frame2, {5340, 1380, 1200, 300}));
    Txt_Item[0]->setToolTip(QStringLiteral("項目の左マージンを㎜単位で入力します。"));
    Txt_Item[1]->setToolTip(QStringLiteral("項目の上マージンを㎜単位で入力します。"));
    for (TextBox* box : Txt_Margin) box->setMaxLength(7);
    for (TextBox* box : Txt_Item) box->setMaxLength(7);
    // Six characters are typed: the margins in hundredths, the offsets in tenths.
    Txt_Margin[0]->setNumberRange({QStringLiteral("用紙の左マージン"), -99.99, 999.99, 2});
    Txt_Margin[1]->setNumberRange({QStringLiteral("用紙の上マージン"), -99.99, 999.99, 2});
    Txt_Item[0]->setNumberRange({QStringLiteral("項目の左マージン"), -kOffsetLimit, kOffsetLimit, 1});
    Txt_Item[1]->setNumberRange({QStringLiteral("項目の上マージン"), -kOffsetLimit, kOffsetLimit, 1});

    // The commands on the settings in one row; below it the defaults on the
    // left, OK and キャンセル on the right, in the row's columns.
    constexpr int kButtonWidth = 1605, kColumn = kButtonWidth + 120;
    // The columns are 1725 twips apart, so the fourth button ends at 120 + 3 * 1725 + 1605 = 6900,
    // flush with the right edge of the frames.
    Cmd_Check = new CommandButton(this, QStringLiteral("設定確認(&S)"), {120, 5400, kButtonWidth, 420});
    Cmd_Image.add(new CommandButton(this, QStringLiteral("イメージ①"), {120 + kColumn, 5400, kButtonWidth, 420}));
    Cmd_Image.add(new CommandButton(this, QStringLiteral("イメージ②"), {120 + 2 * kColumn, 5400, kButtonWidth, 420}));
    Cmd_BarCode = new CommandButton(this, QStringLiteral("バーコード設定"), {120 + 3 * kColumn, 5400, kButtonWidth, 420});
    Cmd_Reset = new CommandButton(this, QStringLiteral("標準に戻す(&R)"), {120, 5880, kButtonWidth, 420});
    Cmd_Reset->setToolTip(QStringLiteral("印刷マージン及び各項目印字位置を全て標準の値に戻します。"));
    Cmd_OK = new CommandButton(this, QStringLiteral("&OK"), {120 + 2 * kColumn, 5880, kButtonWidth, 420});
    Cmd_OK->setToolTip(QStringLiteral("設定内容を登録し前の画面に戻ります。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("キャンセル(&C)"), {120 + 3 * kColumn, 5880, kButtonWidth, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("設定内容を登録せず前の画面に戻ります。"));

    pages_ = PageChanges(
        kPatternCount, [this](int p) { return recordsNow(p); },
        // The hidden lists hold the offsets as the records do, padded or not.
        [this] { return ledgerui::typedState(this, {Cmb_Pattern, Lst_ItemName, Lst_ItemCoord[0], Lst_ItemCoord[1]}); });
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    unsaved_->setState([this] { return pages_.changed(); });

    connect(Cmb_Pattern, &ComboBox::Click, this, &SFrm_Option_PrtCoord::Cmb_Pattern_Click);
    connect(Lst_Item, &ListBox::Click, this, &SFrm_Option_PrtCoord::Lst_Item_Click);
    // Qt emits itemChanged for a new text as well as for a new tick, so rebuildLine also lands in
    // this handler; it must stay harmless when no tick has changed.
    connect(Lst_Item, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { Lst_Item_ItemCheck(Lst_Item->row(item)); });
    connect(Lst_Item, &ListBox::GotFocus, this, [this] { ledgerui::paintFocus(Lst_Item, true); });
    connect(Lst_Item, &ListBox::LostFocus, this, [this] { ledgerui::paintFocus(Lst_Item, false); });
    Txt_Item.on(&TextBox::GotFocus, this, &SFrm_Option_PrtCoord::Txt_Item_GotFocus);
    Txt_Item.on(&TextBox::LostFocus, this, &SFrm_Option_PrtCoord::Txt_Item_LostFocus);
    Txt_Item.on(&TextBox::KeyPress, this, &SFrm_Option_PrtCoord::Txt_Item_KeyPress);
    Txt_Item.on(&TextBox::KeyDown, this, &SFrm_Option_PrtCoord::Txt_Item_KeyDown);
    Txt_Item.on(&TextBox::Change, this, &SFrm_Option_PrtCoord::Txt_Item_Change);
    Txt_Margin.on(&TextBox::GotFocus, this, &SFrm_Option_PrtCoord::Txt_Margin_GotFocus);
    Txt_Margin.on(&TextBox::LostFocus, this, &SFrm_Option_PrtCoord::Txt_Margin_LostFocus);
    Txt_Margin.on(&TextBox::KeyPress, this, &SFrm_Option_PrtCoord::Txt_Margin_KeyPress);
    connect(Cmd_OK, &CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_Cancel_Click);
    connect(Cmd_Reset, &CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_Reset_Click);
    connect(Cmd_Check, &CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_Check_Click);
    Cmd_Image.on(&CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_Image_Click);
    connect(Cmd_BarCode, &CommandButton::Click, this, &SFrm_Option_PrtCoord::Cmd_BarCode_Click);
}

void SFrm_Option_PrtCoord::Form_Load() {
    // With no pattern shown yet, the first Cmb_Pattern_Click has nothing to store and leaves the
    // freshly read work_ alone.
    shown_ = -1;
    Fnc_ReadFKeySetting(keys_);
    for (int p = 0; p < kPatternCount; ++p) work_[size_t(p)] = readLayoutRecords(kind_, p);
    setCaption(QStringLiteral("レイアウト設定 - ") + slipKindName(kind_));
    for (int p = 0; p < kPatternCount; ++p) Cmb_Pattern->addItem(Fnc_GetPatternName(p));
    Cmb_Pattern->setListIndex(0);
    // Covers the case where setting the index has not raised Click: shown_ is then still -1 and
    // the first pattern would stay blank.
    if (shown_ < 0) Cmb_Pattern_Click();
    saved_ = work_;
    // Comes last, once the controls are filled, so that loading does not count as a change by the
    // user.
    unsaved_->markClean();
}

void SFrm_Option_PrtCoord::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

bool SFrm_Option_PrtCoord::itemChecked(int item) const { return ledgerui::entryTicked(Lst_Item, item); }

void SFrm_Option_PrtCoord::Cmb_Pattern_Click() {
    const int selected = Cmb_Pattern->listIndex();
    if (selected < 0) return;
    // Storing has to come first, because showPattern overwrites the controls. Passing a pattern
    // number keeps this to the working copy. Choosing the pattern already shown stores nothing and
    // redraws it from work_, which the way back below relies on.
    if (shown_ >= 0 && selected != shown_ && !Fnc_SetPrtCoordBuff(shown_)) {
        // Shows the previous pattern afresh from its working copy.
        Cmb_Pattern->setListIndex(shown_);
        return;
    }
    current_ = selected;
    showPattern();
    // Set only after the controls hold the new pattern, since recordsNow reads the screen for
    // whichever pattern shown_ names.
    shown_ = current_;
    pages_.shown(current_);
}

void SFrm_Option_PrtCoord::showPattern() {
    const LayoutRecords& r = work_[size_t(current_)];
    // The records hold margins in hundredths of a millimetre: 1250 is shown as 12.50.
    for (int i = 0; i < 2; ++i) Txt_Margin[i]->setText(marginText(layoutMargin(r, i) / 100.0));
    // Keeps the tick and text handlers from acting on lists that are only partly filled.
    filling_ = true;
    Lst_Item->clear();
    Lst_ItemName->clear();
    for (ListBox* list : Lst_ItemCoord) list->clear();
    for (int n = 0; n < kPrintItems; ++n) {
        const size_t at = size_t(kLayoutItemNumber0 + n);
        // A tick needs both the stored flag and the kind's default to be 1. An item whose default
        // is off therefore appears unticked even when its stored flag is 1, and taking the screen
        // over then stores 0.
        const bool checked = r.flags.Bytes[size_t(n)] == 1 && Fnc_GetDefPrintItemOnOff(kind_, n) == 1;
        addItemLine(n, offsetText(r.whole[0].Num[at], r.tenths[0].Num[at]),
                    offsetText(r.whole[1].Num[at], r.tenths[1].Num[at]), checked);
    }
    filling_ = false;
    // Row 0 may already be current, and choosing it again need not raise Click; the direct call
    // makes sure the offset boxes are filled. It has to follow the reset of filling_, or
    // Txt_Item_Change would ignore the new texts.
    if (Lst_Item->listIndex() == 0) Lst_Item_Click();
    else Lst_Item->setListIndex(0);
}

// The hidden entries go in before the visible line, which starts empty and is composed from them
// by rebuildLine. Since item is also used as the row, calls must run from 0 upwards on cleared
// lists.
void SFrm_Option_PrtCoord::addItemLine(int item, const QString& x, const QString& y, bool checked) {
    const QString name = printItemOnKind(kind_, item) ? printItemName(item) : kNotOnKind;
    Lst_ItemName->addItem(leftBytes(name, kNameBytes));
    Lst_ItemCoord[0]->addItem(rightBytes(x, kCoordBytes));
    Lst_ItemCoord[1]->addItem(rightBytes(y, kCoordBytes));
    ledgerui::addEntry(Lst_Item, QString(), item, true, checked);
    rebuildLine(item);
}

void SFrm_Option_PrtCoord::rebuildLine(int row) {
    QListWidgetItem* line = Lst_Item->item(row);
    if (!line) return;
    // The offsets are padded again here because Txt_Item_Change stores them just as typed, without
    // blanks; the name was padded when it was added.
    line->setText(Lst_ItemName->list(row) + rightBytes(Lst_ItemCoord[0]->list(row), kCoordBytes) +
                  QStringLiteral("   ") + rightBytes(Lst_ItemCoord[1]->list(row), kCoordBytes));
}

void SFrm_Option_PrtCoord::Lst_Item_Click() {
    const int row = Lst_Item->listIndex();
    if (row < 0) return;
    // A changed text raises Txt_Item_Change, which puts the trimmed offset back into the hidden
    // list of the same row. The value stays the same and only its padding goes.
    for (int i = 0; i < 2; ++i) Txt_Item[i]->setText(Trim(Lst_ItemCoord[i]->list(row)));
}

void SFrm_Option_PrtCoord::Lst_Item_ItemCheck(int item) {
    if (filling_) return;
    // An item that the slip kind lacks cannot stay ticked. Clearing the tick raises itemChanged
    // once more, and that second call ends here because the tick is gone.
    if (ledgerui::entryTicked(Lst_Item, item) && Lst_Item->list(item).startsWith(kNotOnKind))
        ledgerui::setEntryTicked(Lst_Item, item, false);
}

void SFrm_Option_PrtCoord::Txt_Item_GotFocus(int index) {
    Txt_Item[index]->selectAll();
    ledgerui::paintFocus(Txt_Item[index], true);
    // Kept so that Txt_Item_LostFocus can put it back when splitOffset refuses the new text.
    enteredWith_[size_t(index)] = Txt_Item[index]->text();
}

void SFrm_Option_PrtCoord::Txt_Item_LostFocus(int index) {
    TextBox* box = Txt_Item[index];
    double value = 0;
    const bool numeric = CDbl(box->text(), value);
    // Rounds to the tenth the records hold, 12.34 giving 12.3; a text that is no number becomes
    // 0.0. Each setText below also reaches the hidden list and the line through Txt_Item_Change.
    const QString text = numeric ? Format(value, QStringLiteral("0.0")) : QStringLiteral("0.0");
    ledgerui::paintFocus(box, false);
    if (std::fabs(value) > kOffsetLimit) {
        // The refused value stays visible while the message is open, and only then gives way to
        // 0.0 with the focus back in the box.
        box->setText(text);
        sayRange();
        box->setText(QStringLiteral("0.0"));
        box->setFocus();
        return;
    }
    // Only the success of the split matters here; the two parts are thrown away, and takeScreen
    // splits the text again when storing.
    int16_t whole = 0, tenths = 0;
    // A value the records cannot hold is refused without a word.
    box->setText(splitOffset(text, whole, tenths) ? text : enteredWith_[size_t(index)]);
}

void SFrm_Option_PrtCoord::Txt_Item_KeyPress(int index, int16_t& KeyAscii) {
    filterEntryKey(Txt_Item[index], KeyAscii);
}

// Up and Down step through the items while the focus stays in the same box. On the first or last
// row the key is left untouched.
void SFrm_Option_PrtCoord::Txt_Item_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int row = Lst_Item->listIndex();
    int step = 0;
    if (KeyCode == vbKeyUp && row > 0) step = -1;
    if (KeyCode == vbKeyDown && row >= 0 && row < Lst_Item->listCount() - 1) step = 1;
    if (step == 0) return;
    // The row is finished as if the box were left, before the selection moves, because
    // Txt_Item_Change writes to the current row. Calling GotFocus afterwards makes enteredWith_
    // the new row's text.
    Txt_Item_LostFocus(index);
    Lst_Item->setListIndex(row + step);
    Txt_Item_GotFocus(index);
    KeyCode = 0;
}

// Copies each edit into the hidden list at once, so that list can briefly hold an unfinished text
// such as "-", which takeScreen then refuses. Without a selected row there is no entry and nothing
// happens.
void SFrm_Option_PrtCoord::Txt_Item_Change(int index) {
    if (filling_) return;
    const int row = Lst_Item->listIndex();
    QListWidgetItem* coord = Lst_ItemCoord[index]->item(row);
    if (!coord) return;
    coord->setText(Txt_Item[index]->text());
    rebuildLine(row);
}

void SFrm_Option_PrtCoord::Txt_Margin_GotFocus(int index) {
    Txt_Margin[index]->selectAll();
    ledgerui::paintFocus(Txt_Margin[index], true);
}

void SFrm_Option_PrtCoord::Txt_Margin_LostFocus(int index) {
    TextBox* box = Txt_Margin[index];
    double value = 0;
    // A margin that is no number becomes 0; the former text is not brought back as it can be for
    // an offset.
    box->setText(CDbl(box->text(), value) ? marginText(value) : QStringLiteral("0"));
    ledgerui::paintFocus(box, false);
}

void SFrm_Option_PrtCoord::Txt_Margin_KeyPress(int index, int16_t& KeyAscii) {
    filterEntryKey(Txt_Margin[index], KeyAscii);
}

bool SFrm_Option_PrtCoord::Fnc_SetPrtCoordBuff(int pattern) {
    // Any negative number means the current pattern, but only exactly -1 goes on to write the
    // records below.
    const int target = pattern < 0 ? current_ : pattern;
    if (target < 0 || target >= kPatternCount) return false;
    // A command key can arrive while a box still has the focus, so its text may not have been
    // through LostFocus. These boxes cover just the selected row; the other rows are checked by
    // splitOffset in takeScreen.
    for (TextBox* box : Txt_Item) {
        double value = 0;
        if (!CDbl(box->text(), value)) return false;
        if (std::fabs(value) > kOffsetLimit) {
            sayRange();
            box->setText(QStringLiteral("0"));
            box->setFocus();
            return false;
        }
    }
    for (TextBox* box : Txt_Margin)
        if (!IsNumeric(box->text())) box->setText(QStringLiteral("0"));
    // Works on a copy, because takeScreen may fail halfway; work_ then keeps its former,
    // consistent state.
    LayoutRecords next = work_[size_t(target)];
    if (!takeScreen(next)) return false;
    work_[size_t(target)] = next;
    // The check dialog takes its ticks from the stored flags again.
    PrintState.CheckTicksKept = false;
    bool written = true;
    if (pattern == -1) {
        for (int p = 0; p < kPatternCount; ++p) {
            // The write stands to the left of &&, so a failure in one pattern does not keep the
            // later ones from being written, yet the result stays false.
            written = writeLayoutRecords(kind_, p, work_[size_t(p)]) && written;
            saved_[size_t(p)] = work_[size_t(p)];
        }
        // After a partial failure the changes still count as unregistered, so closing the dialog
        // can still ask about them.
        if (written) {
            pages_.registered();
            unsaved_->markClean();
        }
    }
    return written;
}

bool SFrm_Option_PrtCoord::takeScreen(LayoutRecords& next) const {
    for (int i = 0; i < 2; ++i) {
        // Checked again because recordsNow calls this without the repair of the boxes in
        // Fnc_SetPrtCoordBuff, and a const method should leave the controls as they are.
        const QString text = IsNumeric(Txt_Margin[i]->text()) ? Txt_Margin[i]->text() : QStringLiteral("0");
        double mm = 0;
        int32_t hundredths = 0;
        // Back to hundredths: 12.5 becomes 1250. A number too large for CLng makes the whole
        // takeover fail.
        if (!CDbl(text, mm) || !plat::vb::CLng(mm * 100, hundredths)) return false;
        setLayoutMargin(next, i, hundredths);
    }
    for (int n = 0; n < kPrintItems; ++n) {
        const size_t at = size_t(kLayoutItemNumber0 + n);
        for (int axis = 0; axis < 2; ++axis) {
            // Reads the hidden lists rather than the boxes, which show one row only. Trim removes
            // the blanks that rightBytes put in front.
            if (!splitOffset(Trim(Lst_ItemCoord[axis]->list(n)), next.whole[size_t(axis)].Num[at],
                             next.tenths[size_t(axis)].Num[at]))
                return false;
        }
        next.flags.Bytes[size_t(n)] = ledgerui::entryTicked(Lst_Item, n) ? 1 : 0;
    }
    return true;
}

QByteArray SFrm_Option_PrtCoord::recordsNow(int pattern) const {
    LayoutRecords r = work_[size_t(pattern)];
    // A text not yet a value (an offset being typed) leaves what came before
    // it; the screen shows it as a change.
    if (pattern == shown_) takeScreen(r);
    QByteArray out;
    // Offsets and flags are joined in a fixed order, so the result for one pattern can be compared
    // with an earlier one. Only the copy r was altered, so asking for changes takes nothing over
    // into work_.
    for (const PrtCoordRecord& c : r.whole) out += recordBytes(c);
    for (const PrtCoordRecord& c : r.tenths) out += recordBytes(c);
    return out + recordBytes(r.flags);
}

void SFrm_Option_PrtCoord::Cmd_OK_Click() {
    // If an entry is refused or a write fails, the dialog stays open with the entries still on
    // screen.
    if (Fnc_SetPrtCoordBuff(-1)) Unload();
}

// The question about unregistered changes comes from Form_QueryUnload, not from here.
void SFrm_Option_PrtCoord::Cmd_Cancel_Click() { Unload(); }

void SFrm_Option_PrtCoord::Cmd_Reset_Click() {
    // The defaults replace what the pattern shows: a change typed there is
    // kept unless the answer is Yes.
    const int16_t keep = pages_.changed(current_) ? vbDefaultButton2 : 0;
    if (MsgBox(QStringLiteral("設定内容を標準に戻します。\r\nよろしいですか？"), vbYesNo + vbQuestion + keep) != vbYes) {
        restoreFocusBeforeCommand();
        return;
    }
    // Only the screen is reset. The defaults reach work_ with the next takeover and the records
    // with the next registration, so Cancel can still abandon them.
    for (TextBox* box : Txt_Margin) box->setText(QStringLiteral("0.0"));
    for (int n = 0; n < Lst_Item->listCount(); ++n) {
        for (int axis = 0; axis < 2; ++axis) {
            // The defaults come in tenths: 125 gives 12.5.
            const QString text = Format(defaultItemOffsetTenths(kind_, n, axis) / 10.0, QStringLiteral("0.0"));
            Lst_ItemCoord[axis]->item(n)->setText(rightBytes(text, kCoordBytes));
        }
        rebuildLine(n);
        ledgerui::setEntryTicked(Lst_Item, n, Fnc_GetDefPrintItemOnOff(kind_, n) == 1);
    }
    // The hidden lists were changed behind the offset boxes, which still show the old values;
    // selecting row 0 fills them again, by a direct call if it is already selected.
    if (Lst_Item->listIndex() == 0) Lst_Item_Click();
    else Lst_Item->setListIndex(0);
}

// Compares with saved_ and not work_, because a pattern change moves entries into work_ without
// registering them. Offsets are compared as text, so 12 and 12.0 count as different.
bool SFrm_Option_PrtCoord::screenDiffersFromSaved() const {
    const LayoutRecords& r = saved_[size_t(current_)];
    for (int n = 0; n < kPrintItems; ++n) {
        const size_t at = size_t(kLayoutItemNumber0 + n);
        if (ledgerui::entryTicked(Lst_Item, n) != (r.flags.Bytes[size_t(n)] == 1)) return true;
        for (int axis = 0; axis < 2; ++axis) {
            if (Trim(Lst_ItemCoord[axis]->list(n)) !=
                offsetText(r.whole[size_t(axis)].Num[at], r.tenths[size_t(axis)].Num[at]))
                return true;
        }
    }
    return false;
}

void SFrm_Option_PrtCoord::Cmd_Image_Click(int index) {
    // Answering No skips the registration but still opens the preview; the request passes on the
    // kind and pattern number, not the entries on screen.
    if (screenDiffersFromSaved() &&
        MsgBox(QStringLiteral("設定データを登録し、イメージを表示しますか？"), vbYesNo + vbQuestion) == vbYes)
        Fnc_SetPrtCoordBuff(-1);
    PrImageRequest request;
    request.kind = kind_;
    request.pattern = int16_t(current_);
    request.draw = true;
    // The button's index, 0 or 1, selects the data source, so the order in which the two buttons
    // were added matters.
    request.dataSource = int16_t(index);
    request.closeKey = keys_.KeyCode[9];
    showSlipPreview(this, request);
}

void SFrm_Option_PrtCoord::Cmd_Check_Click() {
    // Here No ends the command, unlike for the image buttons: the check dialog opens only after a
    // successful registration.
    if (MsgBox(QStringLiteral("設定の確認を行う前に、設定データを登録します。\r\nよろしいですか？"),
               vbYesNo + vbQuestion) != vbYes)
        return;
    if (Fnc_SetPrtCoordBuff(-1)) showPrintCheck(this, kind_, current_);
    else MsgBox(QStringLiteral("データ登録ができません。"), vbOKOnly + vbExclamation);
}

// Opens for the current pattern without storing or registering what is on this screen.
void SFrm_Option_PrtCoord::Cmd_BarCode_Click() { showBarCodeSettings(this, kind_, current_); }

void SFrm_Option_PrtCoord::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The configured keys for OK and Cancel go first; a key handled there is not looked at again.
    if (settingsDialogKey(KeyCode, keys_, [this] { Cmd_OK_Click(); }, [this] { Cmd_Cancel_Click(); })) return;
    if (KeyCode == vbKeyReturn) {
        // Enter moves on to the next control, as Tab would, and is cleared so that the control in
        // focus does not act on it too.
        KeyCode = 0;
        focusNextChild();
    }
}

void showLayoutSettings(QWidget* owner, int32_t kind) {
    // The form can live on the stack because ShowModal returns only once the dialog has closed.
    SFrm_Option_PrtCoord form(kind, owner);
    form.ShowModal();
}

}  // namespace zd
