// The rebuilds: small fixture ledgers give exactly the key files worked out
// by hand; large random ledgers are found again by every search; progress,
// stop between two records, a refused lock, and the headers the slip rebuild
// marks deleted.
#include "key_helpers.h"

#include "datastore/KeyFlushJournal.h"
#include "datastore/SCheck.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyRebuild.h"
#include "platform/files.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/text.h"

#include <initializer_list>
#include <random>

using namespace kitest;

namespace {

// ---- hand-made bytes

QByteArray sp(int n) { return QByteArray(n, ' '); }
QByteArray nul(int n) { return QByteArray(n, '\0'); }
// Field widths in these tests count bytes, not characters: 丁 takes two bytes in code page 932, so
// text is encoded before it is padded. The padding does not shorten a text longer than its field.
QByteArray sj(const QString& s) { return plat::cp932::encode(s); }
// Text bytes left-aligned and blank-padded to width.
QByteArray pad(const QByteArray& b, int width) { return b + sp(width - int(b.size())); }
// Lowest byte first, the order the key files hold: i32(300) gives 2C 01 00 00. The cast to
// unsigned keeps the shifts well defined for negative values too.
QByteArray i32(int32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}
QByteArray i64(int64_t v) {
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i) b[i] = char((uint64_t(v) >> (8 * i)) & 0xFF);
    return b;
}
// Builds a zero-filled record and lays each piece over it at its offset, so a field that is not
// listed is expected to be zero, not blank. A later piece covers an earlier one. Each piece must
// end within len, otherwise the result grows longer than a record. A piece given as a plain
// literal ends at its first zero byte; one with zeros inside needs a QByteArray with an explicit
// length.
QByteArray rec(int len, std::initializer_list<std::pair<int, QByteArray>> pieces) {
    QByteArray b(len, '\0');
    for (const auto& [off, v] : pieces) b.replace(off, v.size(), v);
    return b;
}
// A key table: records 1-100 the padding record, then the entries from 101.
QByteArray table(const QByteArray& padding, const QList<QByteArray>& entries) {
    QByteArray f;
    // With the hundred padding records in front, the entry at position p starts at byte (p - 1) *
    // entry length: position 101 of a 160-byte table starts at 16000.
    for (int i = 0; i < 100; ++i) f += padding;
    for (const QByteArray& e : entries) f += e;
    return f;
}
// The mirror is indexed by record number and holds positions: the r-th number tells where record
// r's entry stands in the table. It is the inverse of the table order, so a table holding records
// 3, 1, 2 has the mirror 102, 103, 101.
QByteArray mirror(std::initializer_list<int32_t> positions) {
    QByteArray f;
    for (int32_t p : positions) f += i32(p);
    return f;
}

// Adds to the key folder fixture what a rebuild needs: a recorder of its progress calls, and a
// wrapper that gives it the files in the state the maintenance program would. Google Test makes a
// new object for each test, so the recorded lists start empty, but they run on across several
// rebuilds within one test.
class KeyRebuild : public KeyFolderTest {
protected:
    // The stop flag is a global of the program, so it outlives the fixture. Left set by the stop
    // test, it would still stand when the next test starts its rebuild.
    void TearDown() override {
        zd::RebuildStopFlag = false;
        KeyFolderTest::TearDown();
    }

    // Files as written, read through the paths.
    static QByteArray file(int slot) { return readFile(pathOf(slot)); }

    QStringList captions;
    QList<std::pair<int32_t, int32_t>> ranges;
    // The callbacks hold a pointer to this fixture and append to its lists. setValue and doEvents
    // stay as the structure leaves them; the stop test adds its own.
    zd::RebuildProgress progress() {
        zd::RebuildProgress p;
        p.setCaption = [this](const QString& c) { captions << c; };
        p.setRange = [this](int32_t a, int32_t b) { ranges << std::pair{a, b}; };
        return p;
    }

    // Runs a rebuild as the maintenance program does, without write sets of
    // its own open, and opens them again for the checks.
    template <typename F>
    bool rebuilt(F&& run) {
        closeWriteSets();
        const bool result = run();
        // Read before the write sets open again, so that the numbers are what the run itself left
        // in these slots.
        afterRun = {zd::FileSlot[100], zd::FileSlot[118], zd::FileSlot[132]};
        openWriteSets();
        return result;
    }
    QList<int16_t> afterRun;  // slots 100, 118 and 132 when the run returned

    // The padding comes before the write, and the test relies on it to fill the file up to record
    // n. A failed ASSERT here leaves only this function, not the test that called it; the failure
    // is still reported.
    static void putHeader(int32_t n, const zd::DHeadRecord& h) {
        ASSERT_TRUE(zd::Fnc_FileRecordPad(132, n));
        ASSERT_TRUE(zd::Fnc_WriteDHead(n, h, true));
    }
};

// The own slip number is kept twice: as a number scaled by 10000 and as plain text. For own = 2
// these are 20000, which the entries carry at offset 31, and "2", the text of key 0. The 64-bit
// type matters, as 100000000 * 10000 does not fit in 32 bits.
zd::DHeadRecord header(int64_t own, const QString& company, const QString& store,
                       const QString& slipNo, const QString& order, const QString& delivery,
                       const QString& actual, const QString& billing, int32_t customer) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.OwnSlipNo = own * 10000;
    h.OwnSlipNoText = QString::number(own);
    h.CompanyName = company;
    h.StoreName = store;
    h.SlipNo = slipNo;
    h.OrderDate = order;
    h.DeliveryDate = delivery;
    h.ActualDeliveryDate = actual;
    h.BillingDate = billing;
    h.TokuiRecNo = customer;
    return h;
}

}  // namespace

