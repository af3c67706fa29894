// The cursor's way through the main screen: the move orders of the four
// field groups from management records 5 and 6 (standard order, a column
// passed over, a moved item, a record giving one position twice), the walk
// through the grid with and without stop-at-empty, and the targets of Enter,
// Up and Down across the groups.
#include "ostrane/core/ScreenNavigation.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace ostrane;

// Management record 6 as the settings program first writes it: every item
// at its own position; record 5 all 0 (every field a stop).
void standardOrder(ScreenNavigation& n) {
    n.MoveTargetBuff = zd::Fnc_InitKanri();
    n.MovePositionBuff = zd::Fnc_InitKanri();
    auto& p = n.MovePositionBuff.Bytes;
    for (int i = 0; i <= 6; ++i) p[size_t(i)] = uint8_t(i);
    for (int i = 25; i <= 35; ++i) p[size_t(i)] = uint8_t(i - 25);
    for (int i = 50; i <= 69; ++i) p[size_t(i)] = uint8_t(i - 50);
    for (int i = 75; i <= 89; ++i) p[size_t(i)] = uint8_t(i - 75);
}

FocusMove field(Section s, int16_t i) { return {FocusKind::Field, {s, i}, 0}; }

bool same(const FocusMove& a, const FocusMove& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == FocusKind::Field) return a.field.section == b.field.section && a.field.index == b.field.index;
    if (a.kind == FocusKind::OptHead) return a.option == b.option;
    return true;
}

std::string describe(const FocusMove& m) {
    return std::to_string(int(m.kind)) + " " + std::to_string(int(m.field.section)) + ":" +
           std::to_string(m.field.index) + " opt " + std::to_string(m.option);
}

TEST(MoveOrder, StandardOrderOfEveryGroup) {
    ScreenNavigation n;
    standardOrder(n);
    ASSERT_TRUE(n.Fnc_SetKanriToInput());
    EXPECT_EQ(n.HeadMoveOrder1.positions(), 18);
    EXPECT_EQ(n.HeadMoveOrder2.positions(), 11);
    EXPECT_EQ(n.MeisaiMoveOrder.positions(), 180);
    EXPECT_EQ(n.FooterMoveOrder.positions(), 29);
    int16_t j = 0;
    // Every field of a group once in index order (the footer's 29th position
    // is item 14, which stands for field 0).
    for (int16_t i = 0; i < 17; ++i) {
        n.Fnc_GetNextRText01(i, j);
        EXPECT_EQ(j, i + 1);
    }
    n.Fnc_GetNextRText01(17, j);
    EXPECT_EQ(j, -1);
    n.Fnc_GetNextHText01(10, j);
    EXPECT_EQ(j, -1);
    n.Fnc_GetNextMText01(19, j);
    EXPECT_EQ(j, 20);  // line 0, column 19 to line 1, column 0
    n.Fnc_GetNextMText01(179, j);
    EXPECT_EQ(j, -1);
    n.Fnc_GetNextMText01(-1, j);
    EXPECT_EQ(j, 0);
    // The footer closes into a loop: after the slip kind comes field 0.
    n.Fnc_GetNextRText02(27, j);
    EXPECT_EQ(j, 0);
    n.Fnc_GetNextRText02(0, j);
    EXPECT_EQ(j, 1);
    // A loop is walked once round at most, also when no field can be had.
    n.canFocus = [](FieldRef f) { return f.section != Section::RText02; };
    n.Fnc_GetNextRText02(5, j);
    EXPECT_EQ(j, -1);
}

