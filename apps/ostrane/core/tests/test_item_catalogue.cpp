/*
 * Checks the numbering of slip fields and the condition lists that are keyed by it. Field numbers
 * lead to names, decide what may serve as a condition or a target, and are derived from a main
 * window section and index or from an older numbering. Conditions are picked by field from the
 * list of the layout in use, replaced one field at a time and kept sorted by field and condition
 * number. Blocks of the older form are first widened from two values to four and then turned into
 * such numbered conditions.
 */
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane_fixture.h"

#include <gtest/gtest.h>

using namespace ostrane;

namespace {

LayOutJyouken cond(int16_t field, int16_t no, const char* value = "v") {
    LayOutJyouken c;
    // Must come before the assignments, because it sets FieldNo back to -1 and JyoukenNo to 0.
    // Both targets stay at -1.
    Fnc_InitJyouken(c);
    c.FieldNo = field;
    c.JyoukenNo = no;
    c.JyoukenValue.set(QString::fromUtf8(value));
    return c;
}

QList<std::pair<int16_t, int16_t>> keys(const JyoukenList& list) {
    QList<std::pair<int16_t, int16_t>> k;
    // Goes through conditions(), which gives only the first Count elements, so leftovers behind
    // them do not show in a comparison.
    for (const LayOutJyouken& c : list.conditions()) k.append({c.FieldNo, c.JyoukenNo});
    return k;
}

}  // namespace

TEST(ItemCatalogue, NamesByFieldNumber) {
    struct Case {
        int16_t field;
        const char* name;
    } cases[] = {
        {-1, "指定なし"}, {82, "指定なし"}, {-5, "指定なし"}, {0, "データ確認用(1)"}, {13, "訂正区分"},
        {18, "得意先№"}, {26, "取引先名(1)"}, {32, "商品№"}, {41, "単位"}, {51, "売価金額"},
        {52, "訂正後合計数量"}, {58, "印刷種類"}, {59, "F欄(1)"}, {79, "L欄(5)"}, {80, "データ確認用(2)"},
        {81, "データ確認用(3)"},
    };
    // Numbers outside 0 to 81 give the same name as -1. The three data check fields are not
    // neighbours: 0 is the first, 80 and 81 the others.
    for (const Case& c : cases) EXPECT_EQ(Fnc_GetItemName(c.field), QString::fromUtf8(c.name)) << c.field;
}

TEST(ItemCatalogue, ConditionAndTargetFieldNumbers) {
    QList<int16_t> cond, target;
    // The scan runs past both ends of the catalogue, so a number wrongly accepted outside it would
    // show up as well.
    for (int16_t n = -2; n <= 83; ++n) {
        if (Fnc_IsJyoukenItemNo(n)) cond.append(n);
        if (isTargetFieldNo(n)) target.append(n);
    }
    QList<int16_t> expectedCond, expectedTarget;
    // The comma joins both appends into one statement, so each loop fills the two lists without
    // braces.
    for (int n = 1; n <= 12; ++n) expectedCond << n, expectedTarget << n;
    for (int n = 15; n <= 17; ++n) expectedCond << n, expectedTarget << n;
    // Here the two sets part: 26 to 30 can be targets but not conditions. The numbers are appended
    // in rising order because the lists are compared element by element.
    for (int n = 19; n <= 25; ++n) expectedCond << n;
    expectedCond << 31;
    for (int n = 19; n <= 31; ++n) expectedTarget << n;
    for (int n = 59; n <= 79; ++n) expectedCond << n, expectedTarget << n;
    EXPECT_EQ(cond, expectedCond);
    EXPECT_EQ(target, expectedTarget);
    EXPECT_EQ(targetFieldNos(), expectedTarget);
}

