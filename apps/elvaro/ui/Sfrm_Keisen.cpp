#include "elvaro/ui/Sfrm_Keisen.h"

#include "elvaro/ui/DialogCommon.h"
#include "elvaro/ui/LayoutDialogs.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QMouseEvent>

namespace elvaro {

using namespace plat::ui;

namespace {

constexpr int kColourAction = 1;  // "[一覧]"

const char16_t* const kHeadings[kKeisenColumns] = {u"X1", u"X2", u"Y1", u"Y2", u"幅", u"種類", u"Box", u"色"};
constexpr int kHeadingX[kKeisenColumns] = {240, 1140, 2100, 2940, 4080, 4380, 4920, 5460};
constexpr int kFieldX[kKeisenColumns] = {60, 1000, 1935, 2880, 3960, 4560, 5085, 5400};
// The colour's box shows its widest code of 11 characters, its swatch beside it.
constexpr int kFieldWidth[kKeisenColumns] = {855, 855, 855, 855, 315, 195, 210, 1155};
constexpr int kFieldLength[kKeisenColumns] = {8, 8, 8, 8, 3, 2, 2, 12};
const char16_t* const kFieldTips[kKeisenColumns] = {
    u"左上のX座標を入力します。(文字単位)",
    u"右下のX座標を入力します。(文字単位)",
    u"左上のY座標を入力します。(文字単位)",
    u"右下のY座標を入力します。(文字単位)",
    u"線の幅を入力します。(1～99)",
    u"線の種類[0:実線 1:鎖線 2:点線 3:一点鎖線 4:二点鎖線 5:透明 6:塗りつぶし]を入力します。",
    u"ライン種類[0:ボックス 1:ライン 2:ボックス塗りつぶし]を入力します。",
    u"色を入力します。",
};

// What the fields before the colour (a code of its own) take: the corners
// in characters with three decimals; the width and the kinds of line and
// box, whose point passes as everywhere and which are rounded when taken.
constexpr int kNumberFields = 7;
constexpr int kRounded = NumberRange::kRounded;
const NumberRange kTakes[kNumberFields] = {
    {QStringLiteral("X1"), 0, 999.999, 3},        {QStringLiteral("X2"), 0, 999.999, 3},
    {QStringLiteral("Y1"), 0, 999.999, 3},        {QStringLiteral("Y2"), 0, 999.999, 3},
    {QStringLiteral("幅"), 1, 99, kRounded},      {QStringLiteral("種類"), 0, 6, kRounded},
    {QStringLiteral("Box"), 0, 2, kRounded}};

}  // namespace

Sfrm_Keisen::Sfrm_Keisen(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("Sfrm_Keisen");
    setCaption(QStringLiteral("罫線設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(9885, 4890);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);

    for (int i = 0; i < kKeisenColumns; ++i)
        Label1.add(new Label(this, QString::fromUtf16(kHeadings[i]), {kHeadingX[i], 180, 480, 255}));
    List1 = new ListBox(this, {60, 480, 6975, 3570});
    List1->setToolTip(QStringLiteral("罫線を選択します。"));
    Command2.add(new CommandButton(this, QStringLiteral("▼"), {6360, 180, 315, 285}));
    Command2.add(new CommandButton(this, QStringLiteral("▲"), {6720, 180, 315, 285}));
    for (CommandButton* b : Command2) b->setToolTip(QStringLiteral("選択罫線の印刷順番を移動します。"));
    for (int i = 0; i < kKeisenColumns; ++i) {
        TextBox* t = Text1.add(new TextBox(this, {kFieldX[i], 4080, kFieldWidth[i], 285}));
        t->setAlignment(vbRightJustify);
        t->setMaxLength(kFieldLength[i]);
        if (i < kNumberFields) t->setNumberRange(kTakes[i]);
        else t->setTextLimit({TextLimit::Code, QStringLiteral("色"), 11, {}});  // as the lines keep it
        t->setIMEMode(3);
        t->setToolTip(QString::fromUtf16(kFieldTips[i]));
    }
    Picture1 = new Label(this, QString(), {6600, 4080, 555, 285});
    Picture1->setObjectName("Picture1");
    Picture1->setAutoFillBackground(true);
    Picture1->setFrameShape(QFrame::Box);

    struct Button {
        const char16_t* caption;
        int y;
        const char16_t* tip;
    };
    const Button buttons[6] = {
        {u"追加(&A)", 3480, u"罫線を1本追加します。"},
        {u"削除(&D)", 4020, u"選択罫線を削除します。"},
        {u"登録", 150, u"設定内容を登録します。"},
        {u"戻る", 1170, u"前の画面に戻ります。"},
        {u"標準に戻す(&R)", 2130, u"罫線データを全て標準に戻します。"},
        {u"レイアウトイメージ(&S)", 660, u"登録されている内容のレイアウトイメージを表示します。"},
    };
    for (const Button& b : buttons) {
        CommandButton* c = Command1.add(new CommandButton(this, QString::fromUtf16(b.caption), {7200, b.y, 2595, 405}));
        c->setToolTip(QString::fromUtf16(b.tip));
    }
    StatusBar1 = new StatusBar(this, 375);

    // Focus order: the list, the arrows, the fields, then the buttons as they stand.
    QWidget* order[] = {List1, Command2[0], Command2[1], Text1[0]->editor(), Text1[1]->editor(),
                        Text1[2]->editor(), Text1[3]->editor(), Text1[4]->editor(), Text1[5]->editor(),
                        Text1[6]->editor(), Text1[7]->editor(), Command1[2], Command1[5], Command1[3],
                        Command1[4], Command1[0], Command1[1]};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(List1, &ListBox::Click, this, &Sfrm_Keisen::List1_Click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Sfrm_Keisen::List1_Click);
    connect(List1, &ListBox::KeyDown, this, &Sfrm_Keisen::List1_KeyDown);
    Command1.on(&CommandButton::Click, this, &Sfrm_Keisen::Command1_Click);
    Command2.on(&CommandButton::Click, this, &Sfrm_Keisen::Command2_Click);
    Text1.on(&TextBox::Change, this, &Sfrm_Keisen::Text1_Change);
    Text1.on(&TextBox::KeyPress, this, &Sfrm_Keisen::Text1_KeyPress);
    Text1.on(&TextBox::KeyDown, this, &Sfrm_Keisen::Text1_KeyDown);
    Text1.on(&TextBox::GotFocus, this, &Sfrm_Keisen::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &Sfrm_Keisen::Text1_LostFocus);
    // The fields show the line chosen; the list holds every line's edits.
    for (TextBox* t : Text1) unsaved_->leaveOut(t);
}

void Sfrm_Keisen::Form_Load() {
    List1->clear();
    // The column positions, doubled, in units of a quarter of the dialog
    // font's average character width (2), as dialog units of the list.
    List1->setTabStops({36, 72, 108, 148, 172, 192, 204});
    QString message;
    model_.read(&message);
    showRows();
    // Fnc_SetFKeyDisp
    Command1[2]->setText(registerCaption());
    Command1[3]->setText(backCaption());
    Text1[7]->setToolTip(QStringLiteral("色を入力します。([") + ledgerui::actionKeyLabel(kColourAction) +
                         QStringLiteral("]で色を選択できます。)"));
    paintSwatch(0);
    if (!message.isEmpty()) sayDamage(message);
    unsaved_->markClean();
}

void Sfrm_Keisen::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

void Sfrm_Keisen::showRows() {
    filling_ = true;
    List1->clear();
    for (const QString& row : model_.rows()) List1->addItem(row);
    filling_ = false;
    selectRow(model_.selected());
}

// Selects a row of the list and fills the fields from it (List1_Click).
void Sfrm_Keisen::selectRow(int row) {
    model_.select(row);
    const bool was = filling_;
    filling_ = true;
    if (model_.selected() < 0) {
        List1->clearSelection();
        List1->setListIndex(-1);
    } else {
        List1->setListIndex(model_.selected());
        List1->item(model_.selected())->setSelected(true);
    }
    filling_ = was;
    if (model_.selected() < 0) return;
    const QStringList fields = model_.fields(model_.selected());
    filling_ = true;
    for (int i = 0; i < kKeisenColumns; ++i) Text1[i]->setText(fields[i]);
    filling_ = false;
    paintSwatch(model_.swatch(model_.selected()));
}

void Sfrm_Keisen::paintSwatch(int32_t colour) { setBackColor(Picture1, uint32_t(colour) & 0xFFFFFF); }

void Sfrm_Keisen::List1_Click() {
    if (filling_) return;
    // The list makes its first row current when it gets the focus, without
    // choosing it: a row is chosen when it is selected.
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    if (chosen.isEmpty()) return;
    selectRow(List1->row(chosen.first()));
}

// With no line chosen yet, the first Up or Down chooses the first line: the
// list made its first row current on getting the focus, and the key would
// otherwise move on from it.
void Sfrm_Keisen::List1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if ((KeyCode != vbKeyDown && KeyCode != vbKeyUp) || model_.selected() >= 0 || List1->listCount() == 0) return;
    KeyCode = 0;
    selectRow(0);
}

void Sfrm_Keisen::Text1_Change(int index) {
    if (filling_) return;
    TextBox* field = Text1[index];
    const QString kept = model_.editField(index, field->text());
    filling_ = true;
    putBack(field, kept);
    filling_ = false;
    const int row = model_.selected();
    if (row < 0) return;
    List1->item(row)->setText(model_.rows()[row]);
    if (index == 7) paintSwatch(model_.swatch(row));
}

void Sfrm_Keisen::Text1_KeyPress(int index, int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        if (index + 1 < kKeisenColumns) Text1[index + 1]->setFocus();
        return;
    }
    if (KeyAscii == '.' || KeyAscii == vbKeyBack) return;
    const QString c = charFromKeyAscii(KeyAscii);
    if (c.size() != 1 || c.at(0).unicode() < 0x20 || !KeisenModel::Fnc_InputCodeCheck(index, c.at(0)))
        KeyAscii = 0;
}

void Sfrm_Keisen::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp || KeyCode == vbKeyDown) {
        const int row = model_.selected();
        if (row < 0) return;
        const int to = row + (KeyCode == vbKeyUp ? -1 : 1);
        KeyCode = 0;
        if (to >= 0 && to < model_.rows().size()) selectRow(to);
        Text1[index]->setFocus();
        Text1[index]->selectAll();
        return;
    }
    if (ledgerui::firstActionOfKey(KeyCode, {kColourAction}) == kColourAction) {
        KeyCode = 0;
        if (index == 7) chooseColour();
    }
}

