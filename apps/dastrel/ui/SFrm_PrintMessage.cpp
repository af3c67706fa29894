/*
 * Asks the clerk to load a slip kind's paper and hands the answer back as a number.
 * Fnc_PrintMessageShow builds a new prompt for each call, fills it and waits in ShowModal; the
 * buttons put 1 or 2 into the global PrintMessageAnswer and unload the prompt, which ends the
 * wait. The answer is preset to 2, so closing the prompt in another way counts as cancel.
 */
#include "dastrel/ui/SFrm_PrintMessage.h"

#include "dastrel/ui/Mdl_PrintMessage.h"

namespace dastrel {

using namespace plat::ui;

namespace {

constexpr int kClientWidth = 7800;
// The gap between the kind's name and the title after it.
constexpr int kTitleGap = 30;

}  // namespace

int16_t PrintMessageAnswer = 2;

SFrm_PrintMessage::SFrm_PrintMessage(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_PrintMessage");
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(kClientWidth, 3000);

    Lbl_Type = new Label(this, QString(), {360, 300, 2400, 300});
    Lbl_Type->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 12, true));
    Lbl_Type->setAutoSize(true);
    Lbl_Title = new Label(this, QStringLiteral("の伝票を印刷します。"), {2800, 300, 3000, 300});
    Lbl_Title->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 12));
    Lbl_Title->setAutoSize(true);
    // The run's four lines, and a fifth for a printer name that wraps.
    Lbl_Dscription = new Label(this, QString(), {480, 840, kClientWidth - 960, 1200});

    Cmd_OK = new CommandButton(this, QStringLiteral("OK"), {2460, 2280, 1320, 420});
    Cmd_Cancel = new CommandButton(this, QStringLiteral("キャンセル"), {4020, 2280, 1320, 420});
    setDefaultButton(Cmd_OK);
    setCancelButton(Cmd_Cancel);
    connect(Cmd_OK, &CommandButton::Click, this, &SFrm_PrintMessage::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_PrintMessage::Cmd_Cancel_Click);
}

// Centres the name and the title as one line. The caption is set first because the label sizes
// itself to it and its width is measured next. With a name 2400 twips wide and a title of 3000,
// left is (7800 - 5400) / 2 = 1200 and the title starts at 1200 + 2400 + 30 = 3630.
void SFrm_PrintMessage::setKindName(const QString& name) {
    Lbl_Type->setCaption(name);
    const int typeWidth = pxToTwips(Lbl_Type->width());
    const int titleWidth = pxToTwips(Lbl_Title->width());
    const int left = (kClientWidth - (titleWidth + typeWidth)) / 2;
    Lbl_Type->move(twipsToPx(left), Lbl_Type->y());
    Lbl_Title->move(twipsToPx(left + typeWidth + kTitleGap), Lbl_Title->y());
}

void SFrm_PrintMessage::Cmd_OK_Click() {
    PrintMessageAnswer = 1;
    Unload();
}

void SFrm_PrintMessage::Cmd_Cancel_Click() {
    PrintMessageAnswer = 2;
    Unload();
}

int16_t Fnc_PrintMessageShow(const QString& kindName, const QString& message, QWidget* owner) {
    PrintMessageAnswer = 2;
    SFrm_PrintMessage prompt(owner);
    // Titled as the main window: the executable's own name is written in lower case.
    prompt.setCaption(appTitle());
    prompt.setKindName(kindName);
    QString lines = message;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    prompt.Lbl_Dscription->setCaption(lines);
    prompt.ShowModal();
    return PrintMessageAnswer;
}

}  // namespace dastrel
