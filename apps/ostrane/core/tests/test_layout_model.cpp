/*
 * Tests the mapping between positions and slots for layouts 0 and 1, and the functions that build,
 * index and copy layouts on top of it. An item stays in a fixed slot of DataLayOut::Item, while
 * its place in the list depends on the layout. Layout 0 uses slots 0 to 76 in order; layout 1 also
 * puts slot 77 at position 31 and slot 78 at position 51, which shifts what follows. Most later
 * tests start from Fnc_SetStdDataLayOut and then change single items, so its standard order
 * numbers are the base for their expected values.
 */
#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane_fixture.h"

#include <gtest/gtest.h>

using namespace ostrane;

namespace {

// Item names sit in a fixed field of 64 bytes, so names are compared through cut(1), which yields
// the plain name without the padding.
QString nameOf(const LayOutItem& item) { return item.ItemName.cut(1); }

}  // namespace

// In layout 1 positions 0 to 30 equal their slots, 32 to 50 lie one above and 52 to 78 two above.
// Position 52 therefore gives slot 50. Positions outside the layout, and layouts other than 0 and
// 1, give -1.
TEST(LayOutPositions, PositionsAddressSlotsByLayout) {
    struct Case {
        int layout, position, slot;
    } cases[] = {
        {0, 0, 0}, {0, 30, 30}, {0, 31, 31}, {0, 51, 51}, {0, 76, 76}, {0, 77, -1}, {0, 78, -1},
        {0, -1, -1}, {1, 30, 30}, {1, 31, 77}, {1, 32, 31}, {1, 50, 49}, {1, 51, 78}, {1, 52, 50},
        {1, 78, 76}, {1, 79, -1}, {1, -3, -1}, {2, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotOfPosition(c.layout, c.position), c.slot) << c.layout << ":" << c.position;
        // The inverse is checked only for real slots, because -1 stands for many invalid positions
        // and has no single way back.
        if (c.slot >= 0) {
            EXPECT_EQ(positionOfSlot(c.layout, c.slot), c.position);
        }
    }
    EXPECT_EQ(positionOfSlot(0, 77), -1);
    EXPECT_EQ(positionOfSlot(0, 78), -1);
}

// Field numbers run ahead of slots because 18, 32 and 58 are left out: slot 17 is field 17, slot
// 18 is field 19, slot 31 is field 33 and slot 56 is field 59. Slot 79 has field number -1, whose
// name is the "not specified" entry.
TEST(LayOutPositions, SlotsCarryTheirFieldNumbers) {
    struct Case {
        int slot;
        int16_t field;
        const char* name;
    } cases[] = {
        {0, 0, "データ確認用(1)"}, {1, 1, "A欄(1)"}, {17, 17, "E欄(3)"}, {18, 19, "社名"},
        {25, 26, "取引先名(1)"}, {30, 31, "便"}, {31, 33, "品名"}, {49, 51, "売価金額"},
        {50, 52, "訂正後合計数量"}, {55, 57, "売価金額合計"}, {56, 59, "F欄(1)"}, {76, 79, "L欄(5)"},
        {77, 80, "データ確認用(2)"}, {78, 81, "データ確認用(3)"}, {79, -1, "指定なし"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fieldNoOfSlot(c.slot), c.field) << c.slot;
        EXPECT_EQ(Fnc_GetItemName(fieldNoOfSlot(c.slot)), QString::fromUtf8(c.name)) << c.slot;
        if (c.field >= 0) {
            EXPECT_EQ(slotOfFieldNo(c.field), c.slot);
        }
    }
    // The three gaps, a number above the last field 81, and -1 have no slot. So -1 does not lead
    // back to slot 79, although that slot reports it.
    for (int16_t noSlot : {18, 32, 58, 82, -1}) EXPECT_EQ(slotOfFieldNo(noSlot), -1) << noSlot;
    EXPECT_EQ(partOfSlot(30), SlotPart::Header);
    EXPECT_EQ(partOfSlot(31), SlotPart::Detail);
    // Slots 77 and 78 come last in the array but belong to the detail and footer parts, so the
    // part cannot be told from the slot's rank alone.
    EXPECT_EQ(partOfSlot(77), SlotPart::Detail);
    EXPECT_EQ(partOfSlot(50), SlotPart::Footer);
    EXPECT_EQ(partOfSlot(78), SlotPart::Footer);
}

