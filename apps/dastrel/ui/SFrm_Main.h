// The window of Dastrel, the slip printing program: the clerk chooses the
// stored slips to print (a search item with a from-to range, a customer
// group, the slips' origin, one slip kind or all, first issue or reissue)
// and starts the print run, which reaches the window only through
// PrintRunHooks. While a run goes on the window is locked except for the
// cancel button; the cancel button and the close key then only ask the run
// to stop before its next slip (ledgerui::RunFrame).
#pragma once

#include "dastrel/core/PrintRun.h"
#include "datastore/Kanri.h"
#include "ledgerui/EntryForm.h"
#include "ledgerui/RunFrame.h"
#include "ledgerui/SlipRangeFrame.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <array>
#include <cstdint>
#include <functional>

namespace dastrel {

using PrintRunner = std::function<PrintRunResult(const PrintRunCriteria&, PrintRunHooks&)>;

class SFrm_Main : public ledgerui::EntryForm, public ledgerui::SlipRangeFrame, public PrintRunHooks {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);
    ~SFrm_Main() override;

    // ---- controls
    // The range frame (Fram_PrintRange with the search item, Txt_Range,
    // Cmb_Group and Cmb_DataKind) is SlipRangeFrame's.
    plat::ui::Frame* Fram_DenpyoType = nullptr;
    plat::ui::ComboBox* Cmb_DenpyoType = nullptr;
    plat::ui::Frame* Fram_NewOrAgain = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_NewOrAgain;  // 0 new issue, 1 reissue
    plat::ui::CommandButton* Cmd_Print = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::ProgressBar* PBar_Print = nullptr;

    QMenu* Mnu_File = nullptr;
    QMap<int, QAction*> Mnu_File_Sub;  // 0 print, 1 separator, 99 close
    QMenu* Mnu_Tool = nullptr;
    std::array<QMenu*, 2> MENU_PrintInfo{};  // 0 layout settings, 1 print settings
    std::array<QAction*, 5> MENU_PrintInfo_Layout{};
    std::array<QAction*, 5> MENU_PrintInfo_Prn{};
    QMenu* Mnu_Help = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_H1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_H2 = nullptr;
    std::array<QAction*, 1> Mnu_Help_Sub{};

    // The run Cmd_Print_Click starts; a test puts its own run here.
    PrintRunner runner = runPrint;

    // ---- window state
    bool printRunning() const { return run_.busy(); }
    // KANRI2 record 1 as read at start-up, written back at exit.
    const zd::KanriRecord& printRecord1() const { return printRecord1_; }
    // What the screen asks of a run.
    PrintRunCriteria criteria() const;

    // ---- routines
    bool Fnc_SetFKeyDisp();
    void Fnc_SetPrintingMode(bool idle);
    // This window's names of the shared entry routines.
    bool Fnc_ShowGroupName(int32_t groupNo) { return Fnc_SetGroupName(groupNo); }
    void Fnc_ControlGotFocus(QWidget* control) { Fnc_GotFocusDisp(control); }
    void Fnc_ControlLostFocus(QWidget* control) { Fnc_LostFocusDisp(control); }
    void Fnc_NextTabFocus() { Fnc_NextFocus(); }

    // ---- events
    void Cmd_Print_Click();
    void Cmd_Cancel_Click();
    void Mnu_File_Sub_Click(int Index);
    void MENU_PrintInfo_Layout_Click(int Index);
    void MENU_PrintInfo_Prn_Click(int Index);
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void Mnu_Help_Sub_Click(int Index);

    // ---- what the print run asks of the window
    int16_t askPaper(const QString& kindName, const QString& message) override;
    void setPrintingMode(bool idle) override { Fnc_SetPrintingMode(idle); }
    void showProgress(int32_t value, int32_t max, const QString& status) override;
    void pumpEvents() override { run_.pumpEvents(); }
    bool cancelRequested() const override { return run_.cancelRequested(); }
    void clearCancelRequest() override { run_.clearCancelRequest(); }
    void message(const QString& text, RunIcon icon) override { run_.message(text, icon); }
    bool ask(const QString& question) override;

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    void buildMenus();
    void buildControls();
    void wireEvents();
    // The controls and menus locked while a run goes on.
    void lockControls(bool idle);

    ledgerui::RunFrame run_{*this};
    zd::KanriRecord printRecord1_;
};

}  // namespace dastrel
