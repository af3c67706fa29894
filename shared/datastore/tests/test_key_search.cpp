// Slip, customer, product and unit price key searches and the first, last and
// highest-number lookups, over key files written by hand into the slots.
#include "key_search_fixture.h"

#include "datastore/KeyLookups.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"

#include <tuple>
#include <utility>

using namespace zd;
using namespace zdtest;

namespace {

// The starting values are markers: a search that writes nothing leaves count at -1 and position at
// -7, so a test can tell "set to nothing found" from "never touched". The lists run in parallel,
// one element per hit.
struct SlipHits {
    bool ok = false;
    int32_t count = -1;
    int32_t position = -7;
    QList<QString> keys, companies, stores, partners, orders, deliveries, actuals;
    QList<int64_t> ownNos;
    QList<int32_t> recs;

    // The first count record numbers.
    QList<int32_t> found() const { return recs.mid(0, count); }
};

// Starts from a fresh SlipHits for each call, so nothing of an earlier search can pass for a
// result of this one. Deleted slips are shown unless skipDeleted is given. The return value lands
// in ok and has to be checked by the test.
SlipHits searchSlips(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     int16_t skipDeleted = 0) {
    SlipHits h;
    h.ok = Fnc_SearchDHead(kind, limit, mode, key, h.keys, h.ownNos, h.companies, h.stores,
                           h.partners, h.orders, h.deliveries, h.actuals, h.recs, h.count,
                           h.position, skipDeleted);
    return h;
}

// A failed block search is reported as a test failure here, so callers can compare the returned
// block alone. Blocks count from 1, and 0 stands for an empty key.
int32_t startOf(int16_t kind, const QString& key) {
    int32_t b = -1;
    EXPECT_TRUE(Fnc_SearchDHeadKeyBlock(kind, key, b));
    return b;
}

class KeySearchSlips : public KeyFilesTest {
protected:
    // Delivery dates (kind 3) in five blocks; the entries of 2024/01/05 run
    // from the end of block 1 over blocks 2 and 3, which both begin with it.
    // Regions are out of key order.
    void writeDeliveryDates() {
        // Entry i gets slip record 11 + i, so record numbers can't be mistaken for places in the
        // key file. The first 20240105 is entry 2 and therefore record 13; the last entry is
        // record 24. The block sizes 4, 3, 3, 2 and 2 must add up to the 14 keys, and the block
        // ends matter to several tests.
        const QStringList keys = {"20240101", "20240101", "20240105", "20240105",   // block 1
                                  "20240105", "20240105", "20240105",               // block 2
                                  "20240105", "20240105", "20240110",               // block 3
                                  "20240110", "20240120",                           // block 4
                                  "20240201", "20240215"};                          // block 5
        QList<DHeadKeyEntry> entries;
        for (int i = 0; i < keys.size(); ++i) entries.append(slip(keys[i], 11 + i));
        writeSlipKey(3, entries, {4, 3, 3, 2, 2}, {3, 1, 5, 2, 4});
    }
    // Both ends are included: recs(13, 19) gives the seven records of 20240105. With from above to
    // the list is empty.
    static QList<int32_t> recs(int from, int to) {
        QList<int32_t> r;
        for (int i = from; i <= to; ++i) r.append(i);
        return r;
    }
};

TEST_F(KeySearchSlips, HandMadeEntryAgreesWithTheEncoderAndComesBackWhole) {
    // Kind 4 entry laid out byte by byte from the field table.
    QByteArray hand(160, '\0');
    // The fields adjoin up to the flags: the key text at 2 is 25 wide and ends where the record
    // number starts at 27, which takes 4 bytes up to 31, and so on. A changed width shifts the
    // offsets behind it.
    asciiField(hand, 2, 25, "0000000012");
    le(hand, 27, 7, 4);
    // The own slip number is an 8-byte integer scaled by 10000, so 1234 is stored as 12340000. The
    // search hands the scaled value back unchanged.
    le(hand, 31, uint64_t(1234) * 10000, 8);
    textAt(hand, 39, 20, "山田商店");
    textAt(hand, 59, 20, "本店");
    asciiField(hand, 79, 11, "A-100");
    asciiField(hand, 90, 8, "20240501");
    asciiField(hand, 98, 8, "20240510");
    asciiField(hand, 106, 8, "20240511");
    // Byte 114 comes before the Flags array, so Flags[0] of the entry lands at 115 and Flags[1] at
    // 116.
    hand[114] = 0;
    hand[115] = 1;  // printed
    hand[116] = 3;  // detail lines
    asciiField(hand, 125, 10, "0020240531");
    asciiField(hand, 135, 10, "0020240510");

    DHeadKeyEntry e;
    e.KeyText = textField("0000000012", 25);
    e.RecNo = 7;
    e.JisyaDenpyoNo = 12340000;
    e.CompanyName = textField("山田商店", 20);
    e.StoreName = textField("本店", 20);
    e.DenpyoNo = textField("A-100", 11);
    e.OrderDate = textField("20240501", 8);
    e.DeliveryDate = textField("20240510", 8);
    e.ActualDeliveryDate = textField("20240511", 8);
    e.Flags[0] = 1;
    e.Flags[1] = 3;
    e.KeyDate1 = textField("0020240531", 10);
    e.KeyDate2 = textField("0020240510", 10);
    ASSERT_EQ(e.toBytes(), hand);

    // The block record made here from its field table is the one the key
    // records' block writer makes.
    DHeadKeyBlock blk;
    // A block with a single entry has the same start and end record, and the same entry serves as
    // its first and last key.
    blk.StartRec = 101;
    blk.EndRec = 101;
    setDHeadBlockEnd(4, 0, e, blk);
    setDHeadBlockEnd(4, 1, e, blk);
    ASSERT_EQ(blk.toBytes(), slipBlock(4, 101, 101, e, e));

    // Slot 34 plus the kind holds the entries and slot 44 plus the kind the block records, so kind
    // 4 uses 38 and 48. The entry goes to record 101, the start of region 1, and the block record
    // must name that same place.
    putRecord(38, 101, hand);
    putRecord(48, 1, slipBlock(4, 101, 101, e, e));
    // The last two numbers are the blocks in use and the regions handed out. A search goes by the
    // block count, so entries and block records alone would not be found.
    putCounts(0, 38, 1, 1);
    holdRecords(32, 7);

    // A kind 4 search key is the customer text, one space and the 10-digit billing date. The entry
    // keeps these in KeyText and KeyDate1, so the match spans two fields.
    const SlipHits h = searchSlips(4, 0, 0, "0000000012 0020240531");
    ASSERT_TRUE(h.ok);
    ASSERT_EQ(h.count, 1);
    // The position is the entry's record in the key file, 101, while recs holds the slip record
    // that the entry points to, 7.
    EXPECT_EQ(h.position, 101);
    // The key comes back without its padding to 25 characters and without the billing date that
    // was part of the search text.
    EXPECT_EQ(h.keys, QList<QString>{"0000000012"});
    EXPECT_EQ(h.ownNos, QList<int64_t>{12340000});
    EXPECT_EQ(h.companies, QList<QString>{"山田商店"});
    EXPECT_EQ(h.stores, QList<QString>{"本店"});
    EXPECT_EQ(h.partners, QList<QString>{"A-100"});
    EXPECT_EQ(h.orders, QList<QString>{"20240501"});
    EXPECT_EQ(h.deliveries, QList<QString>{"20240510"});
    EXPECT_EQ(h.actuals, QList<QString>{"20240511"});
    EXPECT_EQ(h.recs, QList<int32_t>{7});
}

// Nothing found in an empty key is a success with count 0. The limit of 100 must not resize the
// lists in that case, and position keeps the caller's value.
TEST_F(KeySearchSlips, EmptyTableFindsNothingAndLeavesTheListsAlone) {
    for (int mode = 0; mode <= 2; ++mode) {
        SlipHits h;
        h.keys = {"kept"};
        h.recs = {99};
        h.ok = Fnc_SearchDHead(1, 100, mode, "", h.keys, h.ownNos, h.companies, h.stores,
                               h.partners, h.orders, h.deliveries, h.actuals, h.recs, h.count,
                               h.position, 1);
        EXPECT_TRUE(h.ok);
        EXPECT_EQ(h.count, 0);
        EXPECT_EQ(h.position, -7);
        EXPECT_EQ(h.keys, QList<QString>{"kept"});
        EXPECT_EQ(h.recs, QList<int32_t>{99});
    }
    EXPECT_EQ(startOf(1, "X"), 0);
}

// The answer is the last block whose first key lies below the search key, and at least 1. For
// 20240110, block 4 begins with that very key and block 3 with 20240105, so the walk starts at 3.
// Starting at block 4 would miss the equal entry at the end of block 3.
TEST_F(KeySearchSlips, BlockSearchStartsBeforeTheFirstBlockThatCouldHoldTheKey) {
    writeDeliveryDates();
    const struct {
        const char* key;
        int32_t block;
    } cases[] = {
        {"2023", 1},      {"20240101", 1}, {"20240102", 1},
        // Blocks 2 and 3 both begin with it; its entries start in block 1.
        {"20240105", 1},  {"20240110", 3}, {"20240111", 4},
        {"20240201", 4},  {"20240301", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(startOf(3, c.key), c.block) << c.key;
}

// Mode 0 is exact, 1 goes by prefix and 2 from the key on. The expected numbers are slip records,
// so 20 and 21 are the two entries of 20240110, one at the end of block 3 and one at the start of
// block 4. The regions lie out of order, so a walk that just read on through the entry file would
// give other records.
TEST_F(KeySearchSlips, ModesAcrossBlocks) {
    writeDeliveryDates();
    const struct {
        int32_t mode, limit;
        const char* key;
        QList<int32_t> recs;
    } cases[] = {
        // Exact: the first equal entry in key order, even when the run of
        // equal keys covers several blocks.
        {0, 0, "20240105", {13}},
        {0, 0, "20240110", {20}},
        {0, 0, "20240106", {}},
        {0, 0, "20250101", {}},
        // Prefix: every entry that starts with the key, over block ends.
        {1, 0, "202401", recs(11, 22)},
        {1, 0, "2024011", {20, 21}},
        {1, 0, "20240105", recs(13, 19)},
        {1, 5, "2024", recs(11, 15)},
        {1, 0, "2025", {}},
        // From the key on, ended by the limit or the table.
        {2, 0, "20240105", recs(13, 24)},
        {2, 3, "20240110", {20, 21, 22}},
        {2, 0, "20240111", {22, 23, 24}},
        {2, 0, "", recs(11, 24)},
        {2, 0, "20250101", {}},
    };
    for (const auto& c : cases) {
        const SlipHits h = searchSlips(3, c.limit, c.mode, c.key);
        ASSERT_TRUE(h.ok) << c.mode << " " << c.key;
        EXPECT_EQ(h.found(), c.recs) << c.mode << " " << c.key;
        // Lists: sized to the limit when there is one, else to the count.
        EXPECT_EQ(h.recs.size(), c.limit > 0 ? c.limit : h.count) << c.mode << " " << c.key;
    }
}

// Region 3 starts at record 501 and the first 20240105 is the third entry of block 1, hence 503.
// Likewise 20240110 is the third entry of block 3, which starts at 901, hence 903.
TEST_F(KeySearchSlips, PositionIsWhereTheResultWasFoundOrTakingBegan) {
    writeDeliveryDates();
    // Block 1 lies in region 3 (records 501-504), block 3 in region 5 (901-903).
    EXPECT_EQ(searchSlips(3, 0, 0, "20240105").position, 503);
    EXPECT_EQ(searchSlips(3, 0, 1, "202401").position, 501);
    EXPECT_EQ(searchSlips(3, 0, 2, "20240110").position, 903);
    // Nothing taken: the caller's value stays.
    EXPECT_EQ(searchSlips(3, 0, 0, "20240106").position, -7);
}

// All 250 keys are equal and the first block holds exactly 100, so the limit is reached right at a
// block end. Going one entry too far would bring in record 101 from block 2. A limit of 0 means no
// limit and takes all three blocks.
TEST_F(KeySearchSlips, LimitOfOneHundredGivesExactlyOneHundred) {
    QList<DHeadKeyEntry> entries;
    for (int i = 0; i < 250; ++i) entries.append(slip("20240401", 1 + i));
    writeSlipKey(2, entries, {100, 100, 50});
    const SlipHits h = searchSlips(2, 100, 2, "20240401");
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.count, 100);
    EXPECT_EQ(h.recs.size(), 100);
    EXPECT_EQ(h.recs.first(), 1);
    EXPECT_EQ(h.recs.last(), 100);
    const SlipHits all = searchSlips(2, 0, 1, "202404");
    EXPECT_EQ(all.count, 250);
    EXPECT_EQ(all.keys.size(), 250);
}

// Record numbers equal the slip numbers here, so expected records read as numbers. Both sides are
// compared by value: "010" finds 10 and "100.0" finds 100. "12" has no exact match, but from there
// on the walk gives 99, the next higher number.
TEST_F(KeySearchSlips, OwnSlipNumbersCompareAsNumbersUnderTheRunningNumber) {
    QList<DHeadKeyEntry> entries;
    for (int n : {8, 9, 10, 11, 99, 100, 101}) entries.append(slip(QString::number(n), n));
    writeSlipKey(0, entries, {4, 3});
    // The search takes no argument for the numbering kind; this shared setting decides how kind 0
    // keys are compared and must be set before the search.
    OwnSlipNoKind = 0;
    const struct {
        int32_t mode;
        const char* key;
        QList<int32_t> recs;
    } cases[] = {
        {0, "9", {9}},         {0, "010", {10}},         {0, "100.0", {100}},
        {0, "12", {}},         {2, "99", {99, 100, 101}}, {2, "12", {99, 100, 101}},
        {2, "abc", {8, 9, 10, 11, 99, 100, 101}},  // not a number: 0
    };
    for (const auto& c : cases) {
        const SlipHits h = searchSlips(0, 0, c.mode, c.key);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.found(), c.recs) << c.key;
    }
    // As texts "100" would sort before "8".
    EXPECT_EQ(startOf(0, "100"), 2);
    // Block 1 begins with 8 and block 2 with 99. For 99 itself the search starts one block
    // earlier, as an equal entry could end block 1; 100 and 101 lie above 99 and start at block 2.
    EXPECT_EQ(startOf(0, "9"), 1);
    EXPECT_EQ(startOf(0, "99"), 1);
    EXPECT_EQ(startOf(0, "101"), 2);
}

// The keys run from 24050001 to 24050006. "024050004" has the same value as record 4's key but is
// a different text, so it finds nothing, where the running number kind would have found it. Prefix
// searches work on the text as well.
TEST_F(KeySearchSlips, OwnSlipNumbersCompareAsTextsUnderTheYearMonthKinds) {
    QList<DHeadKeyEntry> entries;
    for (int n = 1; n <= 6; ++n) entries.append(slip(QString("2405%1").arg(n, 4, 10, QChar('0')), n));
    writeSlipKey(0, entries, {3, 3});
    OwnSlipNoKind = 2;
    EXPECT_EQ(searchSlips(0, 0, 0, "24050004").found(), QList<int32_t>{4});
    EXPECT_EQ(searchSlips(0, 0, 0, "024050004").found(), QList<int32_t>{});
    EXPECT_EQ(searchSlips(0, 0, 1, "24050").found(), QList<int32_t>({1, 2, 3, 4, 5, 6}));
}

// With skip 1, an exact search that meets a deleted entry goes on through the equal keys, even
// into the next block, until a live one turns up or the key changes. A1 thus gives record 2
// instead of 1, and C1 goes from record 4 in block 1 to record 5 in block 2. For D1 both entries
// are deleted, so nothing is found. Skip 2 shows the deleted ones, as 0 does.
TEST_F(KeySearchSlips, DeletedSlipsAreLeftOutOrShownAsAsked) {
    // Partner slip numbers (kind 1); the "C1" run crosses from block 1 into
    // block 2 with its only live entry in block 2.
    writeSlipKey(1,
                 {slip("A1", 1, 1), slip("A1", 2), slip("B1", 3, 1), slip("C1", 4, 1),
                  slip("C1", 5), slip("D1", 6, 1), slip("D1", 7, 1), slip("E1", 8)},
                 {4, 4});
    const struct {
        int32_t mode;
        const char* key;
        int16_t skip;
        QList<int32_t> recs;
    } cases[] = {
        {0, "A1", 1, {2}}, {0, "A1", 0, {1}}, {0, "B1", 1, {}}, {0, "B1", 0, {3}},
        {0, "C1", 1, {5}},  // the live one lies in the next block
        {0, "D1", 1, {}},  {1, "C", 1, {5}}, {1, "C", 0, {4, 5}},
        {2, "A1", 1, {2, 5, 8}}, {2, "A1", 2, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        const SlipHits h = searchSlips(1, 0, c.mode, c.key, c.skip);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.found(), c.recs) << c.mode << " " << c.key << " " << c.skip;
    }
}

// Entries sort by customer, then billing date, then slip date, but the search key ends with the
// billing date. For 0020240531 that leaves two equal entries, and the exact search gives the one
// with the earlier slip date, record 2. From 0020240601 on, the walk passes into the next customer
// and gives records 4 and 5.
TEST_F(KeySearchSlips, CustomerKeyWithBillingAndSlipDates) {
    const QString c12 = "0000000012", c13 = "0000000013";
    writeSlipKey(4,
                 {slip(c12, 1, 0, "0000000000", "0020240420"),   // no billing date: first
                  slip(c12, 2, 0, "0020240531", "0020240505"),
                  slip(c12, 3, 0, "0020240531", "0020240510"),
                  slip(c12, 4, 0, "0020240630", "0020240601"),
                  slip(c13, 5, 0, "0020240531", "0020240502")},
                 {3, 2});
    const struct {
        int32_t mode;
        QString key;
        QList<int32_t> recs;
    } cases[] = {
        {0, c12 + " 0020240531", {2}},
        {0, c12 + " 0000000000", {1}},
        {0, c12, {}},  // an exact key needs its billing date
        {1, c12, {1, 2, 3, 4}},
        {2, c12 + " 0020240601", {4, 5}},
    };
    for (const auto& c : cases) {
        const SlipHits h = searchSlips(4, 0, c.mode, c.key);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.found(), c.recs) << c.mode << " " << c.key.toStdString();
    }
}

