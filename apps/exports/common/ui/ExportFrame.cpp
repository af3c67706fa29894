// The export window frame: the commands, menus and states every export
// program's window has, in twips with their captions and tips in one place.
#include "exports/common/ui/ExportFrame.h"

#include "datastore/FKey.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/SystemPath.h"
#include "ledgerui/KeyRepairProgress.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QMenuBar>
#include <algorithm>

namespace exports {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

ExportFrame::ExportFrame(const QString& caption, zd::Program program, QWidget* owner)
    : EntryForm(owner), program_(program) {
    setObjectName("SFrm_Main");
    setCaption(caption);
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    buildMenus();
}

ExportFrame::~ExportFrame() = default;

void ExportFrame::buildMenus() {
    Mnu_File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Mnu_File_Sub[0] = Mnu_File->addAction(QStringLiteral("出力(&O)"));
    Mnu_File_Sub[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Mnu_File_Sub[1] = Mnu_File->addSeparator();
    Mnu_File_Sub[99] = Mnu_File->addAction(QStringLiteral("閉じる(&X)"));

    Mnu_Tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));

    Mnu_Help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = Mnu_Help->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_H1 = Mnu_Help->addSeparator();
    MENU_HELP2 = Mnu_Help->addAction(QStringLiteral("Tervalaのホームページ(&N)"));
    MENU_H2 = Mnu_Help->addSeparator();
    Mnu_Help_Sub[0] = Mnu_Help->addAction(QStringLiteral("バージョン情報(&V)..."));

    for (int index : {0, 99})
        connect(Mnu_File_Sub[index], &QAction::triggered, this, [this, index] { Mnu_File_Sub_Click(index); });
    connect(MENU_HELP1, &QAction::triggered, this, &ExportFrame::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &ExportFrame::MENU_HELP2_Click);
    connect(Mnu_Help_Sub[0], &QAction::triggered, this, [this] { Mnu_Help_Sub_Click(0); });
}

// ---------------------------------------------------------------- building

