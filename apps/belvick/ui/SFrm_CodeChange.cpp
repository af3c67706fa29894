/*
 * Takes a new own slip number, checks its text and hands it to changeOwnSlipNo, which makes the
 * stored change. Form_Load keeps the header as read in header_, so the change can be asked for
 * against the number that stood there at opening, and one made elsewhere meanwhile comes back as
 * ChangedElsewhere. Buttons and function keys both end in Command1_Click. A number refused there
 * leaves the dialog open for another try; once Fnc_ChangeNo has run, the dialog closes whatever
 * the outcome.
 */
#include "belvick/ui/SFrm_CodeChange.h"

#include "belvick/core/SlipStore.h"
#include "datastore/FileSlot.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace belvick {

using namespace plat::ui;

namespace {
// The kind of check asked of Fnc_InputKeyCheck, not a number of digits.
constexpr int16_t kDigits = 3;
// Shared by the range check of the field, the check before the change and the outcome of the
// change, so the user reads the same words in each case.
const QString kNotANumber = QStringLiteral("自社伝票№は1から99999999までの数字で入力して下さい。");
const QString kNotAYearMonthNumber =
    QStringLiteral("自社伝票№は、年2桁・月2桁と連番4桁の8桁の数字で入力して下さい。（例：27010001）");
}