// The values are chosen so that all five kinds give the same order, header 3, then 2, then 1, and
// one expected table and mirror serve for each. In kind 4 headers 1 and 2 share customer 12, so
// the billing date decides: header 2 has none, reads as zeros and goes first.
TEST_F(KeyRebuild, SlipKeysOfThreeHeadersByteForByte) {
    zd::DHeadRecord h1 = header(2, u"ABC"_qs, u"S1"_qs, u"X1"_qs, u"20240105"_qs, u"20240106"_qs,
                                QString(), u"20240131"_qs, 12);
    // Header 1 alone sets Status and MeisaiRecNo. Its entries expect 01 02 00 01 from offset 115,
    // while those of headers 2 and 3 leave these bytes zero.
    h1.Status[0] = 1;
    h1.Status[3] = 1;
    h1.MeisaiRecNo[0] = 1;
    h1.MeisaiRecNo[2] = 3;
    const zd::DHeadRecord h2 = header(1, u"DEF"_qs, QString(), u"X0"_qs, u"20240101"_qs,
                                      u"20240103"_qs, u"20240104"_qs, QString(), 12);
    putHeader(1, h1);
    putHeader(2, h2);
    // Header 3 is the empty record the padding leaves.
    putHeader(3, zd::Fnc_InitDHead());
    // Field 0 of the ledger's management record is the number of records the rebuild goes through:
    // record 4 for slips, 3 for products, 2 for customers and 41 for unit prices.
    setNumber(4, 0, 3);
    setNumber(39, 2, 1);  // the slip date of key 4 is the delivery date
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());

    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_DenpyouSearchKeyBuild(progress(), QString()); }));
    // A null caption argument selects the built-in text. The percentage is cut, not rounded: 2 of
    // 3 records show 66.
    EXPECT_EQ(captions, (QStringList{u"伝票検索キー再構築中(33%)"_qs, u"伝票検索キー再構築中(66%)"_qs,
                                     u"伝票検索キー再構築中(100%)"_qs}));
    EXPECT_EQ(ranges, (QList<std::pair<int32_t, int32_t>>{{1, 3}}));

    // Keys of each kind for headers 1, 2, 3 (the empty header reads as blanks).
    const QByteArray keys[5][3] = {
        {pad("2", 25), pad("1", 25), pad("0", 25)},
        {pad("X1", 25), pad("X0", 25), sp(25)},
        {pad("20240105", 25), pad("20240101", 25), sp(25)},
        {pad("20240106", 25), pad("20240103", 25), sp(25)},
        {pad("0000000012", 25), pad("0000000012", 25), pad("0000000000", 25)},
    };
    // Billing date, then slip date, as ten digits with leading zeros; a missing date becomes ten
    // zeros, not blanks. Header 2 also has an actual delivery date, 20240104, and its slip date
    // still has to be the delivery date 20240103.
    const QByteArray dates[3][2] = {{"0020240131", "0020240106"},
                                    {"0000000000", "0020240103"},
                                    {"0000000000", "0000000000"}};
    // The 35-byte texts of the block. For kind 4 the customer and both dates are joined by blanks,
    // 10 + 1 + 10 + 1 + 10 = 32 characters, while the 25-byte key of the entry holds the customer
    // number alone.
    const QByteArray longText[5][3] = {
        {"2", "1", "0"}, {"X1", "X0", ""}, {"20240105", "20240101", ""},
        {"20240106", "20240103", ""},
        {"0000000012 0020240131 0020240106", "0000000012 0000000000 0020240103",
         "0000000000 0000000000 0000000000"},
    };
    for (int k = 0; k < 5; ++k) {
        // The two date fields belong to kind 4; in the other kinds they hold ten blanks each,
        // which differs from the zero filling of the rest of the entry.
        auto d = [&](int h, int i) { return k == 4 ? dates[h][i] : sp(10); };
        // The four bytes at 115 contain a zero, so their length is given; as a plain literal they
        // would end after the second byte.
        const QByteArray e1 = rec(160, {{2, keys[k][0]}, {27, i32(1)}, {31, i64(20000)},
                                        {39, pad("ABC", 20)}, {59, pad("S1", 20)},
                                        {79, pad("X1", 11)}, {90, "20240105"}, {98, "20240106"},
                                        {106, sp(8)}, {115, QByteArray("\x01\x02\x00\x01", 4)},
                                        {125, d(0, 0)}, {135, d(0, 1)}});
        const QByteArray e2 = rec(160, {{2, keys[k][1]}, {27, i32(2)}, {31, i64(10000)},
                                        {39, pad("DEF", 20)}, {59, sp(20)}, {79, pad("X0", 11)},
                                        {90, "20240101"}, {98, "20240103"}, {106, "20240104"},
                                        {125, d(1, 0)}, {135, d(1, 1)}});
        // The byte at 114 is the deleted flag. It is set here although the header was written
        // without it, so the rebuild has to mark the header before it forms the entry. The own
        // slip number at 31 is zero and therefore not listed.
        const QByteArray e3 = rec(160, {{2, keys[k][2]}, {27, i32(3)}, {39, sp(20)},
                                        {59, sp(20)}, {79, sp(11)}, {90, sp(8)}, {98, sp(8)},
                                        {106, sp(8)}, {114, "\x01"}, {125, d(2, 0)},
                                        {135, d(2, 1)}});
        // The kinds lie in successive slots: tables in 134 to 138, mirrors in 139 to 143, blocks
        // in 144 to 148, and their management records are 34 to 38.
        EXPECT_EQ(file(134 + k), table(nul(160), {e3, e2, e1})) << "kind " << k;
        EXPECT_EQ(file(139 + k), mirror({103, 102, 101})) << "kind " << k;
        // First end from header 3, last end from header 1; the dates only for key 4.
        const QByteArray block =
            k == 4 ? rec(256, {{8, i32(101)}, {12, i32(103)}, {16, pad(longText[k][2], 35)},
                               {51, pad(longText[k][0], 35)}, {86, keys[k][2]}, {111, keys[k][0]},
                               {136, dates[2][0]}, {146, dates[0][0]}, {156, dates[2][1]},
                               {166, dates[0][1]}})
                   : rec(256, {{8, i32(101)}, {12, i32(103)}, {16, pad(longText[k][2], 35)},
                               {51, pad(longText[k][0], 35)}, {86, keys[k][2]}, {111, keys[k][0]}});
        EXPECT_EQ(file(144 + k), block) << "kind " << k;
        // Field 0 of a key kind's management record counts its blocks; three entries fit in one.
        EXPECT_EQ(number(34 + k, 0), 1);
        EXPECT_EQ(number(34 + k, 1), 1);
    }
    // 2024/01/31 is day 8796 after 2000/01/01: record 8797 counts one slip.
    QByteArray scheck(36100 * 4, '\0');
    // The offset by hand: the 24 years up to 2024/01/01 have 24 * 365 + 6 leap days = 8766 days,
    // and 31 January is 30 days later, so 8796 numbers of four bytes stand before it. Headers 2
    // and 3 have no billing date and add nothing.
    scheck.replace(8796 * 4, 4, i32(1));
    EXPECT_EQ(file(152), scheck);
    // The empty header is marked deleted in DHEAD.KMB.
    EXPECT_EQ(file(132).at(2 * 1024 + 8), char(1));
    EXPECT_EQ(file(132).at(0 * 1024 + 8), char(0));
}

