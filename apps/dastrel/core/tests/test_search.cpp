// The slip selection over hand-made slip key tables: where the walk starts
// (the first of equal keys, across blocks), where it stops, the number and
// text orders of own slip numbers, the date separators, the issue, origin
// and group filters, one retry allowance per search, and the kind counts.
#include "dastrel/core/DenpyoSearch.h"
#include "key_search_fixture.h"

#include "datastore/DHead.h"
#include "datastore/Mdl_File.h"
#include "datastore/Tokui.h"
#include "datastore/Mdl_Lock.h"

using namespace zdtest;

namespace {

using List = QList<int32_t>;

class SearchTest : public KeyFilesTest {
protected:
    struct Slip {
        const char* key;
        int32_t recNo;
        uint8_t printed = 0, origin = 0, deleted = 0;
        int32_t customer = 0;
    };

    void SetUp() override {
        KeyFilesTest::SetUp();
        // Order dates in five blocks: 20240430 runs from block 2 into block 3
        // and 20240501 from block 3 into block 4.
        const Slip slips[] = {
            {"20240428", 1},  {"20240429", 2},                                         // block 1
            {"20240430", 3},  {"20240430", 4},                                         // block 2
            {"20240430", 5},  {"20240501", 6},  {"20240501", 7, 1}, {"20240501", 8, 0, 1},
            {"20240501", 9, 0, 0, 1},                                                  // block 3
            {"20240501", 10}, {"20240502", 11, 0, 0, 0, 1}, {"20240503", 12, 0, 0, 0, 2},  // block 4
            {"20240503", 13, 0, 0, 0, 3}, {"20240510", 14},                             // block 5
        };
        QList<zd::DHeadKeyEntry> entries;
        for (const Slip& s : slips) {
            zd::DHeadKeyEntry e = slip(s.key, s.recNo, s.deleted);
            e.Flags[0] = char(s.printed);
            e.Flags[3] = char(s.origin);
            entries.append(e);
        }
        writeSlipKey(2, entries, {2, 2, 5, 3, 2});
        for (const Slip& s : slips) {
            zd::DHeadRecord h = zd::Fnc_InitDHead();
            h.TokuiRecNo = s.customer;
            ASSERT_TRUE(zd::Fnc_WriteDHead(s.recNo, h, false));
        }
        // Customers 1 to 3 in groups 2, 0 and 5.
        const int32_t groups[] = {2, 0, 5};
        for (int32_t c = 1; c <= 3; ++c) {
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.GroupNo = groups[c - 1];
            ASSERT_TRUE(zd::writeTokui(zd::kSlotTokui, c, t));
        }
        // Own slip numbers 8 to 11 in number order.
        QList<zd::DHeadKeyEntry> own;
        for (int n : {8, 9, 10, 11}) own.append(slip(QString::number(n), n));
        writeSlipKey(0, own, {2, 2});
    }

