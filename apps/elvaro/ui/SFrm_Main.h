// The window of Elvaro, the invoice printing program: the clerk enters the
// billing date, the issue date and a range of customer numbers and starts
// the print run, which reaches the window only through InvoiceRunHooks; the
// menus open the layout base settings, the printer settings and the
// calculation settings, whose base tax rate and rounding the window shows. While a run goes on only the cancel button, the
// cancel key and the closing question act; they ask the run to stop after
// its current detail line (ledgerui::RunFrame).
#pragma once

#include "elvaro/core/InvoiceRun.h"
#include "ledgerui/RunFrame.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <cstdint>
#include <functional>

namespace elvaro {

using InvoiceRunner = std::function<InvoiceRunResult(const InvoiceRunInput&, InvoiceRunHooks&)>;
using DialogOpener = std::function<void(QWidget* owner)>;

class SFrm_Main : public plat::ui::Form, public InvoiceRunHooks {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);
    ~SFrm_Main() override;

    // ---- controls
    plat::ui::Frame* Fram_PrintRange = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Name;     // 0 請求日, 1 得意先№, 2 発行日
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Range;  // 0 billing date, 1 issue date, 2 from, 3 to
    plat::ui::Label* Lbl_Wave = nullptr;
    plat::ui::CommandButton* Cmd_Print = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::TextBox* Text1 = nullptr;  // the customer being printed
    plat::ui::Label* Lbl_Tax = nullptr;  // the tax in force (management record 39)
    plat::ui::ProgressBar* PBar_Print = nullptr;
    plat::ui::StatusBar* SBar_Bottom = nullptr;

    QMenu* Mnu_File = nullptr;
    QMap<int, QAction*> Mnu_File_Sub;  // 0 print, 1 separator, 99 close
    QMenu* Mnu_Tool = nullptr;
    QMap<int, QAction*> Mnu_Tool_Sub;  // 0 layout settings, 99 print settings
    QAction* MENU_H01 = nullptr;
    QAction* MENU_CalcInfo = nullptr;
    QMenu* Mnu_Help = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_H1 = nullptr;
    QMap<int, QAction*> Mnu_Help_Sub;  // 0 About

    // What Cmd_Print_Click runs and what the calculation entry opens; a
    // test puts its own here.
    InvoiceRunner runner = runInvoicePrint;
    DialogOpener openCalcInfo;
    // How the two settings dialogs are opened (modally, over this window).
    DialogOpener openLayOut;
    DialogOpener openSetPrinter;

    // ---- window state
    bool printRunning() const { return run_.busy(); }
    InvoiceRunInput input() const;

    // ---- routines
    bool Fnc_SetFKeyDisp();
    void Fnc_SetPrintingState(bool idle);
    void Fnc_SetGotFocusColor(QWidget* control);
    void Fnc_SetLostFocusColor(QWidget* control);
    void Fnc_MoveNextControl();
    bool Fnc_SetFocus(QWidget* control);
    // Lbl_Tax from management record 39 as it is now.
    void showTaxSettings();

    // ---- events
    void Cmd_Print_Click();
    void Cmd_Cancel_Click();
    void Txt_Range_Change(int Index);
    void Txt_Range_KeyPress(int Index, int16_t& KeyAscii);
    void Txt_Range_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Txt_Range_GotFocus(int Index);
    void Txt_Range_LostFocus(int Index);
    void Mnu_File_Sub_Click(int Index);
    void Mnu_Tool_Sub_Click(int Index);
    void MENU_CalcInfo_Click();
    void MENU_HELP1_Click();
    void Mnu_Help_Sub_Click(int Index);

    // ---- what the print run asks of the window
    void setPrintingState(bool idle) override { Fnc_SetPrintingState(idle); }
    void setProgressMax(int32_t max) override { run_.setProgressMax(max); }
    void setProgress(int32_t value) override { run_.setProgress(value); }
    void showCustomer(const QString& invoiceName) override;
    void hideCustomer() override;
    void pumpEvents() override { run_.pumpEvents(); }
    bool cancelRequested() const override { return run_.cancelRequested(); }
    void clearCancelRequest() override { run_.clearCancelRequest(); }
    void message(const QString& text, RunIcon icon) override { run_.message(text, icon); }
    bool ask(const QString& question) override { return run_.ask(question); }

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    void buildMenus();
    void buildControls();
    void wireEvents();
    // The byte limit of a range box: 10 for the dates, 8 for the customer numbers.
    static int byteLimit(int index) { return index < 2 ? 10 : 8; }
    // The controls and menus locked while a run goes on.
    void lockControls(bool idle);

    ledgerui::RunFrame run_{*this};
    // The controls Enter walks through, in tab order.
    QList<QWidget*> tabOrder_;
};

}  // namespace elvaro
