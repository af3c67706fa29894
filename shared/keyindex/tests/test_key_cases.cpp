// The worked cases of the key engine, family by family: where blocks start
// and end, where a key goes inside a block, what a move does to the mirror,
// removals, the block lookups, and the splits where the first programs'
// steps went wrong.
#include "key_helpers.h"

#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <functional>

using namespace kitest;
using zd::keyindex::blockEndOf;
using zd::keyindex::blockStartOf;

namespace {

struct Range {
    int32_t start, end;
    bool operator==(const Range&) const = default;
};

class KeyCases : public KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        for (KeyFamily f : {KeyFamily::Goods, KeyFamily::Tokui, KeyFamily::DHead, KeyFamily::CGTanka})
            setDataCount(f, 5000);
    }

    static void insert(KeyFamily f, int kind, const QList<QByteArray>& es, bool numeric = true) {
        KeySession s(f, true);
        s.setNumericSlipNo(numeric);
        for (const QByteArray& e : es) ASSERT_TRUE(s.insertEntry(kind, e));
        ASSERT_TRUE(s.flush());
    }

    static QList<Range> ranges(KeyFamily f, int kind, int32_t& blocks, int32_t& regions) {
        KeySession s(f, true);
        EXPECT_TRUE(s.counts(kind, blocks, regions));
        QList<Range> out;
        for (int32_t b = 1; b <= blocks; ++b) {
            QByteArray blk;
            EXPECT_TRUE(s.readBlock(kind, b, blk));
            out << Range{blockStartOf(blk), blockEndOf(blk)};
        }
        return out;
    }

    static QByteArray blockRecord(KeyFamily f, int kind, int32_t b) {
        KeySession s(f, true);
        QByteArray blk;
        EXPECT_TRUE(s.readBlock(kind, b, blk));
        return blk;
    }

    static QString keyAt(KeyFamily f, int kind, int32_t pos) {
        KeySession s(f, true);
        QByteArray e;
        EXPECT_TRUE(s.readEntry(kind, pos, e));
        return s.entryText(kind, e.constData());
    }

    static int32_t mirror(KeyFamily f, int kind, int32_t rec) {
        KeySession s(f, true);
        int32_t m = -1;
        EXPECT_TRUE(s.readMirror(kind, rec, m));
        return m;
    }

    static std::map<int32_t, QString> textsOf(KeyFamily f, int kind, const QList<QByteArray>& es) {
        KeySession s(f, true);
        std::map<int32_t, QString> m;
        for (const QByteArray& e : es)
            m[zd::getI32(e.constData() + zd::keyLayout(f).recNoOffset)] = s.entryText(kind, e.constData());
        return m;
    }
};

}  // namespace

TEST_F(KeyCases, RisingKeysCutTheLastBlockAtAHundred) {
    struct Case {
        KeyFamily family;
        int kind;
        int n;
        QList<Range> blocks;
    };
    const Case cases[] = {
        {KeyFamily::DHead, 2, 250, {{101, 200}, {301, 400}, {501, 550}}},
        {KeyFamily::Goods, 0, 150, {{101, 200}, {301, 350}}},
        {KeyFamily::Tokui, 1, 101, {{101, 200}, {301, 301}}},
        {KeyFamily::CGTanka, 0, 101, {{101, 200}, {301, 301}}},
        {KeyFamily::DHead, 0, 1, {{101, 101}}},
    };
    for (const Case& c : cases) {
        const auto es = entries(c.family, c.kind, 1, c.n,
                                [](int i) { return "2024" + num(i + 1, 4); });
        insert(c.family, c.kind, es);
        int32_t blocks = 0, regions = 0;
        EXPECT_EQ(ranges(c.family, c.kind, blocks, regions), c.blocks) << int(c.family);
        EXPECT_EQ(blocks, c.blocks.size());
        EXPECT_EQ(regions, c.blocks.size());
        EXPECT_EQ(number(zd::keyindex::FamilyTraits::of(c.family).kanriFirst + c.kind, 0), blocks);
        EXPECT_EQ(checkKind(c.family, c.kind, true, textsOf(c.family, c.kind, es)), QString());
    }
}

TEST_F(KeyCases, OwnSlipNumbersRiseAsNumbersAcrossEveryNewDigit) {
    // 1 to 1000 in numeric mode: 9 -> 10, 99 -> 100, 999 -> 1000 keep their order.
    const auto es = entries(KeyFamily::DHead, 0, 1, 1000, [](int i) { return QString::number(i + 1); });
    insert(KeyFamily::DHead, 0, es);
    int32_t blocks = 0, regions = 0;
    const QList<Range> r = ranges(KeyFamily::DHead, 0, blocks, regions);
    ASSERT_EQ(blocks, 10);
    for (int b = 0; b < 10; ++b) EXPECT_EQ(r[b], (Range{200 * b + 101, 200 * b + 200}));
    EXPECT_EQ(keyAt(KeyFamily::DHead, 0, 101 + 8), u"9"_qs);
    EXPECT_EQ(keyAt(KeyFamily::DHead, 0, 101 + 9), u"10"_qs);
    EXPECT_EQ(keyAt(KeyFamily::DHead, 0, 301 + 99), u"200"_qs);
    EXPECT_EQ(checkKind(KeyFamily::DHead, 0, true, textsOf(KeyFamily::DHead, 0, es)), QString());
    EXPECT_EQ(checkSearches(KeyFamily::DHead, 0, true, textsOf(KeyFamily::DHead, 0, es), 30, 7),
              QString());
}