TEST(StandardLayOut, NumbersNamesAndMarksOfBothModes) {
    DataLayOut l0, l1;
    JyoukenList j0, j1;
    // 500 is outside the valid order numbers, so finding it again after the call proves that the
    // slot was skipped.
    l0.Item[77].OrderNo = 500;  // slots 77 and 78 of mode 0 are not touched
    l0.FooterExists = -1;
    ASSERT_TRUE(Fnc_SetStdDataLayOut(l0, j0, 0));
    ASSERT_TRUE(Fnc_SetStdDataLayOut(l1, j1, 1));

    for (int slot = 0; slot < kLayOut0Items; ++slot) {
        EXPECT_EQ(l0.Item[slot].OrderNo, slot);
        EXPECT_EQ(l0.Item[slot].Use, -1);
        EXPECT_EQ(l0.Item[slot].FixedValue.bytes(), QByteArray(30, ' ')) << slot;
    }
    EXPECT_EQ(l0.Item[77].OrderNo, 500);
    EXPECT_EQ(l0.Item[78], LayOutItem{});
    EXPECT_EQ(l0.FooterExists, -1);
    EXPECT_EQ(nameOf(l0.Item[0]), QStringLiteral("データ確認"));
    EXPECT_EQ(nameOf(l0.Item[31]), QStringLiteral("品名"));
    EXPECT_EQ(nameOf(l0.Item[51]), QStringLiteral("合計数量"));

    EXPECT_EQ(nameOf(l1.Item[0]), QStringLiteral("ヘッダー確認"));
    EXPECT_EQ(nameOf(l1.Item[77]), QStringLiteral("明細確認"));
    EXPECT_EQ(nameOf(l1.Item[78]), QStringLiteral("フッター確認"));
    EXPECT_EQ(l1.Item[0].FixedValue.cut(3), QStringLiteral("HD"));
    EXPECT_EQ(l1.Item[77].FixedValue.cut(3), QStringLiteral("MD"));
    EXPECT_EQ(l1.Item[78].FixedValue.cut(3), QStringLiteral("FD"));
    // Order numbers in mode 1 are positions, not slots: slot 77 takes 31, slot 31 moves to 32, and
    // slot 76 ends at 78 because two slots were inserted before it.
    EXPECT_EQ(l1.Item[77].OrderNo, 31);
    EXPECT_EQ(l1.Item[31].OrderNo, 32);
    EXPECT_EQ(l1.Item[78].OrderNo, 51);
    EXPECT_EQ(l1.Item[50].OrderNo, 52);
    EXPECT_EQ(l1.Item[76].OrderNo, 78);
    for (int slot = 0; slot < kLayOutSlots; ++slot) {
        EXPECT_EQ(l1.Item[slot].OrderNo, positionOfSlot(1, slot));
        EXPECT_EQ(l1.Item[slot].ItemName.bytes().size(), 64);
    }
    EXPECT_EQ(j0, JyoukenList{});
    EXPECT_EQ(j0.Jyouken.size(), 1);
}

