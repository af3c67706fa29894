// The item tables and patterns: the captions of every table as the item
// dialog lists them, the records of each table's two patterns, the codes as
// the runs read them, what keeps a pattern from being exported, and the
// corrected-value column mode.
#include "export_fixture.h"
#include "exports/common/core/ItemPatterns.h"

namespace {

using namespace exports;

// Slot 0 of the caption list is a blank, so an item's code is also its index. That is why 55
// detail items give a list and a count of 56, with the last caption at index 55.
TEST(ItemTables, CaptionsRecordsAndCountsOfEveryTable) {
    struct Case {
        ItemTable table;
        int n;
        const char* first;
        const char* last;
        int32_t records[2];
        const char* dialog;
    };
    const Case cases[] = {
        {ItemTable::Detail, 55, "自社伝票№", "請求日", {12, 13}, "Excel出力項目設定 [明細]"},
        {ItemTable::Slip, 35, "自社伝票№", "請求日", {15, 16}, "Excel出力項目設定 [伝票]"},
        {ItemTable::Customer, 28, "得意先№", "プリンター設定パターン", {9, 11}, "Excel出力項目設定 [得意先]"},
        {ItemTable::Product, 12, "商品№", "データ取込コード", {10, 14}, "Excel出力項目設定 [商品]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QStringList captions;
        QList<bool> used;
        int16_t count = 0;
        Fnc_SetItemString(c.table, captions, used, count);
        EXPECT_EQ(count, c.n + 1);
        ASSERT_EQ(captions.size(), c.n + 1);
        EXPECT_EQ(used, QList<bool>(c.n + 1, false));
        EXPECT_EQ(captions[0], "");
        EXPECT_EQ(captions[1], c.first);
        EXPECT_EQ(captions[c.n], c.last);
        // An empty caption compares equal to a null QString, so one hole in the table is enough to
        // fail here. mid(1) steps over the blank that belongs at slot 0.
        EXPECT_FALSE(captions.mid(1).contains(QString())) << "a code without caption";
        // One code past the table gives an empty caption, not an index error.
        EXPECT_EQ(itemCaption(c.table, c.n + 1), "");
        const ItemTableInfo& info = itemTableInfo(c.table);
        EXPECT_EQ(info.count, c.n);
        EXPECT_EQ(info.records[0], c.records[0]);
        EXPECT_EQ(info.records[1], c.records[1]);
        EXPECT_EQ(info.dialogCaption, c.dialog);
    }
    // The dialog's own wording where the sheet's header differs, and the
    // detail table's repeat of the slip items.
    EXPECT_EQ(itemCaption(ItemTable::Detail, 27), "入数");
    EXPECT_EQ(itemCaption(ItemTable::Detail, 31), "訂正後数量");
    EXPECT_EQ(itemCaption(ItemTable::Detail, 36), "訂正後原価金額");
    EXPECT_EQ(itemCaption(ItemTable::Detail, 39), "訂正後売価金額");
    EXPECT_EQ(itemCaption(ItemTable::Detail, 41), "F欄");
    EXPECT_EQ(itemCaption(ItemTable::Detail, 49), "合計訂正後数量");
    EXPECT_EQ(itemCaption(ItemTable::Slip, 29), "合計訂正後数量");
    EXPECT_EQ(itemCaption(ItemTable::Customer, 21), "消費税有無");
    EXPECT_EQ(itemCaption(ItemTable::Product, 7), "入り数");
    // Slip codes 1 to 20 keep their numbers in the detail table. Slip codes 21 to 35 sit 20 higher
    // there, after the detail table's own items: slip 29 is detail 49. Stored patterns hold these
    // numbers, so moving a caption in one table breaks the pairing tested here.
    for (int code = 1; code <= 20; ++code)
        EXPECT_EQ(itemCaption(ItemTable::Detail, code), itemCaption(ItemTable::Slip, code)) << code;
    for (int code = 21; code <= 35; ++code)
        EXPECT_EQ(itemCaption(ItemTable::Detail, code + 20), itemCaption(ItemTable::Slip, code)) << code;
}

TEST(ItemPatterns, CodesUpToTheFirstZeroAndStoredWithoutGaps) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    r.Texts[0] = "kept";
    r.NumA[3] = 7;
    r.Bytes[0] = 3;
    r.Bytes[1] = 5;
    r.Bytes[2] = 0;
    r.Bytes[3] = 9;  // after the first 0: no column
    EXPECT_EQ(patternCodes(r), QList<int>({3, 5}));
    // With no 0 in the record the list ends at the array's size, 100 codes.
    r.Bytes.fill(1);
    EXPECT_EQ(patternCodes(r).size(), 100);

    // The record is full of 1s at this point, so the zeros expected behind the third code show
    // that the old tail is cleared. Without that the earlier codes would follow as extra columns.
    // Order and duplicates are kept: 5 comes twice.
    ASSERT_TRUE(storePattern({5, 3, 5}, r));
    EXPECT_EQ(r.Bytes[0], 5);
    EXPECT_EQ(r.Bytes[2], 5);
    EXPECT_EQ(r.Bytes[3], 0);
    EXPECT_EQ(r.Bytes[99], 0);
    EXPECT_EQ(r.Texts[0], "kept");
    EXPECT_EQ(r.NumA[3], 7);
    // A refused list must leave the record as it was, even when its first codes are good: {1, 256}
    // may not put the 1 into Bytes[0], which still holds 5. 101 codes are more than the 100 bytes,
    // 256 does not fit a byte, and a stored 0 would end the list.
    const zd::KanriRecord before = r;
    EXPECT_FALSE(storePattern(QList<int>(101, 1), r));
    EXPECT_FALSE(storePattern({1, 256}, r));
    EXPECT_FALSE(storePattern({0}, r));
    EXPECT_EQ(r, before);
}

TEST(ItemPatterns, WhatKeepsAPatternFromBeingExported) {
    // Codes may come in any order, and 55 is the last one the detail table has. The slip's 36 and
    // the product's 13 below are each one past the end of their table.
    EXPECT_EQ(patternProblem(ItemTable::Detail, {1, 55, 21}), "");
    EXPECT_EQ(patternProblem(ItemTable::Detail, {}),
              "出力項目が設定されていません。\r\n[ツール]メニューの[Excel出力項目]で出力する項目を設定してください。");
    EXPECT_EQ(patternProblem(ItemTable::Slip, {1, 36}),
              "出力項目の設定に、この出力にない項目（コード36）があります。\r\n"
              "[ツール]メニューの[Excel出力項目]で出力する項目を設定し直してください。");
    EXPECT_NE(patternProblem(ItemTable::Product, {13}), "");
}

TEST(ItemPatterns, CorrectedModeAsTheSettingsDialogShowsIt) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    // The stored byte is not taken as a plain true or false: 1 switches the mode on, while 2 and
    // 255 read as 0.
    const std::pair<uint8_t, int16_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {255, 0}};
    for (auto [stored, mode] : cases) {
        r.Bytes[0] = stored;
        EXPECT_EQ(correctedModeOf(r), mode) << int(stored);
    }
}

class StoredPatterns : public exporttest::ExportFolderTest {};

TEST_F(StoredPatterns, TheDefaultsListEveryCodeInOrder) {
    for (ItemTable t : {ItemTable::Detail, ItemTable::Slip, ItemTable::Customer, ItemTable::Product}) {
        QList<int> all;
        for (int c = 1; c <= itemTableInfo(t).count; ++c) all << c;
        for (int p = 0; p < 2; ++p) {
            QList<int> codes;
            ASSERT_TRUE(readPattern(t, p, codes));
            EXPECT_EQ(codes, all) << itemTableInfo(t).dialogCaption.toStdString() << p;
        }
    }
    // 9 is no mode, so the 0 expected below has to come from the call.
    int16_t mode = 9;
    ASSERT_TRUE(readCorrectedMode(mode));
    EXPECT_EQ(mode, 0);  // record 8 is not written by the defaults
}

}  // namespace
