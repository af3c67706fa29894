// The range frame of the windows that choose stored slips (Dastrel's print
// window, Iltrane's and Javrel's export windows): four rows of a caption
// and its field, the search item with its from-to range boxes, the
// customer group, and the data kind of the slips. The window inherits it
// beside its EntryForm and builds it first in its constructor.
#pragma once

#include "ledgerui/EntryForm.h"

#include <array>

namespace ledgerui {

class SlipRangeFrame {
public:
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

    void Cmb_SearchItem_Click();

protected:
    // The frame, its caption given, spanning a client area clientWidth wide.
    void buildSlipRange(EntryForm& form, const QString& caption, int clientWidth);
    // The start-up: the search items with "発注日" and today's date, no
    // group, the data kind of the given index.
    void loadSlipRange(int dataKind);

private:
    EntryForm* form_ = nullptr;
    std::array<SearchItem, 4> items_;
    int searchItem_ = -1;
};

}  // namespace ledgerui