TEST_F(KeyCases, TheNewBlockAfterAFullLastBlockFollowsTheKeyOrder) {
    // A last block of 900..999 and then 1000: as numbers 1000 starts block 2
    // alone; as texts it sorts first, and 999 moves out to block 2.
    struct Case {
        bool numeric;
        QString block2;
        QString block1First;
    };
    const Case cases[] = {{true, u"1000"_qs, u"900"_qs}, {false, u"999"_qs, u"1000"_qs}};
    for (const Case& c : cases) {
        for (int s : {134, 139, 144}) writeFile(pathOf(s), {});
        setNumber(34, 0, 0);
        setNumber(34, 1, 0);
        auto es = entries(KeyFamily::DHead, 0, 1, 100, [](int i) { return QString::number(900 + i); });
        es << entryOf(KeyFamily::DHead, 0, 101, u"1000"_qs);
        insert(KeyFamily::DHead, 0, es, c.numeric);
        int32_t blocks = 0, regions = 0;
        EXPECT_EQ(ranges(KeyFamily::DHead, 0, blocks, regions),
                  (QList<Range>{{101, 200}, {301, 301}}));
        EXPECT_EQ(keyAt(KeyFamily::DHead, 0, 301), c.block2);
        EXPECT_EQ(keyAt(KeyFamily::DHead, 0, 101), c.block1First);
        EXPECT_EQ(checkKind(KeyFamily::DHead, 0, c.numeric, textsOf(KeyFamily::DHead, 0, es)), QString());
    }
}

TEST_F(KeyCases, ASmallerKeyIntoAFullLastBlockBecomesItsFirstKey) {
    // 100 ascending company names, then one below them all: block 1 keeps 100
    // entries and takes the new one as its first key; the former 100th moves
    // alone to block 2 at record 301. The same for the slips' partner numbers.
    for (KeyFamily f : {KeyFamily::Tokui, KeyFamily::DHead}) {
        const int kind = 1;
        auto es = entries(f, kind, 1, 100, [](int i) { return "B" + num(i); });
        es << entryOf(f, kind, 101, u"A"_qs);
        insert(f, kind, es);
        int32_t blocks = 0, regions = 0;
        EXPECT_EQ(ranges(f, kind, blocks, regions), (QList<Range>{{101, 200}, {301, 301}}));
        EXPECT_EQ(regions, 2);
        KeySession s(f, true);
        const QByteArray b1 = blockRecord(f, kind, 1), b2 = blockRecord(f, kind, 2);
        EXPECT_EQ(s.blockText(kind, b1.constData(), 0), u"A"_qs);
        EXPECT_EQ(s.blockText(kind, b1.constData(), 1), u"B0098"_qs);
        EXPECT_EQ(s.blockText(kind, b2.constData(), 0), u"B0099"_qs);
        EXPECT_EQ(s.blockText(kind, b2.constData(), 1), u"B0099"_qs);
        EXPECT_EQ(mirror(f, kind, 100), 301);
        EXPECT_EQ(mirror(f, kind, 101), 101);
        EXPECT_EQ(number(zd::keyindex::FamilyTraits::of(f).kanriFirst + kind, 0), 2);
        EXPECT_EQ(checkKind(f, kind, true, textsOf(f, kind, es)), QString());
    }
}

TEST_F(KeyCases, ALargerKeyAfterAFullLastBlockStartsABlockAlone) {
    auto es = entries(KeyFamily::Tokui, 0, 1, 100, [](int i) { return "C" + num(i); });
    insert(KeyFamily::Tokui, 0, es);
    const QByteArray before = blockRecord(KeyFamily::Tokui, 0, 1);
    es << entryOf(KeyFamily::Tokui, 0, 101, u"D"_qs);
    insert(KeyFamily::Tokui, 0, {es.last()});
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(KeyFamily::Tokui, 0, blocks, regions), (QList<Range>{{101, 200}, {301, 301}}));
    EXPECT_EQ(blockRecord(KeyFamily::Tokui, 0, 1), before);
    EXPECT_EQ(keyAt(KeyFamily::Tokui, 0, 301), u"D"_qs);
}

TEST_F(KeyCases, InsertPositionsInsideABlock) {
    struct Case {
        QStringList keys;
        QString key;
        int32_t pos;
    };
    QStringList full;
    for (int i = 0; i < 197; ++i) full << "K" + num(i);
    full << u"T"_qs << u"T"_qs << u"T"_qs;
    QStringList below;
    for (int i = 0; i < 200; ++i) below << "K" + num(i);
    const Case cases[] = {
        {{u"B"_qs, u"D"_qs}, u"A"_qs, 101},
        {{u"B"_qs, u"D"_qs}, u"C"_qs, 102},
        {{u"B"_qs, u"D"_qs}, u"E"_qs, 103},
        {{u"B"_qs, u"D"_qs}, u"B"_qs, 102},
        {{u"B"_qs, u"D"_qs}, u"D"_qs, 103},
        {{u"10"_qs, u"20"_qs, u"20"_qs, u"30"_qs}, u"20"_qs, 104},
        {{u"ABC"_qs}, u"ABCD"_qs, 102},  // a prefix sorts first
        {full, u"T"_qs, 300},            // equal keys to the end of 200: the last record
        {below, u"T"_qs, 301},
    };
    for (const Case& c : cases) {
        for (KeyFamily f : {KeyFamily::Tokui, KeyFamily::Goods, KeyFamily::CGTanka}) {
            QList<QByteArray> es;
            for (int i = 0; i < c.keys.size(); ++i) es << entryOf(f, 0, i + 1, c.keys[i]);
            layout(f, 0, {{1, es}}, 1);
            KeySession s(f, false);
            int32_t pos = 0;
            ASSERT_TRUE(s.insertPos(0, 1, c.key, pos));
            EXPECT_EQ(pos, c.pos) << c.key.toStdString() << " in " << c.keys.size();
        }
    }
    // An empty block record (start 0) gives its start, 0.
    KeySession s(KeyFamily::Tokui, false);
    int32_t pos = -1;
    ASSERT_TRUE(s.insertPos(0, 7, u"X"_qs, pos));
    EXPECT_EQ(pos, 0);
}