// The walk doesn't skip an unused block. Records 1 and 2 come from block 1; record 4 still lies in
// block 3, yet not even a search for its own key "D" reaches it. The empty prefix fits any key, so
// that mode ends at the same place.
TEST_F(KeySearchSlips, BlockNotInUseEndsTheWalk) {
    // Block 2 blank, or with its end record 0.
    for (bool blank : {true, false}) {
        writeSlipKey(1, {slip("A", 1), slip("B", 2), slip("C", 3), slip("D", 4)}, {2, 1, 1});
        // The block has a proper start record and real keys; the end record 0 alone marks it as
        // not in use.
        QByteArray b2 = slipBlock(1, 301, 0, slip("C", 3), slip("C", 3));
        putRecord(45, 2, blank ? QByteArray(256, '\0') : b2);
        EXPECT_EQ(searchSlips(1, 0, 2, "").found(), QList<int32_t>({1, 2})) << blank;
        EXPECT_EQ(searchSlips(1, 0, 2, "D").found(), QList<int32_t>{}) << blank;
        EXPECT_EQ(searchSlips(1, 0, 1, "").found(), QList<int32_t>({1, 2})) << blank;
    }
}

// Block keys may be looser than the entries they cover, as long as they stay in order. They guide
// the search to a block, but a hit must come from an entry: "A" and "E" stand in block keys only,
// so an exact search for them finds nothing.
TEST_F(KeySearchSlips, LooserBlockKeysAndSpareRegionsAfterRemovals) {
    // Block keys that still name removed entries (a lower first, a higher
    // last), four regions handed out for three blocks, and an old block
    // record behind the last block.
    const QList<DHeadKeyEntry> e = {slip("B", 1), slip("C", 2), slip("F", 3), slip("G", 4),
                                    slip("J", 5), slip("Z", 6)};
    // Two entries go to each region: i = 3 ("G") lands in region 2 at record 302, and i = 5 ("Z")
    // in region 3 at record 502.
    for (int i = 0; i < 6; ++i) putRecord(35, regionStart(i / 2 + 1) + i % 2, e[i].toBytes());
    holdRecords(32, 6);
    putRecord(45, 1, slipBlock(1, 101, 102, slip("A", 0), slip("D", 0)));
    putRecord(45, 2, slipBlock(1, 301, 302, slip("E", 0), slip("H", 0)));
    // The end record 501 cuts the block off after "J". "Z" at 502 is still in the file but belongs
    // to no counted block.
    putRecord(45, 3, slipBlock(1, 501, 501, slip("I", 0), slip("K", 0)));
    putRecord(45, 4, slipBlock(1, 502, 502, slip("Z", 0), slip("Z", 0)));
    // The count of 3 keeps block record 4 out of the search. With a count of 4, "Z" would be found
    // again through it.
    putCounts(0, 35, 3, 4);
    const struct {
        int32_t mode;
        const char* key;
        QList<int32_t> recs;
    } cases[] = {
        {0, "F", {3}}, {0, "B", {1}}, {0, "A", {}},    {0, "E", {}},
        {0, "Z", {}},  {1, "J", {5}}, {2, "E", {3, 4, 5}}, {2, "", {1, 2, 3, 4, 5}},
        {2, "D", {3, 4, 5}},
    };
    for (const auto& c : cases) {
        const SlipHits h = searchSlips(1, 0, c.mode, c.key);
        ASSERT_TRUE(h.ok);
        EXPECT_EQ(h.found(), c.recs) << c.mode << " " << c.key;
    }
}

