// The search items of the export windows and the input rules of their range
// boxes: what each box takes while it is typed in ('N' digits, 'D' a date,
// 'S' any text, up to a byte length of code page 932), the date a date box
// shows on leaving, and the check of a range before it is searched.
#pragma once

#include "ledgerui/SearchItem.h"

#include <QString>
#include <cstdint>

namespace exports {

// The items and the typing rules are those of every window that searches a
// range (ledgerui); the export programs name them here.
using ledgerui::rangeKeyAccepted;
using ledgerui::SearchItem;
using ledgerui::shownRangeDate;

// The check of a slip range before its search (key kind 0 own slip number,
// 1 partner slip number, 2 order date, 3 delivery date): date boxes are
// brought to "yyyy/mm/dd" in from and to; a date that does not exist, or a
// from value past the to value, gives the message to show and the box
// (0 or 1) to go back to. Empty when the range may be searched.
QString slipRangeProblem(int16_t keyKind, const SearchItem& item, QString& from, QString& to, int& box);

}  // namespace exports
