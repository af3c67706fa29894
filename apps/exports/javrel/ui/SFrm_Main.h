// The window of Javrel, the picking list: the slip range of the export
// frame (search item, range, customer group, data kind), then the quantity
// summed, which entities go down and which across, and whether the sheet is
// decorated for printing. The Tools menu is hidden: Javrel has no item
// patterns and no output settings.
#pragma once

#include "exports/common/ui/SlipExportFrame.h"
#include "javrel/core/JavrelRun.h"

namespace javrel {

class SFrm_Main : public exports::SlipExportFrame {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);

    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutTani;  // 0 units per case, 1 cases, 2 pieces
    plat::ui::Frame* Fram_Pattern = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Pattern;  // 0 rows products, 1 rows customers
    plat::ui::Frame* Fram_OutLevel = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_OutLevel;  // 0 none, 1 print decoration
    // The customers (sorted) and products met by the last run, not shown.
    plat::ui::ListBox* Lst_Customer = nullptr;
    plat::ui::ListBox* Lst_Goods = nullptr;

    // What the window asks of a run now.
    JavrelChoice choice() const;

protected:
    bool loadControls() override;
    std::unique_ptr<exports::OutputSteps> outputSteps() override;
    const exports::SlipFound* foundOf(exports::OutputSteps& steps) const override;
    void afterRun(const exports::RunResult& result, exports::OutputSteps& steps) override;
};

}  // namespace javrel