// A read that is refused for good must come back as a failure and not as an empty result. A
// refusal that ends in time must not show at all.
TEST_F(KeySearchSlips, FailedReadsAreReportedAfterTheRetries) {
    writeDeliveryDates();
    countPauses();
    // Another program holds block record 3 (the first probe) of DHEADS4S.KMB.
    const int16_t other = plat::files::freeFile(true);
    // A second file number on the same block file plays the other program. Its record length of
    // 256 has to match that of the block records, or the lock would cover different bytes.
    ASSERT_EQ(plat::files::open(Paths.DHeadKeyBlock[3], other, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(other, 3), 0);
    int32_t block = -1;
    EXPECT_FALSE(Fnc_SearchDHeadKeyBlock(3, "20240105", block));
    // The block number stays as the caller left it when the search fails.
    EXPECT_EQ(block, -1);
    // The read is given up after 11 pauses.
    EXPECT_EQ(pauses, 11);
    // The search fails too, where a "nothing found" would let a caller
    // take a key that is in use.
    const SlipHits h = searchSlips(3, 0, 0, "20240105");
    EXPECT_FALSE(h.ok);
    // The count is 0 here just as for a search without hits, so the return value is what tells the
    // two apart.
    EXPECT_EQ(h.count, 0);
    ASSERT_EQ(plat::files::unlock(other, 3), 0);
    EXPECT_EQ(searchSlips(3, 0, 0, "20240105").found(), QList<int32_t>{13});
    // A refusal that ends within the retries is no failure.
    pauses = 0;
    int refusals = 0;
    ASSERT_EQ(plat::files::lock(other, 3), 0);
    // The sleeper runs at each pause, and the fifth call releases the record. As 5 is below the 11
    // pauses allowed, the search then succeeds, and the count of 5 shows that it made no further
    // pause.
    setRetrySleeper([&](int32_t) {
        if (++refusals == 5) plat::files::unlock(other, 3);
    });
    EXPECT_EQ(searchSlips(3, 0, 0, "20240105").found(), QList<int32_t>{13});
    EXPECT_EQ(refusals, 5);
    plat::files::close(other);
}

// The cases are a kind above 4, a negative kind, a negative limit and a mode above 2. They are
// refused before any output is written: count stays at -1, unlike after a failed read, which
// leaves 0.
TEST_F(KeySearchSlips, BadArgumentsFailAndChangeNothing) {
    writeDeliveryDates();
    const std::tuple<int, int32_t, int32_t> cases[] = {{5, 0, 0}, {-1, 0, 0}, {3, -1, 0}, {3, 0, 3}};
    for (auto [kind, limit, mode] : cases) {
        SlipHits h;
        h.recs = {42};
        h.ok = Fnc_SearchDHead(int16_t(kind), limit, mode, "20240105", h.keys, h.ownNos,
                               h.companies, h.stores, h.partners, h.orders, h.deliveries,
                               h.actuals, h.recs, h.count, h.position, 0);
        EXPECT_FALSE(h.ok);
        EXPECT_EQ(h.count, -1);
        EXPECT_EQ(h.recs, QList<int32_t>{42});
    }
    int32_t block = 0;
    EXPECT_FALSE(Fnc_SearchDHeadKeyBlock(5, "x", block));
}

// ---------------------------------------------------------------- ledgers

class KeySearchLedgers : public KeyFilesTest {};

// The bytes are laid out by hand, so an error shared by the encoder and the search can't hide. In
// the customer entry the 20 characters from 4 end at the record number at 24; in the product entry
// the 25 from 2 end at 27.
TEST_F(KeySearchLedgers, HandMadeEntriesAgreeWithTheEncoders) {
    QByteArray customer(96, '\0');
    asciiField(customer, 4, 20, "007 AB");
    le(customer, 24, 31, 4);
    textAt(customer, 28, 20, "山田商店");
    textAt(customer, 48, 20, "本店");
    EXPECT_EQ(tokui("007 AB", 31, "山田商店", "本店").toBytes(), customer);

    QByteArray product(96, '\0');
    asciiField(product, 2, 25, "AB-1");
    le(product, 27, 5, 4);
    textAt(product, 31, 25, "ボールペン");
    textAt(product, 56, 25, "黒");
    EXPECT_EQ(goods("AB-1", 5, "ボールペン", "黒").toBytes(), product);

    QByteArray price(256, '\0');
    // The price key text has four zero-filled parts of 1, 5, 10 and 10 digits with single spaces,
    // 29 characters in a field of 50. The fill makes text order agree with number order. Customer
    // 12 and product 345 are also stored as plain numbers at 104 and 108.
    asciiField(price, 50, 50, "0 00000 0000000012 0000000345");
    le(price, 100, 9, 4);
    le(price, 104, 12, 4);
    le(price, 108, 345, 4);
    price[112] = 0;
    le(price, 113, 0, 2);
    EXPECT_EQ(tanka(0, 9, 0, 0, 12, 345).toBytes(), price);
}

// Customer texts may carry more after the group number, as in "007 AB". A prefix search by "007"
// gathers the group, and the last argument set to 1 cuts the returned keys to the group number
// without narrowing the hits.
TEST_F(KeySearchLedgers, CustomerGroupNumberFindsTheWholeGroup) {
    writeLedgerKey(tokuiSlots(3),
                   QList<TokuiKeyEntry>{tokui("007", 1, "甲", "本店"), tokui("007 AB", 2, "乙"),
                                        tokui("007 CD", 3, "丙"), tokui("008 X", 4, "丁")},
                   {2, 2});
    // The same lists serve several calls. Without a limit each call that finds something leaves
    // them sized to its own count, so they can be compared whole.
    QList<QString> keys, shown;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    ASSERT_TRUE(Fnc_SearchTokui(3, 0, 1, "007", keys, shown, recs, count, position, 1));
    EXPECT_EQ(recs, QList<int32_t>({1, 2, 3}));
    EXPECT_EQ(keys, QList<QString>({"007", "007", "007"}));
    // The shown text is the company and the store joined by a space. With no store there is no
    // trailing space, as the next check shows.
    EXPECT_EQ(shown.first(), "甲 本店");
    EXPECT_EQ(shown[1], "乙");
    ASSERT_TRUE(Fnc_SearchTokui(3, 0, 2, "007", keys, shown, recs, count, position, 1));
    EXPECT_EQ(keys, QList<QString>({"007", "007", "007", "008"}));
    ASSERT_TRUE(Fnc_SearchTokui(3, 0, 0, "007", keys, shown, recs, count, position, 1));
    EXPECT_EQ(recs, QList<int32_t>{1});
    // Without the cut the key texts are whole.
    ASSERT_TRUE(Fnc_SearchTokui(3, 0, 1, "007", keys, shown, recs, count, position, 0));
    EXPECT_EQ(keys, QList<QString>({"007", "007 AB", "007 CD"}));
    ASSERT_TRUE(Fnc_SearchTokui(3, 0, 0, "007 CD", keys, shown, recs, count, position, 0));
    EXPECT_EQ(recs, QList<int32_t>{3});
}

// The blocks are in UTF-16 order, and a comparison by code page bytes would look for Ａ before 亜
// and miss it. From "亜細亜商" on, record 1 is passed over because "亜細亜" is shorter and sorts below
// it, and record 2 is the first hit.
TEST_F(KeySearchLedgers, KanjiAndFullWidthKeysFollowUtf16NotTheirBytes) {
    // UTF-16: 亜 (4E9C) < Ａ (FF21) < ｱ (FF71); their code page 932 bytes
    // order them Ａ (8260) < 亜 (889F) < ｱ (B1).
    writeLedgerKey(tokuiSlots(1),
                   QList<TokuiKeyEntry>{tokui("亜細亜", 1), tokui("亜細亜商会", 2),
                                        tokui("Ａ商店", 3), tokui("Ａ商店", 4), tokui("ｱｲｳ", 5)},
                   {2, 2, 1}, {2, 3, 1});
    QList<QString> keys, shown;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    const struct {
        int32_t mode;
        const char* key;
        QList<int32_t> recs;
    } cases[] = {
        {0, "亜細亜", {1}},       {0, "Ａ商店", {3}}, {0, "ｱｲｳ", {5}}, {0, "亜", {}},
        {1, "亜細亜", {1, 2}},    {1, "Ａ", {3, 4}},  {2, "亜細亜商", {2, 3, 4, 5}},
        {2, "Ａ商店", {3, 4, 5}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Fnc_SearchTokui(1, 0, c.mode, c.key, keys, shown, recs, count, position, 0));
        EXPECT_EQ(recs.mid(0, count), c.recs) << c.mode << " " << c.key;
    }
}

// The empty text sorts before any key, so the walk begins at the first entry. The limit of 7 takes
// five entries from block 1 and two from block 2.
TEST_F(KeySearchLedgers, EmptyTextFromTheKeyOnListsTheFirstEntries) {
    QList<TokuiKeyEntry> entries;
    for (int i = 1; i <= 12; ++i) entries.append(tokui(QString("%1").arg(i, 8, 10, QChar('0')), i));
    writeLedgerKey(tokuiSlots(0), entries, {5, 5, 2});
    QList<QString> keys, shown;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    ASSERT_TRUE(Fnc_SearchTokui(0, 7, 2, "", keys, shown, recs, count, position, 0));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(recs, QList<int32_t>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(keys[6], "00000007");
}

// Block 1 (AA1, AB1, AB2) lies in region 2 and block 2 (AB3, AC1) in region 1. The prefix run
// therefore starts at position 302 and goes on at 101, a lower record number.
TEST_F(KeySearchLedgers, ProductPrefixAcrossBlockEnds) {
    writeLedgerKey(goodsSlots(3),
                   QList<GoodsKeyEntry>{goods("AA1", 1), goods("AB1", 2, "鉛筆", "HB"),
                                        goods("AB2", 3), goods("AB3", 4, "消しゴム", "白"),
                                        goods("AC1", 5)},
                   {3, 2}, {2, 1});
    QList<QString> keys, names, specs;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    ASSERT_TRUE(Fnc_SearchGoods(3, 0, 1, "AB", keys, names, specs, recs, count, position));
    EXPECT_EQ(recs, QList<int32_t>({2, 3, 4}));
    EXPECT_EQ(keys, QList<QString>({"AB1", "AB2", "AB3"}));
    // Record 3 has no name or specification and still takes a place in both lists, which keeps
    // them in step with recs.
    EXPECT_EQ(names, QList<QString>({"鉛筆", "", "消しゴム"}));
    EXPECT_EQ(specs, QList<QString>({"HB", "", "白"}));
    EXPECT_EQ(position, 302);
    ASSERT_TRUE(Fnc_SearchGoods(3, 0, 0, "AB3", keys, names, specs, recs, count, position));
    EXPECT_EQ(recs, QList<int32_t>{4});
    EXPECT_EQ(position, 101);
    int32_t block = 0;
    // AB3 is the first key of block 2, so the search starts at block 1, as for AB. AC lies above
    // AB3 and starts at block 2, and AD, above all the keys, stays at the last block.
    ASSERT_TRUE(Fnc_SearchGoodsKeyBlock(3, "AB3", block));
    EXPECT_EQ(block, 1);
    ASSERT_TRUE(Fnc_SearchGoodsKeyBlock(3, "AB", block));
    EXPECT_EQ(block, 1);
    ASSERT_TRUE(Fnc_SearchGoodsKeyBlock(3, "AC", block));
    EXPECT_EQ(block, 2);
    ASSERT_TRUE(Fnc_SearchGoodsKeyBlock(3, "AD", block));
    EXPECT_EQ(block, 2);
    EXPECT_FALSE(Fnc_SearchGoodsKeyBlock(5, "AD", block));
}

TEST_F(KeySearchLedgers, UnitPricesByKeyTextAndFromTheKeyOnWithFilters) {
    // Key 1: live customer prices, live group prices, then deleted ones.
    writeLedgerKey(tankaSlots(0),
                   QList<CGTankaKeyEntry>{tanka(0, 1, 0, 0, 12, 345), tanka(0, 2, 0, 0, 12, 400),
                                          tanka(0, 3, 0, 0, 13, 345), tanka(0, 4, 0, 1, 3, 345),
                                          tanka(0, 5, 1, 0, 12, 500)},
                   {3, 2}, {}, true);
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    // Reports a failed search itself and returns just the counted records. The keys go to the
    // shared list outside, which holds the texts of the latest run.
    auto run = [&](int32_t mode, const QString& key, int16_t skipFlagged, int16_t refKind,
                   int32_t refValue, int16_t groupValue, int16_t groupFilter) {
        EXPECT_TRUE(Fnc_SearchC_G_Tanka(0, 0, mode, key, keys, recs, count, position, skipFlagged,
                                        refKind, refValue, groupValue, groupFilter));
        return recs.mid(0, count);
    };
    const QString k345 = Fnc_GetC_G_TankaKeyString(0, 0, 0, 12, 345);
    EXPECT_EQ(k345, "0 00000 0000000012 0000000345");
    EXPECT_EQ(run(0, k345, 0, 0, 0, 0, 0), QList<int32_t>{1});
    EXPECT_EQ(keys.first(), k345);
    // The filters belong to the from-key mode alone.
    EXPECT_EQ(run(0, k345, 1, 1, 99, 1, 1), QList<int32_t>{1});
    // The filters given here would leave nothing of records 1 and 2, since neither has 99 as
    // product or belongs to a group. Both come back, so the prefix mode takes no notice of them.
    EXPECT_EQ(run(1, "0 00000 0000000012", 1, 2, 99, 1, 1), QList<int32_t>({1, 2}));
    EXPECT_EQ(run(2, "", 0, 0, 0, 0, 0), QList<int32_t>({1, 2, 3, 4, 5}));
    // The group value counts only while the group filter is set, as the run before with both at 0
    // lists everything. Record 4 is the one group price.
    EXPECT_EQ(run(2, "", 0, 0, 0, 1, 1), QList<int32_t>{4});
    // Reference kind 1 compares the customer number: records 1, 2 and 5 have 12. Setting
    // skipFlagged in the next call takes away record 5, which is deleted.
    EXPECT_EQ(run(2, "", 0, 1, 12, 0, 0), QList<int32_t>({1, 2, 5}));
    EXPECT_EQ(run(2, "", 1, 1, 12, 0, 0), QList<int32_t>({1, 2}));
    // Reference kind 2 compares the product number. The walk starts at record 2, so record 1 is
    // out although its product is 345; record 2 has 400 and record 5 has 500, which leaves 3 and
    // 4.
    EXPECT_EQ(run(2, "0 00000 0000000012 0000000400", 0, 2, 345, 0, 0), QList<int32_t>({3, 4}));
    EXPECT_FALSE(Fnc_SearchC_G_Tanka(2, 0, 0, k345, keys, recs, count, position, 0, 0, 0, 0, 0));
}

// View 1 alone uses key kind 1. Other views, negative ones included, fall back to kind 0, so the
// result is a kind the price search accepts.
TEST_F(KeySearchLedgers, PriceListViewsChooseTheirKey) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}, {-1, 0}};
    for (auto [view, kind] : cases)
        EXPECT_EQ(Fnc_GetC_G_TankaKeyKind(int16_t(view)), kind) << view;
}

