// The search items of the windows that search a range of records, and the
// input rules of their range boxes: what each box takes while it is typed
// in ('N' digits, 'D' a date, 'S' any text, up to a byte length of code
// page 932) and the date a date box shows on leaving.
#pragma once

#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

namespace ledgerui {

// One row of a search item table: what a search item box offers and how
// its range boxes take input.
struct SearchItem {
    QString caption;
    char kind = 'S';     // 'N' digits, 'S' any text, 'D' a date
    int32_t length = 0;  // bytes of code page 932
    QString format;      // shown on leaving a box ("yyyy/mm/dd"); empty for none
};

// The KeyPress rule of a range box: whether the character may go in, with
// the box's text and its selected length as they are. Enter never goes in.
bool rangeKeyAccepted(const SearchItem& item, int16_t keyAscii, const QString& text, int selLength);

// What a date box shows on leaving: the typed date completed from today and
// written "yyyy/mm/dd"; empty for a date that does not exist.
QString shownRangeDate(const QString& typed);

// What a range box of the item holds, under the item's caption: a date, a
// number as a code of its digits, or a text, of the item's length.
plat::ui::TextLimit rangeLimit(const SearchItem& item);

}  // namespace ledgerui
