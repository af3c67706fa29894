// The window of Dastrel, the slip printing program: the clerk chooses the
// stored slips to print (a search item with a from-to range, a customer
// group, the slips' origin, one slip kind or all, first issue or reissue)
// and starts the print run, which reaches the window only through
// PrintRunHooks. While a run goes on the window is locked except for the
// cancel button; the cancel button and the close key then only ask the run
// to stop before its next slip.
#pragma once

#include "dastrel/core/PrintRun.h"
#include "datastore/Kanri.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <array>
#include <cstdint>
#include <functional>

namespace dastrel {

// One row of the search item table: what Cmb_SearchItem offers and how its
// range boxes take input ('N' digits, 'S' any text, 'D' a date).
struct SearchItem {
    QString name;
    char kind;
    int32_t length;  // bytes of code page 932
    QString format;  // shown on leaving a box; empty for none
};

using PrintRunner = std::function<PrintRunResult(const PrintRunCriteria&, PrintRunHooks&)>;

class SFrm_Main : public plat::ui::Form, public PrintRunHooks {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);
    ~SFrm_Main() override;

    // ---- controls
    plat::ui::Frame* Fram_PrintRange = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Name;
    plat::ui::ComboBox* Cmb_SearchItem = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Range;  // 0 from, 1 to
    plat::ui::Label* Lbl_Wave = nullptr;
    plat::ui::ComboBox* Cmb_Group = nullptr;
    QFrame* Pic_Group = nullptr;
    plat::ui::Label* Lbl_Group = nullptr;
    plat::ui::ComboBox* Cmb_DataKind = nullptr;
    plat::ui::Frame* Fram_DenpyoType = nullptr;
    plat::ui::ComboBox* Cmb_DenpyoType = nullptr;
    plat::ui::Frame* Fram_NewOrAgain = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_NewOrAgain;  // 0 new issue, 1 reissue
    plat::ui::CommandButton* Cmd_Print = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::ProgressBar* PBar_Print = nullptr;
    plat::ui::StatusBar* SBar_Bottom = nullptr;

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
    int searchItem() const { return searchItem_; }
    const SearchItem& searchItemRow(int index) const { return items_[size_t(index)]; }
    int32_t chosenGroup() const { return chosenGroup_; }
    bool printRunning() const { return printRunning_; }
    // KANRI2 record 1 as read at start-up, written back at exit.
    const zd::KanriRecord& printRecord1() const { return printRecord1_; }
    // What the screen asks of a run.
    PrintRunCriteria criteria() const;

    // ---- routines
    bool Fnc_SetFKeyDisp();
    bool Fnc_ShowGroupName(int32_t groupNo);
    void Fnc_SetPrintingMode(bool idle);
    void Fnc_ControlGotFocus(QWidget* control);
    void Fnc_ControlLostFocus(QWidget* control);
    void Fnc_NextTabFocus();
    bool Fnc_SetFocus(QWidget* control);

    // ---- events
    void Cmd_Print_Click();
    void Cmd_Cancel_Click();
    void Cmb_SearchItem_Click();
    void Cmb_Group_Click();
    void Txt_Range_Change(int Index);
    void Txt_Range_GotFocus(int Index);
    void Txt_Range_LostFocus(int Index);
    void Txt_Range_KeyPress(int Index, int16_t& KeyAscii);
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
    void pumpEvents() override;
    bool cancelRequested() const override { return cancelRequest_; }
    void clearCancelRequest() override { cancelRequest_ = false; }
    void message(const QString& text, RunIcon icon) override;

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    void buildMenus();
    void buildControls();
    void wireEvents();
    // A start-up step failed: the window unloads without the exit question.
    void endAtStart();

    std::array<SearchItem, 4> items_;
    int searchItem_ = -1;  // none until the start-up selects 発注日
    int32_t chosenGroup_ = 0;
    bool printRunning_ = false;
    bool cancelRequest_ = false;
    // Cmd_Print_Click is under way (from the search to the last message).
    bool inRun_ = false;
    // The clerk ended the program in the middle of a run: the run stops at
    // its next slip without further prompts or messages, then the files close.
    bool endingInRun_ = false;
    bool endingAtStart_ = false;
    zd::KanriRecord printRecord1_;
    // The controls Enter walks through, in tab order.
    QList<QWidget*> tabOrder_;
};

}  // namespace dastrel