TEST(MoveOrder, MarksMovedItemsAndDamagedPositions) {
    ScreenNavigation n;
    standardOrder(n);
    n.MoveTargetBuff.Bytes[50 + 3] = 1;  // grid column 3 passed over
    ASSERT_TRUE(n.Fnc_SetKanriToInput());
    int16_t j = 0;
    // From a stop cell column 3 is never the target, in any line.
    for (int line = 0; line < 9; ++line) {
        n.Fnc_GetNextMText01(int16_t(line * 20 + 2), j);
        EXPECT_EQ(j, line * 20 + 4) << line;
    }
    // From the passed-over cell itself (reached with the mouse) the next cell.
    n.Fnc_GetNextMText01(23, j);
    EXPECT_EQ(j, 24);
    // A cell that cannot take the focus is passed over too.
    n.canFocus = [](FieldRef f) { return !(f.section == Section::MText01 && f.index == 4); };
    n.Fnc_GetNextMText01(2, j);
    EXPECT_EQ(j, 5);
    n.canFocus = {};

    // Header item 8 (発注日) moved to the front: the others move up one.
    standardOrder(n);
    auto& p = n.MovePositionBuff.Bytes;
    for (int i = 0; i < 8; ++i) p[size_t(25 + i)] = uint8_t(i + 1);
    p[25 + 8] = 0;
    n.Fnc_SetKanriToInput();
    n.Fnc_GetNextHText01(-1, j);
    EXPECT_EQ(j, 8);
    n.Fnc_GetNextHText01(8, j);
    EXPECT_EQ(j, 0);
    n.Fnc_GetNextHText01(7, j);
    EXPECT_EQ(j, 9);

    // Two items at one position and one out of range: none is lost, each
    // field is followed by exactly one other and all are reached.
    standardOrder(n);
    p[0 + 2] = 0;   // C欄 also at position 0
    p[0 + 5] = 40;  // 実納品日 at no position
    n.Fnc_SetKanriToInput();
    std::set<int16_t> reached;
    for (int16_t f = -1, k = 0; k < 30; ++k) {
        n.Fnc_GetNextRText01(f, f);
        if (f < 0) break;
        reached.insert(f);
    }
    EXPECT_EQ(reached.size(), 18u);
}

TEST(MoveOrder, StopAtEmptyInTheGrid) {
    ScreenNavigation n;
    standardOrder(n);
    for (int c = 10; c < 20; ++c) n.MoveTargetBuff.Bytes[size_t(50 + c)] = 1;  // columns 10-19 passed over
    n.Fnc_SetKanriToInput();
    std::array<QString, 180> cells;
    for (int c = 0; c < 20; ++c) cells[size_t(c)] = "x";  // line 0 filled
    n.textOf = [&](FieldRef f) { return cells[size_t(f.index)]; };
    int16_t j = 0;
    // From column 9 of the filled line the next stop is line 1 column 0; the
    // passed-over cells before it are full.
    n.Fnc_GetNextMText01(9, j, true);
    EXPECT_EQ(j, 20);
    // An empty passed-over cell before the stop is taken.
    cells[14].clear();
    n.Fnc_GetNextMText01(9, j, true);
    EXPECT_EQ(j, 14);
    // Without stop-at-empty the stop cell.
    n.Fnc_GetNextMText01(9, j, false);
    EXPECT_EQ(j, 20);
}

