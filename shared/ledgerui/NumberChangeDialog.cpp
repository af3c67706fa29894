/*
 * Lets the user give one ledger record a new number and hands the change to the key index layer.
 * Form_Load reads the record named by RecordNo and the entry settings that the Text1 handlers use
 * while the number is typed. The register button and the form's register key both end in
 * Command1_Click, which pads the new number, checks it, tries the change and closes the dialog.
 * Fnc_ChangeNo turns the layer's result into a message. RecordNo must be set before the form
 * loads, and Changed is read by the caller once the dialog is closed.
 */
#include "ledgerui/NumberChangeDialog.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace ledgerui {

using namespace plat::ui;
using zd::keyindex::ChangeResult;

namespace {
// Byte limit of a number, held in both fields by their text limits and by Text1_Change.
constexpr int kNumberBytes = 8;
}

// The ledger is kept by reference, so the caller's traits must outlive the dialog; the two values
// taken from look are copied.
NumberChangeDialog::NumberChangeDialog(const zd::keyindex::LedgerTraits& ledger, const NumberChangeLook& look,
                                       QWidget* owner)
    : Form(owner), ledger_(ledger), paintOnLeave_(look.paintOnLeave), keyActions_(look.keyActions) {
    const QString no = ledger.word + QStringLiteral("№");
    setObjectName("SFrm_CodeChange");
    setCaption(no + QStringLiteral("変更"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    setClientSizeTwips(4875, 1275);

    const QFont controls = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Label1.add(new Label(this, QStringLiteral("旧") + no + QStringLiteral("(&O):"), {120, 120, 1395, 195}));
    Label1.add(new Label(this, QStringLiteral("新") + no + QStringLiteral("(&N):"), {120, 510, 1395, 195}));
    Text1.add(new TextBox(this, {1680, 60, 1335, 315}));
    Text1.add(new TextBox(this, {1680, 450, 1335, 315}));
    Text1[0]->setMaxLength(kNumberBytes);
    // The length of the new number's field comes from the ledger's look, while the 8-byte text
    // limit below applies whatever that length is.
    Text1[1]->setMaxLength(look.newNumberMaxLength);
    Text1[0]->setTextLimit({TextLimit::Code, QStringLiteral("旧") + no, kNumberBytes, {}});
    Text1[1]->setTextLimit({TextLimit::Code, QStringLiteral("新") + no, kNumberBytes, {}});
    Text1[1]->setToolTip(QStringLiteral("新しい") + no + QStringLiteral("を入力します。"));
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {3240, 30, 1575, 375}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {3240, 480, 1575, 375}));
    Command1[0]->setToolTip(no + QStringLiteral("を変更します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setBuddy(Text1[i]);
        for (QWidget* w : {static_cast<QWidget*>(Label1[i]), static_cast<QWidget*>(Text1[i]),
                           static_cast<QWidget*>(Command1[i])})
            w->setFont(controls);
    }
    // The order starts at the new number because Form_Load disables the old one.
    QWidget::setTabOrder(Text1[1], Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);
    StatusBar1 = new StatusBar(this, 375);

    Text1.on(&TextBox::Change, this, &NumberChangeDialog::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &NumberChangeDialog::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &NumberChangeDialog::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &NumberChangeDialog::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &NumberChangeDialog::Text1_KeyPress);
    Command1.on(&CommandButton::Click, this, &NumberChangeDialog::Command1_Click);
}

// Each failed read returns before the fields are filled, so the old number stays empty and enabled
// and the focus is not moved.
void NumberChangeDialog::Form_Load() {
    zd::RetryCounter retry;
    record_.clear();
    // The test for a number below 1 comes first, so that no read is tried without a record.
    if (RecordNo < 1 ||
        !zd::readRecordBytes(ledger_.dataSlots.first(), RecordNo, ledger_.recordSizes.first(), record_, retry))
        return;
    zd::KanriRecord ime, kind;
    if (!zd::Fnc_ReadKanri(ledger_.imeRecord, ime, false) || !zd::Fnc_ReadKanri(ledger_.kindRecord, kind, false))
        return;
    zd::Fnc_ReadKanri(24, settings_, false);
    // Only the first byte of each management record counts here: one is handed to enterField when
    // a field gets the focus, the other decides in Text1_KeyPress which keys are let through.
    imeMode_ = ime.Bytes[0];
    charKind_ = kind.Bytes[0];
    Fnc_SetFKeyDisp();
    // Taken from the record as read, not from the screen, and passed on by Fnc_ChangeNo as the
    // number the record is expected to hold still.
    oldNo_ = ledger_.numberOf(record_);
    Text1[0]->setText(oldNo_);
    Text1[0]->setEnabled(false);
    Text1[1]->setFocus();
}

bool NumberChangeDialog::Fnc_SetFKeyDisp() {
    setRegisterBackCaptions(Command1[0], Command1[1]);
    return true;
}

bool NumberChangeDialog::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

// Runs on a change of the text, so it also covers pasted text, which Text1_KeyPress does not see
// key by key.
void NumberChangeDialog::Text1_Change(int Index) { keepByteLimit(Text1[Index], kNumberBytes); }

void NumberChangeDialog::Text1_GotFocus(int Index) { enterField(Text1[Index], imeMode_); }

void NumberChangeDialog::Text1_LostFocus(int Index) {
    if (paintOnLeave_) paintFocus(Text1[Index], false);
}

void NumberChangeDialog::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    (void)Index;
    numberKeyPress(KeyAscii, charKind_);
}