TEST_F(KeyCases, AGapMovesTheBlockTailAndOnlyItsMirrorValues) {
    // 25 entries at 101-125 (records 1-25), another block at 301 (record 26),
    // record 27 without an entry.
    auto es = entries(KeyFamily::Tokui, 0, 1, 25, [](int i) { return "M" + num(i); });
    layout(KeyFamily::Tokui, 0, {{1, es}, {2, {entryOf(KeyFamily::Tokui, 0, 26, u"Z"_qs)}}}, 2);
    setNumber(2, 0, 27);
    KeySession s(KeyFamily::Tokui, true);
    ASSERT_TRUE(s.keyInsertGap(0, 1, 101, 0));
    ASSERT_TRUE(s.flush());
    for (int rec = 1; rec <= 25; ++rec) EXPECT_EQ(mirror(KeyFamily::Tokui, 0, rec), 101 + rec);
    EXPECT_EQ(mirror(KeyFamily::Tokui, 0, 26), 301);
    EXPECT_EQ(mirror(KeyFamily::Tokui, 0, 27), 0);
    EXPECT_EQ(keyAt(KeyFamily::Tokui, 0, 102), u"M0000"_qs);
    EXPECT_EQ(keyAt(KeyFamily::Tokui, 0, 101), u"M0000"_qs);  // keeps its old content
    EXPECT_EQ(keyAt(KeyFamily::Tokui, 0, 126), u"M0024"_qs);

    // At the end nothing moves; adjust -1 at the end neither; out of range refused.
    KeySession t(KeyFamily::Tokui, true);
    ASSERT_TRUE(t.keyInsertGap(0, 2, 302, 0));
    ASSERT_TRUE(t.keyInsertGap(0, 2, 301, -1));
    EXPECT_FALSE(t.keyInsertGap(0, 2, 303, 0));
    EXPECT_FALSE(t.keyInsertGap(0, 2, 302, -1));
    ASSERT_TRUE(t.flush());
    EXPECT_EQ(mirror(KeyFamily::Tokui, 0, 26), 301);
}

TEST_F(KeyCases, RemovalsCloseTheGapAndDropEmptiedBlocks) {
    for (KeyFamily f : {KeyFamily::Tokui, KeyFamily::DHead, KeyFamily::CGTanka, KeyFamily::Goods}) {
        // Four blocks; block 2 holds three entries at 301-303, block 3 one.
        const auto b1 = entries(f, 1, 1, 2, [](int i) { return "A" + num(i); });
        const auto b2 = entries(f, 1, 11, 3, [](int i) { return "B" + num(i); });
        const auto b3 = entries(f, 1, 21, 1, [](int) { return u"C"_qs; });
        const auto b4 = entries(f, 1, 31, 2, [](int i) { return "D" + num(i); });
        layout(f, 1, {{1, b1}, {2, b2}, {3, b3}, {4, b4}}, 4);
        {
            KeySession s(f, true);
            ASSERT_TRUE(s.removeRecord(1, 11));  // first of block 2
            ASSERT_TRUE(s.flush());
        }
        int32_t blocks = 0, regions = 0;
        EXPECT_EQ(ranges(f, 1, blocks, regions),
                  (QList<Range>{{101, 102}, {301, 302}, {501, 501}, {701, 702}}));
        EXPECT_EQ(mirror(f, 1, 11), 0);
        EXPECT_EQ(mirror(f, 1, 12), 301);
        EXPECT_EQ(mirror(f, 1, 13), 302);
        EXPECT_EQ(readFile(pathOf(100 + slotsOf(f, 1).table)).mid(302 * zd::keyLayout(f).entryLength,
                                                                 zd::keyLayout(f).entryLength),
                  KeySession(f, true).emptyEntry());
        // Its first key still names the removed entry: a bound, not an entry.
        KeySession s(f, true);
        EXPECT_EQ(s.blockText(1, blockRecord(f, 1, 2).constData(), 0), u"B0000"_qs);
        {
            KeySession t(f, true);
            ASSERT_TRUE(t.removeRecord(1, 21));  // the only entry of block 3
            ASSERT_TRUE(t.flush());
        }
        EXPECT_EQ(ranges(f, 1, blocks, regions), (QList<Range>{{101, 102}, {301, 302}, {701, 702}}));
        EXPECT_EQ(regions, 4);
        EXPECT_EQ(blockRecord(f, 1, 4), QByteArray(256, '\0'));
        std::map<int32_t, QString> left{{1, "A0000"}, {2, "A0001"}, {12, "B0001"}, {13, "B0002"},
                                        {31, "D0000"}, {32, "D0001"}};
        EXPECT_EQ(checkKind(f, 1, true, left), QString());
        EXPECT_EQ(checkSearches(f, 1, true, left, 12, 3), QString());
        // No entry, or a stranger's entry at the mirror position: refused, nothing changed.
        KeySession u(f, true);
        EXPECT_FALSE(u.removeRecord(1, 21));
    }
}

TEST_F(KeyCases, RemovingEveryEntryAndStartingAgain) {
    layout(KeyFamily::DHead, 3, {{1, {entryOf(KeyFamily::DHead, 3, 1, u"20240101"_qs)}},
                                 {2, {entryOf(KeyFamily::DHead, 3, 2, u"20240102"_qs)}}}, 2);
    {
        KeySession s(KeyFamily::DHead, true);
        ASSERT_TRUE(s.removeRecord(3, 1));
        ASSERT_TRUE(s.removeRecord(3, 2));
        ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(number(37, 0), 0);
    EXPECT_EQ(number(37, 1), 2);
    EXPECT_EQ(blockRecord(KeyFamily::DHead, 3, 1), QByteArray(256, '\0'));
    insert(KeyFamily::DHead, 3, {entryOf(KeyFamily::DHead, 3, 3, u"20240103"_qs)});
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(KeyFamily::DHead, 3, blocks, regions), (QList<Range>{{101, 101}}));
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(mirror(KeyFamily::DHead, 3, 3), 101);
}

