// The next and previous field of a field group. Forward moves follow the
// group's move order and stop at move targets (flag 0); from a passed-over
// field (flag 1) Enter goes to the very next field. Backward moves take the
// nearest field with a lower index. Only fields that can take the focus
// count: enabled, visible and in the frame in front, the supplier name lines
// standing in for the correction fields of header group 1.
#include "belvick/core/SlipEntry.h"

#include <algorithm>

namespace belvick {

namespace {

using Reachable = zd::FieldUsable;

// The largest index below i that reach accepts; -1 for none.
int16_t before(int16_t i, int16_t count, const Reachable& reach) {
    return zd::fieldBefore(std::min(i, count), reach);
}

// The next field in the move order after i (-1: the first move target).
int16_t next(const MoveOrderTable& t, int16_t i, const Reachable& reach) {
    return zd::nextInOrder(t, i, reach, true);
}

}  // namespace

bool SlipEntry::Fnc_GetBeforeHText01(int16_t i, int16_t& j) {
    j = before(i, kHText01Count, [this](int16_t k) { return screen.canFocus({Group::HText01, k}); });
    return true;
}

bool SlipEntry::Fnc_GetBeforeRText01(int16_t i, int16_t& j) {
    j = before(i, kRText01Count, [this](int16_t k) {
        const FieldRef f{Group::RText01, k};
        if (screen.canFocus(f)) return true;
        return k == 14 && screen.canFocus({Group::Txt_Torihikisaki, 2});
    });
    return true;
}

bool SlipEntry::Fnc_GetBeforeRText02(int16_t i, int16_t& j) {
    j = before(i, kRText02Count, [this](int16_t k) { return screen.canFocus({Group::RText02, k}); });
    return true;
}

bool SlipEntry::Fnc_GetBeforeMText01(int16_t i, int16_t& j) {
    j = before(i, kMText01Count, [this](int16_t k) { return screen.canFocus({Group::MText01, k}); });
    return true;
}

bool SlipEntry::nextInOrder(const MoveOrderTable& order, Group group, int16_t i, int16_t& j,
                            bool blankFirst) {
    const Reachable reach = [this, group](int16_t k) { return screen.canFocus({group, k}); };
    if (blankFirst && i >= 0) {
        j = zd::nextEmptyInOrder(order, i, reach, [this, group](int16_t k) {
            return plat::vb::Trim(screen.text({group, k})).isEmpty();
        });
        return true;
    }
    j = next(order, i, reach);
    return true;
}

bool SlipEntry::Fnc_GetNextHText01(int16_t i, int16_t& j, bool blankFirst) {
    return nextInOrder(HeadMoveOrder2, Group::HText01, i, j, blankFirst);
}

bool SlipEntry::Fnc_GetNextRText01(int16_t i, int16_t& j) {
    j = next(HeadMoveOrder1, i, [this](int16_t k) {
        if (screen.canFocus({Group::RText01, k})) return true;
        return k == 12 && screen.canFocus({Group::Txt_Torihikisaki, 0});
    });
    return true;
}

bool SlipEntry::Fnc_GetNextRText02(int16_t i, int16_t& j) {
    return nextInOrder(FooterMoveOrder, Group::RText02, i, j, false);
}

bool SlipEntry::Fnc_GetNextMText01(int16_t i, int16_t& j, bool blankFirst) {
    return nextInOrder(MeisaiMoveOrder, Group::MText01, i, j, blankFirst);
}

}  // namespace belvick