void NumberChangeDialog::Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    // The key is cleared so that Enter is not handled again after the focus has moved. Enter only
    // pads the number and goes on to the register button; it registers nothing by itself.
    KeyCode = 0;
    if (Index == 1) padNewNumber();
    Command1[0]->setFocus();
}

void NumberChangeDialog::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // A negative result means the key belongs to neither button; 0 and 1 are the indexes of
    // Command1, so a key takes the same path as a click.
    const int button = registerBackButton(KeyCode, keyActions_);
    if (button >= 0) Command1_Click(button);
}

void NumberChangeDialog::padNewNumber() {
    const QString padded = zd::keyindex::paddedNumber(ledger_, settings_, Text1[1]->text());
    // The text is set only when padding alters it, so a number already padded causes no further
    // change of the field.
    if (padded != Text1[1]->text()) Text1[1]->setText(padded);
}

void NumberChangeDialog::Command1_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    if (Index != 0) return;
    // Padded here too, because a click or a function key can get here without Enter in the field.
    // The check and the change below then both see the padded number.
    padNewNumber();
    // A refused number leaves the dialog open with Changed untouched, so the user can correct it.
    if (!numberChangeAccepted(Text1[0]->text(), Text1[1]->text())) return;
    Fnc_ChangeNo();
    // Set without looking at the result, since after MayBeChanged the stored record may differ
    // from what the caller shows. It has to be set before the dialog closes.
    Changed = true;
    Unload();
}

bool NumberChangeDialog::Fnc_ChangeNo() {
    switch (zd::keyindex::changeLedgerNumber(ledger_, RecordNo, oldNo_, Text1[1]->text())) {
    case ChangeResult::Changed:
        MsgBox(QStringLiteral("変更しました。"), vbOKOnly + vbInformation);
        return true;
    case ChangeResult::ChangedMeanwhile:
        MsgBox(QStringLiteral("変更のコードが既に変更されています。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::NumberTaken:
        MsgBox(QStringLiteral("同一") + ledger_.word + QStringLiteral("№が存在します。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::LockRefused:
        MsgBox(lockRefusedText(ledger_.word, QStringLiteral("変更")), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::NotSynced:
        MsgBox(QStringLiteral("変更に失敗しました。\r\n") +
                   zd::syncNotDoneText(zd::failedSyncFile(), ledger_.word + QStringLiteral("№"), QStringLiteral("変更")),
               vbOKOnly + vbCritical);
        return false;
    case ChangeResult::MayBeChanged:
        // The window shows the record as it stands once the dialog closes.
        MsgBox(QStringLiteral("変更に失敗しました。\r\n") +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), ledger_.word + QStringLiteral("№"), QStringLiteral("変更"),
                                         zd::keyindex::storedNumber(ledger_, Text1[1]->text())),
               vbOKOnly + vbCritical);
        return false;
    // These two results leave the switch and share the general failure message below; the other
    // cases return after their own message.
    case ChangeResult::Damaged:  // its own message follows
    case ChangeResult::Failed:
        break;
    }
    MsgBox(QStringLiteral("変更に失敗しました。"), vbOKOnly + vbCritical);
    return false;
}

}  // namespace ledgerui