void ExportFrame::placeCommands(int clientWidth, int top) {
    PBar_Print = new ProgressBar(this, {120, top + 60, clientWidth - 3300, 300});
    PBar_Print->setVisible(false);
    Cmd_Print = new CommandButton(this, QStringLiteral("出力"), {clientWidth - 3000, top, 1380, 420});
    Cmd_Print->setToolTip(QStringLiteral("出力を実行します。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("閉じる"), {clientWidth - 1500, top, 1380, 420});
    Cmd_Cancel->setToolTip(QStringLiteral("プログラムを終了します。"));
    SBar_Bottom = new StatusBar(this);
    setClientSizeTwips(clientWidth, top + 600 + pxToTwips(SBar_Bottom->sizeHint().height()));

    connect(Cmd_Print, &CommandButton::Click, this, &ExportFrame::Cmd_Print_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &ExportFrame::Cmd_Cancel_Click);
    showFocusOf(Cmd_Print);
    showFocusOf(Cmd_Cancel);
}

// ---------------------------------------------------------------- start-up

void ExportFrame::endAtStart() {
    endingAtStart_ = true;
    Unload();
}

void ExportFrame::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    ledgerui::installDamageMessages();
    ledgerui::installKeyRepairProgress();
    // The system paths, then the program's file groups, each failure with its message.
    QList<zd::ShownMessage> messages;
    const bool opened =
        zd::Fnc_SetSystemPath(false, messages) && zd::openStartupGroups(zd::startupGroups(program_), messages);
    ledgerui::showMessages(messages);
    if (!opened) {
        endAtStart();
        return;
    }
    zd::Fnc_ClientKanriFileInit();
    if (!loadControls()) {
        zd::closeAllFiles();
        endAtStart();
        return;
    }
    cancelRequest_ = false;
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    Fnc_SetFKeyDisp();
    Fnc_SetControlEnabled(true);
    for (QWidget* w : enterOrder())
        if (Fnc_SetFocus(w)) break;
}

bool ExportFrame::Fnc_SetFKeyDisp() {
    printCaption_ = ledgerui::keyCaption(QStringLiteral("出力"), 2);
    closeCaption_ = ledgerui::keyCaption(QStringLiteral("閉じる"), 9);
    cancelCaption_ = ledgerui::keyCaption(QStringLiteral("中断"), 9);
    Cmd_Print->setText(printCaption_);
    Cmd_Cancel->setText(running_ ? cancelCaption_ : closeCaption_);
    return true;
}

// ---------------------------------------------------------------- states and focus

void ExportFrame::Fnc_SetControlEnabled(bool enable) {
    // The focus goes to the cancel button for the run, its field shown as
    // left, and comes back to where it was after it.
    if (!enable && !running_) {
        focusBeforeRun_ = QApplication::focusWidget();
        Cmd_Cancel->setFocus(Qt::OtherFocusReason);
    }
    SBar_Bottom->setSimpleText(QString());
    Cmd_Cancel->setText(enable ? closeCaption_ : cancelCaption_);
    PBar_Print->setVisible(!enable);
    for (QWidget* w : client()->findChildren<QWidget*>()) {
        if (!dynamic_cast<Control*>(w) || w == Cmd_Cancel || w == PBar_Print || w == SBar_Bottom) continue;
        if (SBar_Bottom->isAncestorOf(w)) continue;
        w->setEnabled(enable);
    }
    // The menu titles and the help entries; the file menu's entries and the
    // separators cannot be reached with the titles off. A hidden menu stays off.
    for (QMenu* m : {Mnu_File, Mnu_Tool, Mnu_Help})
        if (m->menuAction()->isVisible()) m->menuAction()->setEnabled(enable);
    for (QAction* a : {MENU_HELP1, MENU_HELP2, Mnu_Help_Sub[0]}) a->setEnabled(enable);
    if (enable && running_ && focusBeforeRun_ && isVisible()) Fnc_SetFocus(focusBeforeRun_);
    running_ = !enable;
}

// ---------------------------------------------------------------- commands

void ExportFrame::Cmd_Print_Click() {
    if (running_ || inRun_) return;
    std::unique_ptr<OutputSteps> steps = outputSteps();
    if (!steps) return;
    inRun_ = true;
    lastRun_ = runOutput(*steps, driver_, *this);
    inRun_ = false;
    if (endingInRun_) {
        // The program was ended during the run, which has dropped its workbook.
        zd::closeAllFiles();
        return;
    }
    afterRun(lastRun_, *steps);
}

void ExportFrame::Cmd_Cancel_Click() {
    if (running_) {
        cancelRequest_ = true;
        return;
    }
    Unload();
}

void ExportFrame::Mnu_File_Sub_Click(int Index) {
    if (Index == 0) Cmd_Print_Click();
    else if (Index == 99) Unload();
}

void ExportFrame::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void ExportFrame::MENU_HELP2_Click() { ledgerui::openHomePage(); }

void ExportFrame::Mnu_Help_Sub_Click(int Index) {
    if (Index == 0) ledgerui::showAbout(this);
}

// ---------------------------------------------------------------- the run's side

void ExportFrame::showStatus(const QString& text) { SBar_Bottom->setSimpleText(text); }

void ExportFrame::showProgress(int32_t value, int32_t max) {
    PBar_Print->setRange(0, std::max(0, max));
    PBar_Print->setValue(std::clamp(value, 0, std::max(0, max)));
}

void ExportFrame::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void ExportFrame::message(const QString& text, RunIcon icon) {
    if (endingInRun_) return;
    const int32_t style = icon == RunIcon::Critical      ? vbCritical
                          : icon == RunIcon::Exclamation ? vbExclamation
                                                         : vbInformation;
    MsgBox(text, vbOKOnly + style);
}

bool ExportFrame::ask(const QString& question) {
    if (endingInRun_) return false;
    return MsgBox(question, vbYesNo + vbQuestion) == vbYes;
}

// ---------------------------------------------------------------- keys and closing

void ExportFrame::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    switch (action) {
    case -1: break;
    case 2:
        KeyCode = 0;
        if (!running_) Cmd_Print_Click();
        return;
    case 9:
        KeyCode = 0;
        if (running_) cancelRequest_ = true;
        else Unload();
        return;
    default:
        // The keys of the other commands do nothing unless the program has them.
        KeyCode = 0;
        if (!running_) programKey(action);
        return;
    }
    if (KeyCode == vbKeyReturn) {
        // A button takes Enter as its click.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        Fnc_NextFocus();
    }
}

void ExportFrame::Form_Unload(bool& Cancel) {
    if (endingAtStart_) return;
    if (running_) {
        if (MsgBox(QStringLiteral("現在出力を行っています。") + kCrLf +
                       QStringLiteral("出力を中断しプログラムを終了しますか？"),
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
            Cancel = true;
            return;
        }
        // The run stops before its next record and drops its workbook; the
        // files close after it.
        endingInRun_ = true;
        cancelRequest_ = true;
        return;
    }
    if (MsgBox(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？"),
               vbYesNo + vbQuestion) != vbYes) {
        Cancel = true;
        return;
    }
    zd::closeAllFiles();
}

}  // namespace exports
