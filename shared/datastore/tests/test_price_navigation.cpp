// Which block holds a key-table position, and the number-order step of the
// price screens, over customer, product and unit price key files written by
// hand into the slots.
#include "key_search_fixture.h"

#include "datastore/Mdl_File.h"
#include "datastore/PriceNavigation.h"

#include <utility>

using namespace zd;
using namespace zdtest;

namespace {

class PriceNavigation : public KeyFilesTest {
protected:
    // Customer numbers 001-007 (records 11-17) in three blocks lying in
    // regions 3, 1 and 2: positions 501-503, 101-102, 301-302.
    void writeCustomers() {
        QList<TokuiKeyEntry> e;
        for (int i = 1; i <= 7; ++i) e.append(tokui(QString("00%1").arg(i), 10 + i));
        writeLedgerKey(tokuiSlots(0), e, {3, 2, 2}, {3, 1, 2});
    }
    static int32_t step(bool (*f)(int32_t, bool, int32_t&), int32_t current, bool next) {
        int32_t r = -1;
        EXPECT_TRUE(f(current, next, r)) << current << " " << next;
        return r;
    }
    static int32_t customerBlock(int16_t kind, int32_t position, bool writeSet = false) {
        int32_t b = -1;
        EXPECT_TRUE(Fnc_GetTokuisakiEntryBlockNo(kind, position, b, writeSet)) << position;
        return b;
    }
};

TEST_F(PriceNavigation, StepsThroughTheCustomerNumbersAcrossBlocks) {
    writeCustomers();
    const struct {
        int32_t current;
        bool next;
        int32_t result;
    } cases[] = {
        {11, true, 12},  {13, true, 14},  // last entry of block 1 to the first of block 2
        {14, false, 13}, {16, false, 15}, {15, true, 16},
        {17, true, 17},  // the last customer: nothing changes
        {11, false, 11},  // the first
        {0, true, 11},   {0, false, 17},  // none current: the first or the last
    };
    for (const auto& c : cases) EXPECT_EQ(step(stepCustomerByNumber, c.current, c.next), c.result)
        << c.current << " " << c.next;
    // Every customer once, in number order.
    QList<int32_t> seen = {step(stepCustomerByNumber, 0, true)};
    while (seen.size() <= 7) {
        const int32_t r = step(stepCustomerByNumber, seen.last(), true);
        if (r == seen.last()) break;
        seen.append(r);
    }
    EXPECT_EQ(seen, QList<int32_t>({11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(PriceNavigation, StepsThroughTheProductNumbers) {
    writeLedgerKey(goodsSlots(0),
                   QList<GoodsKeyEntry>{goods("A001", 5), goods("A002", 2), goods("A003", 9)},
                   {1, 2}, {2, 1});
    EXPECT_EQ(step(stepProductByNumber, 5, true), 2);
    EXPECT_EQ(step(stepProductByNumber, 2, false), 5);
    EXPECT_EQ(step(stepProductByNumber, 9, true), 9);
    EXPECT_EQ(step(stepProductByNumber, 0, false), 9);
}

TEST_F(PriceNavigation, EmptyLedgersChangeNothing) {
    EXPECT_EQ(step(stepCustomerByNumber, 0, true), 0);
    EXPECT_EQ(step(stepProductByNumber, 0, false), 0);
}

TEST_F(PriceNavigation, ARecordWithoutAnEntryDoesNotMove) {
    writeCustomers();
    int32_t r = -1;
    EXPECT_FALSE(stepCustomerByNumber(40, true, r));  // its mirror record is 0
    EXPECT_EQ(r, 40);
}

TEST_F(PriceNavigation, BlockOfAPosition) {
    writeCustomers();
    const std::pair<int32_t, int32_t> cases[] = {
        {501, 1}, {503, 1}, {101, 2}, {102, 2}, {301, 3}, {302, 3},
        // Positions no block encloses say so with block 0.
        {504, 0}, {103, 0}, {300, 0},
    };
    for (auto [position, block] : cases) EXPECT_EQ(customerBlock(0, position), block) << position;
}

TEST_F(PriceNavigation, KeyRepeatedOverSeveralBlocksIsStillFound) {
    // Company names (kind 1): 山田 fills blocks 2 to 4 and ends block 1.
    QList<TokuiKeyEntry> e;
    e.append(tokui("伊藤", 1));
    for (int i = 0; i < 8; ++i) e.append(tokui("山田", 2 + i));
    e.append(tokui("鈴木", 10));
    writeLedgerKey(tokuiSlots(1), e, {3, 3, 2, 2}, {4, 2, 3, 1});
    // Block b's positions: 1 -> 701-703, 2 -> 301-303, 3 -> 501-502, 4 -> 101-102.
    const std::pair<int32_t, int32_t> cases[] = {
        {701, 1}, {702, 1}, {703, 1}, {301, 2}, {303, 2}, {501, 3}, {502, 3}, {101, 4}, {102, 4},
    };
    for (auto [position, block] : cases) EXPECT_EQ(customerBlock(1, position), block) << position;
}

TEST_F(PriceNavigation, StartBlockOfAKeyText) {
    // Product names (kind 3): blocks [B C] [E E] [E G] [K M].
    writeLedgerKey(goodsSlots(3),
                   QList<GoodsKeyEntry>{goods("B", 1), goods("C", 2), goods("E", 3), goods("E", 4),
                                        goods("E", 5), goods("G", 6), goods("K", 7), goods("M", 8)},
                   {2, 2, 2, 2});
    const struct {
        const char* key;
        int32_t block;
    } cases[] = {
        {"C", 2},  // held by one block: the block after it
        {"E", 3},  // held by a run: its last block
        {"G", 4},  {"A", 1}, {"D", 2},  // between blocks: the first block above it
        {"H", 4},  {"N", 5},  // above every block: count + 1
    };
    for (const auto& c : cases) {
        int32_t b = -1;
        ASSERT_TRUE(Fnc_GetSyouhinKeyStartBlock(3, c.key, b, false));
        EXPECT_EQ(b, c.block) << c.key;
    }
    int32_t b = -1;
    ASSERT_TRUE(Fnc_GetTokuisakiKeyStartBlock(0, "001", b, false));
    EXPECT_EQ(b, 1);  // empty key
}

TEST_F(PriceNavigation, UnitPriceBlocksThroughTheWriteSet) {
    // The write set alone is open, as in the price writer.
    QList<CGTankaKeyEntry> e;
    for (int i = 1; i <= 5; ++i) e.append(tanka(1, i, 0, 0, 20, i));
    writeLedgerKey(tankaSlots(1), e, {2, 3}, {2, 1}, true);
    ASSERT_TRUE(Fnc_OpenC_G_TankaFile2());
    ASSERT_TRUE(Fnc_OpenKanriFile2());
    int32_t b = -1;
    ASSERT_TRUE(Fnc_GetC_G_TankaEntryBlockNo(1, 302, b, true));
    EXPECT_EQ(b, 1);
    ASSERT_TRUE(Fnc_GetC_G_TankaEntryBlockNo(1, 103, b, true));
    EXPECT_EQ(b, 2);
    // The read slots of the key are not used: closing them changes nothing.
    int16_t err = 0;
    Fnc_FileCloseNo(FileSlot[56], err);
    Fnc_FileCloseNo(FileSlot[60], err);
    ASSERT_TRUE(Fnc_GetC_G_TankaEntryBlockNo(1, 101, b, true));
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(Fnc_GetC_G_TankaEntryBlockNo(1, 101, b, false));
}

TEST_F(PriceNavigation, BadKindsAndEmptyKeysFail) {
    writeCustomers();
    int32_t b = 7;
    EXPECT_FALSE(Fnc_GetTokuisakiEntryBlockNo(4, 501, b, false));
    EXPECT_FALSE(Fnc_GetSyouhinEntryBlockNo(5, 101, b, false));
    EXPECT_FALSE(Fnc_GetC_G_TankaEntryBlockNo(2, 101, b, false));
    EXPECT_FALSE(Fnc_GetSyouhinKeyStartBlock(-1, "A", b, false));
    // A key kind with no block.
    EXPECT_FALSE(Fnc_GetTokuisakiEntryBlockNo(1, 101, b, false));
    EXPECT_EQ(b, 7);
}

}  // namespace