TEST_F(KeyCases, BlockLookupsOverKeysThatSpanBlocks) {
    // Blocks: [A..B] [B..T] [T..T] [U..V] [W..X]; T ends block 2 and fills
    // block 3.
    auto one = [](int32_t rec, const QString& k) { return entryOf(KeyFamily::Tokui, 0, rec, k); };
    layout(KeyFamily::Tokui, 0,
           {{1, {one(1, u"A"_qs), one(2, u"B"_qs)}},
            {2, {one(3, u"B"_qs), one(4, u"T"_qs)}},
            {3, {one(5, u"T"_qs), one(6, u"T"_qs)}},
            {4, {one(7, u"U"_qs), one(8, u"V"_qs)}},
            {5, {one(9, u"W"_qs), one(10, u"X"_qs)}}},
           5);
    struct Case {
        QString key;
        int32_t keyBlock, blockNo;
    };
    const Case cases[] = {
        {u"0"_qs, 1, 1},   // below every block
        {u"Z"_qs, 5, 6},   // above every block
        {u"UA"_qs, 4, 5},  // between two blocks: the lower one
        {u"T"_qs, 3, 3},   // held by blocks 2 and 3
        {u"A"_qs, 1, 2},
    };
    for (const Case& c : cases) {
        KeySession s(KeyFamily::Tokui, false);
        int32_t b = -1, p = -1;
        QByteArray blk;
        ASSERT_TRUE(s.keyBlock(0, c.key, b, blk));
        ASSERT_TRUE(s.blockNo(0, c.key, p));
        EXPECT_EQ(b, c.keyBlock) << c.key.toStdString();
        EXPECT_EQ(p, c.blockNo) << c.key.toStdString();
    }
    // With only [A..B] [B..T] [T..T]: the forward step never moves onto the last block.
    layout(KeyFamily::Tokui, 1,
           {{1, {one(1, u"A"_qs), one(2, u"B"_qs)}},
            {2, {one(3, u"B"_qs), one(4, u"T"_qs)}},
            {3, {one(5, u"T"_qs), one(6, u"T"_qs)}}},
           3);
    KeySession s(KeyFamily::Tokui, false);
    int32_t b = -1, p = -1;
    QByteArray blk;
    ASSERT_TRUE(s.keyBlock(1, u"T"_qs, b, blk));
    ASSERT_TRUE(s.blockNo(1, u"T"_qs, p));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(p, 3);
    // An empty kind: block 0 and a first block at 101 with the key at both ends; position 1.
    ASSERT_TRUE(s.keyBlock(2, u"Q"_qs, b, blk));
    EXPECT_EQ(b, 0);
    EXPECT_EQ(blockStartOf(blk), 101);
    EXPECT_EQ(blockEndOf(blk), 101);
    EXPECT_EQ(s.blockText(2, blk.constData(), 1), u"Q"_qs);
    ASSERT_TRUE(s.blockNo(2, u"Q"_qs, p));
    EXPECT_EQ(p, 1);
    // The block of a position, also among blocks that share a key; none: unchanged.
    int32_t e = 0;
    ASSERT_TRUE(s.entryBlockNo(0, 502, e));
    EXPECT_EQ(e, 3);
    ASSERT_TRUE(s.entryBlockNo(0, 701, e));
    EXPECT_EQ(e, 4);
    e = 99;
    ASSERT_TRUE(s.entryBlockNo(0, 150, e));
    EXPECT_EQ(e, 99);
    EXPECT_FALSE(s.entryBlockNo(2, 101, e));  // no block to read
}

TEST_F(KeyCases, ALaterSlipOfTheSameCustomerIntoTwoFullBlocks) {
    // Kind 4, both the block and the next one full: the new slip of customer 1
    // sorts after the block's last entry by its date, so it starts a new block
    // alone; the block stays as it was and nothing is written outside a block.
    const auto f = KeyFamily::DHead;
    QList<QByteArray> b1, b2, b3;
    for (int i = 0; i < 200; ++i)
        b1 << entryOf(f, 4, 1 + i, u"0000000001"_qs, "00" + QString::number(20240101 + i), u"0000000000"_qs);
    for (int i = 0; i < 200; ++i)
        b2 << entryOf(f, 4, 201 + i, u"0000000002"_qs, "00" + QString::number(20240101 + i), u"0000000000"_qs);
    b3 << entryOf(f, 4, 401, u"0000000003"_qs, u"0020240101"_qs, u"0000000000"_qs);
    layout(f, 4, {{1, b1}, {2, b2}, {3, b3}}, 3);
    const QByteArray block1 = blockRecord(f, 4, 1);
    const QByteArray e = entryOf(f, 4, 402, u"0000000001"_qs, u"0020240901"_qs, u"0000000000"_qs);
    insert(f, 4, {e});
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(f, 4, blocks, regions),
              (QList<Range>{{101, 300}, {701, 701}, {301, 500}, {501, 501}}));
    EXPECT_EQ(blockRecord(f, 4, 1), block1);
    EXPECT_EQ(mirror(f, 4, 402), 701);
    QList<QByteArray> all = b1 + b2 + b3;
    all << e;
    EXPECT_EQ(checkKind(f, 4, true, textsOf(f, 4, all)), QString());
}

TEST_F(KeyCases, EqualKeysOverThreeFullBlocks) {
    // Two full blocks of one product name before a full block of the next: a
    // third entry of that name splits the second block. The new block goes
    // right after it (the directory search names the second block itself,
    // and the new block took its place and the entry was lost).
    const auto f = KeyFamily::Goods;
    const auto b1 = entries(f, 3, 1, 200, [](int) { return u"X"_qs; });
    const auto b2 = entries(f, 3, 201, 200, [](int) { return u"X"_qs; });
    const auto b3 = entries(f, 3, 401, 200, [](int i) { return "Y" + num(i); });
    const auto b4 = entries(f, 3, 601, 3, [](int i) { return "Z" + num(i); });
    layout(f, 3, {{1, b1}, {2, b2}, {3, b3}, {4, b4}}, 4);
    const QByteArray e = entryOf(f, 3, 700, u"X"_qs);
    insert(f, 3, {e});
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(f, 3, blocks, regions),
              (QList<Range>{{101, 300}, {301, 500}, {901, 901}, {501, 700}, {701, 703}}));
    EXPECT_EQ(mirror(f, 3, 700), 500);  // in the place of the entry that moved on
    EXPECT_EQ(mirror(f, 3, 400), 901);
    const QList<QByteArray> all = b1 + b2 + b3 + b4 + QList<QByteArray>{e};
    EXPECT_EQ(checkKind(f, 3, true, textsOf(f, 3, all)), QString());
    EXPECT_EQ(searchFrom(f, 3, u"X"_qs, 401).size(), 401);
}

