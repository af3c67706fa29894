/*
 * Gives one product a new number. Form_Load reads the record that RecordNo points to and keeps its
 * number in oldNo_, together with two keyboard settings that the text box handlers use. Buttons
 * and function keys both end in Command1_Click, which checks the two texts, tries the change once
 * through Fnc_ChangeNo and closes the dialog. RecordNo has to be set before the form loads.
 */
#include "hestrel/ui/SFrm_CodeChange.h"

#include "datastore/CutNullStr.h"
#include "datastore/Kanri.h"
#include "datastore/ScreenHelpers.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace hestrel {

using namespace plat::ui;

namespace {
// Used both as the maximum length of the boxes and as the byte limit in Text1_Change. A character
// of two bytes counts once for a length in characters but twice in bytes.
constexpr int kNumberBytes = 8;
}

SFrm_CodeChange::SFrm_CodeChange(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_CodeChange");
    setCaption(QStringLiteral("商品№変更"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Lets the form see keys before the focused control does; Form_KeyDown needs this for the
    // function keys.
    setKeyPreview(true);
    // At 96 dpi a pixel is 15 twips, so this is 252 by 128 pixels.
    setClientSizeTwips(3780, 1920);

    Label1.add(new Label(this, QStringLiteral("旧商品№(&O):"), {120, 165, 1335, 255}));
    Text1.add(new TextBox(this, {1500, 120, 1425, 315}));
    Label1.add(new Label(this, QStringLiteral("新商品№(&N):"), {120, 570, 1335, 255}));
    Text1.add(new TextBox(this, {1500, 525, 1425, 315}));
    for (int i = 0; i < 2; ++i) {
        // The buddy makes the label's access key lead to its box, so Alt+N goes to the new number.
        Label1[i]->setBuddy(Text1[i]);
        Text1[i]->setMaxLength(kNumberBytes);
    }
    Text1[0]->setEnabled(false);
    Text1[1]->setToolTip(QStringLiteral("新しい商品№を入力します。"));
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {240, 1020, 1575, 375}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {1965, 1020, 1575, 375}));
    Command1[0]->setToolTip(QStringLiteral("商品№を変更します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    Text1.on(&TextBox::Change, this, &SFrm_CodeChange::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_CodeChange::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_CodeChange::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_CodeChange::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_CodeChange::Text1_KeyPress);
    Command1.on(&CommandButton::Click, this, &SFrm_CodeChange::Command1_Click);
}

void SFrm_CodeChange::Form_Load() {
    record_ = zd::Fnc_InitGoods();
    if (!zd::Fnc_ReadGoods(RecordNo, record_)) return;
    zd::KanriRecord kinds, modes;
    // Both settings are read before either is stored; of each record just the first byte is used.
    // When a read fails the form stays open with empty boxes.
    if (!zd::Fnc_ReadKanri(9, kinds, false) || !zd::Fnc_ReadKanri(8, modes, false)) return;
    charKind_ = kinds.Bytes[0];
    imeMode_ = modes.Bytes[0];
    Fnc_SetFKeyDisp();
    oldNo_ = zd::Fnc_CutNullStr(record_.GoodsNo, 1);
    Text1[0]->setText(oldNo_);
    // Comes last because Text1_GotFocus uses imeMode_, which has to be loaded by then.
    Text1[1]->setFocus();
}

// The numbers 4 and 9 shown here are the actions Form_KeyDown answers to; change them together.
bool SFrm_CodeChange::Fnc_SetFKeyDisp() {
    Command1[0]->setText(ledgerui::keyCaption(QStringLiteral("登録"), 4));
    Command1[1]->setText(ledgerui::keyCaption(QStringLiteral("戻る"), 9));
    return true;
}

bool SFrm_CodeChange::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

// Runs after pasted or assigned text too, which does not come through Text1_KeyPress.
void SFrm_CodeChange::Text1_Change(int index) { ledgerui::keepByteLimit(Text1[index], kNumberBytes); }

void SFrm_CodeChange::Text1_GotFocus(int index) {
    Text1[index]->selectAll();
    ledgerui::paintFocus(Text1[index], true);
    Text1[index]->setIMEMode(imeMode_);
}

void SFrm_CodeChange::Text1_LostFocus(int index) { ledgerui::paintFocus(Text1[index], false); }

void SFrm_CodeChange::Text1_KeyPress(int index, int16_t& KeyAscii) {
    (void)index;
    // Setting KeyAscii to 0 drops the character before it reaches the box.
    if (!Fnc_InputCodeCheck(charKind_, KeyAscii)) KeyAscii = 0;
}

void SFrm_CodeChange::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)index;
    (void)Shift;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        // Return just moves on to the register button and changes nothing yet.
        Command1[0]->setFocus();
    }
}

void SFrm_CodeChange::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (action == 4) {
        // The key is used up before the click handler runs, as that may show a message and close
        // the form.
        KeyCode = 0;
        Command1_Click(0);
    } else if (action == 9) {
        KeyCode = 0;
        Command1_Click(1);
    }
}

void SFrm_CodeChange::Command1_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // A refused number leaves the dialog open with the typed text, and Changed stays as it was.
    if (index != 0 || !ledgerui::numberChangeAccepted(Text1[0]->text(), Text1[1]->text())) return;
    Fnc_ChangeNo();
    // Set without looking at the result: after ChangedMeanwhile the calling screen shows an
    // outdated product and has to read it again, though nothing was changed here.
    Changed = true;
    Unload();
}

bool SFrm_CodeChange::Fnc_ChangeNo() {
    using zd::keyindex::ChangeResult;
    // oldNo_ is the number as read in Form_Load, not read again here, so a change made by someone
    // else since then can be noticed.
    switch (zd::keyindex::changeLedgerNumber(zd::keyindex::productLedger(), RecordNo, oldNo_, Text1[1]->text())) {
    case ChangeResult::Changed:
        MsgBox(QStringLiteral("変更しました。"), vbOKOnly + vbInformation);
        return true;
    case ChangeResult::ChangedMeanwhile:
        MsgBox(QStringLiteral("変更のコードが既に変更されています。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::NumberTaken:
        MsgBox(QStringLiteral("同一商品№が存在します。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::Damaged:
    case ChangeResult::Failed:
        // Both cases leave the switch for the common failure message below.
        break;
    }
    MsgBox(QStringLiteral("変更に失敗しました。"), vbOKOnly + vbCritical);
    return false;
}

}  // namespace hestrel