TEST_F(KeyRebuild, ProductKeysOfThreeRecordsByteForByte) {
    // The products are set up so that their order differs from kind to kind and includes ties:
    // both have code 4901, and each of the two lacks one field the other has.
    zd::GoodsRecord g1 = zd::Fnc_InitGoods();
    g1.GoodsNo = u"P2"_qs;
    g1.GoodsCode1 = u"4901"_qs;
    g1.GoodsCode2 = QString();
    g1.Name = u"丁"_qs;
    g1.Spec = u"S"_qs;
    g1.DataImportCode = u"IM1"_qs;
    zd::GoodsRecord g2 = zd::Fnc_InitGoods();
    g2.GoodsNo = u"P1"_qs;
    g2.GoodsCode1 = u"4901"_qs;
    g2.GoodsCode2 = u"C2"_qs;
    g2.Name = u"七"_qs;
    g2.Spec = QString();
    g2.DataImportCode = QString();
    ASSERT_TRUE(zd::writeGoods(102, 1, g1));
    ASSERT_TRUE(zd::writeGoods(102, 2, g2));
    ASSERT_TRUE(zd::writeGoods(102, 3, zd::Fnc_InitGoods()));  // as the padding leaves it
    setNumber(3, 0, 3);
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_SyouhinSearchKeyBuild(progress(), QString()); }));
    EXPECT_EQ(captions.last(), u"商品検索キー再構築中(100%)"_qs);

    // The padding entry of the product tables holds blanks in the key and name.
    const QByteArray padding = rec(96, {{2, sp(25)}, {31, sp(25)}});
    // Written products store their texts blank-padded; product 3 is all zero.
    const QByteArray key1[5] = {pad("P2", 25), pad("4901", 25), sp(25), pad(sj(u"丁"_qs), 25),
                                pad("IM1", 25)};
    const QByteArray key2[5] = {pad("P1", 25), pad("4901", 25), pad("C2", 25),
                                pad(sj(u"七"_qs), 25), sp(25)};
    // The zeros are as long as the field in the product record, and the rest of the 25-byte key is
    // blank: 8 + 17 for the number, 13 + 12 for the codes, 15 + 10 for the import code. The name
    // fills all 25 bytes. These zeros must sort as equal to a blank key, though the bytes differ.
    const QByteArray key3[5] = {nul(8) + sp(17), nul(13) + sp(12), nul(13) + sp(12), nul(25),
                                nul(15) + sp(10)};
    // Key at 2, record number at 27, name at 31 and spec at 56. The name and spec are the same in
    // all five kinds; the key alone changes.
    auto entry = [](const QByteArray& key, int32_t r, const QByteArray& name, const QByteArray& spec) {
        return rec(96, {{2, key}, {27, i32(r)}, {31, name}, {56, spec}});
    };
    const QByteArray n1 = pad(sj(u"丁"_qs), 25), n2 = pad(sj(u"七"_qs), 25);
    // One row for each key kind. The order lists products by position and the mirror lists
    // positions by product, so each is the inverse of the other: order 2, 3, 1 puts product 1 at
    // 103, product 2 at 101 and product 3 at 102, hence the mirror 103, 101, 102.
    struct Kind {
        QList<int> order;                 // products at 101, 102, 103
        std::initializer_list<int32_t> mirror;
        QByteArray first, last;
    };
    // Kind 0: "" < P1 < P2. Kind 1: equal codes keep their order. Kind 2: the
    // empty codes of products 1 and 3 are equal. Kind 3: 丁 (U+4E01) before
    // 七 (U+4E03), the other order of their code page 932 bytes. Kind 4: two
    // empty codes.
    const Kind kinds[5] = {
        {{3, 2, 1}, {103, 102, 101}, key3[0], pad("P2", 25)},
        {{3, 1, 2}, {102, 103, 101}, key3[1], key2[1]},
        {{1, 3, 2}, {101, 103, 102}, sp(25), key2[2]},
        {{3, 1, 2}, {102, 103, 101}, key3[3], key2[3]},
        {{2, 3, 1}, {103, 101, 102}, key2[4], pad("IM1", 25)},
    };
    for (int k = 0; k < 5; ++k) {
        QList<QByteArray> es;
        for (int g : kinds[k].order)
            es << (g == 1   ? entry(key1[k], 1, n1, pad("S", 25))
                   : g == 2 ? entry(key2[k], 2, n2, sp(25))
                            : entry(key3[k], 3, nul(25), nul(25)));
        EXPECT_EQ(file(103 + k), table(padding, es)) << "kind " << k;
        EXPECT_EQ(file(108 + k), mirror(kinds[k].mirror)) << "kind " << k;
        // The block names the first and last positions and repeats their keys byte for byte. In
        // kind 2 the first key is therefore the blanks of product 1, not the zeros of product 3
        // that compare equal to them.
        EXPECT_EQ(file(113 + k), rec(256, {{8, i32(101)}, {12, i32(103)}, {16, kinds[k].first},
                                           {41, kinds[k].last}}))
            << "kind " << k;
        EXPECT_EQ(number(25 + k, 0), 1);
    }
}

