/*
 * Works out where Enter, Up and Down send the focus, without moving it. Fnc_SetKanriToInput turns
 * the two management records into four move orders, which next follows for the forward walk; the
 * backward walk goes by field index and does not use them. Both walks ask canFocus through usable.
 * On top of them enterFrom, downFrom and upFrom add fixed jumps between the groups, and an answer
 * of kind None leaves the focus where it is.
 */
#include "ostrane/core/ScreenNavigation.h"

#include "platform/vbrt.h"

namespace ostrane {

namespace {

constexpr int16_t kCells = zd::kMeisaiCells;
constexpr int16_t kColumns = zd::kMeisaiColumns;

std::vector<int16_t> range(int16_t first, int16_t count) {
    std::vector<int16_t> v;
    for (int16_t i = 0; i < count; ++i) v.push_back(int16_t(first + i));
    return v;
}

// Items of the correction group: A to D three lines each, the two
// correction flags, the actual delivery date, E three lines.
std::vector<int16_t> rtext01Fields(int16_t item) {
    // first and count are read side by side, so they and the bound 7 change together. The items
    // cover fields 0 to 17 without a gap; item 4, for example, gives 12 and 13.
    static constexpr int16_t first[] = {0, 3, 6, 9, 12, 14, 15};
    static constexpr int16_t count[] = {3, 3, 3, 3, 2, 1, 3};
    return item >= 0 && item < 7 ? range(first[item], count[item]) : std::vector<int16_t>{};
}

// Items of the footer: F to L, the six totals, the slip kind, and item 14,
// which has no field of its own on this screen and stands for field 0.
std::vector<int16_t> rtext02Fields(int16_t item) {
    static constexpr int16_t first[] = {0, 2, 5, 7, 10, 13, 16};
    static constexpr int16_t count[] = {2, 3, 2, 3, 3, 3, 5};
    if (item >= 0 && item < 7) return range(first[item], count[item]);
    // Items 7 to 13 hold one field each, 21 to 27: item 9 gives 23.
    if (item >= 7 && item <= 13) return {int16_t(21 + item - 7)};
    if (item == 14) return {0};
    return {};
}

int16_t groupCount(Section s) {
    switch (s) {
    case Section::RText01: return kRText01Count;
    case Section::HText01: return kHText01Count;
    case Section::RText02: return kRText02Count;
    case Section::MText01: return kCells;
    case Section::Txt_Torihikisaki: return kPartnerCount;
    }
    return 0;
}

// Does not ask canFocus. Where a fixed index is passed, such as RText01 15, the target is returned
// whether or not it can take the focus.
FocusMove to(Section s, int16_t i) { return {FocusKind::Field, {s, i}, 0}; }

}  // namespace

ScreenNavigation::ScreenNavigation() {
    MoveTargetBuff = zd::Fnc_InitKanri();
    MovePositionBuff = zd::Fnc_InitKanri();
}

// The constructor only gives the records their initial state. The orders are built here, so both
// records must be filled before the call.
bool ScreenNavigation::Fnc_SetKanriToInput() {
    const auto& t = MoveTargetBuff;
    const auto& p = MovePositionBuff;
    zd::MoveOrderGroup g;
    g = {0, 7, kRText01Count, 1, rtext01Fields, false};
    zd::buildMoveOrder(HeadMoveOrder1, g, t, p);
    g = {25, kHText01Count, kHText01Count, 1, [](int16_t k) { return std::vector<int16_t>{k}; }, false};
    zd::buildMoveOrder(HeadMoveOrder2, g, t, p);
    g = {50, kColumns, kColumns, zd::kSlipLines, [](int16_t k) { return std::vector<int16_t>{k}; }, false};
    zd::buildMoveOrder(MeisaiMoveOrder, g, t, p);
    // The 15 footer items name 29 fields though the group has 28, because field 0 comes under item
    // 0 and again under item 14.
    g = {75, 15, kRText02Count, 1, rtext02Fields, true};
    zd::buildMoveOrder(FooterMoveOrder, g, t, p);
    return true;
}

// The range test comes first, so canFocus is not asked about an index the group does not have.
bool ScreenNavigation::usable(Section s, int16_t i) const {
    if (i < 0 || i >= groupCount(s)) return false;
    return !canFocus || canFocus({s, i});
}

zd::FieldUsable ScreenNavigation::usableIn(Section s) const {
    return [this, s](int16_t i) { return usable(s, i); };
}

// An i of -1 asks for the first field of the group. Txt_Torihikisaki has no move order and gets -1
// here; forward steps through it by index instead.
int16_t ScreenNavigation::next(Section s, int16_t i) const {
    switch (s) {
    case Section::RText01: return zd::nextInOrder(HeadMoveOrder1, i, usableIn(s), false);
    case Section::HText01: return zd::nextInOrder(HeadMoveOrder2, i, usableIn(s), true);
    case Section::MText01: return zd::nextInOrder(MeisaiMoveOrder, i, usableIn(s), true);
    case Section::RText02: return zd::nextInOrder(FooterMoveOrder, i, usableIn(s), false);
    default: return -1;
    }
}

// Returns True whatever the outcome, like the other Fnc_GetNext and Fnc_GetBefore methods; only j
// shows whether a field was found.
bool ScreenNavigation::Fnc_GetNextRText01(int16_t i, int16_t& j) {
    j = next(Section::RText01, i);
    return true;
}

bool ScreenNavigation::Fnc_GetNextHText01(int16_t i, int16_t& j) {
    j = next(Section::HText01, i);
    return true;
}

bool ScreenNavigation::Fnc_GetNextRText02(int16_t i, int16_t& j) {
    j = next(Section::RText02, i);
    return true;
}

bool ScreenNavigation::Fnc_GetNextMText01(int16_t i, int16_t& j, bool stopAtEmpty) {
    if (!stopAtEmpty || i < 0) {
        j = next(Section::MText01, i);
        return true;
    }
    j = zd::nextEmptyInOrder(MeisaiMoveOrder, i, usableIn(Section::MText01), [this](int16_t c) {
        // A cell holding only blanks counts as empty. Without textOf no cell does.
        return textOf && plat::vb::Trim(textOf({Section::MText01, c})).isEmpty();
    });
    return true;
}

bool ScreenNavigation::Fnc_GetBeforeRText01(int16_t i, int16_t& j) {
    // The minimum keeps the search inside the group: an i of 40 is taken as 18, so field 17 is the
    // first one tried.
    j = zd::fieldBefore(std::min(i, kRText01Count), usableIn(Section::RText01));
    return true;
}

bool ScreenNavigation::Fnc_GetBeforeHText01(int16_t i, int16_t& j) {
    j = zd::fieldBefore(std::min(i, kHText01Count), usableIn(Section::HText01));
    return true;
}

bool ScreenNavigation::Fnc_GetBeforeRText02(int16_t i, int16_t& j) {
    j = zd::fieldBefore(std::min(i, kRText02Count), usableIn(Section::RText02));
    return true;
}

bool ScreenNavigation::Fnc_GetBeforeMText01(int16_t i, int16_t& j) {
    j = zd::fieldBefore(std::min(i, kCells), usableIn(Section::MText01));
    return true;
}

int16_t ScreenNavigation::lastUsable(Section s, int16_t count) const {
    return zd::fieldBefore(count, usableIn(s));
}

FocusMove ScreenNavigation::forward(FieldRef from, bool enter) const {
    const int16_t i = from.index;
    // Down gets a move of kind None here, so only Enter can end the entry, and only with
    // EnterEndsEntry set.
    const FocusMove end = enter && EnterEndsEntry ? FocusMove{FocusKind::EndOfEntry, from, 0} : FocusMove{};
    // The groups after the one left, in the order Enter walks them.
    const auto later = [&](std::initializer_list<Section> groups) {
        // A group with no field to offer is passed over; when no group is left the answer is end.
        for (Section s : groups)
            if (const int16_t j = next(s, -1); j >= 0) return to(s, j);
        return end;
    };
    switch (from.section) {
    case Section::RText01:
        if (i < 0 || i >= kRText01Count) return {};
        // Tested before the move order is asked, which would step past the option button. From
        // there enterFromOptHead carries on in the header frame shown.
        if (i == 11) return {FocusKind::OptHead, from, HeadFrame};
        if (const int16_t j = next(Section::RText01, i); j >= 0) return to(Section::RText01, j);
        return later({Section::HText01, Section::MText01, Section::RText02});
    case Section::HText01:
        if (i == 0) return {enter ? FocusKind::None : FocusKind::PassOn, from, 0};
        if (i < 0 || i >= kHText01Count) return {};
        if (const int16_t j = next(Section::HText01, i); j >= 0) return to(Section::HText01, j);
        return later({Section::MText01, Section::RText02});
    case Section::MText01:
        if (i < 0 || i >= kCells) return {};
        if (const int16_t j = next(Section::MText01, i); j >= 0) return to(Section::MText01, j);
        return later({Section::RText02});
    case Section::RText02:
        if (i < 0 || i >= kRText02Count) return {};
        // Closes the ring: the slip kind box leads back to the first field, and Up from the first
        // usable RText01 field leads to the box.
        if (i == kSlipKindBox) return to(Section::RText01, 0);
        if (const int16_t j = next(Section::RText02, i); j >= 0) return to(Section::RText02, j);
        return end;
    case Section::Txt_Torihikisaki:
        if (i < 0 || i >= kPartnerCount) return {};
        return i < kPartnerCount - 1 ? to(Section::Txt_Torihikisaki, int16_t(i + 1)) : to(Section::RText01, 15);
    }
    return {};
}

FocusMove ScreenNavigation::enterFrom(FieldRef from) const { return forward(from, true); }

FocusMove ScreenNavigation::downFrom(FieldRef from) const {
    if (from.section == Section::MText01) {
        // Cells are numbered line by line, so an index is line * kColumns + column. Column 0 gives
        // no move, column 1 goes straight down a line, and the other columns take the same walk as
        // Enter.
        const int16_t column = from.index % kColumns, line = from.index / kColumns;
        if (from.index < 0 || from.index >= kCells || column == 0) return {};
        if (column == 1) {
            if (line < zd::kSlipLines - 1) return to(Section::MText01, int16_t(from.index + kColumns));
            const int16_t j = next(Section::RText02, -1);
            return j >= 0 ? to(Section::RText02, j) : FocusMove{};
        }
    }
    return forward(from, false);
}

FocusMove ScreenNavigation::upFrom(FieldRef from) const {
    const int16_t i = from.index;
    int16_t j = -1;
    switch (from.section) {
    case Section::RText01:
        if (i < 0 || i >= kRText01Count) return {};
        // With frame 0 shown this reverses the step from the last supplier name to field 15. With
        // frame 1 the search below tries field 14 first.
        if (i == 15 && HeadFrame == 0) return to(Section::Txt_Torihikisaki, 2);
        j = zd::fieldBefore(i, usableIn(Section::RText01));
        return j >= 0 ? to(Section::RText01, j) : to(Section::RText02, kSlipKindBox);
    case Section::HText01:
        if (i == 0) return {FocusKind::PassOn, from, 0};
        if (i < 0 || i >= kHText01Count) return {};
        if ((j = zd::fieldBefore(i, usableIn(Section::HText01))) >= 0) return to(Section::HText01, j);
        if ((j = lastUsable(Section::RText01, kRText01Count)) >= 0) return to(Section::RText01, j);
        return {FocusKind::Text1, from, 0};
    case Section::RText02:
        if (i < 0 || i >= kRText02Count) return {};
        if ((j = zd::fieldBefore(i, usableIn(Section::RText02))) >= 0) return to(Section::RText02, j);
        return to(Section::MText01, int16_t((zd::kSlipLines - 1) * kColumns + 1));
    case Section::Txt_Torihikisaki:
        if (i < 0 || i >= kPartnerCount) return {};
        return i > 0 ? to(Section::Txt_Torihikisaki, int16_t(i - 1)) : to(Section::RText01, 11);
    case Section::MText01: {
        if (i < 0 || i >= kCells) return {};
        const int16_t column = i % kColumns, line = i / kColumns;
        if (column == 0) return {};
        if (column == 1) {
            if (line > 0) return to(Section::MText01, int16_t(i - kColumns));
            if ((j = lastUsable(Section::HText01, kHText01Count)) >= 0) return to(Section::HText01, j);
            if ((j = lastUsable(Section::RText01, kRText01Count)) >= 0) return to(Section::RText01, j);
            return {FocusKind::Text1, from, 0};
        }
        // Columns from 2 on step back by index, which can run into the line above when no cell to
        // the left can take the focus.
        if ((j = zd::fieldBefore(i, usableIn(Section::MText01))) >= 0) return to(Section::MText01, j);
        return to(Section::HText01, 10);
    }
    }
    return {};
}

// Frame 0 goes through the supplier names and rejoins RText01 at 15; frame 1 starts at the
// correction fields, from 12.
FocusMove ScreenNavigation::enterFromOptHead() const {
    return HeadFrame == 0 ? to(Section::Txt_Torihikisaki, 0) : to(Section::RText01, 12);
}

}  // namespace ostrane