TEST(Navigation, EnterUpAndDownAcrossTheGroups) {
    ScreenNavigation n;
    standardOrder(n);
    n.Fnc_SetKanriToInput();
    const FieldRef r01{Section::RText01, 0}, h01{Section::HText01, 0}, grid{Section::MText01, 0},
        r02{Section::RText02, 0}, partner{Section::Txt_Torihikisaki, 0};
    auto at = [](FieldRef f, int16_t i) { return FieldRef{f.section, i}; };
    // Fields of the hidden frame cannot take the focus.
    bool correctionFrame = false;
    std::set<int16_t> disabledHead{2};
    n.canFocus = [&](FieldRef f) {
        if (f.section == Section::RText01 && f.index >= 12 && f.index <= 14) return correctionFrame;
        if (f.section == Section::Txt_Torihikisaki) return !correctionFrame;
        if (f.section == Section::HText01) return !disabledHead.count(f.index);
        return true;
    };
    struct Case {
        const char* what;
        char key;  // E Enter, U Up, D Down
        FieldRef from;
        FocusMove to;
    };
    const Case cases[] = {
        {"correction fields in order", 'E', at(r01, 3), field(Section::RText01, 4)},
        {"D欄 3 to the option button", 'E', at(r01, 11), {FocusKind::OptHead, {}, 0}},
        {"the last of RText01 to the header", 'E', at(r01, 17), field(Section::HText01, 0)},
        {"the customer field: Enter does nothing", 'E', at(h01, 0), {}},
        {"the customer field: Down goes on to the control", 'D', at(h01, 0), {FocusKind::PassOn, {}, 0}},
        {"the last header field to the grid", 'E', at(h01, 10), field(Section::MText01, 0)},
        {"the last cell to the footer", 'E', at(grid, 179), field(Section::RText02, 0)},
        {"the slip kind back to A欄 1", 'E', at(r02, 27), field(Section::RText01, 0)},
        {"supplier names in turn", 'E', at(partner, 1), field(Section::Txt_Torihikisaki, 2)},
        {"the last supplier name to E欄 1", 'E', at(partner, 2), field(Section::RText01, 15)},
        {"Up from E欄 1 to the supplier names", 'U', at(r01, 15), field(Section::Txt_Torihikisaki, 2)},
        {"Up from the first of RText01 to the slip kind", 'U', at(r01, 0), field(Section::RText02, 27)},
        {"Up in the header passes a disabled field", 'U', at(h01, 3), field(Section::HText01, 1)},
        {"Up from the first footer field to line 9 column 1", 'U', at(r02, 0), field(Section::MText01, 161)},
        {"Up in column 1 to the line above", 'U', at(grid, 41), field(Section::MText01, 21)},
        {"Up in line 1 column 1 to the last header field", 'U', at(grid, 1), field(Section::HText01, 10)},
        {"Up in column 5 to the cell before", 'U', at(grid, 25), field(Section::MText01, 24)},
        {"Up in column 0 does nothing", 'U', at(grid, 40), {}},
        {"Down in column 1 to the line below", 'D', at(grid, 21), field(Section::MText01, 41)},
        {"Down in line 9 column 1 to the footer", 'D', at(grid, 161), field(Section::RText02, 0)},
        {"Down in column 5 as Enter", 'D', at(grid, 25), field(Section::MText01, 26)},
        {"Up from the first supplier name to D欄 3", 'U', at(partner, 0), field(Section::RText01, 11)},
    };
    for (const Case& c : cases) {
        const FocusMove m = c.key == 'E' ? n.enterFrom(c.from) : c.key == 'U' ? n.upFrom(c.from) : n.downFrom(c.from);
        EXPECT_TRUE(same(m, c.to)) << c.what << ": " << describe(m);
    }
    // With the correction frame shown, Up from E欄 1 goes to the actual
    // delivery date and the option button sends Enter to the correction flag.
    correctionFrame = true;
    n.HeadFrame = 1;
    EXPECT_TRUE(same(n.upFrom(at(r01, 15)), field(Section::RText01, 14)));
    EXPECT_TRUE(same(n.enterFromOptHead(), field(Section::RText01, 12)));
    EXPECT_TRUE(same(n.enterFrom(at(r01, 11)), {FocusKind::OptHead, {}, 1}));
    // Up from the first header field with no RText01 to take it: the page box.
    n.canFocus = [](FieldRef f) { return f.section != Section::RText01 && !(f.section == Section::HText01 && f.index == 0); };
    EXPECT_TRUE(same(n.upFrom(at(h01, 1)), {FocusKind::Text1, {}, 0}));
}

TEST(Navigation, EnterInTheLastFieldEndsTheEntryOnlyWhenSet) {
    ScreenNavigation n;
    standardOrder(n);
    n.Fnc_SetKanriToInput();
    // Only the header's last field and the grid can take the focus.
    n.canFocus = [](FieldRef f) {
        return (f.section == Section::HText01 && f.index == 10) || f.section == Section::MText01;
    };
    const FieldRef lastCell{Section::MText01, 179};
    EXPECT_TRUE(same(n.enterFrom(lastCell), {}));
    n.EnterEndsEntry = true;
    EXPECT_TRUE(same(n.enterFrom(lastCell), {FocusKind::EndOfEntry, {}, 0}));
    EXPECT_TRUE(same(n.downFrom({Section::MText01, 178}), field(Section::MText01, 179)));
    // Down never ends the entry.
    EXPECT_TRUE(same(n.downFrom(lastCell), {}));
    // The footer loop: Enter always finds a footer field while one can be had.
    n.canFocus = [](FieldRef f) { return f.section == Section::RText02 && f.index == 3; };
    EXPECT_TRUE(same(n.enterFrom({Section::RText02, 3}), field(Section::RText02, 3)));
}

}  // namespace
