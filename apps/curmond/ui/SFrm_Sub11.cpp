/*
 * Lets the user pick how own slip numbers are given out and where they start, and leaves the
 * result in Gbl. choose() shows the dialog modally; Form_Load selects the current kind, which
 * brings the start box under that kind's limits through Option1_Click. Command2_Click checks the
 * number against the kind before it changes Gbl, and only then sets chosen_, so every other way
 * out returns false with Gbl as it was.
 */
#include "curmond/ui/SFrm_Sub11.h"

#include "curmond/core/Curmond.h"
#include "curmond/core/OwnSlipNo.h"
#include "curmond/ui/Common.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub11::SFrm_Sub11(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub11");
    setCaption(QStringLiteral("自社伝票№割り振りの設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(5400, 3180);
    setKeyPreview(true);

    Label1 = new Label(this, QStringLiteral("自社伝票№の割り振り種類を選択してください。"), {240, 180, 4920, 255});
    setForeColor(Label1, vbRed);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    const QString captions[kOwnSlipKinds] = {
        QStringLiteral("1番からの連番です。"), QStringLiteral("入力年(西暦下2桁)+月(2桁)+4桁連番"),
        QStringLiteral("発注年(西暦下2桁)+月(2桁)+4桁連番"), QStringLiteral("納品年(西暦下2桁)+月(2桁)+4桁連番")};
    // The options lie 360 twips apart: k = 0 is at 600 and k = 3 at 1680, ending at 1980, just
    // above the start box at 2085.
    for (int k = 0; k < kOwnSlipKinds; ++k)
        Option1.add(new OptionButton(this, captions[k], {480, 600 + 360 * k, 4680, 300}));

    Label2 = new Label(this, QStringLiteral("開始伝票№(S):"), {480, 2130, 1380, 255});
    Text1 = new TextBox(this, {1920, 2085, 1320, 330});
    Text1->setAlignment(vbRightJustify);
    Text1->setNumberRange({QStringLiteral("開始伝票№"), 1, 99999999, 0});
    Label2->setBuddy(Text1);
    Label3 = new Label(this, QString(), {3330, 2130, 1800, 255});
    Command2 = new CommandButton(this, QStringLiteral("登録"), {3720, 2610, 1440, 420});
    Command2->setToolTip(QStringLiteral("設定内容を登録します。"));

    Option1.on(&OptionButton::Click, this, &SFrm_Sub11::Option1_Click);
    connect(Command2, &CommandButton::Click, this, &SFrm_Sub11::Command2_Click);
}

void SFrm_Sub11::Form_Load() {
    chosen_ = false;
    // A stored kind outside the table, such as -1, falls back to kind 0, since it is used as an
    // index into Option1.
    const int kind = Gbl.DenpyouNoKind >= 0 && Gbl.DenpyouNoKind < kOwnSlipKinds ? Gbl.DenpyouNoKind : 0;
    // Setting an option that is already on may raise no Click, so the handler is called directly
    // in that case; the limits of the start box depend on it having run.
    if (Option1[kind]->value())
        Option1_Click(kind);
    else
        Option1[kind]->setValue(true);
    Fnc_SetFKeyDisp();
    // A start number typed at once goes into its box, not onto an option.
    Text1->setFocus();
}

bool SFrm_Sub11::choose(QWidget* owner) {
    SFrm_Sub11 dialog(owner);
    dialog.ShowModal();
    return dialog.chosen_;
}

bool SFrm_Sub11::Fnc_SetFKeyDisp() {
    Command2->setText(QStringLiteral("登録[") + actionKeyLabel(4) + "]");
    return true;
}

int SFrm_Sub11::selectedKind() const {
    for (int k = 0; k < kOwnSlipKinds; ++k)
        if (Option1[k]->value()) return k;
    return -1;
}

void SFrm_Sub11::Option1_Click(int index) {
    (void)index;
    // With no option selected, -1 becomes 0 and the box follows the first kind.
    const int kind = std::max(selectedKind(), 0);
    const StartBoxRule rule = startBoxRule(kind);
    // The text first: a shorter limit would cut a longer number before it is judged.
    const QString text = startTextOnKind(kind, Text1->text());
    if (text != Text1->text()) Text1->setText(text);
    Text1->setMaxLength(rule.maxLength);
    // The kind's range decides the box: a number past it is refused, never cut.
    Text1->setNumberRange({QStringLiteral("開始伝票№"), 1, double(highestStartNumber(kind)), 0});
    Label3->setCaption(rule.rangeText);
}

void SFrm_Sub11::Command2_Click() {
    const int selected = selectedKind();
    const int kind = selected >= 0 ? selected : Gbl.DenpyouNoKind;
    // A start the box would not give as typed is refused, not turned into 1.
    const QString refusal = startNumberRefusal(kind, Text1->text());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    Gbl.DenpyouNoKind = int16_t(kind);
    // The value kept is the number before the first one to be given out: a start of 1 is stored as
    // 0, a start of 500 as 499.
    Gbl.DenpyouNoStart = acceptedStartNumber(kind, Text1->text()) - 1;
    chosen_ = true;
    Unload();
}

void SFrm_Sub11::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {4, 9});
    // A negative action means the key is neither register nor back; KeyCode is left alone so that
    // the key can still reach the focused control.
    if (action < 0) return;
    KeyCode = 0;
    if (action == 4) Command2_Click();
    else Unload();
}

}  // namespace curmond
