/*
 * Puts the shared slip range frame on the export window, turns its controls into search criteria
 * for a run, and after a refused run leads the user back to the range box at fault.
 */
#include "exports/common/ui/SlipExportFrame.h"

#include <algorithm>

namespace exports {

SlipExportFrame::SlipExportFrame(const QString& caption, zd::Program program, QWidget* owner)
    : ExportFrame(caption, program, owner) {
    buildSlipRange(*this, QStringLiteral("出力範囲指定"), kClientWidth);
}

void SlipExportFrame::loadSlipSelection() { loadSlipRange(0); }

SlipCriteria SlipExportFrame::criteria() const {
    SlipCriteria c;
    // With nothing chosen the index is -1; it becomes 0, the first item.
    c.keyKind = int16_t(std::max(0, searchItem()));
    c.item = searchItemRow(c.keyKind);
    c.from = Txt_Range[0]->text();
    c.to = Txt_Range[1]->text();
    c.group = chosenGroup();
    c.dataKind = uint8_t(std::max(0, Cmb_DataKind->listIndex()));
    return c;
}

void SlipExportFrame::afterRun(const RunResult& result, OutputSteps& steps) {
    const SlipFound* found = foundOf(steps);
    // A negative badBox means that the refusal concerns no range box.
    if (result.end != RunEnd::Refused || !found || found->badBox < 0) return;
    Fnc_SetFocus(Txt_Range[found->badBox]);
}

}  // namespace exports
