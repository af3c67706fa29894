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

namespace exports {

using namespace plat::ui;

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

    run_.cancelButton = Cmd_Cancel;
    run_.progressBar = PBar_Print;
    run_.statusBar = SBar_Bottom;
    run_.job = QStringLiteral("出力");
    run_.runCommand = [this] { Cmd_Print_Click(); };
    run_.lock = [this](bool enable) { lockControls(enable); };
    // The focus waits on the cancel button during the run, its field shown as left.
    run_.refocus = [this](QWidget* w) { return Fnc_SetFocus(w); };
}

// ---------------------------------------------------------------- start-up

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
        run_.endAtStart();
        return;
    }
    zd::Fnc_ClientKanriFileInit();
    if (!loadControls()) {
        zd::closeAllFiles();
        run_.endAtStart();
        return;
    }
    run_.clearCancelRequest();
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    Fnc_SetFKeyDisp();
    Fnc_SetControlEnabled(true);
    for (QWidget* w : enterOrder())
        if (Fnc_SetFocus(w)) break;
}

bool ExportFrame::Fnc_SetFKeyDisp() {
    run_.idleCancelCaption = ledgerui::keyCaption(QStringLiteral("閉じる"), 9);
    run_.busyCancelCaption = ledgerui::keyCaption(QStringLiteral("中断"), 9);
    Cmd_Print->setText(ledgerui::keyCaption(QStringLiteral("出力"), 2));
    Cmd_Cancel->setText(run_.busy() ? run_.busyCancelCaption : run_.idleCancelCaption);
    return true;
}

// ---------------------------------------------------------------- states and focus

void ExportFrame::Fnc_SetControlEnabled(bool enable) { run_.setBusy(!enable); }

void ExportFrame::lockControls(bool enable) {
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
}

// ---------------------------------------------------------------- commands

void ExportFrame::Cmd_Print_Click() {
    if (run_.busy() || run_.underWay()) return;
    std::unique_ptr<OutputSteps> steps = outputSteps();
    if (!steps) return;
    // A program ended during the run has had its workbook dropped by it.
    if (run_.run([&] { lastRun_ = runOutput(*steps, driver_, *this); })) afterRun(lastRun_, *steps);
}

void ExportFrame::Cmd_Cancel_Click() { run_.cancelCommand(); }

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

// ---------------------------------------------------------------- keys and closing

void ExportFrame::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (run_.commandKey(action, KeyCode)) return;
    switch (action) {
    case -1: break;
    default:
        // The keys of the other commands do nothing unless the program has them.
        KeyCode = 0;
        if (!run_.busy()) programKey(action);
        return;
    }
    if (KeyCode == vbKeyReturn) {
        // A button takes Enter as its click.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        Fnc_NextFocus();
    }
}

// The run stops before its next record and drops its workbook; the files
// close after it.
void ExportFrame::Form_Unload(bool& Cancel) { run_.unloading(Cancel); }

}  // namespace exports
