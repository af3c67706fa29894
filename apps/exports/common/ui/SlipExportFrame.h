// The export frame of the programs that export stored slips (Iltrane, the
// slip export, and Javrel, the picking list): the slip range frame
// "出力範囲指定" (ledgerui::SlipRangeFrame, as Dastrel's) with the search
// item, its range, the customer group and the data kind, above the
// program's own option frames.
#pragma once

#include "exports/common/core/SlipSearch.h"
#include "exports/common/ui/ExportFrame.h"
#include "ledgerui/SlipRangeFrame.h"

namespace exports {

class SlipExportFrame : public ExportFrame, public ledgerui::SlipRangeFrame {
    Q_OBJECT

public:
    // The width of the client area; the range frame spans it at the top,
    // and the program's own frames start at kOptionsTop.
    static constexpr int kClientWidth = 7200;
    static constexpr int kOptionsTop = 2220;

    SlipExportFrame(const QString& caption, zd::Program program, QWidget* owner = nullptr);

    // What the range frame asks of a search.
    SlipCriteria criteria() const;

protected:
    // The range frame's start-up: the search items with "発注日" and today's
    // date, no group, "全データ".
    void loadSlipSelection();
    // A refused range sends the focus back to its box.
    void afterRun(const RunResult& result, OutputSteps& steps) override;
    // The found slips of the steps, for afterRun.
    virtual const SlipFound* foundOf(OutputSteps& steps) const = 0;
};

}  // namespace exports