SFrm_CodeChange::SFrm_CodeChange(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_CodeChange");
    setCaption(QStringLiteral("自社伝票№変更"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    // In twips, 15 to a pixel at 96 dpi, this is 325 by 85 pixels. The status bar takes 375 of the
    // height and leaves 900 for the controls, the lowest of which end at 480 + 375 = 855.
    setClientSizeTwips(4875, 1275);

    Label1.add(new Label(this, QStringLiteral("旧自社伝票№(&O):"), {120, 120, 1515, 195}));
    Label1.add(new Label(this, QStringLiteral("新自社伝票№(&N):"), {120, 510, 1515, 195}));
    Text1.add(new TextBox(this, {1680, 60, 1335, 315}));
    Text1.add(new TextBox(this, {1680, 450, 1335, 315}));
    Text1[0]->setMaxLength(8);
    Text1[1]->setMaxLength(8);
    Text1[1]->setToolTip(QStringLiteral("新しい自社伝票№を入力します。"));
    Text1[0]->setTextLimit({TextLimit::Code, QStringLiteral("旧自社伝票№"), 8, {}});
    Text1[1]->setNumberRange({QStringLiteral("自社伝票№"), 1, 99999999, 0, false, kNotANumber});
    Command1.add(new CommandButton(this, QStringLiteral("登録"), {3240, 30, 1575, 375}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {3240, 480, 1575, 375}));
    Command1[0]->setToolTip(QStringLiteral("自社伝票№を変更します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    for (int i = 0; i < 2; ++i) Label1[i]->setBuddy(Text1[i]);
    QWidget::setTabOrder(Text1[1], Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);
    StatusBar1 = new StatusBar(this, 375);

    Text1.on(&TextBox::GotFocus, this, &SFrm_CodeChange::Text1_GotFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_CodeChange::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_CodeChange::Text1_KeyPress);
    Command1.on(&CommandButton::Click, this, &SFrm_CodeChange::Command1_Click);
}

void SFrm_CodeChange::Form_Load() {
    header_ = zd::Fnc_InitDHead();
    zd::Fnc_ReadDHead(RecordNo, header_, false);
    Command1[0]->setText(ledgerui::keyCaption(QStringLiteral("登録"), 4));
    Command1[1]->setText(ledgerui::keyCaption(QStringLiteral("戻る"), 9));
    // The number is stored times Currency::kScale and is divided for display only; header_ keeps
    // the scaled value, which Fnc_ChangeNo passes on.
    Text1[0]->setText(QString::number(header_.OwnSlipNo / plat::vb::Currency::kScale));
    Text1[0]->setEnabled(false);
    Text1[1]->setFocus();
}

void SFrm_CodeChange::Text1_GotFocus(int Index) {
    Text1[Index]->selectAll();
    ledgerui::paintFocus(Text1[Index], true);
}

void SFrm_CodeChange::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    (void)Index;
    // Setting KeyAscii to 0 discards the character. Return goes too, since Text1_KeyDown has
    // already acted on it.
    if (KeyAscii == vbKeyReturn || !zd::Fnc_InputKeyCheck(kDigits, KeyAscii)) KeyAscii = 0;
}

void SFrm_CodeChange::Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    Command1[0]->setFocus();
}

void SFrm_CodeChange::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The order of the list settles a key that is assigned to several actions: if 2 and 4 shared
    // one, 2 would win and nothing would be registered here. Keys of actions other than 4 and 9
    // keep their KeyCode and travel on to the control.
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
    if (Index != 0 || !ledgerui::numberChangeAccepted(Text1[0]->text(), Text1[1]->text())) return;
    switch (ownSlipNoCheck(Text1[1]->text(), zd::OwnSlipNoKind)) {
    case OwnSlipNoChangeResult::NotANumber: MsgBox(kNotANumber, vbOKOnly + vbExclamation); return;
    case OwnSlipNoChangeResult::NotAYearMonthNumber: MsgBox(kNotAYearMonthNumber, vbOKOnly + vbExclamation); return;
    default: break;
    }
    // The result is not needed here. Changed is set after a refusal too, because after
    // ChangedElsewhere or MayBeChanged the slip on the window may be out of date and has to be
    // called up again.
    Fnc_ChangeNo();
    Changed = true;
    Unload();
}

bool SFrm_CodeChange::Fnc_ChangeNo() {
    // Every message comes after the lock of management record 4 is released.
    switch (changeOwnSlipNo(RecordNo, header_.OwnSlipNo, Text1[1]->text())) {
    case OwnSlipNoChangeResult::Changed:
        MsgBox(QStringLiteral("変更しました。"), vbOKOnly + vbInformation);
        return true;
    case OwnSlipNoChangeResult::ChangedElsewhere:
        MsgBox(QStringLiteral("変更のコードが既に変更されています。"), vbOKOnly + vbExclamation);
        return true;
    case OwnSlipNoChangeResult::NumberTaken:
        MsgBox(QStringLiteral("同一自社伝票№が存在します。"), vbOKOnly + vbExclamation);
        return true;
    // The change reports on the form of the number as well, so these two refusals are handled here
    // although Command1_Click has checked the text before.
    case OwnSlipNoChangeResult::NotANumber:
        MsgBox(kNotANumber, vbOKOnly + vbExclamation);
        return true;
    case OwnSlipNoChangeResult::NotAYearMonthNumber:
        MsgBox(kNotAYearMonthNumber, vbOKOnly + vbExclamation);
        return true;
    case OwnSlipNoChangeResult::LockRefused:
        MsgBox(ledgerui::lockRefusedText(QStringLiteral("伝票"), QStringLiteral("変更")), vbOKOnly + vbExclamation);
        return true;
    // Here the change was not made, while MayBeChanged leaves that open; the two texts must stay
    // apart. Both name the file whose sync failed.
    case OwnSlipNoChangeResult::NotSynced:
        MsgBox(QStringLiteral("変更に失敗しました。\r\n") +
                   zd::syncNotDoneText(zd::failedSyncFile(), QStringLiteral("自社伝票№"), QStringLiteral("変更")),
               vbOKOnly + vbCritical);
        return false;
    case OwnSlipNoChangeResult::MayBeChanged:
        // The slip is shown again as it stands once the dialog closes.
        MsgBox(QStringLiteral("変更に失敗しました。\r\n") +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), QStringLiteral("自社伝票№"), QStringLiteral("変更"),
                                         Text1[1]->text().trimmed()),
               vbOKOnly + vbCritical);
        return true;
    // Leaves the switch for the plain failure message below, which also serves a result that has
    // no case of its own.
    case OwnSlipNoChangeResult::Failed:
        break;
    }
    MsgBox(QStringLiteral("変更に失敗しました。"), vbOKOnly + vbCritical);
    return false;
}

}  // namespace belvick
