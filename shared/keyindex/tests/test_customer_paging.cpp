// Paging in customer-number order over key blocks laid out by hand.
#include "key_helpers.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"

using namespace zd::keyindex;

namespace {

class PagingTest : public ledgertest::CustomerFolderTest {};

// found starts at -1, so the 0 expected here must be set by the call, which still returns true.
TEST_F(PagingTest, AnEmptyLedgerHasNoFirstOrLast) {
    int32_t found = -1;
    EXPECT_TRUE(pageLedger(customerLedger(), 0, true, found));
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(pageLedger(customerLedger(), 0, false, found));
    EXPECT_EQ(found, 0);
}

TEST_F(PagingTest, NextAndPreviousCrossBlockBoundaries) {
    // Numbers A..E in three blocks, the middle one in region 3, record numbers
    // out of key order.
    using kitest::entryOf;
    const auto T = zd::KeyFamily::Tokui;
    // The fixture's SetUp leaves the write sets closed, and layout needs them open to write the
    // key files.
    openWriteSets();
    setDataCount(T, 5);
    // Directory order is A-B, C, D-E, but C starts at position 501 (region 3) and D at 301 (region
    // 2), so a walk by table position would go from B to D.
    kitest::layout(T, 0,
                   {{1, {entryOf(T, 0, 4, "A"), entryOf(T, 0, 2, "B")}},
                    {3, {entryOf(T, 0, 5, "C")}},
                    {2, {entryOf(T, 0, 1, "D"), entryOf(T, 0, 3, "E")}}},
                   3);
    closeWriteSets();
    // Record numbers in key order, A to E.
    const QList<int32_t> order{4, 2, 5, 1, 3};

    int32_t found = 0;
    // Current record 0 means no starting point: true gives the first key's record, false the
    // last's.
    ASSERT_TRUE(pageLedger(customerLedger(), 0, true, found));
    EXPECT_EQ(found, 4);
    ASSERT_TRUE(pageLedger(customerLedger(), 0, false, found));
    EXPECT_EQ(found, 3);
    for (int i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(pageLedger(customerLedger(), order[i], true, found));
        // Stepping past either end succeeds with 0; after 2 (B) comes 5 (C).
        EXPECT_EQ(found, i + 1 < order.size() ? order[i + 1] : 0) << "after " << order[i];
        ASSERT_TRUE(pageLedger(customerLedger(), order[i], false, found));
        EXPECT_EQ(found, i > 0 ? order[i - 1] : 0) << "before " << order[i];
    }
}

}  // namespace