// ---------------------------------------------------------------- lookups

class KeyLookupsTest : public KeyFilesTest {
protected:
    // 25 is the width of the key text field, so this is the text as it stands in an entry, before
    // trimming.
    static QString padded(const QString& s) { return s.leftJustified(25, ' '); }
    static QString number(const QString& month, int serial) {
        return month + QString("%1").arg(serial, 4, 10, QChar('0'));
    }
    // Own slip numbers of the year-month kinds over three blocks.
    void writeMonths() {
        // The 3 + 123 + 1 entries fill blocks of 5, 98 and 24. Block 1 ends with 24050002, block 2
        // runs from 24050003 to 24050100, and block 3 holds 24050101 to 24050123 followed by
        // 24070001. May thus spans all three blocks, and the tests depend on these ends.
        QList<DHeadKeyEntry> e;
        int rec = 0;
        for (int s = 1; s <= 3; ++s) e.append(slip(number("2312", s), ++rec));
        for (int s = 1; s <= 123; ++s) e.append(slip(number("2405", s), ++rec));
        e.append(slip(number("2407", 1), ++rec));
        writeSlipKey(0, e, {5, 98, 24}, {2, 3, 1});
        OwnSlipNoKind = 1;
    }
    static QString lastNo(const QString& prefix) {
        // The starting text differs from an empty one, so a result of "" proves that the lookup
        // wrote it.
        QString r = "untouched";
        EXPECT_TRUE(Fnc_GetLastDenpyoNo(prefix, r));
        return r;
    }
};

