// The slip selection of a print run: the slips of one slip key range that
// pass the run's filters, in key order (datastore/DenpyoSearch.h), and their
// count per slip kind.
#pragma once

#include "datastore/DenpyoSearch.h"

#include <QList>
#include <array>
#include <cstdint>

namespace dastrel {

using zd::Fnc_DenpyoSearch;
using zd::Fnc_IsGroupMatch;

// counts[k] the listed slips of kind k (0-4), counts[7] those of a kind
// above 4; 5 and 6 stay 0. False (counts untouched) when a header could not
// be read.
bool Fnc_DenpyoTypeCount(const QList<int32_t>& found, std::array<int32_t, 8>& counts);

}  // namespace dastrel