TEST_F(KeyCases, ASplitAfterBlocksWereRemoved) {
    // Three blocks left of ten regions handed out. The split's new block goes
    // to directory record 2 (a search over the region count meets the
    // cleared records and put it past the end of the directory).
    const auto f = KeyFamily::DHead;
    const auto b1 = entries(f, 1, 1, 200, [](int i) { return "A" + num(i); });
    const auto b2 = entries(f, 1, 201, 200, [](int i) { return "N" + num(i); });
    const auto b3 = entries(f, 1, 401, 10, [](int i) { return "Z" + num(i); });
    layout(f, 1, {{1, b1}, {5, b2}, {7, b3}}, 10);
    const QByteArray e = entryOf(f, 1, 500, u"A0199X"_qs);
    insert(f, 1, {e});
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(f, 1, blocks, regions),
              (QList<Range>{{101, 300}, {2101, 2101}, {901, 1100}, {1301, 1310}}));
    EXPECT_EQ(regions, 11);
    const QList<QByteArray> all = b1 + b2 + b3 + QList<QByteArray>{e};
    EXPECT_EQ(checkKind(f, 1, true, textsOf(f, 1, all)), QString());
    EXPECT_EQ(checkSearches(f, 1, true, textsOf(f, 1, all), 20, 5), QString());
}

TEST_F(KeyCases, AFullBlockHandsItsLastEntryToTheNextBlock) {
    // The next block has room: a smaller key goes into the full block and its
    // last entry moves to the front of the next block; a key above the last
    // entry goes there itself.
    for (KeyFamily f : {KeyFamily::Tokui, KeyFamily::CGTanka, KeyFamily::Goods, KeyFamily::DHead}) {
        const auto b1 = entries(f, 1, 1, 200, [](int i) { return "K" + num(2 * i); });
        const auto b2 = entries(f, 1, 201, 5, [](int i) { return "P" + num(i); });
        const auto b3 = entries(f, 1, 301, 5, [](int i) { return "R" + num(i); });
        layout(f, 1, {{1, b1}, {2, b2}, {3, b3}}, 3);
        const QByteArray e1 = entryOf(f, 1, 401, u"K0001"_qs);
        const QByteArray e2 = entryOf(f, 1, 402, u"K0397"_qs);  // above the new last entry
        insert(f, 1, {e1, e2});
        int32_t blocks = 0, regions = 0;
        EXPECT_EQ(ranges(f, 1, blocks, regions), (QList<Range>{{101, 300}, {301, 307}, {501, 505}}));
        EXPECT_EQ(keyAt(f, 1, 102), u"K0001"_qs);
        EXPECT_EQ(keyAt(f, 1, 301), u"K0397"_qs);
        EXPECT_EQ(keyAt(f, 1, 302), u"K0398"_qs);
        EXPECT_EQ(mirror(f, 1, 200), 302);  // the former last entry
        EXPECT_EQ(mirror(f, 1, 402), 301);
        KeySession s(f, true);
        EXPECT_EQ(s.blockText(1, blockRecord(f, 1, 2).constData(), 0), u"K0397"_qs);
        EXPECT_EQ(s.blockText(1, blockRecord(f, 1, 1).constData(), 1), u"K0396"_qs);
        const QList<QByteArray> all = b1 + b2 + b3 + QList<QByteArray>{e1, e2};
        EXPECT_EQ(checkKind(f, 1, true, textsOf(f, 1, all)), QString()) << int(f);
    }
}

