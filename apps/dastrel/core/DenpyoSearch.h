// The slip selection of a print run: the slips of one slip key range that
// pass the run's filters, in key order, and their count per slip kind.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace dastrel {

// Issue mode: 0 unprinted slips only, 1 printed slips only, 2 both.
// Origin filter: 0 all, 1 entered in slip entry, 2 imported.
// groupZero nonzero makes group 0 select slips without a customer or of
// customers in group 0 instead of switching the group filter off.
// True when the walk ended normally, also with nothing found; False after a
// read error (the list as far as it got).
bool Fnc_DenpyoSearch(int16_t keyKind, const QString& from, const QString& to, QList<int32_t>& found,
                      int32_t& count, int16_t issueMode, int16_t group, int16_t groupZero, uint8_t origin);

bool Fnc_IsGroupMatch(int32_t headerRecNo, int16_t group, int16_t groupZero);

// counts[k] the listed slips of kind k (0-4), counts[7] those of a kind
// above 4; 5 and 6 stay 0. False (counts untouched) when a header could not
// be read.
bool Fnc_DenpyoTypeCount(const QList<int32_t>& found, std::array<int32_t, 8>& counts);

}  // namespace dastrel