// Flags hold -1 for set and 0 for clear. They vary independently: "訂正後合計数量" can be calculated and
// take decimals, yet is not marked as a numeric item.
TEST(StandardLayOut, CapabilityFlags) {
    DataLayOut l;
    JyoukenList j;
    Fnc_SetStdDataLayOut(l, j, 1);
    struct Case {
        const char* name;
        int16_t autoCalcAble, decimalAble, numericItem;
    } cases[] = {
        {"入り数", 0, -1, -1}, {"ケース", 0, -1, -1}, {"原単価", 0, -1, -1}, {"訂正後数量", 0, -1, 0},
        {"数量", -1, -1, -1}, {"合計数量", -1, -1, -1}, {"訂正後合計数量", -1, -1, 0},
        {"訂正後原価金額", -1, 0, 0}, {"訂正後売価金額", -1, 0, 0}, {"訂正後原価金額合計", -1, 0, 0},
        {"訂正後売価金額合計", -1, 0, 0}, {"原価金額", -1, 0, -1}, {"売価金額", -1, 0, -1},
        {"原価金額合計", -1, 0, -1}, {"売価金額合計", -1, 0, -1}, {"売単価", 0, 0, -1},
        {"品名", 0, 0, 0}, {"A欄(1)", 0, 0, 0}, {"明細確認", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        auto it = std::find_if(l.Item.begin(), l.Item.end(), [&](const LayOutItem& i) { return nameOf(i) == name; });
        // Stops the test when a name is not found, since the lines below would otherwise
        // dereference the end iterator.
        ASSERT_NE(it, l.Item.end()) << c.name;
        EXPECT_EQ(it->AutoCalcAble, c.autoCalcAble) << c.name;
        EXPECT_EQ(it->DecimalAble, c.decimalAble) << c.name;
        EXPECT_EQ(it->NumericItem, c.numericItem) << c.name;
        EXPECT_EQ(it->AutoCalc, 0) << c.name;
    }
}

// Two conditions make the array two elements long, so the reset has to shrink it as well as set
// Count to 0.
TEST(StandardLayOut, EmptiesTheConditionList) {
    DataLayOut l;
    JyoukenList j;
    LayOutJyouken c;
    c.FieldNo = 19;
    j.add(c);
    j.add(c);
    Fnc_SetStdDataLayOut(l, j, 0);
    EXPECT_EQ(j.Count, 0);
    EXPECT_EQ(j.Jyouken.size(), 1);
}

// The array keeps one element even when Count is 0, so its size is the larger of 1 and Count. The
// first add fills that element, and only the second one grows the array. Read Count, not the array
// size, to tell whether the list is empty.
TEST(JyoukenListModel, AddingGrowsTheArrayOneBehindTheCount) {
    JyoukenList j;
    EXPECT_EQ(j.Count, 0);
    EXPECT_EQ(j.Jyouken.size(), 1);
    LayOutJyouken c;
    c.FieldNo = 5;
    j.add(c);
    EXPECT_EQ(j.Count, 1);
    EXPECT_EQ(j.Jyouken.size(), 1);
    c.FieldNo = 6;
    j.add(c);
    EXPECT_EQ(j.Count, 2);
    EXPECT_EQ(j.Jyouken.size(), 2);
    EXPECT_EQ(j.conditions().size(), 2);
    EXPECT_EQ(j.conditions()[1].FieldNo, 6);

    JyoukenList noElements;
    noElements.Jyouken.clear();
    noElements.add(c);
    EXPECT_EQ(noElements.Count, 1);
    EXPECT_EQ(noElements.Jyouken.size(), 1);
}

// The table is indexed by order number and yields the item's standard position in the layout, not
// its slot. That is why the untouched layout 1 gives n for every n, even at 31, where the item
// lies in slot 77.
TEST(ItemTable, MapsEveryOrderNumberToItsListPosition) {
    DataLayOut l0, l1;
    JyoukenList j;
    Fnc_SetStdDataLayOut(l0, j, 0);
    Fnc_SetStdDataLayOut(l1, j, 1);
    LayOutItemTable t0, t1;
    ASSERT_TRUE(Fnc_SetLayOutItemTable(l0, t0, 0));
    ASSERT_TRUE(Fnc_SetLayOutItemTable(l1, t1, 1));
    for (int n = 0; n < kLayOut0Items; ++n) EXPECT_EQ(t0[n], n);
    // An entry that no item fills reads 0, which looks the same as a real reference to position 0.
    EXPECT_EQ(t0[77], 0);
    for (int n = 0; n < kLayOutSlots; ++n) EXPECT_EQ(t1[n], n);

    // The editor exchanged the places of "数量" (position 41) and "品名" (31).
    std::swap(l0.Item[41].OrderNo, l0.Item[31].OrderNo);
    ASSERT_TRUE(Fnc_SetLayOutItemTable(l0, t0, 0));
    EXPECT_EQ(t0[31], 41);
    EXPECT_EQ(t0[41], 31);

    // The highest order number in layout 1 is 78, so 79 is rejected. The function stops at that
    // item and leaves the table partly filled; after a false result its content must not be used
    // as a whole.
    l1.Item[5].OrderNo = 79;
    LayOutItemTable t;
    EXPECT_FALSE(Fnc_SetLayOutItemTable(l1, t, 1));
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[4], 4);  // set before the failing item
    l1.Item[5].OrderNo = -1;
    EXPECT_FALSE(Fnc_SetLayOutItemTable(l1, t, 1));
}

// The same position can mean different items: 31 is slot 31 in layout 0 but slot 77 in layout 1.
TEST(ItemCopies, CommonBufferByListPosition) {
    std::array<DataLayOut, 2> work;
    JyoukenList j;
    Fnc_SetStdDataLayOut(work[0], j, 0);
    Fnc_SetStdDataLayOut(work[1], j, 1);

    LayOutItem common;
    ASSERT_TRUE(Fnc_SetLayOutBuffToCommonBuff(work, 31, 0, common));
    EXPECT_EQ(nameOf(common), QStringLiteral("品名"));
    ASSERT_TRUE(Fnc_SetLayOutBuffToCommonBuff(work, 31, 1, common));
    EXPECT_EQ(nameOf(common), QStringLiteral("明細確認"));
    ASSERT_TRUE(Fnc_SetLayOutBuffToCommonBuff(work, 51, 0, common));
    EXPECT_EQ(nameOf(common), QStringLiteral("合計数量"));
    ASSERT_TRUE(Fnc_SetLayOutBuffToCommonBuff(work, 51, 1, common));
    EXPECT_EQ(nameOf(common), QStringLiteral("フッター確認"));

    // A position without a slot counts as success and leaves the target as it was, so a true
    // result does not prove that an item was copied.
    const LayOutItem before = common;
    for (int16_t none : {77, 78, -1}) {
        EXPECT_TRUE(Fnc_SetLayOutBuffToCommonBuff(work, none, 0, common)) << none;
        EXPECT_EQ(common, before);
    }

    common.StartPos = 12;
    common.Length = 4;
    common.GetStyle = 7;
    const auto layoutsBefore = work;
    EXPECT_TRUE(Fnc_SetCommonBuffToLayOutBuff(work, 77, 0, common));
    EXPECT_EQ(work, layoutsBefore);
    // Position 52 of layout 1 lies behind both inserted slots, so the item lands in slot 50.
    ASSERT_TRUE(Fnc_SetCommonBuffToLayOutBuff(work, 52, 1, common));
    EXPECT_EQ(work[1].Item[50], common);
    EXPECT_EQ(work[0], layoutsBefore[0]);
    // An unknown layout number is a failure, unlike an unknown position.
    EXPECT_FALSE(Fnc_SetCommonBuffToLayOutBuff(work, 1, 2, common));
}

