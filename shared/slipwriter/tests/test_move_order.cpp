// The move order of a field group: items placed by their positions, a
// position given twice or out of range, and how the walk treats the marks
// of records 5 and 6.
#include "slipwriter/MoveOrder.h"

#include <gtest/gtest.h>

namespace {

using namespace zd;

// Four items of one field each at band 10, fields 2 and 3 of item 1.
MoveOrderGroup group(bool onlyMarkOneWalksFree = false) {
    return {.band = 10,
            .items = 4,
            .fieldsPerLine = 5,
            .fieldsOf = [](int16_t k) {
                if (k == 0) return std::vector<int16_t>{0};
                if (k == 1) return std::vector<int16_t>{1, 2};
                return std::vector<int16_t>{int16_t(k + 1)};
            },
            .onlyMarkOneWalksFree = onlyMarkOneWalksFree};
}

KanriRecord record(std::initializer_list<uint8_t> bytesFrom10) {
    KanriRecord r;
    size_t i = 10;
    for (uint8_t b : bytesFrom10) r.Bytes[i++] = b;
    return r;
}

const FieldUsable all = [](int16_t) { return true; };

TEST(MoveOrderTable, PositionsTwiceOrOutOfRangeLoseNoItem) {
    const struct {
        const char* what;
        KanriRecord positions;
        std::vector<int16_t> order;
    } cases[] = {
        {"own places", record({0, 1, 2, 3}), {0, 1, 2, 3, 4}},
        {"moved", record({3, 0, 1, 2}), {1, 2, 3, 4, 0}},
        // Items 2 and 3 lose their place and take 1 and 3, in item order.
        {"twice", record({2, 0, 0, 0}), {1, 2, 3, 0, 4}},
        {"out of range", record({0, 9, 255, 1}), {0, 4, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        MoveOrderTable t;
        ASSERT_TRUE(buildMoveOrder(t, group(), record({}), c.positions)) << c.what;
        EXPECT_TRUE(t.built) << c.what;
        EXPECT_EQ(t.CtrlAtPos, c.order) << c.what;
        for (size_t p = 0; p + 1 < c.order.size(); ++p)
            EXPECT_EQ(t.NextCtrl[size_t(c.order[p])], c.order[p + 1]) << c.what << " at " << p;
        EXPECT_EQ(t.NextCtrl[size_t(c.order.back())], -1) << c.what;
    }
}

TEST(MoveOrderTable, MarksFollowTheirItemAndDecideTheWalk) {
    // Item 1 (fields 1, 2) marked 1, item 2 (field 3) marked 2 and moved
    // before it: the order is 0, 3, 1, 2, 4.
    const KanriRecord marks = record({0, 1, 2, 0});
    const KanriRecord positions = record({0, 2, 1, 3});
    MoveOrderTable anyFree, oneFree;
    ASSERT_TRUE(buildMoveOrder(anyFree, group(false), marks, positions));
    ASSERT_TRUE(buildMoveOrder(oneFree, group(true), marks, positions));
    EXPECT_EQ(oneFree.CtrlAtPos, (std::vector<int16_t>{0, 3, 1, 2, 4}));
    EXPECT_EQ(oneFree.TargetAtPos, (std::vector<int16_t>{0, 2, 1, 1, 0}));
    EXPECT_EQ(oneFree.TargetOfCtrl, (std::vector<int16_t>{0, 1, 1, 2, 0}));

    const auto emptyTwo = [](int16_t f) { return f == 2; };
    const struct {
        int16_t from;
        int16_t nextAnyFree, nextOneFree, emptyAnyFree, emptyOneFree;
    } cases[] = {
        {-1, 0, 0, -1, -1},  // the first move target; stop-at-empty needs a field
        {0, 4, 4, 2, 2},     // marks 1 and 2 passed over, the empty field first
        {1, 2, 2, 2, 2},     // from mark 1 the very next field
        // From mark 2: on to any field, or to the next move target only.
        {3, 1, 4, 1, 2},
        {4, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextInOrder(anyFree, c.from, all, true), c.nextAnyFree) << c.from;
        EXPECT_EQ(nextInOrder(oneFree, c.from, all, true), c.nextOneFree) << c.from;
        EXPECT_EQ(nextEmptyInOrder(anyFree, c.from, all, emptyTwo), c.emptyAnyFree) << c.from;
        EXPECT_EQ(nextEmptyInOrder(oneFree, c.from, all, emptyTwo), c.emptyOneFree) << c.from;
    }
    // Without marks every field counts.
    EXPECT_EQ(nextInOrder(oneFree, 0, all, false), 3);
}

}  // namespace