TEST_F(KeyRebuild, CustomerKeysOfTwoRecordsByteForByte) {
    // Both customers miss one field the other has: customer 1 has no store name, customer 2 no
    // import code and group 0.
    zd::TokuiRecord t1 = zd::Fnc_InitTokui();
    t1.TokuiNo = u"C2"_qs;
    t1.CompanyName = u"会社Ｂ"_qs;
    t1.StoreName = QString();
    t1.GroupNo = 7;
    t1.DataImportCode = u"AB"_qs;
    zd::TokuiRecord t2 = zd::Fnc_InitTokui();
    t2.TokuiNo = u"C1"_qs;
    t2.CompanyName = u"会社A"_qs;
    t2.StoreName = u"S"_qs;
    t2.GroupNo = 0;
    t2.DataImportCode = QString();
    ASSERT_TRUE(zd::writeTokui(118, 1, t1));
    ASSERT_TRUE(zd::writeTokui(118, 2, t2));
    setNumber(2, 0, 2);
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_CustomerSearchKeyBuild(progress(), QString()); }));
    EXPECT_EQ(captions, (QStringList{u"得意先検索キー再構築中(50%)"_qs, u"得意先検索キー再構築中(100%)"_qs}));

    const QByteArray c1 = pad(sj(u"会社Ｂ"_qs), 20), c2 = pad(sj(u"会社A"_qs), 20);
    // The customer entry holds a 20-byte key at offset 4, whereas the block repeats it in a
    // 25-byte field. That is why the table below gives short keys without padding and pads the
    // first and last ones separately.
    auto entry = [&](const QByteArray& key, int32_t r) {
        return rec(96, {{4, pad(key, 20)}, {24, i32(r)}, {28, r == 1 ? c1 : c2},
                        {48, r == 1 ? sp(20) : pad("S", 20)}});
    };
    struct Kind {
        QByteArray key1, key2;  // trimmed keys of customers 1 and 2
        bool secondFirst;       // customer 2 sorts first
        QByteArray first, last;
    };
    // The last kind joins the group number in three digits with the import code: group 7 and AB
    // give "007 AB", and group 0 without a code gives "000". The store name is the one kind where
    // customer 1 goes first, since an empty text sorts before "S".
    const Kind kinds[4] = {
        {"C2", "C1", true, pad("C1", 25), pad("C2", 25)},
        {sj(u"会社Ｂ"_qs), sj(u"会社A"_qs), true, pad(sj(u"会社A"_qs), 25), pad(sj(u"会社Ｂ"_qs), 25)},
        {"", "S", false, sp(25), pad("S", 25)},
        {"007 AB", "000", true, pad("000", 25), pad("007 AB", 25)},
    };
    for (int k = 0; k < 4; ++k) {
        const Kind& c = kinds[k];
        const QByteArray e1 = entry(c.key1, 1), e2 = entry(c.key2, 2);
        EXPECT_EQ(file(120 + k), table(nul(96), c.secondFirst ? QList{e2, e1} : QList{e1, e2}))
            << "kind " << k;
        EXPECT_EQ(file(124 + k), c.secondFirst ? mirror({102, 101}) : mirror({101, 102}));
        EXPECT_EQ(file(128 + k),
                  rec(256, {{8, i32(101)}, {12, i32(102)}, {16, c.first}, {41, c.last}}))
            << "kind " << k;
        EXPECT_EQ(number(30 + k, 0), 1);
        EXPECT_EQ(number(30 + k, 1), 1);
    }
}