TEST_F(KeyCases, RewritingInPlaceOrMovingTheEntry) {
    const auto f = KeyFamily::DHead;
    auto es = entries(f, 1, 1, 5, [](int i) { return "S" + num(i); });
    insert(f, 1, es);
    const QByteArray tableBefore = readFile(pathOf(135));
    // Same text, other display fields: written over, nothing moves.
    zd::DHeadKeyEntry e;
    zd::DHeadKeyEntry::fromBytes(es[2], e);
    e.CompanyName = zd::textField(u"新社名"_qs, 20);
    {
        KeySession s(f, true);
        ASSERT_TRUE(s.rewriteEntry(1, e.toBytes(), u"S0002"_qs));
        ASSERT_TRUE(s.flush());
    }
    QByteArray want = tableBefore;
    want.replace(102 * 160, 160, e.toBytes());
    EXPECT_EQ(readFile(pathOf(135)), want);
    // Another text: out and in again at its new place.
    e.KeyText = zd::textField(u"S9999"_qs, 25);
    {
        KeySession s(f, true);
        ASSERT_TRUE(s.rewriteEntry(1, e.toBytes(), u"S0002"_qs));
        ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(mirror(f, 1, 3), 105);
    es[2] = e.toBytes();
    EXPECT_EQ(checkKind(f, 1, true, textsOf(f, 1, es)), QString());
}

TEST_F(KeyCases, TheNamedStepsAreWrittenWhenTheyReturn) {
    // An empty kind: block 0 and a prepared first block; directory position 1.
    zd::GoodsKeyBlock gb;
    int32_t b = -1;
    ASSERT_TRUE(zd::Fnc_GetGoodsKeyBlock(2, u"K"_qs, b, gb));
    EXPECT_EQ(b, 0);
    EXPECT_EQ(gb.StartRec, 101);
    EXPECT_EQ(gb.EndRec, 101);
    EXPECT_EQ(gb.LastKey, zd::textField(u"K"_qs, 25));
    ASSERT_TRUE(zd::Fnc_GetGoodsKeyBlockNo(2, u"K"_qs, b));
    EXPECT_EQ(b, 1);

    // The customer insertion trims the key text and stores it back; the read
    // set sees the entry at once.
    zd::TokuiKeyEntry t;
    t.KeyText = zd::textField(u"  K1  "_qs, 20);
    t.RecNo = 9;
    ASSERT_TRUE(zd::Fnc_TokuiKeyEntryAdd(1, t));
    EXPECT_EQ(t.KeyText, zd::textField(u"K1"_qs, 20));
    EXPECT_EQ(searchFrom(KeyFamily::Tokui, 1, u"K1"_qs, 5), QList<int32_t>{9});

    // The block-file gap at the last block record moves that record only.
    const auto f = KeyFamily::Goods;
    layout(f, 0, {{1, {entryOf(f, 0, 1, u"A"_qs)}}, {2, {entryOf(f, 0, 2, u"B"_qs)}},
                  {3, {entryOf(f, 0, 3, u"C"_qs)}}}, 3);
    const QByteArray before = readFile(pathOf(113));
    ASSERT_TRUE(zd::Fnc_GoodsKeyBlockInsert(0, 3));
    const QByteArray after = readFile(pathOf(113));
    EXPECT_EQ(after.left(3 * 256), before.left(3 * 256));
    EXPECT_EQ(after.mid(3 * 256, 256), before.mid(2 * 256, 256));

    // A unit price gap over the last entry moves nothing.
    layout(KeyFamily::CGTanka, 0, {{1, entries(KeyFamily::CGTanka, 0, 1, 3,
                                                [](int i) { return "0 00000 " + num(i, 10); })}}, 1);
    const QByteArray prices = readFile(pathOf(155));
    ASSERT_TRUE(zd::Fnc_C_G_TankaKeyInsert2(0, 1, 103));
    EXPECT_EQ(readFile(pathOf(155)), prices);

    // Bad input fails and changes nothing: a position outside its block, a
    // block that is not in use, a kind out of range.
    EXPECT_FALSE(zd::Fnc_C_G_TankaKeyDelete(0, 104, 1));
    EXPECT_FALSE(zd::Fnc_C_G_TankaKeyDelete(0, 101, 2));
    EXPECT_FALSE(zd::Fnc_TokuiKeyInsert(4, 1, 101));
    EXPECT_EQ(readFile(pathOf(155)), prices);

    // A slip rewrite with the same comparison text writes the entry in place.
    zd::DHeadKeyEntry d;
    d.KeyText = zd::textField(u"20240101"_qs, 25);
    ASSERT_TRUE(zd::Fnc_DHeadKeyEntry(2, d, 4, false, QString()));
    d.CompanyName = zd::textField(u"X"_qs, 20);
    ASSERT_TRUE(zd::Fnc_DHeadKeyEntry(2, d, 4, true, u"20240101"_qs));
    zd::DHeadKeyEntry back;
    ASSERT_TRUE(zd::DHeadKeyEntry::fromBytes(readFile(pathOf(136)).mid(100 * 160, 160), back));
    EXPECT_EQ(back.RecNo, 4);
    EXPECT_EQ(back.CompanyName, d.CompanyName);
}

TEST_F(KeyCases, ARefusedReadIsRetriedElevenTimes) {
    const auto f = KeyFamily::DHead;
    layout(f, 1, {{1, entries(f, 1, 1, 3, [](int i) { return "K" + num(i); })}}, 1);
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(pathOf(135), other, plat::files::Mode::Random, 3, 4, 160), 0);
    ASSERT_EQ(plat::files::lock(other, 102), 0);
    int pauses = 0;
    zd::setRetrySleeper([&](int32_t) {
        if (++pauses == 11) plat::files::unlock(other, 102);  // clears before the 12th attempt
    });
    int32_t pos = 0;
    ASSERT_TRUE(zd::Fnc_GetDHeadKeyInsertPos(1, 1, u"K0001"_qs, pos, 0, true));
    EXPECT_EQ(pos, 103);
    EXPECT_EQ(pauses, 11);
    ASSERT_EQ(plat::files::lock(other, 102), 0);
    pauses = 0;
    zd::setRetrySleeper([&](int32_t) { ++pauses; });
    EXPECT_FALSE(zd::Fnc_GetDHeadKeyInsertPos(1, 1, u"K0001"_qs, pos, 0, true));
    EXPECT_EQ(pauses, 11);
    plat::files::close(other);
}

// A key update written kind by kind: when a write of one kind fails, the
// update says so, and every kind written before it is whole, its counts
// with its blocks.
TEST_F(KeyCases, AFailedWriteLeavesTheKindsBeforeItWhole) {
    const auto f = KeyFamily::DHead;
    // One block's worth (all a flush naming no record may add) of slips whose
    // headers are stored, as the next holder checks the entries against them.
    auto slip = [](int i) {
        zd::DHeadRecord h = zd::Fnc_InitDHead();
        h.OwnSlipNo = int64_t(i) * 10000;
        h.OwnSlipNoText = QString::number(i);
        h.SlipNo = "K" + num(i);
        return h;
    };
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(zd::Fnc_FileRecordPad(132, i));
        ASSERT_TRUE(zd::Fnc_WriteDHead(i, slip(i), true));
    }
    const auto slipKeys = [&](int kind) {
        QList<QByteArray> out;
        for (int i = 1; i <= 100; ++i) out << zd::dheadKeyEntry(int16_t(kind), slip(i), i, true, 0).toBytes();
        return out;
    };
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(pathOf(135), other, plat::files::Mode::Random, 3, 4, 160), 0);
    ASSERT_EQ(plat::files::lock(other, 150), 0);
    {
        KeySession s(f, true);
        for (int kind : {0, 1})
            for (const QByteArray& e : slipKeys(kind)) ASSERT_TRUE(s.insertEntry(kind, e));
        EXPECT_FALSE(s.flush(true));
    }
    plat::files::close(other);
    EXPECT_EQ(number(34, 0), 1);
    EXPECT_EQ(checkKind(f, 0, true, textsOf(f, 0, slipKeys(0))), QString());
}

