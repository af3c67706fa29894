// The window frame of the five export programs (Iltrane, Javrel, Kelvane,
// Lorvick, Morvane): each program's SFrm_Main is built on it. The frame
// holds what they all have: the output and close/cancel buttons with their
// function keys, the progress bar and the status bar, the three menus, the
// start-up (data files of the program, the per-computer defaults, the
// function keys), the idle and running states, the output run driven
// through RunHooks, and the closing questions (the run and cancel frame is
// ledgerui::RunFrame, which Dastrel and Elvaro share). The focus display, Enter
// moving to the next control, the group choice and the range boxes' input
// rules are those of ledgerui::EntryForm, which Dastrel's window shares.
//
// A program's window derives from it (or from SlipExportFrame), builds its
// own controls in its constructor, then calls placeCommands() and
// setEnterOrder(); it fills its lists in loadControls() and gives the steps
// of one output run in outputSteps().
#pragma once

#include "datastore/FileSlot.h"
#include "exports/common/core/OutputRun.h"
#include "exports/common/core/SearchItems.h"
#include "exports/common/core/XlsOutDriver.h"
#include "ledgerui/EntryForm.h"
#include "ledgerui/RunFrame.h"

#include <QAction>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace exports {

class ExportFrame : public ledgerui::EntryForm, public RunHooks {
    Q_OBJECT

public:
    // caption: the program's name ("Iltrane"); program: whose start-up file
    // groups are opened.
    ExportFrame(const QString& caption, zd::Program program, QWidget* owner = nullptr);
    ~ExportFrame() override;

    // ---- the frame's controls
    plat::ui::CommandButton* Cmd_Print = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::ProgressBar* PBar_Print = nullptr;

    QMenu* Mnu_File = nullptr;
    QMap<int, QAction*> Mnu_File_Sub;  // 0 output, 1 separator, 99 close
    QMenu* Mnu_Tool = nullptr;
    QMap<int, QAction*> Mnu_Tool_Sub;  // the program's entries (0 the item settings, 99 the output settings)
    QMenu* Mnu_Help = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_H1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_H2 = nullptr;
    std::array<QAction*, 1> Mnu_Help_Sub{};

    // ---- window state
    bool running() const { return run_.busy(); }
    XlsOutDriver& driver() { return driver_; }
    // How the last output command ended.
    const RunResult& lastRun() const { return lastRun_; }

    // ---- routines
    // "出力[" key "]" from the third function key, "閉じる[" key "]" and
    // "中断[" key "]" from the tenth.
    virtual bool Fnc_SetFKeyDisp();
    // Idle (true) or running (false): every control but the cancel button
    // on or off, the top menus and the help entries with them, the cancel
    // button's caption, the progress bar shown while running.
    void Fnc_SetControlEnabled(bool enable);

    // ---- events
    void Cmd_Print_Click();
    void Cmd_Cancel_Click();
    void Mnu_File_Sub_Click(int Index);
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void Mnu_Help_Sub_Click(int Index);

    // ---- what the output run asks of the window
    void setRunning(bool running) override { Fnc_SetControlEnabled(!running); }
    void showStatus(const QString& text) override;
    void showProgress(int32_t value, int32_t max) override { run_.showProgress(value, max); }
    void pumpEvents() override { run_.pumpEvents(); }
    bool cancelRequested() const override { return run_.cancelRequested(); }
    void clearCancelRequest() override { run_.clearCancelRequest(); }
    bool ending() const override { return run_.ending(); }
    void message(const QString& text, RunIcon icon) override { run_.message(text, icon); }
    bool ask(const QString& question) override { return run_.ask(question); }

protected:
    // ---- what the program gives
    // Its lists and start values once the files are open; false ends the
    // program (its message shown).
    virtual bool loadControls() = 0;
    // The steps of an output run with what the window shows now.
    virtual std::unique_ptr<OutputSteps> outputSteps() = 0;
    // After an output command, the window idle again (not when the program
    // is ending).
    virtual void afterRun(const RunResult& result, OutputSteps& steps) {
        (void)result;
        (void)steps;
    }
    // A function-key action (0-9) the program has besides output and
    // close; true when it was taken.
    virtual bool programKey(int action) {
        (void)action;
        return false;
    }

    // ---- building, from the program's constructor
    // The progress bar, the two buttons from top, and the status bar; the
    // client area clientWidth wide.
    void placeCommands(int clientWidth, int top);
    // (the Enter order, option groups, focus display, group choice and
    // range boxes are EntryForm's)

    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    void buildMenus();
    // Every control but the cancel button, the progress bar and the status
    // bar, the top menus and the help entries, on or off.
    void lockControls(bool enable);

    zd::Program program_;
    XlsOutDriver driver_;
    RunResult lastRun_;
    ledgerui::RunFrame run_{*this};
};

}  // namespace exports