TEST_F(KeyRebuild, UnitPriceKeysOfTwoRecordsByteForByte) {
    zd::CGTankaRecord p1 = zd::Fnc_InitC_G_Tanka();
    p1.Buyer = 12;
    p1.GoodsRecNo = 345;
    zd::CGTankaRecord p2 = zd::Fnc_InitC_G_Tanka();
    p2.Buyer = 3;
    p2.GoodsRecNo = 7;
    p2.DeleteFlag = 1;
    p2.Kind = 1;  // a group price
    ASSERT_TRUE(zd::writeCGTanka(154, 1, p1));
    ASSERT_TRUE(zd::writeCGTanka(154, 2, p2));
    setNumber(41, 0, 2);
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_C_G_T_SearchKeyBuild(progress()); }));
    EXPECT_EQ(captions.last(), u"得意先商品単価の検索キー再構築中(100%)"_qs);

    // Kind 0 puts the buyer before the product and kind 1 the product before the buyer. The flag
    // digits in front decide first, so price 1 stays ahead in both although its buyer 12 and
    // product 345 are the higher numbers.
    const QByteArray text[2][2] = {
        {"0 00000 0000000012 0000000345", "1 00001 0000000003 0000000007"},
        {"0 00000 0000000345 0000000012", "1 00001 0000000007 0000000003"},
    };
    for (int k = 0; k < 2; ++k) {
        // The owner kind is copied into the entry (offset 113) as the writer does.
        const QByteArray e1 = rec(256, {{50, pad(text[k][0], 50)}, {100, i32(1)}, {104, i32(12)},
                                        {108, i32(345)}});
        // The first 50 bytes of the entry stay zero. The owner kind at 113 is a two-byte number,
        // so its second byte, a zero, is given through an explicit length.
        const QByteArray e2 = rec(256, {{50, pad(text[k][1], 50)}, {100, i32(2)}, {104, i32(3)},
                                        {108, i32(7)}, {112, "\x01"}, {113, QByteArray("\x01\x00", 2)}});
        EXPECT_EQ(file(155 + k), table(nul(256), {e1, e2})) << "kind " << k;
        EXPECT_EQ(file(157 + k), mirror({101, 102}));
        EXPECT_EQ(file(159 + k), rec(256, {{8, i32(101)}, {12, i32(102)}, {16, pad(text[k][0], 50)},
                                           {66, pad(text[k][1], 50)}}));
        EXPECT_EQ(number(42 + k, 0), 1);
    }
    // So a search that keeps customer prices only passes over the deleted group price.
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0, pos = 0;
    ASSERT_TRUE(zd::Fnc_SearchC_G_Tanka(0, 1, 2, u"1 00000 0000000000 0000000000"_qs, keys, recs,
                                        count, pos, 0, 0, 0, 0, 1));
    EXPECT_EQ(count, 0);
}

TEST_F(KeyRebuild, LargeLedgersAreFoundByEverySearch) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 rng(99);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    // Full-width and half-width kana, kanji and Latin letters are mixed, so that the order of the
    // texts and the order of their code page 932 bytes can disagree, as they do for 丁 and 七.
    const QString kana = u"アイｱｲ亜丁七漢AZ"_qs;
    auto name = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += kana[pick(kana.size())];
        return s;
    };
    const int n = 2500;
    for (int i = 1; i <= n; ++i) {
        // The small ranges produce many equal keys: 2500 slips share 40 slip numbers, about 62 to
        // each, and four customers. One slip in five has no billing date.
        zd::DHeadRecord h = header(1 + pick(3000), name(3), name(2), "D" + QString::number(pick(40)),
                                   QString::number(20240101 + pick(300)),
                                   QString::number(20240101 + pick(300)), QString(),
                                   pick(5) ? QString::number(20240101 + pick(28)) : QString(),
                                   1 + pick(4));
        putHeader(i, h);
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = QString::number(pick(9000));
        g.GoodsCode1 = QString::number(pick(50));
        g.Name = name(1 + pick(3));
        // Three products in four have no import code, so that kind begins with a long run of equal
        // empty keys.
        g.DataImportCode = pick(4) ? QString() : QString::number(pick(30));
        ASSERT_TRUE(zd::writeGoods(102, i, g));
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QString::number(i);
        t.CompanyName = name(2);
        t.StoreName = name(1);
        t.GroupNo = pick(4);
        ASSERT_TRUE(zd::writeTokui(118, i, t));
        zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
        p.Buyer = 1 + pick(20);
        p.GoodsRecNo = 1 + pick(400);
        p.DeleteFlag = pick(10) == 0;
        p.Kind = int16_t(pick(3) == 0);
        ASSERT_TRUE(zd::writeCGTanka(154, i, p));
    }
    for (int r : {4, 3, 2, 41}) setNumber(r, 0, n);
    // The choice of slip date must match the last argument of dheadKeyEntry below, otherwise the
    // expected entries of key 4 would carry another date than the rebuilt ones.
    setNumber(39, 2, 2);
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_DenpyouSearchKeyBuild(progress(), QString()); }));
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_SyouhinSearchKeyBuild(progress(), QString()); }));
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_CustomerSearchKeyBuild(progress(), QString()); }));
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_C_G_T_SearchKeyBuild(progress()); }));

    struct Family {
        KeyFamily f;
        int kinds;
    };
    for (const Family fam : {Family{KeyFamily::DHead, 5}, Family{KeyFamily::Goods, 5},
                             Family{KeyFamily::Tokui, 4}, Family{KeyFamily::CGTanka, 2}}) {
        for (int k = 0; k < fam.kinds; ++k) {
            // The expected texts come from the program's own entry builders, so this test is about
            // order, mirrors, blocks and searches. The bytes within an entry are held by the small
            // tests above.
            std::map<int32_t, QString> texts, searchTexts;
            KeySession s(fam.f, true);
            for (int32_t i = 1; i <= n; ++i) {
                QByteArray e;
                switch (fam.f) {
                case KeyFamily::DHead: {
                    zd::DHeadRecord h;
                    // Read back after the rebuild, not kept from the set-up, because the rebuild
                    // may have set the deleted flag in the header.
                    ASSERT_TRUE(zd::Fnc_ReadDHead(i, h, true));
                    e = zd::dheadKeyEntry(int16_t(k), h, i, true, 2).toBytes();
                    break;
                }
                case KeyFamily::Goods: {
                    zd::GoodsRecord g;
                    ASSERT_TRUE(zd::readGoods(102, i, g));
                    e = zd::goodsKeyEntry(int16_t(k), g, i).toBytes();
                    break;
                }
                case KeyFamily::Tokui: {
                    zd::TokuiRecord t;
                    ASSERT_TRUE(zd::readTokui(118, i, t));
                    e = zd::tokuiKeyEntry(int16_t(k), t, i).toBytes();
                    break;
                }
                case KeyFamily::CGTanka: {
                    zd::CGTankaRecord p;
                    ASSERT_TRUE(zd::readCGTanka(154, i, p));
                    e = zd::cgTankaKeyEntry(int16_t(k), p, i).toBytes();
                    break;
                }
                }
                texts[i] = s.entryText(k, e.constData());
                // A search in slip key 4 compares the customer and the first date, such as
                // "0000000012 0020240131". The second date is part of the entry but not of this
                // text.
                searchTexts[i] = fam.f == KeyFamily::DHead && k == 4
                                     ? zd::fieldText(e.mid(2, 25)) + u' ' + zd::fieldText(e.mid(125, 10))
                                     : texts[i];
            }
            // Both checks return a text that describes what they found wrong, and an empty one
            // when everything holds.
            EXPECT_EQ(checkKind(fam.f, k, true, texts), QString()) << int(fam.f) << " kind " << k;
            EXPECT_EQ(checkSearches(fam.f, k, true, searchTexts, 40, 17 * k + 1), QString())
                << int(fam.f) << " kind " << k;
        }
    }
}