    static List search(int16_t kind, const QString& from, const QString& to, int16_t issue = 2,
                       uint8_t origin = 0, int16_t group = 0, int16_t groupZero = 0, bool* ok = nullptr) {
        List found{99};
        int32_t count = -1;
        const bool r = dastrel::Fnc_DenpyoSearch(kind, from, to, found, count, issue, group, groupZero, origin);
        if (ok) *ok = r;
        if (!ok) {
            EXPECT_TRUE(r);
        }
        EXPECT_EQ(count, found.size());
        return found;
    }
};

TEST_F(SearchTest, RangesAndFilters) {
    const struct {
        int16_t kind;
        const char *from, *to;
        int16_t issue;
        uint8_t origin;
        int16_t group, groupZero, ownKind;
        List expected;
    } cases[] = {
        // The start block ends below the key; the equal keys run on into the next.
        {2, "20240430", "20240430", 2, 0, 0, 0, 0, {3, 4, 5}},
        // Found in the middle of equal keys, taken from the first; deleted 9 left out.
        {2, "20240501", "20240501", 2, 0, 0, 0, 0, {6, 7, 8, 10}},
        {2, "2024/05/01", "2024-05-01", 2, 0, 0, 0, 0, {6, 7, 8, 10}},
        {2, "2024-04-29", "2024/04/30", 2, 0, 0, 0, 0, {2, 3, 4, 5}},
        {2, "20240501", "20240501", 0, 0, 0, 0, 0, {6, 8, 10}},
        {2, "20240501", "20240501", 1, 0, 0, 0, 0, {7}},
        {2, "20240501", "20240501", 2, 1, 0, 0, 0, {6, 7, 10}},
        {2, "20240501", "20240501", 2, 2, 0, 0, 0, {8}},
        {2, "20240101", "20240428", 2, 0, 0, 0, 0, {1}},
        {2, "", "99999999", 2, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
        {2, "20250101", "20251231", 2, 0, 0, 0, 0, {}},  // above every key
        {2, "20240503", "20240501", 2, 0, 0, 0, 0, {}},  // to below from
        // Groups: slips without a customer go only with group 0.
        {2, "20240502", "20240510", 2, 0, 0, 0, 0, {11, 12, 13, 14}},
        {2, "20240502", "20240510", 2, 0, 2, 0, 0, {11}},
        {2, "20240502", "20240510", 2, 0, 5, 0, 0, {13}},
        {2, "20240502", "20240510", 2, 0, 7, 0, 0, {}},
        {2, "20240502", "20240510", 2, 0, 0, 1, 0, {12, 14}},
        // Running own slip numbers compare as numbers, year-month ones as texts.
        {0, "9", "10", 2, 0, 0, 0, 0, {9, 10}},
        {0, "9", "10", 2, 0, 0, 0, 1, {}},
        {0, "10", "99", 2, 0, 0, 0, 0, {10, 11}},
        {0, "9", "", 2, 0, 0, 0, 0, {}},  // no number to: nothing
        // An empty table.
        {1, "", "ZZZ", 2, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        zd::OwnSlipNoKind = c.ownKind;
        // As std::vector: QList's == hands memcmp a null pointer for an empty list.
        const QList<int32_t> found = search(c.kind, c.from, c.to, c.issue, c.origin, c.group, c.groupZero);
        EXPECT_EQ(std::vector<int32_t>(found.begin(), found.end()),
                  std::vector<int32_t>(c.expected.begin(), c.expected.end()))
            << c.kind << " " << c.from << ".." << c.to << " issue " << c.issue << " origin " << int(c.origin)
            << " group " << c.group << "/" << c.groupZero << " own kind " << c.ownKind;
    }
}

TEST_F(SearchTest, GroupMatchReadsTheHeaderAndTheCustomer) {
    EXPECT_TRUE(dastrel::Fnc_IsGroupMatch(99, 0, 0));  // no filter: nothing read
    EXPECT_TRUE(dastrel::Fnc_IsGroupMatch(11, 2, 0));
    EXPECT_FALSE(dastrel::Fnc_IsGroupMatch(11, 5, 0));
    EXPECT_FALSE(dastrel::Fnc_IsGroupMatch(14, 2, 0));
    EXPECT_TRUE(dastrel::Fnc_IsGroupMatch(14, 0, 1));
    EXPECT_TRUE(dastrel::Fnc_IsGroupMatch(12, 0, 1));
    EXPECT_FALSE(dastrel::Fnc_IsGroupMatch(11, 0, 1));
}

// Retries of one search come out of one allowance of eleven, the group
// filter's reads included.
TEST_F(SearchTest, SharingViolationsAreRetriedElevenTimesPerSearch) {
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    int16_t err = 0;
    const int32_t entryOf12 = regionStart(4) + 2;
    auto lockBoth = [&] {
        ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[136], entryOf12, err));
        ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[132], 13, err));
    };
    auto releaseAt = [&](int entryAt, int headerAt) {
        pauses = 0;
        zd::setRetrySleeper([&, entryAt, headerAt](int32_t) {
            ++pauses;
            if (pauses == entryAt) zd::Fnc_FileUnLock(zd::FileSlot[136], entryOf12, err);
            if (pauses == headerAt) zd::Fnc_FileUnLock(zd::FileSlot[132], 13, err);
        });
    };

    lockBoth();
    releaseAt(6, 9);
    bool ok = false;
    EXPECT_EQ(search(2, "20240502", "20240510", 2, 0, 2, 0, &ok), List{11});
    EXPECT_TRUE(ok);
    EXPECT_EQ(pauses, 9);

    // The entry takes six, the header would need more than the five left.
    lockBoth();
    releaseAt(6, 0);
    EXPECT_EQ(search(2, "20240502", "20240510", 2, 0, 2, 0, &ok), List{11});
    EXPECT_FALSE(ok);
    EXPECT_EQ(pauses, 11);
    zd::Fnc_FileUnLock(zd::FileSlot[132], 13, err);
}

TEST_F(SearchTest, KindsAreCountedPerFormAndTheAddedLayoutsTogether) {
    for (int32_t rec = 1; rec <= 7; ++rec) {
        zd::DHeadRecord h = zd::Fnc_InitDHead();
        h.Status[2] = uint8_t(rec - 1);
        ASSERT_TRUE(zd::Fnc_WriteDHead(rec, h, false));
    }
    std::array<int32_t, 8> counts{};
    ASSERT_TRUE(dastrel::Fnc_DenpyoTypeCount({1, 2, 3, 3, 5, 6, 7, 7}, counts));
    EXPECT_EQ(counts, (std::array<int32_t, 8>{1, 1, 2, 0, 1, 0, 0, 3}));
    ASSERT_TRUE(dastrel::Fnc_DenpyoTypeCount({}, counts));
    EXPECT_EQ(counts, (std::array<int32_t, 8>{}));

    // A header that cannot be read leaves the counts as they were.
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[132], 3, err));
    countPauses();
    counts.fill(9);
    EXPECT_FALSE(dastrel::Fnc_DenpyoTypeCount({1, 3}, counts));
    EXPECT_EQ(counts, (std::array<int32_t, 8>{9, 9, 9, 9, 9, 9, 9, 9}));
    zd::Fnc_FileUnLock(zd::FileSlot[132], 3, err);
}

}  // namespace
