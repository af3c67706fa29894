/*
 * Decides which keys a range box takes, completes a date on leaving, and turns a search item into
 * a text limit. Nothing is kept between calls: the result rests on the item and text handed in.
 */
#include "ledgerui/SearchItem.h"

#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_Text.h"

namespace ledgerui {

namespace {

constexpr int16_t kBack = 8;
constexpr int16_t kReturn = 13;

}  // namespace

bool rangeKeyAccepted(const SearchItem& item, int16_t k, const QString& text, int selLength) {
    const bool digit = k >= '0' && k <= '9';
    bool accepted = k != kReturn;
    if (item.kind == 'N') accepted = k == kBack || digit;
    else if (item.kind == 'D') accepted = k == kBack || k == '/' || digit;
    if (accepted && k != kBack) {
        // A selection lets a key into a full box, since it replaces text: with length 8 and eight
        // digits, a ninth needs a selection.
        int32_t bytes = 0;
        zd::Fnc_GetByteLen(text, bytes);
        if (bytes >= item.length && selLength == 0) accepted = false;
    }
    return accepted;
}

QString shownRangeDate(const QString& typed) {
    QString date;
    zd::Fnc_CreateDateTime(typed, date, zd::kDateKindDate);
    return date;
}

plat::ui::TextLimit rangeLimit(const SearchItem& item) {
    using plat::ui::TextLimit;
    const TextLimit::Kind kind = item.kind == 'D' ? TextLimit::Date : item.kind == 'N' ? TextLimit::Code : TextLimit::Text;
    return {kind, item.caption, item.length, {}};
}

}  // namespace ledgerui