TEST_F(KeyRebuild, AStopEndsTheRunBetweenTwoRecords) {
    for (int i = 1; i <= 6; ++i) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        // The numbers fall from 9 to 4 as the record numbers rise, so each new record belongs in
        // front of those already entered.
        t.TokuiNo = QString::number(10 - i);
        ASSERT_TRUE(zd::writeTokui(118, i, t));
    }
    setNumber(2, 0, 6);
    zd::RebuildProgress p = progress();
    int32_t shown = 0;
    p.setValue = [&](int32_t v) { shown = v; };
    // The flag is raised from within the rebuild's own event call, as a stop button would do it.
    // The rebuild looks at it after that call and before it enters the record, which is why record
    // 4 has its caption but no entry.
    p.doEvents = [&] {
        if (shown == 4) zd::RebuildStopFlag = true;  // while the caption of record 4 shows
    };
    // A stopped run still returns true; false is kept for a run that could not start, as with the
    // refused lock below.
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_CustomerSearchKeyBuild(p, u"構築中"_qs); }));
    // Record 4 of 6 is 66.7 per cent, cut to 66.
    EXPECT_EQ(captions.last(), u"構築中(66%)"_qs);
    // The lock of record 2 is released and the write set closed.
    EXPECT_EQ(afterRun, (QList<int16_t>{0, 0, 0}));
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[0], 2, err));
    ASSERT_TRUE(zd::Fnc_FileUnLock(zd::FileSlot[0], 2, err));
    // Records 1 to 3 are in, and the rebuild's mark stands: the next program
    // that takes the lock builds the keys again, every record in.
    EXPECT_NE(readFile(data + "/KANRI.KMB").mid(256 + 240, 16), QByteArray(16, '\0'));
    // Cleared here because TearDown comes too late: the keys are built again while the files open
    // below.
    zd::RebuildStopFlag = false;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    openWriteSets();
    // The expected texts cover all six records, including 4 to 6, which the stopped run never
    // entered.
    for (int k = 0; k < 4; ++k) {
        std::map<int32_t, QString> texts;
        for (int i = 1; i <= 6; ++i) {
            zd::TokuiRecord t;
            ASSERT_TRUE(zd::readTokui(118, i, t));
            KeySession s(KeyFamily::Tokui, true);
            texts[i] = s.entryText(k, zd::tokuiKeyEntry(int16_t(k), t, i).toBytes().constData());
        }
        EXPECT_EQ(checkKind(KeyFamily::Tokui, k, true, texts), QString()) << k;
    }
    // The management records are 256 bytes long, so this is the last 16 bytes of record 2, the
    // customers' record. Zeros mean that no rebuild is left unfinished.
    EXPECT_EQ(readFile(data + "/KANRI.KMB").mid(256 + 240, 16), QByteArray(16, '\0'));
}

TEST_F(KeyRebuild, ARefusedLockWritesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    putHeader(1, header(1, u"A"_qs, u"B"_qs, u"C"_qs, u"20240101"_qs, u"20240101"_qs, QString(),
                        QString(), 1));
    setNumber(4, 0, 1);
    // The management file is opened a second time under its own number, and that handle holds
    // record 4, the slip ledger's record, like another program at work.
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(pathOf(0), other, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(other, 4), 0);
    EXPECT_FALSE(rebuilt([&] { return zd::Fnc_DenpyouSearchKeyBuild(progress(), QString()); }));
    plat::files::close(other);
    // All fifteen files of the five kinds stay empty. Together with the zero block count and the
    // missing captions this shows that the lock is asked for before the first change and the first
    // record.
    for (int s = 134; s <= 148; ++s) EXPECT_EQ(file(s), QByteArray()) << s;
    EXPECT_EQ(number(34, 0), 0);
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(KeyRebuild, AnEmptyLedgerAndOneRecord) {
    // An empty ledger is a success, not an error. The progress range still runs from 1 to 2, as it
    // does for a single record, whereas three records gave 1 to 3. No table is begun without an
    // entry, so even the hundred padding records are missing.
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_SyouhinSearchKeyBuild(progress(), QString()); }));
    EXPECT_EQ(ranges, (QList<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_TRUE(captions.isEmpty());
    for (int s = 103; s <= 117; ++s) EXPECT_EQ(file(s), QByteArray()) << s;
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = u"1"_qs;
    ASSERT_TRUE(zd::writeGoods(102, 1, g));
    setNumber(3, 0, 1);
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_SyouhinSearchKeyBuild(progress(), u"商品検索キー構築中"_qs); }));
    EXPECT_EQ(ranges.last(), (std::pair<int32_t, int32_t>{1, 2}));
    // The list holds the captions of both runs; a single one shows that the empty run gave none.
    EXPECT_EQ(captions, (QStringList{u"商品検索キー構築中(100%)"_qs}));
    EXPECT_EQ(number(25, 0), 1);
}

