/*
 * Shows the stored number of one customer in a disabled box, takes a new number and has the ledger
 * code exchange the two. Form_Load reads the record named by zd::Gbl_CodeChangeRecNo into
 * Typ_TokuiBuff, and Fnc_ChangeNo later passes that number on as the one expected to be still
 * stored. Form_Load also fetches the IME mode and character kind which the focus and key handlers
 * work with, so it has to run before any typing. Buttons and action keys both end in
 * Command1_Click.
 */
#include "gorvane/ui/SFrm_CodeChange.h"

#include "datastore/ScreenHelpers.h"
#include "keyindex/LedgerWriteSet.h"
#include "gorvane/core/CustomerLedger.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace gorvane {

using namespace plat::ui;

namespace {
// Limit in bytes for both number boxes, applied on every change; the limits set with setMaxLength
// count characters.
constexpr int kNumberBytes = 8;
}

SFrm_CodeChange::SFrm_CodeChange(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_CodeChange");
    setCaption(QStringLiteral("得意先№変更"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    setClientSizeTwips(4875, 1275);

    const QFont controls = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Label1.add(new Label(this, QStringLiteral("旧得意先№(&O):"), {120, 120, 1395, 195}));
    Label1.add(new Label(this, QStringLiteral("新得意先№(&N):"), {120, 510, 1395, 195}));
    Text1.add(new TextBox(this, {1680, 60, 1335, 315}));
    Text1.add(new TextBox(this, {1680, 450, 1335, 315}));
    Text1[0]->setMaxLength(8);
    // One more than kNumberBytes, so a ninth character still gets into the box and is left to
    // Text1_Change to deal with.
    Text1[1]->setMaxLength(9);
    Text1[1]->setToolTip(QStringLiteral("新しい得意先№を入力します。"));
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {3240, 30, 1575, 375}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {3240, 480, 1575, 375}));
    Command1[0]->setToolTip(QStringLiteral("得意先№を変更します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    // Relies on two elements in each array, with equal indexes belonging to the same row. The
    // buddy makes the & letter of a label move the focus to its box.
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setBuddy(Text1[i]);
        for (QWidget* w : {static_cast<QWidget*>(Label1[i]), static_cast<QWidget*>(Text1[i]),
                           static_cast<QWidget*>(Command1[i])})
            w->setFont(controls);
    }
    // The old number is left out of the order, as Form_Load disables its box.
    QWidget::setTabOrder(Text1[1], Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);
    StatusBar1 = new StatusBar(this, 375);

    Text1.on(&TextBox::Change, this, &SFrm_CodeChange::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_CodeChange::Text1_GotFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_CodeChange::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_CodeChange::Text1_KeyPress);
    Command1.on(&CommandButton::Click, this, &SFrm_CodeChange::Command1_Click);
}

// Typ_TokuiBuff must keep the number as read here, since Fnc_ChangeNo compares against it. The
// first byte of management record 10 gives the IME mode, that of record 11 the kind of characters
// accepted.
void SFrm_CodeChange::Form_Load() {
    Typ_TokuiBuff = zd::Fnc_InitTokui();
    if (!zd::Fnc_ReadTokui(zd::Gbl_CodeChangeRecNo, Typ_TokuiBuff)) return;
    zd::KanriRecord ime, kind;
    if (!zd::Fnc_ReadKanri(10, ime, false) || !zd::Fnc_ReadKanri(11, kind, false)) return;
    imeMode_ = ime.Bytes[0];
    charKind_ = kind.Bytes[0];
    Fnc_SetFKeyDisp();
    Text1[0]->setText(cutTrim(Typ_TokuiBuff.TokuiNo));
    Text1[0]->setEnabled(false);
    Text1[1]->setFocus();
}

// The numbers 4 and 9 are the actions Form_KeyDown answers to; captions and key handling must be
// changed together.
bool SFrm_CodeChange::Fnc_SetFKeyDisp() {
    Command1[0]->setText(ledgerui::keyCaption(QStringLiteral("登録"), 4));
    Command1[1]->setText(ledgerui::keyCaption(QStringLiteral("戻る"), 9));
    return true;
}

bool SFrm_CodeChange::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

void SFrm_CodeChange::Text1_Change(int Index) { ledgerui::keepByteLimit(Text1[Index], kNumberBytes); }

void SFrm_CodeChange::Text1_GotFocus(int Index) {
    // No LostFocus handler: the focus colour stays, as the dialog always had it.
    Text1[Index]->selectAll();
    ledgerui::paintFocus(Text1[Index], true);
    Text1[Index]->setIMEMode(imeMode_);
}

void SFrm_CodeChange::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    (void)Index;
    // A 0 written back through the reference swallows the key. Return is dropped here because
    // Text1_KeyDown has already used it to move the focus.
    if (KeyAscii == vbKeyReturn || !Fnc_InputCodeCheck(charKind_, KeyAscii)) KeyAscii = 0;
}

void SFrm_CodeChange::Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    // Return only moves to the register button; it takes a second key or a click to start the
    // change.
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Command1[0]->setFocus();
    }
}

// Gets the keys ahead of the focused control because the constructor sets KeyPreview. KeyCode is
// cleared before the action runs, so that the control doesn't handle the same key again.
void SFrm_CodeChange::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Action order decides: a key of actions 0 to 3 as well as 4 does nothing.
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 9});
    if (action == 4) {
        KeyCode = 0;
        Command1_Click(0);
    } else if (action == 9) {
        KeyCode = 0;
        Command1_Click(1);
    }
}

void SFrm_CodeChange::Command1_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    // Numbers that numberChangeAccepted turns down leave the dialog open for another try.
    if (Index != 0 || !ledgerui::numberChangeAccepted(Text1[0]->text(), Text1[1]->text())) return;
    Fnc_ChangeNo();
    zd::Gbl_CodeChangeOK = true;
    Unload();
}

bool SFrm_CodeChange::Fnc_ChangeNo() {
    using zd::keyindex::ChangeResult;
    // Passes the number read at load time as well as the new one. If the stored number was changed
    // while the dialog was open, the outcome is ChangedMeanwhile and the newer number isn't
    // overwritten.
    switch (zd::keyindex::changeLedgerNumber(zd::keyindex::customerLedger(), zd::Gbl_CodeChangeRecNo,
                                             Typ_TokuiBuff.TokuiNo, Text1[1]->text())) {
    case ChangeResult::ChangedMeanwhile:
        MsgBox(QStringLiteral("変更のコードが既に変更されています。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::NumberTaken:
        MsgBox(QStringLiteral("同一得意先№が存在します。"), vbOKOnly + vbExclamation);
        return false;
    case ChangeResult::Changed:
        MsgBox(QStringLiteral("変更しました。"), vbOKOnly + vbInformation);
        return true;
    // Both leave the switch for the common failure message below; the other outcomes return from
    // their own case.
    case ChangeResult::Damaged:
    case ChangeResult::Failed:
        break;
    }
    MsgBox(QStringLiteral("変更に失敗しました。"), vbOKOnly + vbCritical);
    return false;
}

}  // namespace gorvane
