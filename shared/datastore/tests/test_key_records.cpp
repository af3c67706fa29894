// Key records against byte fixtures written from their field tables, the key
// order, the key texts and the per-key search tables.
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

using namespace zd;

namespace {

// A record of n zero bytes with the given (offset, bytes) pieces put in.
QByteArray fixture(int n, std::initializer_list<std::pair<int, QByteArray>> pieces) {
    // The record starts as NULs, so a byte no piece covers is expected to come back as 0.
    QByteArray b(n, '\0');
    // Replacing exactly v.size() bytes keeps the length at n as long as the piece ends inside the
    // record; one that ran past the end would lengthen the array and the size would no longer
    // match. A plain literal becomes a QByteArray that ends at its first NUL, so pieces that need
    // inner or trailing zeros give their length.
    for (const auto& [off, v] : pieces) b.replace(off, v.size(), v);
    return b;
}

// Lowest byte first, whatever the byte order of the machine: 301 is 0x12D and gives 2D 01 00 00.
QByteArray le32(uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A kanji takes two bytes here, so the four of 山田商店 fill 8 bytes, and 12 blanks complete a 20-byte
// name field.
QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

}  // namespace

// The pieces cover all 160 bytes without a gap, each starting where the one before ends (2 + 25 =
// 27, 27 + 4 = 31, and so on up to 145 + 15 = 160). A field read one byte too early or too late
// therefore changes a value or the bytes written back.
TEST(KeyRecords, SlipEntryFollowsItsFieldTable) {
    // Own slip number 12 = 120000 as 64-bit fixed point: 0x1D4C0.
    const QByteArray bytes = fixture(160, {
        {0, "\x01\x02"},
        {2, "12" + QByteArray(23, ' ')},
        {27, le32(7)},
        {31, QByteArray("\xC0\xD4\x01\x00\x00\x00\x00\x00", 8)},
        {39, sjis(u"山田商店"_qs) + QByteArray(12, ' ')},
        {59, "STORE" + QByteArray(15, ' ')},
        {79, "DEN0000001 "},
        {90, "20240101"},
        {98, "20240102"},
        {106, "20240103"},
        {114, "\x01"},
        {115, QByteArray("\x01\x03\x00\x01\x00\x00\x00\x00\x00\x00", 10)},
        {125, "0020240131"},
        {135, "0020240102"},
        {145, "RESERVEDBYTES15"},
    });
    DHeadKeyEntry e;
    ASSERT_TRUE(DHeadKeyEntry::fromBytes(bytes, e));
    EXPECT_EQ(fieldText(e.KeyText), u"12"_qs);
    EXPECT_EQ(e.RecNo, 7);
    EXPECT_EQ(e.JisyaDenpyoNo, 120000);
    EXPECT_EQ(fieldText(e.CompanyName), u"山田商店"_qs);
    EXPECT_EQ(fieldText(e.DenpyoNo), u"DEN0000001"_qs);
    EXPECT_EQ(e.DeleteFlag, 1);
    // The flags start at byte 115, so Flags[1] is byte 116, the second of that piece.
    EXPECT_EQ(e.Flags[1], char(3));
    EXPECT_EQ(fieldText(e.KeyDate1), u"0020240131"_qs);
    // Encoding must also return the bytes that are not checked by name above, such as the first
    // two and the last 15.
    EXPECT_EQ(e.toBytes(), bytes);
    // One byte short of a full record is refused rather than decoded in part.
    EXPECT_FALSE(DHeadKeyEntry::fromBytes(bytes.left(159), e));
}

// Short texts here are followed by NULs instead of blanks, which fieldText must cut off while
// toBytes must keep them. Marks such as "zz", "x" and "kept" lie outside the named fields and show
// that those bytes survive a decode and encode.
TEST(KeyRecords, EveryOtherRecordFollowsItsFieldTable) {
    const QByteArray goods = fixture(96, {{0, "zz"}, {2, "A-1"}, {27, le32(300)}, {31, "NAME"},
                                          {56, "SPEC"}, {81, "r"}});
    GoodsKeyEntry g;
    ASSERT_TRUE(GoodsKeyEntry::fromBytes(goods, g));
    EXPECT_EQ(g.RecNo, 300);
    EXPECT_EQ(fieldText(g.Kikaku), u"SPEC"_qs);
    EXPECT_EQ(g.toBytes(), goods);

    // The record number has four different bytes, so a wrong byte order cannot pass unnoticed. The
    // "x" sits in the last byte, 95, and proves that the copy reaches the end.
    const QByteArray tokui = fixture(96, {{4, "C001"}, {24, le32(0x01020304)}, {28, "CO"},
                                          {48, "ST"}, {95, "x"}});
    TokuiKeyEntry t;
    ASSERT_TRUE(TokuiKeyEntry::fromBytes(tokui, t));
    EXPECT_EQ(t.RecNo, 0x01020304);
    EXPECT_EQ(fieldText(t.StoreName), u"ST"_qs);
    EXPECT_EQ(t.toBytes(), tokui);

    // The piece at 113 puts in a single byte, because the literal ends at its NUL; the zero after
    // it comes from the fill.
    const QByteArray tanka = fixture(256, {{50, "0 00001 0000000003 0000000007"},
                                           {100, le32(9)}, {104, le32(3)}, {108, le32(7)},
                                           {112, "\x01"}, {113, "\x01\x00"}, {255, "e"}});
    CGTankaKeyEntry p;
    ASSERT_TRUE(CGTankaKeyEntry::fromBytes(tanka, p));
    EXPECT_EQ(p.RecNo, 9);
    EXPECT_EQ(p.OwnerNo, 3);
    EXPECT_EQ(p.GoodsRecNo, 7);
    EXPECT_EQ(p.DeleteFlag, 1);
    EXPECT_EQ(p.OwnerKind, 1);
    EXPECT_EQ(p.toBytes(), tanka);

    const QByteArray block = fixture(256, {{0, le32(5)}, {8, le32(301)}, {12, le32(450)},
                                           {16, "FIRST"}, {41, "LAST"}, {100, "kept"}});
    GoodsKeyBlock gb;
    ASSERT_TRUE(GoodsKeyBlock::fromBytes(block, gb));
    EXPECT_EQ(gb.Reserved1, 5);
    EXPECT_EQ(gb.StartRec, 301);
    EXPECT_EQ(gb.EndRec, 450);
    EXPECT_EQ(fieldText(gb.LastKey), u"LAST"_qs);
    EXPECT_EQ(gb.toBytes(), block);

    // Each end of the block is held twice: as one joined 35-byte text (at 16 and 51), and as its
    // parts, a 25-byte key and two 10-byte dates from 86 on. The joined text has 10 + 1 + 10 + 1 +
    // 10 = 32 characters, so three bytes stay NUL.
    const QByteArray slipBlock = fixture(256, {{8, le32(101)}, {12, le32(102)},
                                               {16, "0000000001 0020240131 0020240101"},
                                               {51, "0000000002 0020240201 0020240102"},
                                               {86, "0000000001"}, {111, "0000000002"},
                                               {136, "0020240131"}, {146, "0020240201"},
                                               {156, "0020240101"}, {166, "0020240102"}});
    DHeadKeyBlock db;
    ASSERT_TRUE(DHeadKeyBlock::fromBytes(slipBlock, db));
    // The second argument picks the end, 0 for the first and 1 for the last; another value gives
    // an empty text. The last argument matters for kind 4, where 1 drops the second date. Kind 1
    // returns the whole text even with 1.
    EXPECT_EQ(Fnc_GetDHeadKeyBlockString(4, 1, db, 0), u"0000000002 0020240201 0020240102"_qs);
    EXPECT_EQ(Fnc_GetDHeadKeyBlockString(4, 0, db, 1), u"0000000001 0020240131"_qs);
    EXPECT_EQ(Fnc_GetDHeadKeyBlockString(1, 0, db, 1), u"0000000001 0020240131 0020240101"_qs);
    EXPECT_EQ(Fnc_GetDHeadKeyBlockString(4, 2, db, 0), QString());
    EXPECT_EQ(db.toBytes(), slipBlock);

    const QByteArray tankaBlock = fixture(256, {{8, le32(101)}, {12, le32(101)},
                                                {16, "0 00000 A"}, {66, "0 00000 B"}});
    CGTankaKeyBlock cb;
    ASSERT_TRUE(CGTankaKeyBlock::fromBytes(tankaBlock, cb));
    EXPECT_EQ(fieldText(cb.LastKey), u"0 00000 B"_qs);
    EXPECT_EQ(cb.toBytes(), tankaBlock);

    KeyMirrorEntry m;
    ASSERT_TRUE(KeyMirrorEntry::fromBytes(le32(301), m));
    EXPECT_EQ(m.Position, 301);
    EXPECT_EQ(m.toBytes(), le32(301));
}

// Empty means NUL bytes, not blanks. fieldText reads both as an empty text, but a comparison of
// raw bytes would tell them apart.
TEST(KeyRecords, EmptyRecordsAreZeroBytes) {
    EXPECT_EQ(Fnc_InitDHeadKey().toBytes(), QByteArray(160, '\0'));
    EXPECT_EQ(Fnc_InitDHeadKeyBlock().toBytes(), QByteArray(256, '\0'));
    EXPECT_EQ(Fnc_InitTokuiKey().toBytes(), QByteArray(96, '\0'));
    EXPECT_EQ(Fnc_InitTokuiKeyBlock().toBytes(), QByteArray(256, '\0'));
    EXPECT_EQ(Fnc_InitGoodsKeyBlock().toBytes(), QByteArray(256, '\0'));
    EXPECT_EQ(Fnc_InitC_G_TankaKey().toBytes(), QByteArray(256, '\0'));
    EXPECT_EQ(Fnc_InitC_G_TankaKeyBlock().toBytes(), QByteArray(256, '\0'));
}

// The cut comes at the first NUL, so "CD" behind it is lost although it is inside the field.
// QString::trimmed would not do for the blanks, since it also strips the full-width blank U+3000.
TEST(KeyRecords, FieldTextCutsAtNulAndTrims) {
    struct Case { QByteArray field; QString text; };
    const Case cases[] = {
        {QByteArray("  AB  "), u"AB"_qs},
        {QByteArray("AB\0CD", 5), u"AB"_qs},
        {QByteArray(20, '\0'), QString()},
        {QByteArray(20, ' '), QString()},
        {sjis(u"　全角　"_qs), u"　全角　"_qs},  // full-width blanks are text
    };
    for (const Case& c : cases) EXPECT_EQ(fieldText(c.field), c.text) << c.field.toHex().constData();
}

// The results are compared with exactly -1, 0 and 1, so returning a plain difference of code units
// would fail.
TEST(KeyRecords, KeyOrderIsByUtf16CodeUnits) {
    struct Case { QString a, b; int order; };
    const Case cases[] = {
        {u"ABC"_qs, u"ABCD"_qs, -1},  // a prefix sorts first
        {u"B"_qs, u"a"_qs, -1},       // no case folding
        {u"丁"_qs, u"七"_qs, -1},     // U+4E01 < U+4E03, although 0x929A > 0x8EB5
        {u"ｱ"_qs, u"ア"_qs, 1},       // half-width U+FF71 after U+30A2
        {u"10"_qs, u"9"_qs, -1},      // texts are not numbers
        {u"X"_qs, u"X"_qs, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(compareKeyText(c.a, c.b), c.order) << c.a.toStdString();
}

TEST(KeyRecords, StoredBytesGiveTheKeyOrderUpToTheirFirstNonAsciiByte) {
    // settled: the bytes decide before a byte past ASCII; else they must
    // be decoded, and the order is then the decoded texts' order.
    struct Case { QByteArray bytes; QString key; bool settled; };
    // "A丁" against "B" is settled at the first byte, 0x41 < 0x42, before the kanji is reached.
    // Against "A" the first bytes are equal and the next one is not ASCII, so the function gives
    // up even though the key has ended.
    const Case cases[] = {
        {"ABC", u"ABC"_qs, true},
        {"AB", u"ABC"_qs, true},           // a prefix sorts first
        {"ABCD", u"ABC"_qs, true},
        {"", u""_qs, true},
        {"", u"A"_qs, true},
        {"B", u"a"_qs, true},
        {"A", u"丁"_qs, true},             // an ASCII byte sorts before every other unit
        {"\\~", u"\\~"_qs, true},         // 0x5C and 0x7E read as themselves
        {"A" + sjis(u"丁"_qs), u"B"_qs, true},
        {"A" + sjis(u"丁"_qs), u"A"_qs, false},
        {sjis(u"丁"_qs), u"七"_qs, false},
        {"X" + sjis(u"ｱ"_qs), u"Xア"_qs, false},
    };
    for (const Case& c : cases) {
        // 2 is no valid order, so a call that reports settled without setting the sign fails the
        // comparison below.
        int sign = 2;
        const bool settled = compareAsciiText(c.bytes.constData(), int(c.bytes.size()), c.key, sign);
        EXPECT_EQ(settled, c.settled) << c.bytes.toHex().constData();
        // The sign counts only when the call reports settled. It must then agree with the order of
        // the decoded texts, or a search using both ways would see two different key orders.
        if (settled) {
            EXPECT_EQ(sign, compareKeyText(plat::cp932::decode(c.bytes), c.key));
        }
    }
    // The number of plain bytes is the number of their text.
    for (const char* t : {"0012", "12.5", "-3", "1,000", "ABC", "12.34565", ""})
        EXPECT_EQ(keyNumberValue(t, int(std::strlen(t))), keyNumberValue(QString::fromLatin1(t))) << t;
}

// Numeric mode compares values, so "0012" equals "12" and an empty text equals "0". Without it the
// same pair "9" and "10" turns round, because '9' is greater than '1'.
TEST(KeyRecords, OwnSlipNumbersCompareAsNumbersInNumericMode) {
    struct Case { QString a, b; bool numeric; int order; };
    const Case cases[] = {
        {u"9"_qs, u"10"_qs, true, -1},
        {u"99"_qs, u"100"_qs, true, -1},
        {u"999"_qs, u"1000"_qs, true, -1},
        {u"0012"_qs, u"12"_qs, true, 0},
        {u"ABC"_qs, u"1"_qs, true, -1},  // not a number counts as 0
        {u""_qs, u"0"_qs, true, 0},
        {u"9"_qs, u"10"_qs, false, 1},
        {u"24050001"_qs, u"24050002"_qs, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareSlipText(0, c.a, c.b, c.numeric), c.order) << c.a.toStdString();
    // Only key kind 0 is numeric.
    EXPECT_EQ(compareSlipText(1, u"9"_qs, u"10"_qs, true), 1);
    // Values are scaled by 10000, as in the slip record where 12 is stored as 120000. A thousands
    // separator makes the text no number, hence 0 and not 1.
    EXPECT_EQ(keyNumberValue(u"12.5"_qs), 125000);
    EXPECT_EQ(keyNumberValue(u"1,000"_qs), 0);
}

// Both functions must treat a value out of range alike: 7 becomes kind 0 and therefore counts as
// numeric, while 3 does not.
TEST(KeyRecords, OwnSlipKindOutsideItsRangeIsTheRunningNumber) {
    EXPECT_EQ(normalOwnSlipKind(7), 0);
    EXPECT_EQ(normalOwnSlipKind(-1), 0);
    EXPECT_EQ(normalOwnSlipKind(2), 2);
    EXPECT_TRUE(isNumericOwnSlipKind(7));
    EXPECT_FALSE(isNumericOwnSlipKind(3));
}

TEST(KeyRecords, KeyTextsOfEveryFamily) {
    // Products take the stored bytes, NULs included, into 25 bytes.
    EXPECT_EQ(goodsKeyBytes(0, QByteArray(8, '\0'), {}, {}, {}, {}),
              QByteArray(8, '\0') + QByteArray(17, ' '));
    // Kind 0 took the first field after the kind and kind 3 takes the fourth. An unknown kind,
    // such as 5 below, gives no bytes at all, not 25 blanks.
    EXPECT_EQ(goodsKeyBytes(3, {}, {}, {}, "NAME" + QByteArray(21, ' '), {}),
              "NAME" + QByteArray(21, ' '));
    EXPECT_EQ(goodsKeyBytes(5, {}, {}, {}, {}, {}), QByteArray());

    struct TokuiCase { int16_t kind; int32_t group; QByteArray code; QByteArray key; };
    // Unlike the product keys, these are trimmed before being filled up to 20 bytes. Kind 3 puts
    // the group in front as three digits: 7 with "AB" gives "007 AB" and 14 blanks. A code of NULs
    // counts as empty and leaves just the group.
    const TokuiCase tokui[] = {
        {0, 0, {}, "C001" + QByteArray(16, ' ')},
        {3, 7, "AB          ", "007 AB" + QByteArray(14, ' ')},
        {3, 5, QByteArray(12, '\0'), "005" + QByteArray(17, ' ')},
        {3, 255, " A123 ", "255 A123" + QByteArray(12, ' ')},
    };
    for (const TokuiCase& c : tokui)
        EXPECT_EQ(tokuiKeyBytes(c.kind, "  C001  ", {}, {}, c.group, c.code), c.key) << c.kind;

    // The stored value is divided by 10000 and written without leading zeros; zero gives "0", not
    // an empty text.
    EXPECT_EQ(slipNumberKeyText(120000), u"12"_qs);
    EXPECT_EQ(slipNumberKeyText(0), u"0"_qs);
    // Dates are widened to ten digits with "00" in front. A date of NULs or blanks becomes ten
    // zeros, which keeps the width and sorts before real dates.
    EXPECT_EQ(slipKeyDateBytes("20240131"), QByteArray("0020240131"));
    EXPECT_EQ(slipKeyDateBytes(QByteArray(8, '\0')), QByteArray("0000000000"));
    EXPECT_EQ(slipKeyDateBytes("        "), QByteArray("0000000000"));
    // Leading zeros make text order agree with number order, which "10" and "9" would not.
    EXPECT_EQ(slipCustomerKeyBytes(12), QByteArray("0000000012"));

    // Kind 0 puts 12 before 345 and kind 1 swaps them, so the same pair can be sorted by either
    // number. The second and third arguments always lead here, and the unknown kind 5 ends after
    // them.
    EXPECT_EQ(Fnc_GetC_G_TankaKeyString(0, 0, 1, 12, 345), u"0 00001 0000000012 0000000345"_qs);
    EXPECT_EQ(Fnc_GetC_G_TankaKeyString(1, 0, 1, 12, 345), u"0 00001 0000000345 0000000012"_qs);
    EXPECT_EQ(Fnc_GetC_G_TankaKeyString(2, 1, 0, 3, 7), u"1 00000 0000000003 0000000007"_qs);
    EXPECT_EQ(Fnc_GetC_G_TankaKeyString(5, 0, 1, 12, 345), u"0 00001 "_qs);
}

TEST(KeyRecords, SlipComparisonTextsAndBlockEnds) {
    DHeadKeyEntry e;
    e.KeyText = bytesField("0000000012", 25);
    e.KeyDate1 = "0020240131";
    e.KeyDate2 = "0020240125";
    // For kind 4 the last argument sets the depth: 0 takes the key with both dates, 1 stops after
    // KeyDate1, and 2 gives an empty text. Kind 2 still returns its key at depth 2.
    EXPECT_EQ(Fnc_GetDHeadKeyString(4, e, 0), u"0000000012 0020240131 0020240125"_qs);
    EXPECT_EQ(Fnc_GetDHeadKeyString(4, e, 1), u"0000000012 0020240131"_qs);
    EXPECT_EQ(Fnc_GetDHeadKeyString(4, e, 2), QString());
    EXPECT_EQ(Fnc_GetDHeadKeyString(2, e, 2), u"0000000012"_qs);

    DHeadKeyBlock b;
    // For kind 4 one call fills the parts and the joined text of the chosen end, with three blanks
    // bringing 32 characters to 35. The other end must stay as it was.
    setDHeadBlockEnd(4, 1, e, b);
    EXPECT_EQ(b.LastKey, e.KeyText);
    EXPECT_EQ(b.LastDate2, e.KeyDate2);
    EXPECT_EQ(b.LastText, "0000000012 0020240131 0020240125" + QByteArray(3, ' '));
    EXPECT_EQ(b.FirstText, QByteArray(35, '\0'));

    // Kinds 0-3 set only the key part; the 35-byte texts are the caller's.
    DHeadKeyBlock c;
    ASSERT_TRUE(Fnc_SetDHeadKeyBlockKey(1, 0, e, c));
    EXPECT_EQ(c.FirstKey, e.KeyText);
    EXPECT_EQ(c.FirstDate1, QByteArray(10, '\0'));
    EXPECT_EQ(c.FirstText, QByteArray(35, '\0'));
}

TEST(KeySearchTable, RowsOfEveryFamily) {
    ASSERT_TRUE(Fnc_SearchTableInit());
    ASSERT_EQ(GoodsSearchTable.size(), 5);
    ASSERT_EQ(TokuiSearchTable.size(), 4);
    ASSERT_EQ(DHeadSearchTable.size(), 5);
    struct Case { const KeySearchTable* table; int kind; KeySearchTableRow row; };
    // The last number is the record size, 160 for slips and 96 for the other two, as in the
    // records above. Each of the first three numbers is 100 above its counterpart in the next
    // three.
    const Case cases[] = {
        {&DHeadSearchTable, 4, {138, 143, 148, 38, 43, 48, 38, 160}},
        {&TokuiSearchTable, 3, {123, 127, 131, 23, 27, 31, 33, 96}},
        {&GoodsSearchTable, 0, {103, 108, 113, 3, 8, 13, 25, 96}},
    };
    for (const Case& c : cases) {
        KeySearchTableRow r;
        ASSERT_TRUE(searchTableRow(*c.table, c.kind, r));
        EXPECT_EQ(r, c.row) << c.kind;
    }
    KeySearchTableRow r;
    // The customer table has four rows, kinds 0 to 3, so kind 4 is refused instead of read past
    // the end.
    EXPECT_FALSE(searchTableRow(TokuiSearchTable, 4, r));
    // A second fill gives the same tables.
    ASSERT_TRUE(Fnc_SearchTableInit());
    // A fill that appended to the table would leave ten rows here.
    EXPECT_EQ(DHeadSearchTable.size(), 5);
}
