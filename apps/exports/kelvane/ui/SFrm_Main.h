// The window of Kelvane, the sales summary: a billing-date range, one
// company name (typed or chosen from the customer list), a customer group,
// and whether the sheet is made for printing (subtotals and rules) or for
// data analysis (a flat table). No Tools menu: the columns are fixed.
#pragma once

#include "exports/common/ui/ExportFrame.h"
#include "kelvane/core/KelvaneRun.h"

#include <array>

namespace kelvane {

class SFrm_Main : public exports::ExportFrame {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);

    plat::ui::Frame* Fram_PrintRange = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Name;     // 0 billing date, 1 company, 2 group
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Range;  // 0 from, 1 to, 2 company name
    plat::ui::Label* Lbl_Wave = nullptr;
    plat::ui::CommandButton* Cmd_CustRef = nullptr;
    plat::ui::Frame* Fram_OutLevel = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutLevel;  // 0 data analysis, 1 print use

    // What the window asks of a run now.
    KelvaneChoice choice() const;
    bool Fnc_SetFKeyDisp() override;
    void Cmd_CustRef_Click();

protected:
    bool loadControls() override;
    std::unique_ptr<exports::OutputSteps> outputSteps() override;
    bool programKey(int action) override;

private:
    std::array<exports::SearchItem, 3> items_;
    bool custRefUsed_ = false;
};

}  // namespace kelvane
