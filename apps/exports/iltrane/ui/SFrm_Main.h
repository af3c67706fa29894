// The window of Iltrane, the slip export: the slip range of the export
// frame (search item, range, customer group, data kind), then one row per
// detail line or per slip, item pattern 1 or 2, and whether the sheet is
// decorated for printing; the Tools menu opens the item dialogs of the two
// item tables and the output settings.
#pragma once

#include "exports/common/ui/SlipExportFrame.h"
#include "iltrane/core/IltraneRun.h"

#include <array>

namespace iltrane {

class SFrm_Main : public exports::SlipExportFrame {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);

    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutTani;  // 0 per detail line, 1 per slip
    plat::ui::Frame* Fram_Pattern = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Pattern;  // patterns 1 and 2
    plat::ui::Frame* Fram_OutLevel = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutLevel;  // 0 none, 1 print decoration

    // Mnu_Tool_Sub[0] opens this submenu "Excel出力項目(&E)" of the two
    // item tables; Mnu_Tool_Sub[99] the output settings.
    QMenu* Mnu_Tool_Sub0 = nullptr;
    std::array<QAction*, 2> Mnu_Tool_Sub1{};

    // 0 the detail items, 1 the slip items: the table the item dialog edits.
    int16_t itemTableFlag() const { return itemTableFlag_; }
    // What the window asks of a run now.
    IltraneChoice choice() const;

    void Mnu_Tool_Sub1_Click(int Index);
    void Mnu_Tool_Sub_Click(int Index);

protected:
    bool loadControls() override;
    std::unique_ptr<exports::OutputSteps> outputSteps() override;
    const exports::SlipFound* foundOf(exports::OutputSteps& steps) const override;

private:
    int16_t itemTableFlag_ = 0;
};

}  // namespace iltrane