TEST_F(KeyRebuild, TheSlipRebuildMarksBadHeadersAndReadsTheOwnSlipKindAsTheOpeningDoes) {
    // Own-slip-number kind 7 is the running number, as the opening of the
    // management file takes it: 9 sorts before 10.
    zd::DHeadRecord a = header(10, u"A"_qs, QString(), u"1"_qs, u"20240101"_qs, u"20240101"_qs,
                               QString(), u"19991231"_qs, 1);  // billed before 2000: not counted
    zd::DHeadRecord b = header(9, u"B"_qs, QString(), u"2"_qs, u"2024/1/31"_qs, u"20240101"_qs,
                               QString(), u"20241399"_qs, 1);  // slashes: invalid
    zd::DHeadRecord c = header(8, u"C"_qs, QString(), u"3"_qs, u"20240101"_qs, u"20240101"_qs,
                               QString(), u"20000102"_qs, 1);
    c.DeleteFlag = 5;  // invalid
    zd::DHeadRecord d = header(100000000, u"D"_qs, QString(), u"4"_qs, QString(), QString(),
                               QString(), u"20000101"_qs, 1);  // too high a number
    putHeader(1, a);
    putHeader(2, b);
    putHeader(3, c);
    putHeader(4, d);
    setNumber(4, 0, 4);
    setNumber(4, 3, 7);
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());
    ASSERT_TRUE(rebuilt([&] { return zd::Fnc_DenpyouSearchKeyBuild(progress(), QString()); }));
    // The rebuild takes the kind from the management record and turns the stored 7 into 0. By text
    // the order would be 10, 100000000, 8, 9; as numbers it is 8, 9, 10, 100000000.
    EXPECT_EQ(zd::OwnSlipNoKind, 0);
    const QByteArray heads = file(132);
    // Slip headers are 1024 bytes long with the deleted flag at byte 8. Header 3 came in with the
    // flag 5 and leaves with 1, so an invalid value is not just carried along.
    EXPECT_EQ(heads.at(0 * 1024 + 8), char(0));
    EXPECT_EQ(heads.at(1 * 1024 + 8), char(1));
    EXPECT_EQ(heads.at(2 * 1024 + 8), char(1));
    EXPECT_EQ(heads.at(3 * 1024 + 8), char(1));
    // Every header indexed, in numeric order of the own slip numbers.
    EXPECT_EQ(file(139), mirror({103, 102, 101, 104}));
    const QByteArray counts = file(152);
    // The two counts come from headers 4 and 3, both marked deleted: the mark does not keep a slip
    // out of the counts. The date before 2000 and the impossible 20241399 leave no trace.
    EXPECT_EQ(zd::getI32(counts.constData() + 0), 1);      // 2000/01/01
    EXPECT_EQ(zd::getI32(counts.constData() + 4), 1);      // 2000/01/02
    // A count of 1 has one byte that is not zero, so two such bytes in the whole file are exactly
    // the two counts above.
    EXPECT_EQ(counts.count('\0'), counts.size() - 2);      // and nothing else
    // The deleted flag reaches the entries.
    EXPECT_EQ(file(134).at(100 * 160 + 114), char(1));  // header 3 at 101
    EXPECT_EQ(file(134).at(102 * 160 + 114), char(0));  // header 1 at 103
}

