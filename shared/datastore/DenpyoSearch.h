// The slip selection of the programs that work through stored slips (slip
// printing, the slip and picking list exports): the slips of one slip key
// range that pass the filters, in key order.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace zd {

// Key kind 0 own slip number (compared as numbers when the own-slip-number
// kind is numeric), 1 partner slip number, 2 order date, 3 delivery date,
// 4 customer and billing date; dates may be given with "/" or "-".
// Issue mode: 0 unprinted slips only, 1 printed slips only, 2 both.
// Origin filter: 0 all, 1 entered in slip entry, 2 imported.
// groupZero nonzero makes group 0 select slips without a customer or of
// customers in group 0 instead of switching the group filter off.
// totalLines: the sum of the found slips' line counts as their key entries
// hold them.
// True when the walk ended normally, also with nothing found; False after a
// read error (the list as far as it got).
bool Fnc_DenpyoSearch(int16_t keyKind, const QString& from, const QString& to, QList<int32_t>& found,
                      int32_t& count, int16_t issueMode, int64_t& totalLines, int16_t group, int16_t groupZero,
                      uint8_t origin);
bool Fnc_DenpyoSearch(int16_t keyKind, const QString& from, const QString& to, QList<int32_t>& found,
                      int32_t& count, int16_t issueMode, int16_t group, int16_t groupZero, uint8_t origin);

bool Fnc_IsGroupMatch(int32_t headerRecNo, int16_t group, int16_t groupZero);

}  // namespace zd
