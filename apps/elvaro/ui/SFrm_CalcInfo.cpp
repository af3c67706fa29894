/*
 * Runs the dialog for the base tax rate and the tax rounding on top of CalcInfoModel. The rate
 * goes to the model at each change of the text, the rounding only when the register command runs.
 * Buttons and function keys both end in Command1_Click, where 0 registers and 1 goes back. An
 * UnsavedGuard is marked clean after loading and after a successful write, and is asked when the
 * form closes.
 */
#include "elvaro/ui/SFrm_CalcInfo.h"

#include "elvaro/ui/DialogCommon.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

SFrm_CalcInfo::SFrm_CalcInfo(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_CalcInfo");
    setCaption(QStringLiteral("請求書計算設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(6060, 1140);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);

    Label1.add(new Label(this, QStringLiteral("基準消費税率(&R):"), {240, 180, 1815, 255}));
    Text1 = new TextBox(this, {2100, 150, 435, 315});
    Text1->setAlignment(vbRightJustify);
    Text1->setMaxLength(4);
    Text1->setIMEMode(3);
    Text1->setToolTip(QStringLiteral("基準の消費税率を入力します。"));
    // Whole percent: 9.5 is refused, never stored as 10, and a third digit
    // too (100 for 10 would bill the amount again as tax).
    Text1->setNumberRange({QStringLiteral("基準消費税率"), double(kMinBaseRate), double(kMaxBaseRate), 0, false,
                           CalcInfoModel::rateRangeMessage()});
    Label1.add(new Label(this, QStringLiteral("消費税端数(&H):"), {240, 570, 1815, 255}));
    Label1.add(new Label(this, QStringLiteral("%　(5 = 5%)"), {2640, 210, 1455, 255}));
    Combo1 = new ComboBox(this, {2100, 540, 1875, 315});
    Combo1->setToolTip(QStringLiteral("消費税の端数処理を指定します。"));
    // The index follows the order of the add calls, so a label inserted before these two would
    // shift the buddies. The buddy is what makes Alt+R and Alt+H jump to the field.
    Label1[0]->setBuddy(Text1);
    Label1[1]->setBuddy(Combo1);
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {4320, 90, 1575, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {4320, 540, 1575, 405}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    // The tab chain names the inner editor of the text box, not the box around it.
    QWidget::setTabOrder(Text1->editor(), Combo1);
    QWidget::setTabOrder(Combo1, Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);

    Command1.on(&CommandButton::Click, this, &SFrm_CalcInfo::Command1_Click);
    connect(Text1, &TextBox::Change, this, &SFrm_CalcInfo::Text1_Change);
    connect(Text1, &TextBox::KeyPress, this, &SFrm_CalcInfo::Text1_KeyPress);
    connect(Text1, &TextBox::KeyDown, this, &SFrm_CalcInfo::Text1_KeyDown);
    connect(Text1, &TextBox::GotFocus, this, [this] { enterEntry(Text1); });
    connect(Text1, &TextBox::LostFocus, this, [this] { leaveEntry(Text1); });
    connect(Combo1, &ComboBox::GotFocus, this, [this] { enterList(Combo1); });
    connect(Combo1, &ComboBox::LostFocus, this, [this] { leaveEntry(Combo1); });
}

// The rounding names must be in the list before an index can be selected. markClean comes last, so
// that filling the fields does not count as an edit.
void SFrm_CalcInfo::Form_Load() {
    Combo1->clear();
    Combo1->addItems(CalcInfoModel::roundingNames());
    QString message;
    model_.read(&message);
    Text1->setText(model_.rateText());
    Combo1->setListIndex(model_.rounding());
    // Fnc_SetFKeyDisp
    Command1[0]->setText(registerCaption());
    Command1[1]->setText(backCaption());
    // Shown after the fields are filled, so the user sees the values the message is about.
    if (!message.isEmpty()) sayDamage(message);
    unsaved_->markClean();
}

void SFrm_CalcInfo::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// The model may keep less than was typed, and putBack then sets the text again. cutting_ stops the
// Change raised by that from entering here a second time.
void SFrm_CalcInfo::Text1_Change() {
    if (cutting_) return;
    cutting_ = true;
    putBack(Text1, model_.setRateText(Text1->text()));
    cutting_ = false;
}

void SFrm_CalcInfo::Text1_KeyPress(int16_t& KeyAscii) { ledgerui::numberKeyPress(KeyAscii, 4); }

void SFrm_CalcInfo::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Return and Down both step on to the rounding list; Up is left alone, as no field comes
    // before this one.
    if (KeyCode != vbKeyReturn && KeyCode != vbKeyDown) return;
    KeyCode = 0;
    Combo1->setFocus();
}

void SFrm_CalcInfo::Command1_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // The list has no change handler, so its choice reaches the model only here; a write without
    // this line would store the earlier rounding.
    model_.setRounding(Combo1->listIndex());
    const CalcRegistration r = model_.write();
    // A refused rate ends the command with the dialog open and the cursor back in the rate. The
    // guard is not marked clean, so the entries still count as unsaved.
    if (r.rateRefused) {
        sayRefused(r.message);
        Text1->setFocus();
        return;
    }
    // After a failed write the entries stay marked as unsaved, and only the message differs.
    if (r.written) unsaved_->markClean();
    sayRegistration(r.message, r.written);
}

void SFrm_CalcInfo::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int command = dialogCommandOfKey(KeyCode);
    // The command numbers are the indexes of the buttons, and -1 lets the key pass on.
    if (command >= 0) Command1_Click(command);
}

}  // namespace elvaro