// Every block's first and last key fields, read from the files' bytes, are
// the keys of its first and last entries, whatever keys repeat or are empty:
// thousands of records sharing an empty key, before, after or among records
// with keys of their own.
TEST_F(KeyRebuild, BlockEndsAreTheKeysOfTheirFirstAndLastEntries) {
    // How a case lays out its records: mixed is looked at first, then emptyFirst; with both false
    // the empty keys come last.
    struct Case {
        const char* what;
        int coded, empty;
        bool emptyFirst, mixed;
        bool repair;  // the repair of a journal that was no use, not the rebuild dialog's run
    };
    const QList<Case> cases = {
        {"2,000 empty before 300 with keys", 300, 2000, true, false, false},
        {"2,000 empty among 600 with keys", 600, 2000, false, true, false},
        {"250 empty after 30 with keys (one block's worth)", 30, 250, false, false, false},
        {"2,000 empty after 14 with keys", 14, 2000, false, false, false},
        {"20,000 empty after 14 with keys", 14, 20000, false, false, false},
        {"2,000 empty after 14 with keys, repaired", 14, 2000, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key files of the case before emptied, as the rebuild dialog leaves them.
        zd::closeAllFiles();
        for (KeyFamily f : {KeyFamily::Goods, KeyFamily::Tokui})
            for (int k = 0; k < zd::keyLayout(f).kinds; ++k) {
                const Slots s = slotsOf(f, k);
                for (int slot : {s.table, s.mirror, s.block}) writeFile(pathOf(slot), QByteArray());
            }
        openAll();
        for (KeyFamily f : {KeyFamily::Goods, KeyFamily::Tokui})
            for (int k = 0; k < zd::keyLayout(f).kinds; ++k) {
                // The counts have to agree with the emptied files, or blocks of the case before
                // would still seem to exist.
                setNumber(slotsOf(f, k).kanri, 0, 0);
                setNumber(slotsOf(f, k).kanri, 1, 0);
            }
        const int n = c.coded + c.empty;
        // In record order, as the rebuild enters them: the empty ones first,
        // last, or three in four of the records until they are all placed.
        QList<bool> empties;
        int placed = 0;
        for (int i = 0; i < n; ++i) {
            // In the mixed case every fourth record gets a key, until the records left are just
            // enough for the empty ones still to place. With 600 and 2000, i = 2400 has 600 keys
            // and 1800 empties behind it and 200 records left, so the last 200 are all empty. The
            // test on placed keeps the number from passing c.empty.
            const bool empty = c.mixed ? (i % 4 != 0 || n - i <= c.empty - placed) && placed < c.empty
                                       : (c.emptyFirst ? i < c.empty : i >= c.coded);
            placed += empty;
            empties << empty;
        }
        int code = 0;
        for (int i = 1; i <= n; ++i) {
            const bool empty = empties[i - 1];
            zd::GoodsRecord g = zd::Fnc_InitGoods();
            g.GoodsNo = QString::number(i);
            // The code is used before the next line raises it, so the first record with keys gets
            // B0000, A0001, N1 and C0001. The B codes repeat after 97 records and the names after
            // 13, while the A and C codes never repeat within a case. GoodsNo and TokuiNo are
            // always filled.
            g.GoodsCode1 = empty ? QString() : QString("B%1").arg(code % 97, 4, 10, QChar('0'));
            g.GoodsCode2 = empty ? QString() : QString("A%1").arg(++code, 4, 10, QChar('0'));
            g.Name = empty ? QString() : QString("N%1").arg(code % 13);
            ASSERT_TRUE(zd::writeGoods(102, i, g));
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.TokuiNo = QString::number(i);
            t.CompanyName = empty ? QString() : QString("C%1").arg(code, 4, 10, QChar('0'));
            ASSERT_TRUE(zd::writeTokui(118, i, t));
        }
        // The ledgers are not emptied between cases, so the 280-record case finds records of the
        // longer one before it still on file. This count keeps the rebuild from reading them.
        setNumber(3, 0, n);
        setNumber(2, 0, n);
        // The repair expects its caller to hold the ledger's record in the management file, 3 for
        // products and 2 for customers. The lock is given back whether or not the repair succeeds.
        // It runs outside rebuilt(), with the write sets left as they are.
        auto repair = [](KeyFamily f, int32_t lock) {
            int16_t err = 0;
            if (!zd::Fnc_FileLock(zd::FileSlot[100], lock, err)) return false;
            const bool ok = zd::rebuildKeyKinds(f, zd::allKeyKinds(f));
            zd::Fnc_FileUnLock(zd::FileSlot[100], lock, err);
            return ok;
        };
        if (c.repair) {
            ASSERT_TRUE(repair(KeyFamily::Goods, 3));
            ASSERT_TRUE(repair(KeyFamily::Tokui, 2));
        } else {
            ASSERT_TRUE(rebuilt([&] { return zd::Fnc_SyouhinSearchKeyBuild(progress(), QString()); }));
            ASSERT_TRUE(rebuilt([&] { return zd::Fnc_CustomerSearchKeyBuild(progress(), QString()); }));
        }
        // The checks below read the files' bytes directly, so the write sets are closed first.
        closeWriteSets();
        for (KeyFamily f : {KeyFamily::Goods, KeyFamily::Tokui}) {
            const zd::KeyLayout& l = zd::keyLayout(f);
            const QByteArray kanri = file(0);
            for (int k = 0; k < l.kinds; ++k) {
                SCOPED_TRACE(QString("family %1 kind %2").arg(int(f)).arg(k).toStdString());
                const Slots s = slotsOf(f, k);
                const QByteArray table = file(s.table), blocks = file(s.block);
                // The block count is the number at byte 60 of the kind's 256-byte management
                // record: for record 25 that is 24 * 256 + 60 = 6204.
                const int32_t count = zd::getI32(kanri.constData() + (s.kanri - 1) * 256 + 60);
                ASSERT_GT(count, 0);
                // The block file may be longer than the count says; what lies behind the counted
                // blocks is not looked at.
                ASSERT_GE(blocks.size(), count * 256);
                // The entry's key text and the block field's (blank and NUL padding alike).
                auto keyOf = [&](int32_t pos) {
                    return zd::fieldText(table.mid((pos - 1) * l.entryLength + l.keyOffset, l.keyWidth));
                };
                auto field = [&](const QByteArray& blk, int at) { return zd::fieldText(blk.mid(at, l.blockKeyWidth)); };
                int32_t entries = 0;
                for (int32_t b = 1; b <= count; ++b) {
                    const QByteArray blk = blocks.mid((b - 1) * 256, 256);
                    const int32_t start = zd::getI32(blk.constData() + 8), end = zd::getI32(blk.constData() + 12);
                    // The range is checked before it is used to cut out keys. Positions below 101
                    // are padding, and the 64-bit product keeps a nonsensical end from overflowing
                    // and passing the test.
                    ASSERT_TRUE(start >= 101 && end >= start && int64_t(end) * l.entryLength <= table.size()) << b;
                    // Both ends belong to the block: 101 to 103 are three entries.
                    entries += end - start + 1;
                    EXPECT_EQ(field(blk, l.blockFirstOffset), keyOf(start)) << "block " << b << " first";
                    EXPECT_EQ(field(blk, l.blockLastOffset), keyOf(end)) << "block " << b << " last";
                }
                // The blocks together must span every record, those with empty keys included;
                // otherwise a lost stretch of entries would pass the checks of the block ends.
                EXPECT_EQ(entries, n);
            }
        }
        openWriteSets();
    }
}