void Sfrm_Keisen::chooseColour() {
    int32_t colour = 0;
    if (!KeisenModel::colourValue(Text1[7]->text(), colour)) colour = 0;
    uint32_t chosen = uint32_t(colour);
    // Cancelled, the dialog keeps the colour it was given.
    if (!colorDialog(this, chosen)) chosen = uint32_t(colour);
    Text1[7]->setText(KeisenModel::colourText(int32_t(chosen)));
    paintSwatch(int32_t(chosen));
}

void Sfrm_Keisen::Text1_GotFocus(int index) { enterEntry(Text1[index]); }

void Sfrm_Keisen::Text1_LostFocus(int index) { leaveEntry(Text1[index]); }

void Sfrm_Keisen::Command1_Click(int index) {
    switch (index) {
    case 0: {  // 追加
        const QString message = model_.add();
        if (!message.isEmpty()) MsgBox(message, vbOKOnly + vbExclamation);
        else showRows();
        Text1[0]->setFocus();
        break;
    }
    case 1:  // 削除
        if (model_.selected() < 0) break;
        if (MsgBox(kDeleteQuestion, vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
            restoreFocusBeforeCommand();
            break;
        }
        model_.remove();
        showRows();
        break;
    case 2: Fnc_WriteData(); break;
    case 3: Unload(); break;
    case 4:  // 標準に戻す: the list only, the fields keep what they show
        if (!unsaved_->mayDiscard()) break;
        model_.setDefaults();
        showRows();
        break;
    case 5: showLayoutPreview(this); break;
    default: break;
    }
}

void Sfrm_Keisen::Command2_Click(int index) {
    const QString message = model_.move(index == 0);
    if (!message.isEmpty()) {
        MsgBox(message, vbOKOnly + vbExclamation);
        return;
    }
    showRows();
}

void Sfrm_Keisen::Fnc_WriteData() {
    const KeisenRegistration r = model_.write();
    if (r.written) unsaved_->markClean();
    if (r.row >= 0) {
        sayRefused(r.message);
        selectRow(r.row);
        if (r.column >= 0 && r.column < kKeisenColumns) Text1[r.column]->setFocus();
        return;
    }
    sayRegistration(r.message, r.written);
}

void Sfrm_Keisen::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int command = dialogCommandOfKey(KeyCode);
    if (command == 0) Command1_Click(2);
    else if (command == 1) Command1_Click(3);
}

void Sfrm_Keisen::mouseDoubleClickEvent(QMouseEvent* event) {
    Form::mouseDoubleClickEvent(event);
    showLayoutPreview(this);
}

}  // namespace elvaro