// The lookups succeed on empty keys and write 0 or an empty text over the caller's value, hence
// the 5 set before each call. The slip search differs: it leaves its position alone.
TEST_F(KeyLookupsTest, EmptyKeysGiveNothing) {
    int32_t rec = 5;
    EXPECT_TRUE(Fnc_GetDHeadFirstLast(1, rec));
    EXPECT_EQ(rec, 0);
    rec = 5;
    EXPECT_TRUE(Fnc_GetTokuiFirstLast(0, rec));
    EXPECT_EQ(rec, 0);
    rec = 5;
    EXPECT_TRUE(Fnc_GetGoodsFirstLast(1, rec));
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(lastNo("2405"), "");
    int32_t block = 5;
    EXPECT_TRUE(Fnc_SearchDHeadPrefixBlock("2405", block));
    EXPECT_EQ(block, 0);
}

TEST_F(KeyLookupsTest, FirstAndLastLiveSlipPassOverDeletedOnesAndUnusedBlocks) {
    writeSlipKey(0,
                 {slip("1", 1, 1), slip("2", 2), slip("3", 3), slip("4", 4), slip("5", 5),
                  slip("6", 6, 1)},
                 {2, 2, 2});
    // The counts below include this blank block, so the last lookup has to step back over it to
    // block 3, pass the deleted record 6 and arrive at 5.
    putRecord(44, 4, QByteArray(256, '\0'));  // a fourth block not in use
    putCounts(0, 34, 4, 4);
    auto firstLast = [](int16_t first) {
        int32_t r = -1;
        EXPECT_TRUE(Fnc_GetDHeadFirstLast(first, r));
        return r;
    };
    EXPECT_EQ(firstLast(1), 2);
    // -1 asks for the first slip just as 1 does; 0 asks for the last.
    EXPECT_EQ(firstLast(-1), 2);
    EXPECT_EQ(firstLast(0), 5);
    // Block 1 not in use: the first lookup goes on with block 2.
    putRecord(44, 1, QByteArray(256, '\0'));
    // Record 2 was in the block that is now blank. Unlike the search walk, which ends at an unused
    // block, this lookup carries on.
    EXPECT_EQ(firstLast(1), 3);
    // Every slip deleted.
    writeSlipKey(0, {slip("1", 1, 1), slip("2", 2, 1)}, {1, 1});
    // With no live slip left the lookup succeeds and gives 0, the same answer as for an empty key.
    EXPECT_EQ(firstLast(1), 0);
    EXPECT_EQ(firstLast(0), 0);
}