// The second opening of a key file outlives a key update while its slot stays
// open (the next update takes the same one), and goes when the slot closes:
// the file can then be renamed or deleted by the program that closed it.
TEST_F(KeyCases, TheSecondOpeningOfAKeyFileGoesWithItsSlot) {
    const auto f = KeyFamily::DHead;
    const QString table = pathOf(135);
    const int16_t before = plat::files::freeFile(true);
    insert(f, 1, entries(f, 1, 1, 40, [](int i) { return "K" + num(i * 2); }));
    const int16_t kept = plat::files::freeFile(true);
    EXPECT_NE(kept, before);
    insert(f, 1, entries(f, 1, 41, 40, [](int i) { return "K" + num(i * 2 + 1); }));
    EXPECT_EQ(plat::files::freeFile(true), kept);  // no further opening

    closeWriteSets();
    int16_t err = 0;
    zd::Fnc_FileCloseNo(zd::FileSlot[35], err);
    EXPECT_FALSE(plat::files::isHeldOpen(table));
    ASSERT_EQ(plat::fs::renameFile(table, table + ".old"), 0);
    ASSERT_EQ(plat::fs::renameFile(table + ".old", table), 0);

    // Reopened slots: a new opening, and every key is there.
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::slotPath(35), zd::FileSlot[35],
                                       zd::kRangeUpper, 3, 4, 160, err));
    openWriteSets();
    insert(f, 1, {entryOf(f, 1, 81, u"K0200"_qs)});
    EXPECT_EQ(searchFrom(f, 1, u"K0000"_qs, 0).size(), 81);
}

// ---------------------------------------------------------------- worked cases

namespace {

// One worked case: entries entered one by one into an empty kind, and what
// the files hold afterwards.
struct Worked {
    const char* what;
    int kind;
    std::function<QList<QByteArray>(KeyFamily, int)> make;
    QList<Range> blocks;
    QList<QPair<int32_t, QString>> keysAt;   // table record, key text there
    QList<QPair<int32_t, int32_t>> mirrors;  // data record, its table record
    bool numeric = true;
};

QList<QByteArray> keys(KeyFamily f, int kind, const QStringList& ks) {
    QList<QByteArray> out;
    for (int i = 0; i < ks.size(); ++i) out << entryOf(f, kind, i + 1, ks[i]);
    return out;
}

auto rising(int n, int from = 0) {
    return [n, from](KeyFamily f, int kind) {
        return entries(f, kind, 1, n, [from](int i) { return "2024" + num(from + i, 4); });
    };
}

auto listed(const QStringList& ks) {
    return [ks](KeyFamily f, int kind) { return keys(f, kind, ks); };
}

// 100 rising keys, then one below them all or above them all.
auto hundredThen(const QString& prefix, const QString& last) {
    return [prefix, last](KeyFamily f, int kind) {
        auto es = entries(f, kind, 1, 100, [prefix](int i) { return prefix + num(i); });
        es << entryOf(f, kind, 101, last);
        return es;
    };
}

class KeyWorked : public KeyCases {
protected:
    void fresh(KeyFamily f, int kind) {
        const Slots s = slotsOf(f, kind);
        for (int slot : {s.table, s.mirror, s.block}) writeFile(pathOf(100 + slot), {});
        setNumber(s.kanri, 0, 0);
        setNumber(s.kanri, 1, 0);
    }

    void run(KeyFamily f, const QList<Worked>& cases) {
        for (const Worked& c : cases) {
            SCOPED_TRACE(c.what);
            fresh(f, c.kind);
            const QList<QByteArray> es = c.make(f, c.kind);
            insert(f, c.kind, es, c.numeric);
            int32_t blocks = 0, regions = 0;
            EXPECT_EQ(ranges(f, c.kind, blocks, regions), c.blocks);
            // Consistent files: as many regions as blocks, counted in the management record.
            EXPECT_EQ(regions, c.blocks.size());
            EXPECT_EQ(number(slotsOf(f, c.kind).kanri, 0), c.blocks.size());
            for (const auto& [pos, key] : c.keysAt) EXPECT_EQ(keyAt(f, c.kind, pos), key) << pos;
            for (const auto& [rec, pos] : c.mirrors) EXPECT_EQ(mirror(f, c.kind, rec), pos) << rec;
            EXPECT_EQ(checkKind(f, c.kind, c.numeric, textsOf(f, c.kind, es)), QString());
        }
    }
};

}  // namespace

TEST_F(KeyWorked, SlipKeys) {
    auto customer = [](KeyFamily f, int kind) {
        // Kind 4: slips of one customer billed on falling dates, and one of
        // another customer between them by number.
        QList<QByteArray> es;
        for (int i = 0; i < 5; ++i)
            es << entryOf(f, kind, i + 1, u"0000000007"_qs, "002024" + num(12 - i, 2) + "31",
                          "002024" + num(12 - i, 2) + "01");
        es << entryOf(f, kind, 6, u"0000000003"_qs, u"0020241231"_qs, u"0020241201"_qs);
        return es;
    };
    run(KeyFamily::DHead,
        {
            {"the first slip of an empty table", 0, listed({u"1"_qs}), {{101, 101}}, {{101, u"1"_qs}}, {{1, 101}}},
            {"the 101st rising own slip number opens block 2 at 301", 0,
             [](KeyFamily f, int kind) {
                 return entries(f, kind, 1, 101, [](int i) { return QString::number(i + 1); });
             },
             {{101, 200}, {301, 301}}, {{301, u"101"_qs}, {110, u"10"_qs}}, {{101, 301}}},
            {"250 rising keys: blocks of 100 in regions 1 to 3", 2, rising(250),
             {{101, 200}, {301, 400}, {501, 550}}, {{501, u"20240200"_qs}}, {{250, 550}}},
            {"a key below a full last block's keys: its last entry starts block 2", 1,
             hundredThen(u"B"_qs, u"A"_qs), {{101, 200}, {301, 301}},
             {{101, u"A"_qs}, {301, u"B0099"_qs}}, {{100, 301}, {101, 101}}},
            {"own slip numbers as numbers: a non-number counts as 0", 0,
             listed({u"9"_qs, u"12"_qs, u"x"_qs}), {{101, 103}},
             {{101, u"x"_qs}, {102, u"9"_qs}, {103, u"12"_qs}}, {{3, 101}}},
            {"own slip numbers as texts under the year-month kinds", 0,
             listed({u"9"_qs, u"12"_qs}), {{101, 102}}, {{101, u"12"_qs}, {102, u"9"_qs}}, {}, false},
            {"equal dates: the later slip goes after", 2,
             listed({u"20240101"_qs, u"20240101"_qs, u"20240101"_qs}), {{101, 103}}, {},
             {{1, 101}, {2, 102}, {3, 103}}},
            {"one customer's slips in the order of their billing dates", 4, customer, {{101, 106}}, {},
             {{6, 101}, {5, 102}, {1, 106}}},
        });
}