TEST(ItemCopies, ConvertOldItemKeepsTheOldFieldsAndClearsTheNewOnes) {
    LayOutItem old;
    old.OrderNo = 9;
    old.Use = -1;
    old.ItemName.set(QStringLiteral("品名"));
    old.FixedValue.set(QStringLiteral("X"));
    old.AutoCalcAble = -1;
    old.AutoCalc = -1;
    old.StartPos = 3;
    old.Length = 10;
    old.DecimalAble = -1;
    old.Decimals = 2;
    old.NumericItem = -1;
    old.ZeroSuppress = -1;
    old.ZeroIsNull = -1;
    old.AddData = -1;
    // The target starts with values that differ from the source, so cleared, copied and kept
    // fields can be told apart.
    LayOutItem target;
    target.ZeroIsNull = -1;
    target.AddData = -1;
    target.AddSpaceCount = 4;
    target.AddStartPos = 5;
    target.AddLength = 6;
    target.GetStyle = 3;  // beyond the old fields: kept
    ASSERT_TRUE(Fnc_ConvertLayOutItem(old, target));
    LayOutItem expected = old;
    expected.ZeroIsNull = expected.AddData = 0;
    expected.AddSpaceCount = expected.AddStartPos = expected.AddLength = 0;
    expected.GetStyle = 3;
    EXPECT_EQ(target, expected);
    // Returns the larger of the running maximum and the item's order number, so a search over
    // items can start at -1.
    EXPECT_EQ(Fnc_MaxOrderNo(-1, old), 9);
    EXPECT_EQ(Fnc_MaxOrderNo(20, old), 20);
}

TEST(LayOutStateModel, MarksFooterFlagAndItemTable) {
    LayOutState s;
    s.setStandard();
    s.DataLayOut[1].Item[0].FixedValue.set(QStringLiteral("  H1 "));
    // The explicit length 7 keeps the zero byte and the text behind it; the mark must end at that
    // zero byte.
    s.DataLayOut[1].Item[77].FixedValue = FixedText<30>::fromBytes(QByteArray("D1\0junk", 7));
    s.DataLayOut[1].FooterExists = -1;
    // The two layouts hold different flags, so the -1 expected below can only come from layout 1.
    s.DataLayOut[0].FooterExists = 0;
    s.takeMarks(false);
    EXPECT_EQ(s.HeaderMark, QStringLiteral("H1"));
    EXPECT_EQ(s.MeisaiMark, QStringLiteral("D1"));
    EXPECT_EQ(s.FooterMark, QStringLiteral("FD"));
    EXPECT_EQ(s.FooterExists, -1);
    EXPECT_EQ(s.DataLayOut[1].Item[0].FixedValue.text().left(5), QStringLiteral("  H1 "));
    // With true the trimmed marks are also written back to the layout, padded with spaces to 30
    // bytes, which removes the leading blanks and the bytes behind the zero.
    s.takeMarks(true);
    EXPECT_EQ(s.DataLayOut[1].Item[0].FixedValue.text().left(3), QStringLiteral("H1 "));
    EXPECT_EQ(s.DataLayOut[1].Item[77].FixedValue.bytes(), QByteArray("D1").append(QByteArray(28, ' ')));

    // buildItemTable works on the layout chosen here. After the swap slot 31, at position 32, has
    // order number 31, so entry 31 gives 32 and entry 32 gives 31.
    s.ReadSetting.LayOutNo = 1;
    std::swap(s.DataLayOut[1].Item[31].OrderNo, s.DataLayOut[1].Item[77].OrderNo);
    ASSERT_TRUE(s.buildItemTable());
    EXPECT_EQ(s.ItemTable[31], 32);
    EXPECT_EQ(s.ItemTable[32], 31);
}