// First and last go by key order and not by record number: the customers' records are 7, 3 and 9,
// so the lowest record, 3, is not the answer for the first. The blocks are in swapped regions, so
// the place in the file doesn't decide either.
TEST_F(KeyLookupsTest, FirstAndLastCustomerAndProduct) {
    writeLedgerKey(tokuiSlots(0), QList<TokuiKeyEntry>{tokui("001", 7), tokui("002", 3), tokui("003", 9)},
                   {2, 1}, {2, 1});
    writeLedgerKey(goodsSlots(0), QList<GoodsKeyEntry>{goods("A1", 4), goods("A2", 8)}, {2});
    int32_t r = 0;
    ASSERT_TRUE(Fnc_GetTokuiFirstLast(1, r));
    EXPECT_EQ(r, 7);
    ASSERT_TRUE(Fnc_GetTokuiFirstLast(0, r));
    EXPECT_EQ(r, 9);
    ASSERT_TRUE(Fnc_GetGoodsFirstLast(1, r));
    EXPECT_EQ(r, 4);
    ASSERT_TRUE(Fnc_GetGoodsFirstLast(0, r));
    EXPECT_EQ(r, 8);
}

TEST_F(KeyLookupsTest, HighestNumberOfAMonth) {
    writeMonths();
    // The result may belong to an earlier month and need not be the highest number below the
    // prefix. For "2406" it is 24050100, the last key of block 2, although block 3 holds numbers
    // up to 24050123. A caller must compare the first four characters before using the serial.
    // "2301" lies before all keys and gives an empty text.
    const struct {
        const char* prefix;
        QString result;
    } cases[] = {
        // Inside the block where the walk ends: the key as stored.
        {"2405", padded("24050123")},
        {"2312", padded("23120003")},
        // No key of the month: a number of an earlier month, told apart by
        // its first four characters.
        {"2406", "24050100"},
        {"2407", "24070001"},
        {"2412", "24070001"},
        {"2301", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(lastNo(c.prefix), c.result) << c.prefix;
}

TEST_F(KeyLookupsTest, HighestNumberOfAMonthBetweenTwoBlocksFirstMonths) {
    // May begins in no block: it ends block 1 (April on), block 2 is July.
    // The walk starts one block before the first block above May.
    QList<DHeadKeyEntry> e;
    int rec = 0;
    for (int s = 1; s <= 3; ++s) e.append(slip(number("2404", s), ++rec));
    for (int s = 1; s <= 2; ++s) e.append(slip(number("2405", s), ++rec));
    for (int s = 1; s <= 2; ++s) e.append(slip(number("2407", s), ++rec));
    // Block 1 takes the three April and two May numbers, block 2 the two of July.
    writeSlipKey(0, e, {5, 2});
    OwnSlipNoKind = 1;
    int32_t block = 0;
    ASSERT_TRUE(Fnc_SearchDHeadPrefixBlock("2405", block));
    EXPECT_EQ(block, 1);
    // The number comes back without padding here, as it is the last key of block 1. Callers have
    // to cope with both the padded and the plain form.
    EXPECT_EQ(lastNo("2405"), "24050002");
    EXPECT_EQ(lastNo("2406"), "24050002");
}

// The blank fourth block is counted, so a lookup for a month beyond the last key runs into it. The
// result must still come from block 3, not from the empty key of the blank block.
TEST_F(KeyLookupsTest, HighestNumberPassesOverABlockNotInUse) {
    writeMonths();
    putRecord(44, 4, QByteArray(256, '\0'));
    putCounts(0, 34, 4, 4);
    EXPECT_EQ(lastNo("2412"), "24070001");
    EXPECT_EQ(lastNo("2405"), padded("24050123"));
}

TEST_F(KeyLookupsTest, FailedReadLeavesTheResultUnwritten) {
    writeMonths();
    countPauses();
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(Paths.DHeadKeyBlock[0], other, plat::files::Mode::Random, 3, 4, 256), 0);
    // Holding block record 1 of the own slip number key is enough to fail both the month lookup
    // and the first slip lookup.
    ASSERT_EQ(plat::files::lock(other, 1), 0);
    QString r = "untouched";
    EXPECT_FALSE(Fnc_GetLastDenpyoNo("2405", r));
    // On failure the text stays as it was, so a caller can't mistake a failed read for a month
    // without numbers, which gives an empty text.
    EXPECT_EQ(r, "untouched");
    int32_t rec = 0;
    EXPECT_FALSE(Fnc_GetDHeadFirstLast(1, rec));
    plat::files::close(other);
}

}  // namespace