TEST_F(KeyWorked, CustomerKeys) {
    run(KeyFamily::Tokui,
        {
            {"the first customer", 0, listed({u"00000001"_qs}), {{101, 101}}, {}, {{1, 101}}},
            {"100 rising company names, then a smaller one: block 2 at 301", 1,
             hundredThen(u"B"_qs, u"A"_qs), {{101, 200}, {301, 301}},
             {{101, u"A"_qs}, {200, u"B0098"_qs}, {301, u"B0099"_qs}}, {{100, 301}, {101, 101}}},
            {"100 rising customer numbers, then a larger one alone in block 2", 0,
             hundredThen(u"C"_qs, u"D"_qs), {{101, 200}, {301, 301}}, {{301, u"D"_qs}}, {{101, 301}}},
            {"an empty key text sorts first", 2, listed({u"K"_qs, QString()}), {{101, 102}},
             {{101, QString()}, {102, u"K"_qs}}, {}},
            {"a prefix sorts first; the later of two equal keys after", 1,
             listed({u"ABCD"_qs, u"ABC"_qs, u"ABC"_qs}), {{101, 103}}, {{101, u"ABC"_qs}},
             {{2, 101}, {3, 102}, {1, 103}}},
            {"kind 3: group number and data import code", 3, listed({u"005 AB"_qs, u"005"_qs}),
             {{101, 102}}, {{101, u"005"_qs}}, {}},
        });
}

TEST_F(KeyWorked, ProductKeys) {
    run(KeyFamily::Goods,
        {
            {"product numbers compare as texts", 0, listed({u"9"_qs, u"10"_qs}), {{101, 102}},
             {{101, u"10"_qs}, {102, u"9"_qs}}, {}},
            {"150 rising keys: blocks of 100 and 50", 1, rising(150), {{101, 200}, {301, 350}}, {},
             {{150, 350}}},
            {"a key below a full last block's keys", 3, hundredThen(u"N"_qs, u"M"_qs),
             {{101, 200}, {301, 301}}, {{101, u"M"_qs}, {301, u"N0099"_qs}}, {}},
            {"equal product names in the order entered", 3, listed({u"釘"_qs, u"釘"_qs}), {{101, 102}}, {},
             {{1, 101}, {2, 102}}},
            {"kana and kanji by their UTF-16 code units", 3, listed({u"漢"_qs, u"ｱ"_qs, u"ア"_qs}),
             {{101, 103}}, {{101, u"ア"_qs}, {102, u"漢"_qs}, {103, u"ｱ"_qs}}, {}},
        });
}

TEST_F(KeyWorked, UnitPriceKeys) {
    run(KeyFamily::CGTanka,
        {
            {"the first price at 101", 0, listed({u"0 00000 0000000001 0000000001"_qs}), {{101, 101}},
             {}, {{1, 101}}},
            {"a deleted price sorts after the live ones", 0,
             listed({u"1 00000 0000000001 0000000001"_qs, u"0 00000 0000000002 0000000001"_qs}),
             {{101, 102}}, {}, {{2, 101}, {1, 102}}},
            {"a customer price before the group price of the same number", 1,
             listed({u"0 00001 0000000003 0000000007"_qs, u"0 00000 0000000003 0000000007"_qs}),
             {{101, 102}}, {}, {{2, 101}, {1, 102}}},
            {"101 rising keys: block 2 at 301", 0, rising(101), {{101, 200}, {301, 301}}, {},
             {{101, 301}}},
        });
}

// What a flush writes is what its intent journaled: a change staged between
// beginIntent and flush is refused (and asserts where assertions are on), and
// the journaled entry reaches the disk with its mirror value.
TEST_F(KeyCases, AChangeAfterTheIntentIsRefused) {
    const auto f = KeyFamily::Goods;
    KeySession s(f, true);
    ASSERT_TRUE(s.insertEntry(0, entryOf(f, 0, 1, u"A"_qs)));
    ASSERT_TRUE(s.beginIntent(zd::IntentKind::LedgerWrite, {1}));
    const QList<std::pair<const char*, std::function<bool()>>> changes = {
        {"an entry inserted", [&] { return s.insertEntry(0, entryOf(f, 0, 2, u"B"_qs)); }},
        {"an entry written", [&] { return s.writeEntry(0, 102, entryOf(f, 0, 2, u"B"_qs)); }},
        {"a mirror value", [&] { return s.writeMirror(0, 2, 102); }},
        {"a block record", [&] { return s.writeBlock(0, 2, QByteArray(256, '\0')); }},
        {"the counts", [&] { return s.setCounts(0, 2, 2); }},
        {"a record taken out", [&] { return s.removeRecord(0, 1); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        EXPECT_DEBUG_DEATH(EXPECT_FALSE(change()), "beginIntent");
    }
    ASSERT_TRUE(s.flush(true));
    EXPECT_EQ(mirror(f, 0, 1), 101);
    EXPECT_EQ(mirror(f, 0, 2), 0);
    EXPECT_EQ(keyAt(f, 0, 101), u"A"_qs);
    int32_t blocks = 0, regions = 0;
    EXPECT_EQ(ranges(f, 0, blocks, regions), (QList<Range>{{101, 101}}));
}
