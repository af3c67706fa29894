/*
 * Runs the rebuild of the search keys from a dialog: the ticked boxes become a ReNewRequest, and
 * runSearchKeyReNew works through it while its callbacks move the caption and the bar. The rebuild
 * runs inside the click handler, and its doEvents callback lets input be handled meanwhile, so
 * handlers here can be entered again before the first click returns. running_ tells the two
 * situations apart: while it is set, closing becomes a question about stopping. Form_Load opens
 * the management file, and Form_Unload closes it once no rebuild runs.
 */
#include "curmond/ui/SFrm_Sub10.h"

#include "curmond/core/SearchKeyReNew.h"
#include "curmond/ui/Common.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub10::SFrm_Sub10(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub10");
    setCaption(QStringLiteral("検索キー再構築"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setClientSizeTwips(6480, 4500);

    const QString captions[4] = {QStringLiteral("商品検索キーを再構築する(&G)"),
                                 QStringLiteral("得意先検索キーを再構築する(&C)"),
                                 QStringLiteral("伝票検索キーを再構築する(&D)"),
                                 QStringLiteral("得意先商品単価検索キーを再構築する(&T)")};
    const QString tips[4] = {QStringLiteral("商品検索キーを再構築します。"),
                             QStringLiteral("得意先検索キーを再構築します。"),
                             QStringLiteral("伝票検索キーを再構築します。"), QString()};
    const int tops[4] = {240, 600, 960, 2040};
    for (int i = 0; i < 4; ++i) {
        Check1.add(new CheckBox(this, captions[i], {360, tops[i], 5760, 300}));
        Check1[i]->setToolTip(tips[i]);
        // The two slip repairs are made between the third and fourth ledger box, so that creation
        // order follows the screen: tops 960, 1320, 1680, 2040, with the repairs indented from 360
        // to 720.
        if (i == 2) {
            Check2 = new CheckBox(this, QStringLiteral("自社伝票№の整合性をチェックし修正する(&S)"),
                                  {720, 1320, 5520, 300});
            Check2->setToolTip(
                QStringLiteral("自社伝票№に重複番号が発生している場合は、自動再割り当てを行います。"));
            Check3 = new CheckBox(this, QStringLiteral("明細行の連動をチェックし修正する(&M)"),
                                  {720, 1680, 5520, 300});
            Check2->setEnabled(false);
            Check3->setEnabled(false);
        }
    }
    Label1 = new Label(this, QString(), {360, 2520, 5760, 255});
    setForeColor(Label1, vbRed);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setVisible(false);
    ProgressBar1 = new ProgressBar(this, {360, 2880, 5760, 300});

    Command2.add(new CommandButton(this, QStringLiteral("再構築"), {2880, 3420, 1560, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {4560, 3420, 1560, 420}));
    Command2[0]->setToolTip(QStringLiteral("検索キーを再構築します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    // The back button is the cancel of a running rebuild.
    Command2[1]->setWorksWhileBusy(true);
    StatusBar1 = new StatusBar(this);

    Check1.on(&CheckBox::Click, this, &SFrm_Sub10::Check1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub10::Command2_Click);
}

void SFrm_Sub10::Form_Load() {
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(false, messages);
    showMessages(messages);
    int16_t err = 0;
    // The slot stays open for as long as the dialog does; Form_Unload closes it.
    if (!zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3, 4,
                                zd::kKanriRecordLength, err)) {
        MsgBox(QStringLiteral("管理ファイルのオープンに失敗しました。"), vbCritical);
        return;
    }
    Fnc_SetFKeyDisp();
    running_ = false;
}

// The action numbers 4 and 9 must match those tested in Form_KeyDown, or a caption would name a
// key that does something else.
bool SFrm_Sub10::Fnc_SetFKeyDisp() {
    Command2[0]->setText(QStringLiteral("再構築[") + actionKeyLabel(4) + "]");
    Command2[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
    return true;
}

void SFrm_Sub10::Check1_Click(int index) {
    // Only ledger 2, the slips, has repairs that depend on it.
    if (index != 2) return;
    Check2->setEnabled(Check1[2]->value() == vbChecked);
    Check3->setEnabled(Check2->isEnabled());
}

void SFrm_Sub10::Command2_Click(int index) {
    Command2[0]->setEnabled(false);
    Command2[1]->setEnabled(true);
    // For a back click during a rebuild, Form_Unload refuses the close and running_ is still true,
    // so the rebuild button stays off until the outer click, still waiting in runSearchKeyReNew,
    // enables it at its end.
    if (index == 1) {
        Unload();
        if (!running_) Command2[0]->setEnabled(true);
        return;
    }

    ReNewRequest request;
    for (int i = 0; i < 4; ++i) request.ledgers[size_t(i)] = Check1[i]->value() == vbChecked;
    request.repairOwnSlipNo = Check2->value() == vbChecked;
    request.repairLinks = Check3->value() == vbChecked;

    {
        // The inner block ends the LongRun before the buttons come back. When run tests false
        // nothing is rebuilt, and the click only restores the buttons.
        LongRun run;
        if (run) {
            zd::RebuildProgress progress;
            progress.setCaption = [this](const QString& text) { Label1->setCaption(text); };
            progress.setRange = [this](int32_t lo, int32_t hi) { ProgressBar1->setRange(lo, hi); };
            progress.setValue = [this](int32_t v) { ProgressBar1->setValue(v); };
            progress.doEvents = [] { LongRun::step(); };
            runSearchKeyReNew(request, windowMsgBox(), progress, [this](bool on) {
                running_ = on;
                Label1->setVisible(on);
            });
            // Cleared here as well, so that the dialog can be closed whatever the callback last
            // reported.
            running_ = false;
        }
    }
    Command2[0]->setEnabled(true);
    Command2[1]->setEnabled(true);
}

void SFrm_Sub10::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = actionOfKey(KeyCode);
    // A rebuild key pressed during a run is left unhandled, which keeps a second rebuild from
    // starting inside the first; the back key gets through at any time.
    if (action == 4 && !running_) {
        KeyCode = 0;
        Command2_Click(0);
    } else if (action == 9) {
        KeyCode = 0;
        Command2_Click(1);
    }
}

void SFrm_Sub10::Form_Unload(bool& Cancel) {
    if (running_) {
        const QString ask = QStringLiteral("再構築を中止します。") + kCrLf +
                            QStringLiteral("中止をした場合、再度再構築を行って下さい。") + kCrLf +
                            QStringLiteral("中止しますよろしいですか?");
        if (MsgBox(ask, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) zd::RebuildStopFlag = true;
        // The close is refused even on Yes: the flag only asks the rebuild to stop, and its
        // callbacks still use this form's controls until it returns. Closing then takes another
        // back click.
        Cancel = true;
        return;
    }
    int16_t err = 0;
    zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
}

}  // namespace curmond
