/*
 * Tallies found slips by kind, reading each one's header.
 */
#include "dastrel/core/DenpyoSearch.h"

#include "dastrel/core/SlipHeader.h"

namespace dastrel {

bool Fnc_DenpyoTypeCount(const QList<int32_t>& found, std::array<int32_t, 8>& counts) {
    // Counted apart, so that a failure halfway leaves the caller's counts alone.
    std::array<int32_t, 8> n{};
    for (int32_t recNo : found) {
        HeaderKind head;
        if (!readHeaderKind(recNo, head)) return false;
        ++n[head.kind <= 4 ? head.kind : 7];
    }
    counts = n;
    return true;
}

}  // namespace dastrel
