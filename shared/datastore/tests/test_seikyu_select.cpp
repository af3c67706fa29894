// The customer and slip lists of the print run over hand-built key files:
// bounds that compare as texts, equal keys across a block boundary, an
// empty upper bound, the group filter; slips through the fifth slip key
// with a deleted slip among them, over a month end.
#include "datastore/SeikyuSelect.h"
#include "key_search_fixture.h"

namespace {

using plat::vb::Currency;

class SelectionTest : public zdtest::KeyFilesTest {
protected:
    // Customer key 0 (customer number): 001 002 003 | 003 003 010 | 015 15 3,
    // record numbers 1 to 9 in that order.
    void customerKeys() {
        const QStringList keys = {"001", "002", "003", "003", "003", "010", "015", "15", "3"};
        QList<zd::TokuiKeyEntry> entries;
        for (int i = 0; i < keys.size(); ++i) entries.append(tokui(keys[i], i + 1));
        writeLedgerKey(zdtest::tokuiSlots(0), entries, {3, 3, 3});
    }
    // Customer record n of the group given (group number at offset 80).
    void customer(int32_t n, int32_t group) {
        QByteArray b(102, '\0');
        zdtest::le(b, 80, uint32_t(group), 4);
        putRecord(zd::kSlotTokui, n, b);
    }
    static QList<int32_t> customers(int16_t mode, const QString& lower, const QString& upper,
                                    int16_t group = 0, int16_t groupSwitch = 0, bool* ok = nullptr) {
        QList<int32_t> list;
        int32_t count = -1;
        const bool r = zd::Fnc_GetTokuisakiList(mode, lower, upper, list, count, group, groupSwitch);
        if (ok) *ok = r;
        EXPECT_EQ(count, list.size());
        return list;
    }
};

TEST_F(SelectionTest, CustomersByKeyRange) {
    customerKeys();
    struct Case {
        int16_t mode;
        const char* lower;
        const char* upper;
        QList<int32_t> expected;
    };
    const Case cases[] = {
        {-1, "", "", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, "003", "003", {3, 4, 5}},               // equal keys across blocks
        {0, "1", "2", {8}},                          // texts: 15 inside, 3 and 015 not
        {0, "100", "", {8, 9}},                      // no upper bound
        {0, "", "002", {1, 2}},
        {0, "3", "1", {}},                           // lower above upper
        {0, "004", "009", {}},
        {0, "2", "", {9}},
        {0, "4", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + ".." + c.upper);
        bool ok = false;
        EXPECT_EQ(customers(c.mode, c.lower, c.upper, 0, 0, &ok), c.expected);
        EXPECT_TRUE(ok);
    }
    // All customers by company name (key 1); a mode that does not exist.
    writeLedgerKey(zdtest::tokuiSlots(1), QList<zd::TokuiKeyEntry>{tokui("ｱｵｲ", 9), tokui("ｶﾜ", 1), tokui("ﾔﾏ", 4)},
                   {2, 1});
    EXPECT_EQ(customers(-2, "", ""), QList<int32_t>({9, 1, 4}));
    EXPECT_EQ(customers(1, "ｶ", "ﾔﾏ"), QList<int32_t>({1, 4}));
    bool bad = true;
    EXPECT_TRUE(customers(5, "", "", 0, 0, &bad).isEmpty());
    EXPECT_FALSE(bad);
    // All customers: a block not in use is passed over.
    putCounts(0, 30, 4, 3);
    putRecord(28, 4, QByteArray(256, '\0'));
    EXPECT_EQ(customers(-1, "", ""), QList<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // An empty key table: nothing, True.
    putCounts(0, 32, 0, 0);
    bool ok = false;
    EXPECT_TRUE(customers(2, "", "").isEmpty());
    EXPECT_TRUE(customers(2, "A", "Z", 0, 0, &ok).isEmpty());
    EXPECT_TRUE(ok);
}

// Group 5 lists only its members; switch 1 with group 0 the customers of no
// group. A customer that cannot be read fails the list instead of being
// left out unseen.
TEST_F(SelectionTest, CustomersOfOneGroup) {
    customerKeys();
    for (int n = 1; n <= 9; ++n) customer(n, n % 3 == 0 ? 5 : (n == 4 ? 2 : 0));
    EXPECT_EQ(customers(-1, "", "", 5, 0), QList<int32_t>({3, 6, 9}));
    EXPECT_EQ(customers(-1, "", "", 0, 1), QList<int32_t>({1, 2, 5, 7, 8}));
    EXPECT_EQ(customers(0, "003", "010", 5, 1), QList<int32_t>({3, 6}));
    EXPECT_TRUE(zd::Fnc_IsTokuiGroup(0, 0, 1));
    EXPECT_FALSE(zd::Fnc_IsTokuiGroup(0, 5, 0));
    EXPECT_TRUE(zd::Fnc_IsTokuiGroup(4, 2, 0));

    countPauses();
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(zd::Paths.Tokui, other, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(other, 6), 0);
    bool ok = true;
    const QList<int32_t> got = customers(-1, "", "", 5, 0, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(got, QList<int32_t>({3}));
    EXPECT_TRUE(customers(-1, "", "", 0, 0, &ok).size() == 9 && ok);  // no filter reads no customer
    plat::files::close(other);
}

class SlipSelectionTest : public zdtest::KeyFilesTest {
protected:
    // Fifth slip key: customer 6, then customer 7 under 30 and 31 January and
    // 1 February 2008, then customer 8; slip 4 deleted in the middle of the
    // 31 January slips, which run on into the next block.
    void SetUp() override {
        KeyFilesTest::SetUp();
        auto e = [](int customer, const char* billing, const char* slipDate, int32_t rec, uint8_t deleted,
                    char status) {
            zd::DHeadKeyEntry x = slip(QStringLiteral("%1").arg(customer, 10, 10, QChar('0')), rec, deleted,
                                       QString("00") + billing, QString("00") + slipDate);
            x.Flags[1] = status;
            return x;
        };
        writeSlipKey(4,
                     {e(6, "20080131", "20080101", 1, 0, 1), e(7, "20080130", "20080101", 2, 0, 1),
                      e(7, "20080131", "20080110", 3, 0, 1),
                      e(7, "20080131", "20080115", 4, 1, 1), e(7, "20080131", "20080120", 5, 0, 1),
                      e(7, "20080201", "20080125", 6, 0, 0),
                      e(7, "20080201", "20080126", 7, 0, 1), e(8, "20080131", "20080101", 8, 0, 1)},
                     {3, 3, 2});
    }
    QList<int32_t> slips(int32_t customer, const QString& first, const QString& last = {}, bool* ok = nullptr,
                         int64_t* sum = nullptr) {
        QList<int32_t> list;
        int32_t count = -1;
        Currency flags = Currency::fromInteger(99);
        const bool r = zd::Fnc_GetSeikyuDenpyoList(customer, first, list, count, flags, last);
        if (ok) *ok = r;
        if (sum) *sum = flags.raw() / Currency::kScale;
        EXPECT_EQ(count, list.size());
        return list;
    }
};

TEST_F(SlipSelectionTest, SlipsOfOneCustomerAndBillingDate) {
    struct Case {
        int32_t customer;
        const char* first;
        const char* last;
        bool ok;
        QList<int32_t> expected;
        int64_t flagSum;
    };
    const Case cases[] = {
        {7, "2008/01/31", "", true, {3, 5}, 2},                // the deleted slip passed over
        {7, "2008/01/31", "2008/02/01", true, {3, 5, 6, 7}, 3},  // over the month end, January first
        {7, "2008/01/30", "", true, {2}, 1},
        {6, "2008-01-31", "", true, {1}, 1},
        {8, "20080131", "", true, {8}, 1},
        {9, "2008/01/31", "", true, {}, 0},
        {7, "2008/02/01", "2008/01/31", true, {}, 0},          // last before first
        {7, "2008/02/02", "2008/02/28", true, {}, 0},
        {7, "2008/13/01", "", false, {}, 0},                   // no date
        {7, "2008/01/31", "2008/02/30", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last);
        bool ok = !c.ok;
        int64_t sum = -1;
        EXPECT_EQ(slips(c.customer, c.first, c.last, &ok, &sum), c.expected);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(sum, c.flagSum);
    }
}

// An empty fifth slip key: nothing, True.
using EmptySlipKeyTest = zdtest::KeyFilesTest;
TEST_F(EmptySlipKeyTest, NoSlipIsListed) {
    QList<int32_t> list;
    int32_t count = 0;
    Currency sum;
    EXPECT_TRUE(zd::Fnc_GetSeikyuDenpyoList(7, "2008/01/31", list, count, sum));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.isEmpty());
}

}  // namespace
