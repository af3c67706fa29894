// The export frame of the programs that export stored slips (Iltrane, the
// slip export, and Javrel, the picking list): the range frame
// "出力範囲指定" with the search item, its range, the customer group and the
// data kind, above the program's own option frames.
#pragma once

#include "exports/common/core/SlipSearch.h"
#include "exports/common/ui/ExportFrame.h"

#include <array>

namespace exports {

class SlipExportFrame : public ExportFrame {
    Q_OBJECT

public:
    // The width of the client area; the range frame spans it at the top,
    // and the program's own frames start at kOptionsTop.
    static constexpr int kClientWidth = 7200;
    static constexpr int kOptionsTop = 2220;

    SlipExportFrame(const QString& caption, zd::Program program, QWidget* owner = nullptr);

    plat::ui::Frame* Fram_PrintRange = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Name;  // 0 search item, 1 range, 2 group, 3 data kind
    plat::ui::ComboBox* Cmb_SearchItem = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Range;  // 0 from, 1 to
    plat::ui::Label* Lbl_Wave = nullptr;
    plat::ui::ComboBox* Cmb_DataKind = nullptr;

    // The current search item (its index is the slip key kind), -1 before
    // the start-up chose one.
    int searchItem() const { return searchItem_; }
    const SearchItem& searchItemRow(int index) const { return items_[size_t(index)]; }
    // What the range frame asks of a search.
    SlipCriteria criteria() const;

    void Cmb_SearchItem_Click();

protected:
    // The range frame's start-up: the search items with "発注日" and today's
    // date, no group, "全データ".
    void loadSlipSelection();
    // A refused range sends the focus back to its box.
    void afterRun(const RunResult& result, OutputSteps& steps) override;
    // The found slips of the steps, for afterRun.
    virtual const SlipFound* foundOf(OutputSteps& steps) const = 0;

private:
    std::array<SearchItem, 4> items_;
    int searchItem_ = -1;
};

}  // namespace exports