TEST(ItemCatalogue, FieldNumbersOfTheMainWindowFields) {
    struct Case {
        int16_t section, index, field;
    } cases[] = {
        {0, 0, 1}, {0, 11, 12}, {0, 12, 13}, {0, 13, 13}, {0, 14, 14}, {0, 17, 17}, {0, 18, -1},
        {1, 0, 18}, {1, 1, 19}, {1, 7, 25}, {1, 8, 29}, {1, 9, 30}, {1, 10, 31}, {1, 11, -1},
        {2, 0, 59}, {2, 20, 79}, {2, 21, 53}, {2, 22, 52}, {2, 23, 55}, {2, 24, 54}, {2, 25, 57},
        {2, 26, 56}, {2, 27, 58}, {2, 28, -1}, {3, 0, 32}, {3, 47, 39}, {3, 179, 51}, {3, 180, -1},
        {4, 0, 26}, {4, 2, 28}, {4, 3, -1}, {5, 0, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    // Section 3 repeats its fields every 20 indexes: 47 leaves 7 and gives 32 + 7 = 39, 179 leaves
    // 19 and gives 51. In section 0 the indexes 12 and 13 share field 13.
    for (const Case& c : cases) {
        // A value no case expects. An index without a field still returns true and must write -1,
        // so the caller has to look at the number and not at the result.
        int16_t field = 99;
        EXPECT_TRUE(Fnc_GetItemNoOfSection(c.section, c.index, field));
        EXPECT_EQ(field, c.field) << c.section << ":" << c.index;
    }
    int16_t orderDate = 0;
    Fnc_GetItemNoOfSection(1, 8, orderDate);
    // Having a field in the main window does not make an item a condition: this one is field 29,
    // which lies in the gap between 25 and 31.
    EXPECT_FALSE(Fnc_IsJyoukenItemNo(orderDate));
}

TEST(ConditionLists, SelectionFromTheListInUse) {
    LayOutState s;
    s.setStandard();
    s.JyoukenList[0].add(cond(19, 0, "a"));
    s.JyoukenList[0].add(cond(20, 0, "b"));
    s.JyoukenList[0].add(cond(19, 1, "c"));
    s.JyoukenList[1].add(cond(19, 0, "x"));

    bool found = false;
    JyoukenList out;
    ASSERT_TRUE(Fnc_GetJyoukenList(s, 19, found, out));
    EXPECT_TRUE(found);
    ASSERT_EQ(out.Count, 2);
    EXPECT_EQ(out.Jyouken[0].JyoukenValue.cut(3), QStringLiteral("a"));
    EXPECT_EQ(out.Jyouken[1].JyoukenValue.cut(3), QStringLiteral("c"));

    // ReadSetting.LayOutNo chooses the list. The same field now gives the one condition of list 1,
    // and the two found before must be gone from the output.
    s.ReadSetting.LayOutNo = 1;
    Fnc_GetJyoukenList(s, 19, found, out);
    EXPECT_TRUE(found);
    ASSERT_EQ(out.Count, 1);
    EXPECT_EQ(out.Jyouken[0].JyoukenValue.cut(3), QStringLiteral("x"));

    // Finding nothing is no failure: the call returns true, found is false and the list is
    // emptied.
    ASSERT_TRUE(Fnc_GetJyoukenList(s, 21, found, out));
    EXPECT_FALSE(found);
    EXPECT_EQ(out.Count, 0);
}

TEST(ConditionLists, ItemConditionsAreReplacedAndSorted) {
    JyoukenList work;
    work.add(cond(59, 0, "f"));
    work.add(cond(19, 1, "b"));
    work.add(cond(20, 0, "s"));
    work.add(cond(19, 0, "a"));

    JyoukenList item;
    ASSERT_TRUE(Fnc_GetItemJyouken(19, work, item));
    // Condition 1 was entered before condition 0, yet they come out in the order of their numbers.
    EXPECT_EQ(keys(item), (QList<std::pair<int16_t, int16_t>>{{19, 0}, {19, 1}}));

    JyoukenList dialog;
    dialog.add(cond(20, 0, "new1"));
    dialog.add(cond(20, 0, "new2"));
    // The old condition of field 20 is dropped, the two from the dialog take its place, and the
    // whole list is sorted, which also brings field 59 from the front to the end.
    ASSERT_TRUE(Fnc_SetItemJyouken(20, dialog, work));
    EXPECT_EQ(keys(work), (QList<std::pair<int16_t, int16_t>>{{19, 0}, {19, 1}, {20, 0}, {20, 0}, {59, 0}}));
    // Equal keys keep their order of entry.
    EXPECT_EQ(work.Jyouken[2].JyoukenValue.cut(3), QStringLiteral("new1"));
    EXPECT_EQ(work.Jyouken[3].JyoukenValue.cut(3), QStringLiteral("new2"));

    // An empty list from the dialog deletes the field's conditions and leaves those of other
    // fields alone.
    ASSERT_TRUE(Fnc_SetItemJyouken(19, JyoukenList{}, work));
    EXPECT_EQ(keys(work), (QList<std::pair<int16_t, int16_t>>{{20, 0}, {20, 0}, {59, 0}}));
    // The elements may outnumber Count but must not fall short of it, since Count tells how many
    // are read.
    EXPECT_GE(work.Jyouken.size(), work.Count);
}

TEST(ConditionLists, SortKeyIsTheFourDigitText) {
    JyoukenList j;
    j.add(cond(31, 0));
    j.add(cond(5, 0));
    j.add(cond(100, 0));
    j.add(cond(5, 0, "second"));
    Fnc_SortJyouken(j);
    // As plain text 100 would come before 31 and 5. Padded to four digits the keys are 0005, 0031
    // and 0100 and sort like the numbers.
    EXPECT_EQ(keys(j), (QList<std::pair<int16_t, int16_t>>{{5, 0}, {5, 0}, {31, 0}, {100, 0}}));
    EXPECT_EQ(j.Jyouken[1].JyoukenValue.cut(3), QStringLiteral("second"));

    // Only the conditions in use are sorted; a single one is left alone.
    JyoukenList one;
    one.add(cond(40, 0));
    // Appended past add(), so Count stays 1. A sort over all elements would bring field 1 to the
    // front.
    one.Jyouken.append(cond(1, 0));
    Fnc_SortJyouken(one);
    EXPECT_EQ(one.Jyouken[0].FieldNo, 40);
    EXPECT_EQ(one.Jyouken[1].FieldNo, 1);
}

TEST(ConditionLists, NewCondition) {
    LayOutJyouken c;
    // Values set beforehand show that every field is overwritten and not just left at its default.
    c.FieldNo = 3;
    c.Reserve = {7, 8};
    ASSERT_TRUE(Fnc_InitJyouken(c));
    EXPECT_EQ(c.FieldNo, -1);
    EXPECT_EQ(c.JyoukenNo, 0);
    EXPECT_EQ(c.Target1, -1);
    EXPECT_EQ(c.Target2, -1);
    EXPECT_EQ(c.Reserve, (std::array<int16_t, 2>{0, 0}));
    EXPECT_TRUE(c.JyoukenValue.cut(1).isEmpty());
    EXPECT_TRUE(c.Content1.cut(1).isEmpty());
    EXPECT_TRUE(c.Content2.cut(1).isEmpty());
}

TEST(OldConditions, OldTargetNumbers) {
    struct Case {
        int32_t old;
        int16_t field;
    } cases[] = {
        {0, -1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {5, 8}, {6, 9}, {7, 11}, {8, 12}, {9, 16}, {10, 17},
        {11, 19}, {17, 25}, {18, 29}, {19, 30}, {20, 31}, {21, 59}, {41, 79}, {42, -1}, {-1, -1},
    };
    // The older numbers know no first line of the groups A to E: 1 to 10 skip the fields 1, 4, 7,
    // 10 and 15. Anything outside 1 to 41 gives -1, no target.
    for (const Case& c : cases) EXPECT_EQ(Fnc_ConvOldItemNo(c.old), c.field) << c.old;
    EXPECT_EQ(Fnc_GetItemName(Fnc_ConvOldItemNo(1)), QStringLiteral("A欄(2)"));
    EXPECT_EQ(Fnc_GetItemName(Fnc_ConvOldItemNo(21)), QStringLiteral("F欄(1)"));
}

TEST(OldConditions, BlocksBecomeNumberedConditions) {
    JyoukenBlock2 b2;
    b2.Flag = -1;
    b2.Value[0].set(QStringLiteral("A"));
    b2.Value[1].set(QStringLiteral("B"));
    b2.Target = {1, 0, 0, 21};
    b2.Content[0].set(QStringLiteral("a1"));
    b2.Content[1].set(QStringLiteral("a2"));
    b2.Content[2].set(QStringLiteral("b1"));
    b2.Content[3].set(QStringLiteral("b2"));
    JyoukenBlock4 b4;
    // Filled with 9 so that the upper four targets, which the smaller block does not have, are
    // seen to be set to 0.
    b4.Target = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(Fnc_ConvJyouken2To4(b2, b4));
    EXPECT_EQ(b4.Flag, -1);
    EXPECT_EQ(b4.Value[1], b2.Value[1]);
    EXPECT_EQ(b4.Target, (std::array<int32_t, 8>{1, 0, 0, 21, 0, 0, 0, 0}));
    EXPECT_EQ(b4.Content[3], b2.Content[3]);
    EXPECT_TRUE(b4.Value[2].cut(1).isEmpty());

    // Slot 2 has a value made of blanks and NULs, slot 3 a value without targets.
    b4.Value[2] = FixedText<30>::fromBytes(QByteArray("  \0x", 4));
    // Targets come in pairs, slot n using 2n and 2n + 1, so this one belongs to slot 2. The slot
    // is dropped all the same, because its value counts as blank.
    b4.Target[4] = 5;
    b4.Value[3].set(QStringLiteral("D"));
    JyoukenList list;
    // Without a single element in the list, the conversion has to make room itself.
    list.Jyouken.clear();
    ASSERT_TRUE(Fnc_ConvOldJyouken(list, 33, b4));
    ASSERT_EQ(list.Count, 2);
    const LayOutJyouken& c0 = list.Jyouken[0];
    EXPECT_EQ(c0.FieldNo, 33);
    EXPECT_EQ(c0.JyoukenNo, 0);
    EXPECT_EQ(c0.JyoukenValue, b2.Value[0]);
    // Old target 1 becomes field 2, and the 0 beside it becomes -1. In the next condition the pair
    // 0 and 21 becomes -1 and 59.
    EXPECT_EQ(c0.Target1, 2);
    EXPECT_EQ(c0.Target2, -1);
    EXPECT_EQ(c0.Content1.cut(3), QStringLiteral("a1"));
    const LayOutJyouken& c1 = list.Jyouken[1];
    EXPECT_EQ(c1.JyoukenNo, 1);
    EXPECT_EQ(c1.Target1, -1);
    EXPECT_EQ(c1.Target2, 59);
    EXPECT_EQ(c1.Content2.cut(3), QStringLiteral("b2"));

    // Flag 0 switches off the whole block: the values and targets are still there, but no
    // condition comes of them.
    b4.Flag = 0;
    JyoukenList none;
    Fnc_ConvOldJyouken(none, 33, b4);
    EXPECT_EQ(none.Count, 0);
}

TEST(ItemCatalogue, SeparatorsAndGetStyles) {
    ASSERT_EQ(kSeparatorEntries.size(), 20);
    ASSERT_EQ(kGetStyleEntries.size(), 10);
    struct Case {
        int16_t code;
        const char* ch;
    } cases[] = {{0, " "}, {1, "-"}, {5, "･"}, {14, "\\"}, {16, "@"}, {19, "\""}, {20, " "}, {-1, " "}};
    // Codes outside 0 to 19 fall back to a space, the same as code 0.
    for (const Case& c : cases) EXPECT_EQ(Fnc_GetSymbolChar(c.code), QString::fromUtf8(c.ch)) << c.code;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(kSeparatorEntries[i].contains(Fnc_GetSymbolChar(int16_t(i)).trimmed())) << i;
}
