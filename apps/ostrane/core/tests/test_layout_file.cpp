/*
 * Checks how layout settings are written to disk and read back, in the current form and in older
 * ones. The current form is a 256-byte header followed by two pairs of a layout and its condition
 * list, and the expected bytes are built here from tables, apart from the code that writes them.
 * Older files are built by hand and must come out widened, renumbered and with their condition
 * blocks turned into list entries. A read decodes the whole file before it changes the state; then
 * the order table and the caller's callback decide the result. A save replaces the old file or
 * leaves it whole.
 */
#include "ostrane/core/LayOutFile.h"
#include "layout_bytes.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ostrane;
using namespace ostest;

namespace {

// Standard names of slots 1-78 in slot order.
const char* const kSlotNames[79] = {
    nullptr, "A欄(1)", "A欄(2)", "A欄(3)", "B欄(1)", "B欄(2)", "B欄(3)", "C欄(1)", "C欄(2)", "C欄(3)",
    "D欄(1)", "D欄(2)", "D欄(3)", "訂正区分", "実納品日", "E欄(1)", "E欄(2)", "E欄(3)", "社名", "店名",
    "社・店コード", "分類コード", "伝票区分", "伝票番号", "取引先コード", "取引先名(1)", "取引先名(2)",
    "取引先名(3)", "発注日", "納品日", "便", "品名", "規格", "商品コード(1)", "商品コード(2)", "色",
    "入り数", "サイズ", "ケース", "単位", "訂正後数量", "数量", "引合", "区分", "原単価", "訂正後原価金額",
    "原価金額", "売単価", "訂正後売価金額", "売価金額", "訂正後合計数量", "合計数量", "訂正後原価金額合計",
    "原価金額合計", "訂正後売価金額合計", "売価金額合計", "F欄(1)", "F欄(2)", "G欄(1)", "G欄(2)", "G欄(3)",
    "H欄(1)", "H欄(2)", "I欄(1)", "I欄(2)", "I欄(3)", "J欄(1)", "J欄(2)", "J欄(3)", "K欄(1)", "K欄(2)",
    "K欄(3)", "L欄(1)", "L欄(2)", "L欄(3)", "L欄(4)", "L欄(5)", "明細確認", "フッター確認"};

// AutoCalcAble, DecimalAble, NumericItem of the standard slots that have any.
void standardFlags(int slot, int& calc, int& dec, int& num) {
    // Switches are stored as -1 for on and 0 for off. No slot stands in more than one of the lines
    // below, so their order does not matter.
    calc = dec = num = 0;
    if (slot == 36 || slot == 38 || slot == 44) dec = num = -1;
    if (slot == 40) dec = -1;
    if (slot == 41 || slot == 51) calc = dec = num = -1;
    if (slot == 50) calc = dec = -1;
    if (slot == 45 || slot == 48 || slot == 52 || slot == 54) calc = -1;
    if (slot == 46 || slot == 49 || slot == 53 || slot == 55) calc = num = -1;
    if (slot == 47) num = -1;
}

// The 12642 bytes of a standard layout, written from the tables.
QByteArray standardLayOutBytes(int layout) {
    // 79 items of 160 bytes make 12640, and the last two bytes hold FooterExists.
    QByteArray b(12642, '\0');
    // Layout 0 has no use for the slots 77 and 78; their 320 bytes stay zero.
    const int used = layout == 0 ? 77 : 79;
    for (int slot = 0; slot < used; ++slot) {
        int order = slot;
        // Layout 1 puts slot 77 at position 31 and slot 78 at position 51, and the others move up
        // to make room: slot 31 goes to 32, 49 to 50, 50 to 52 and 76 to 78. Each position from 0
        // to 78 is taken once.
        if (layout == 1) order = slot <= 30 ? slot : slot <= 49 ? slot + 1 : slot <= 76 ? slot + 2 : slot == 77 ? 31 : 51;
        const int o = 160 * slot;
        i16(b, o + 0, order);
        i16(b, o + 2, -1);
        // Slot 0 has a null entry in the name table because its name depends on the layout, so it
        // must be settled before the table is used.
        const QString name = slot == 0 ? (layout == 0 ? QStringLiteral("データ確認") : QStringLiteral("ヘッダー確認"))
                                       : QString::fromUtf8(kSlotNames[slot]);
        sjisField(b, o + 4, 64, name);
        // The marks of layout 1 are the fixed texts of its three check items; after a read they
        // turn up as HeaderMark, MeisaiMark and FooterMark.
        const char* mark = layout == 0 ? "" : slot == 0 ? "HD" : slot == 77 ? "MD" : slot == 78 ? "FD" : "";
        sjisField(b, o + 68, 30, QString::fromLatin1(mark));
        int calc, dec, num;
        standardFlags(slot, calc, dec, num);
        i16(b, o + 98, calc);
        i16(b, o + 110, dec);
        i16(b, o + 116, num);
    }
    return b;
}

// Count 0 and one empty element.
QByteArray emptyListBytes() {
    // A list starts with 14 bytes: count at 0, number of dimensions at 4, number of elements at 6
    // and lower bound at 10. Elements of 102 bytes follow. Here the count is 0, but one dimension
    // and one element are stored.
    QByteArray b(14 + 102, '\0');
    i16(b, 4, 1);
    i32(b, 6, 1);
    return b;
}

LayOutJyouken condition(int16_t field, int16_t no, const QString& value, int16_t t1, const QString& c1) {
    LayOutJyouken c;
    Fnc_InitJyouken(c);
    c.FieldNo = field;
    c.JyoukenNo = no;
    c.JyoukenValue.set(value);
    c.Target1 = t1;
    c.Content1.set(c1);
    return c;
}

// A state whose every setting, item field and condition differs from the
// standard ones.
LayOutState filledState() {
    LayOutState s;
    s.setStandard();
    LayOutFileHeader& h = s.ReadSetting;
    h.ReserveText = {1, 2, 3};
    h.PrintDenpyou = 3;
    h.FileKind = 1;
    h.LayOutNo = 1;
    h.SkipLine = 2;
    // Too large for 16 bits, so a field stored or read too narrow would not come back as 70000.
    h.SkipByte = 70000;
    h.Hasuu = 2;
    h.Reserve1 = 9;
    h.CsvDataCheck = 1;
    h.RecordSize = 3;
    h.CrLfKind = 1;
    h.TorihikisakiKind = 1;
    h.MeisaiYohaku = -1;
    h.MeisaiYohakuText[0].set(QStringLiteral("以下余白"));
    h.MeisaiYohakuText[1].set(QStringLiteral("end"));
    h.TeiseiGoukeiKind = 2;
    h.StrikeLineKind = 1;
    for (int i = 0; i < 21; ++i) {
        // The two arrays get different patterns, every third and every second entry, so that
        // swapped or shifted arrays do not compare equal.
        h.StrikeItem1[i] = i % 3 == 0 ? -1 : 0;
        h.StrikeItem2[i] = i % 2 == 0 ? -1 : 0;
    }
    h.ZeroPrintKind = 2;
    h.OverFlow = -1;
    h.GenTankaDecimals = 2;
    h.SuuryouDecimals = 1;
    h.DummyDataCheck = -1;
    h.CustomerItem = 1;
    h.GoodsItem = 4;
    h.GroupNo = 12;
    h.GetMarkOnOff = 1;
    h.StateGetMark = 100;
    h.Mark.set(QStringLiteral("OK"));
    h.Reserve2.fill(7);

    LayOutItem& it = s.DataLayOut[1].Item[5];
    it.OrderNo = 40;  // exchanged with the item at list position 40
    // In the standard order of layout 1 slot 39 stands at position 40, so the exchange keeps every
    // position taken once. The order table of the layout in use could not be relied on otherwise.
    s.DataLayOut[1].Item[39].OrderNo = 5;
    it.Use = 0;
    it.ItemName.set(QStringLiteral("B欄(2)"));
    it.FixedValue.set(QStringLiteral("固定"));
    it.AutoCalcAble = -1;
    it.AutoCalc = -1;
    it.StartPos = 123456;
    it.Length = 7;
    it.DecimalAble = -1;
    it.Decimals = 3;
    it.NumericItem = -1;
    it.ZeroSuppress = -1;
    it.ZeroIsNull = -1;
    it.AddData = -1;
    it.AddSpaceCount = 2;
    it.AddStartPos = 30;
    it.AddLength = 4;
    it.AddSpaceKind = 19;
    it.GetStyle = 9;
    it.AddGetStyle = 1;
    it.Reserve1 = 5;
    it.Reserve2 = {1, -2, 3, -4};
    s.DataLayOut[1].FooterExists = -1;
    // Replaces the standard HD, so the header mark after a read shows that it came from this file.
    s.DataLayOut[1].Item[0].FixedValue.set(QStringLiteral("H"));
    s.DataLayOut[0].Item[77].OrderNo = 3;  // layout 0's unused slots are stored as held

    s.JyoukenList[1].add(condition(19, 0, QStringLiteral("イオン"), 20, QStringLiteral("本店")));
    s.JyoukenList[1].add(condition(31, 0, QStringLiteral("1"), 59, QStringLiteral("便A")));
    // An element beyond Count is stored too.
    s.JyoukenList[1].Jyouken.append(condition(60, 4, QStringLiteral("left over"), 61, QString()));
    s.JyoukenList[0].add(condition(1, 0, QStringLiteral("x"), -1, QString()));
    return s;
}

// A state whose settings in force stand apart from every file of the tests.
LayOutState markedState() {
    LayOutState s;
    s.setStandard();
    s.ReadSetting.PrintDenpyou = 4;
    s.ReadSetting.SkipLine = 77;
    s.ReadSetting.GroupNo = 200;
    // The value 5 is neither on nor off, so any entry a read leaves untouched can be told from one
    // it sets.
    s.ReadSetting.StrikeItem1.fill(5);
    s.DataLayOut[0].Item[3].StartPos = 999;
    s.JyoukenList[1].add(condition(21, 0, QStringLiteral("keep"), 22, QStringLiteral("me")));
    s.HeaderMark = QStringLiteral("old");
    s.DLayoutVersion = 1;
    return s;
}

bool sameLayouts(const LayOutState& a, const LayOutState& b) {
    // Includes the values derived from the layouts, the mark, the footer switch and the item
    // table, so a refused read that had already rebuilt them would be noticed.
    return a.DataLayOut == b.DataLayOut && a.JyoukenList == b.JyoukenList && a.ReadSetting == b.ReadSetting &&
           a.HeaderMark == b.HeaderMark && a.FooterExists == b.FooterExists && a.ItemTable == b.ItemTable;
}

class LayOutFileTest : public ProgramFolderTest {};

}  // namespace

TEST_F(LayOutFileTest, StandardLayoutsAreWrittenAtTheirOffsets) {
    LayOutState s;
    s.setStandard();
    const QString file = path("std.DLF");
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(s, file));

    QByteArray expected(256, '\0');
    // Version 6 is the only header value of the standard state that is not zero.
    i32(expected, 0, 6);
    expected += standardLayOutBytes(0) + emptyListBytes() + standardLayOutBytes(1) + emptyListBytes();
    const QByteArray written = readFile(file);
    // That is 25772 bytes, with each of the empty lists taking 14 + 102 = 116.
    EXPECT_EQ(written.size(), 256 + 2 * 12642 + 2 * 116);
    EXPECT_EQ(written, expected);

    // Read back over other layouts: the standard ones again.
    LayOutState back = filledState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(back, file));
    EXPECT_EQ(back.DataLayOut, s.DataLayOut);
    EXPECT_EQ(back.JyoukenList[0].conditions(), s.JyoukenList[0].conditions());
    EXPECT_EQ(back.JyoukenList[1].Count, 0);
    // The header puts layout 0 in use, whose marks are empty, so the marks are taken from layout 1
    // whichever layout is in use.
    EXPECT_EQ(back.HeaderMark, QStringLiteral("HD"));
    EXPECT_EQ(back.MeisaiMark, QStringLiteral("MD"));
    EXPECT_EQ(back.FooterMark, QStringLiteral("FD"));
}

TEST_F(LayOutFileTest, HeaderItemAndConditionsAtTheirOffsets) {
    const LayOutState s = filledState();
    const QString file = path("filled.DLF");
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(s, file));
    const QByteArray b = readFile(file);

    // The header: version 6, Hasuu once more as int16, the reserved fields zero.
    LayOutFileHeader h = s.ReadSetting;
    h.Version = 6;
    h.Hasuu2 = 2;
    h.ReserveText = {0, 0, 0};
    h.Reserve1 = 0;
    h.Reserve2.fill(0);
    EXPECT_EQ(b.left(256), headerBytes(h));
    EXPECT_EQ(b.mid(43, 2), QByteArray("\x02\x00", 2));
    // CustomerItem 1, GoodsItem 4 and GroupNo 12 take one byte each.
    EXPECT_EQ(b.mid(197, 3), QByteArray("\x01\x04\x0c", 3));
    // GetMarkOnOff takes one byte, StateGetMark 100 two with the low byte first, and the text of
    // Mark follows directly.
    EXPECT_EQ(b.mid(201, 5), QByteArray("\x01\x64\x00OK", 5));
    EXPECT_EQ(b.mid(49, 8), sjis(QStringLiteral("以下余白")));

    const int list0 = 256 + 12642;
    EXPECT_EQ(b.mid(list0, 14 + 102), listBytes(1, {s.JyoukenList[0].Jyouken[0]}));
    // List 0 holds one element, so it takes 116 bytes and layout 1 starts at 256 + 12642 + 116 =
    // 13014.
    const int layout1 = list0 + 116;
    EXPECT_EQ(b.mid(layout1 + 160 * 5, 160), itemBytes(s.DataLayOut[1].Item[5]));
    EXPECT_EQ(b.mid(layout1 + 160 * 5 + 102, 4), QByteArray("\x40\xe2\x01\x00", 4));  // StartPos 123456
    EXPECT_EQ(b.mid(layout1 + 12640, 2), QByteArray("\xff\xff", 2));
    const int list1 = layout1 + 12642;
    // The count says 2, but all three elements are written, and the size check below counts three.
    EXPECT_EQ(b.mid(list1), listBytes(2, s.JyoukenList[1].Jyouken));
    EXPECT_EQ(b.size(), list1 + 14 + 3 * 102);
    EXPECT_EQ(b.mid(list1 + 14 + 102 + 38, 2), QByteArray("\x3b\x00", 2));  // Target1 59
}

TEST_F(LayOutFileTest, ReadBackGivesTheSameLayoutsListsAndSettings) {
    const LayOutState s = filledState();
    const QString file = path("filled.DLF");
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(s, file));

    LayOutState back;
    back.setStandard();
    back.ReadSetting.GroupNo = 33;  // the import keys and strike-through settings are not taken
    back.ReadSetting.StrikeLineKind = 4;
    int applied = 0;
    // The callback runs once, and its result becomes part of the result of the read.
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(back, file, [&] { ++applied; return true; }));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(back.DataLayOut, s.DataLayOut);
    EXPECT_EQ(back.JyoukenList, s.JyoukenList);
    EXPECT_EQ(back.JyoukenList[1].Jyouken.size(), 3);

    // The settings are compared one by one, as the two headers differ as a whole: some fields of
    // the file are deliberately not taken over.
    const LayOutFileHeader& r = back.ReadSetting;
    const LayOutFileHeader& w = s.ReadSetting;
    EXPECT_EQ(r.PrintDenpyou, w.PrintDenpyou);
    EXPECT_EQ(r.FileKind, w.FileKind);
    EXPECT_EQ(r.LayOutNo, w.LayOutNo);
    EXPECT_EQ(r.SkipLine, w.SkipLine);
    EXPECT_EQ(r.SkipByte, w.SkipByte);
    EXPECT_EQ(r.Hasuu, w.Hasuu);
    EXPECT_EQ(r.CsvDataCheck, w.CsvDataCheck);
    EXPECT_EQ(r.RecordSize, w.RecordSize);
    EXPECT_EQ(r.CrLfKind, w.CrLfKind);
    EXPECT_EQ(r.TorihikisakiKind, w.TorihikisakiKind);
    EXPECT_EQ(r.MeisaiYohaku, w.MeisaiYohaku);
    EXPECT_EQ(r.MeisaiYohakuText, w.MeisaiYohakuText);
    EXPECT_EQ(r.TeiseiGoukeiKind, w.TeiseiGoukeiKind);
    EXPECT_EQ(r.OverFlow, w.OverFlow);
    EXPECT_EQ(r.GenTankaDecimals, w.GenTankaDecimals);
    EXPECT_EQ(r.SuuryouDecimals, w.SuuryouDecimals);
    EXPECT_EQ(r.GroupNo, 33);
    EXPECT_EQ(r.StrikeLineKind, 4);
    // The file's pattern of every third entry is ignored, and the entries keep what they held
    // before the read.
    EXPECT_EQ(r.StrikeItem1, LayOutFileHeader{}.StrikeItem1);

    EXPECT_EQ(back.FooterExists, -1);
    // Layout 1 is in use, and the mark is the fixed text of its item 0.
    EXPECT_EQ(back.HeaderMark, QStringLiteral("H"));
    EXPECT_EQ(back.ItemTable[40], 5);  // layout 1 in use; its item 5 holds OrderNo 40
}

TEST_F(LayOutFileTest, VersionFiveKeepsItsBodyAndResetsTheNewerSettings) {
    const LayOutState s = filledState();
    // The fields are packed without padding: after the version at 0 the next one stands at 7, so
    // most 32-bit fields lie at odd offsets.
    QByteArray header(119, '\0');
    i32(header, 0, 5);
    i32(header, 7, 2);       // PrintDenpyou
    i32(header, 11, 1);      // FileKind
    i32(header, 15, 0);      // LayOutNo
    i32(header, 19, 4);      // SkipLine
    i32(header, 27, 2);      // Hasuu
    i32(header, 35, 1);      // CsvDataCheck
    i16(header, 39, 5);      // RecordSize
    i16(header, 45, 1);      // TorihikisakiKind
    sjisField(header, 49, 25, QStringLiteral("余白"));
    i16(header, 99, 1);      // TeiseiGoukeiKind
    i16(header, 101, 3);     // StrikeLineKind: not taken
    header.replace(103, 16, QByteArray(16, '\x55'));  // the 16 bytes that are not read
    // The body has the same form as in version 6; only the header is shorter, 119 bytes instead of
    // 256.
    const QByteArray file = header + encodeLayOut(s.DataLayOut[0]) + encodeJyoukenList(s.JyoukenList[0]) +
                            encodeLayOut(s.DataLayOut[1]) + encodeJyoukenList(s.JyoukenList[1]);
    writeFile(path("v5.DLF"), file);

    LayOutFileImage image;
    // Decoding fills an image and touches no state, which lets the header be checked before any
    // setting is put into force.
    ASSERT_EQ(decodeLayOutFile(file, image), LayOutDecode::Read);
    EXPECT_EQ(image.Header.StrikeLineKind, 0);
    // The 119 bytes hold no GoodsItem, so the image gives its default.
    EXPECT_EQ(image.Header.GoodsItem, 3);
    EXPECT_EQ(image.Header.TeiseiGoukeiKind, 1);

    LayOutState back = markedState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(back, path("v5.DLF")));
    EXPECT_EQ(back.DataLayOut, s.DataLayOut);
    EXPECT_EQ(back.JyoukenList, s.JyoukenList);
    EXPECT_EQ(back.ReadSetting.PrintDenpyou, 2);
    EXPECT_EQ(back.ReadSetting.SkipLine, 4);
    EXPECT_EQ(back.ReadSetting.RecordSize, 5);
    EXPECT_EQ(back.ReadSetting.TeiseiGoukeiKind, 1);
    EXPECT_EQ(back.ReadSetting.MeisaiYohakuText[0].cut(3), QStringLiteral("余白"));
    // Versions 1 to 5 put the standard strike-through switches into force.
    std::array<int16_t, 21> one{}, all{};
    for (int i : {9, 14, 17}) one[i] = -1;
    for (int i : {9, 13, 14, 16, 17}) all[i] = -1;
    // These two still hold the 5 of markedState, as the standard switches cover the entries 0 to
    // 18 only. In StrikeItem2 the same two were 0 from the start.
    one[19] = one[20] = 5;
    EXPECT_EQ(back.ReadSetting.StrikeItem1, one);
    EXPECT_EQ(back.ReadSetting.StrikeItem2, all);
}

namespace {

// A version 2 layout: 71 items of 120 bytes, old slot k with OrderNo
// order(k) and StartPos 100 + k, and FooterExists.
QByteArray v2LayOut(int layout, int16_t footer) {
    // 71 items of 120 bytes and the footer switch make 8522 bytes.
    QByteArray b(71 * 120 + 2, '\0');
    for (int k = 0; k < 71; ++k) {
        const int o = 120 * k;
        const bool unused = layout == 0 && k >= 69;  // the check items of layout 1
        i16(b, o + 0, unused ? 0 : k);
        i16(b, o + 2, unused ? 0 : -1);
        sjisField(b, o + 4, 64, QStringLiteral("old%1").arg(k));
        // StartPos tells where an item came from: a value of 123 after the read means old slot 23,
        // wherever the item now stands.
        i32(b, o + 102, 100 + k);
        i32(b, o + 106, 3);
        i16(b, o + 118, k == 23 ? -1 : 0);  // ZeroSuppress of 品名
    }
    i16(b, 71 * 120, footer);
    return b;
}

JyoukenBlock2 block2(const QString& v0, int32_t t0a, int32_t t0b, const QString& v1, int32_t t1a, int32_t t1b) {
    JyoukenBlock2 k;
    k.Flag = -1;
    k.Value[0].set(v0);
    k.Value[1].set(v1);
    // Each value has two targets and two contents at the same indexes: 0 and 1 belong to the first
    // value, 2 and 3 to the second.
    k.Target = {t0a, t0b, t1a, t1b};
    k.Content[0].set(v0 + QStringLiteral("-1"));
    k.Content[1].set(v0 + QStringLiteral("-2"));
    k.Content[2].set(v1 + QStringLiteral("-1"));
    k.Content[3].set(v1 + QStringLiteral("-2"));
    return k;
}

// Blocks of 198 bytes for count slots and the trailing int16.
QByteArray blocks2(int count, const std::map<int, JyoukenBlock2>& filled) {
    QByteArray b;
    // Every slot has its block, even without conditions, so 71 slots take 71 * 198 + 2 = 14060
    // bytes. A slot that is not filled gets an empty block.
    for (int k = 0; k < count; ++k) b += blockBytes(filled.count(k) ? filled.at(k) : JyoukenBlock2{});
    b += QByteArray(2, '\0');
    return b;
}

QString nameAt(const DataLayOut& l, int slot) { return l.Item[slot].ItemName.cut(1); }

}  // namespace

TEST_F(LayOutFileTest, VersionTwoIsWidenedAndRenumbered) {
    QByteArray header(59, '\0');
    i32(header, 0, 2);
    i32(header, 7, 1);
    i32(header, 15, 1);
    i32(header, 27, 3);
    i32(header, 35, 1);
    i16(header, 39, 4);  // RecordSize lies in the 59 bytes but is not read
    // The keys are old slots and the targets are old target numbers: 1 stands for field 2, 18 for
    // 29 and 21 for 59.
    const std::map<int, JyoukenBlock2> blocks0{
        {23, block2(QStringLiteral("X"), 1, 21, QStringLiteral("Y"), 0, 0)},  // 品名; Y has no target
        {20, block2(QStringLiteral("Z"), 0, 18, QString(), 0, 0)}};           // 発注日
    // Each layout is followed directly by its own blocks, as the lists follow the layouts in the
    // newer versions.
    QByteArray file = header + v2LayOut(0, 0) + blocks2(71, blocks0) + v2LayOut(1, -1) + blocks2(71, {});
    writeFile(path("v2.DLF"), file);

    LayOutState s = markedState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("v2.DLF")));
    const DataLayOut& l0 = s.DataLayOut[0];
    // The names in the file, old0, old1 and so on, are not kept: every slot checked here has the
    // standard name of its item.
    EXPECT_EQ(nameAt(l0, 0), QStringLiteral("データ確認用(1)"));
    EXPECT_EQ(nameAt(l0, 77), QStringLiteral("データ確認用(2)"));
    EXPECT_EQ(nameAt(l0, 2), QStringLiteral("A欄(2)"));
    EXPECT_EQ(l0.Item[2].StartPos, 101);  // the old A欄 items are lines 2 and 3 now
    EXPECT_EQ(l0.Item[3].StartPos, 102);
    // Old slot 13 has moved by 5, for the added first lines of A to E. Behind the three added
    // supplier names the shift is 8: old 20 is now 28, old 23 is 31 and old 68 is 76.
    EXPECT_EQ(l0.Item[18].StartPos, 113);  // 社名
    EXPECT_EQ(l0.Item[28].StartPos, 120);  // 発注日 behind the supplier names
    EXPECT_EQ(l0.Item[31].StartPos, 123);  // 品名
    EXPECT_EQ(l0.Item[31].ZeroSuppress, -1);
    EXPECT_EQ(l0.Item[76].StartPos, 168);  // L欄(5)
    EXPECT_EQ(nameAt(l0, 31), QStringLiteral("品名"));
    // The supplier names come unread at the end of the item order, and the
    // first lines of A to E after them.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(l0.Item[25 + k].Use, 0);
        // New positions start after the largest old one. In layout 0 that is 68, because the old
        // slots 69 and 70 are unused, so the supplier names get 69 to 71. In layout 1 it is 70,
        // and they get 71 to 73.
        EXPECT_EQ(l0.Item[25 + k].OrderNo, 69 + k);
        EXPECT_EQ(l0.Item[25 + k].StartPos, 0);
        EXPECT_EQ(nameAt(l0, 25 + k), QStringLiteral("取引先名(%1)").arg(k + 1));
        EXPECT_EQ(s.DataLayOut[1].Item[25 + k].OrderNo, 71 + k);
    }
    // Follows the supplier names at 69 to 71, so layout 0 ends at position 76 and layout 1, which
    // is two further on, at 78.
    int expectedOrder = 72;
    for (int slot : {1, 4, 7, 10, 15}) {
        EXPECT_EQ(l0.Item[slot].Use, 0) << slot;
        EXPECT_EQ(l0.Item[slot].OrderNo, expectedOrder++) << slot;
        EXPECT_EQ(l0.Item[slot].StartPos, 0) << slot;
    }
    EXPECT_EQ(nameAt(l0, 1), QStringLiteral("A欄(1)"));
    EXPECT_EQ(s.DataLayOut[1].Item[1].OrderNo, 74);
    EXPECT_EQ(s.DataLayOut[1].Item[15].OrderNo, 78);
    EXPECT_EQ(s.DataLayOut[1].FooterExists, -1);
    EXPECT_EQ(s.FooterExists, -1);

    const QList<LayOutJyouken> c0 = s.JyoukenList[0].conditions();
    // Of the four values in the two blocks two are left: Y has no target, and the second value of
    // the other block is blank. The lower field number comes first.
    ASSERT_EQ(c0.size(), 2);
    EXPECT_EQ(c0[0].FieldNo, 29);  // 発注日, moved with its slot
    EXPECT_EQ(c0[0].Target1, -1);  // old target 0
    EXPECT_EQ(c0[0].Target2, 29);
    // Slot 31 is field 33, while slot 28 is field 29. The catalogue also numbers 18 and 32, which
    // have no slot in a layout, so the distance grows from one to two.
    EXPECT_EQ(c0[1].FieldNo, 33);
    EXPECT_EQ(c0[1].JyoukenNo, 0);
    EXPECT_EQ(c0[1].Target1, 2);
    EXPECT_EQ(c0[1].Target2, 59);
    EXPECT_EQ(c0[1].Content2.cut(3), QStringLiteral("X-2"));
    EXPECT_EQ(s.JyoukenList[1].Count, 0);

    EXPECT_EQ(s.ReadSetting.PrintDenpyou, 1);
    EXPECT_EQ(s.ReadSetting.LayOutNo, 1);
    EXPECT_EQ(s.ReadSetting.Hasuu, 3);
    EXPECT_EQ(s.ReadSetting.CsvDataCheck, 1);
    // The file has 4 at this place, but in version 2 the setting is reset and not read.
    EXPECT_EQ(s.ReadSetting.RecordSize, 0);
    EXPECT_EQ(s.ReadSetting.MeisaiYohakuText[0].cut(1), QString());
    EXPECT_EQ(s.ReadSetting.SkipLine, 0);
    // The 71 old positions, 3 supplier names and 5 first lines fill 0 to 78 without a gap, so the
    // order table of layout 1 can be built.
    ASSERT_TRUE(s.buildItemTable());
}

TEST_F(LayOutFileTest, OtherVersionsReadAsVersionOne) {
    // The version 1 header ends at 35, where version 2 goes on to 59. A wrong length would shift
    // every item behind it by 24 bytes.
    QByteArray header(35, '\0');
    i32(header, 0, 9);
    i32(header, 11, 1);
    i32(header, 31, 1);  // the reserved int32, last of the 35 bytes
    const QByteArray file = header + v2LayOut(0, 0) + blocks2(71, {}) + v2LayOut(1, 0) + blocks2(71, {});
    writeFile(path("v9.DLF"), file);
    LayOutState s = markedState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("v9.DLF")));
    EXPECT_EQ(s.ReadSetting.FileKind, 1);
    // In version 2 this setting lies at offset 35, where the first item begins here. Reading it
    // anyway would give a value other than 0.
    EXPECT_EQ(s.ReadSetting.CsvDataCheck, 0);
    EXPECT_EQ(s.DataLayOut[1].Item[0].StartPos, 100);
    // The last old slot, 70, becomes slot 78, the same shift of 8 as in version 2.
    EXPECT_EQ(s.DataLayOut[1].Item[78].StartPos, 170);
}

namespace {

// A version 3 or 4 layout: 74 items of 160 bytes, old slot k with OrderNo k
// and StartPos 200 + k.
QByteArray v3LayOut() {
    QByteArray b;
    for (int k = 0; k < 74; ++k) {
        LayOutItem it;
        it.OrderNo = int16_t(k);
        it.Use = -1;
        it.ItemName.set(QStringLiteral("v3-%1").arg(k));
        it.StartPos = 200 + k;
        it.GetStyle = 2;
        b += itemBytes(it);
    }
    // 74 items of 160 bytes and the footer switch make 11842 bytes.
    b += QByteArray(2, '\0');
    return b;
}

}  // namespace

TEST_F(LayOutFileTest, VersionThreeConditionBlocks) {
    QByteArray header(119, '\0');
    i32(header, 0, 3);
    // Old slot 26 is 品名; slot 13 (社名) has a blank value and a value
    // without targets, both dropped.
    std::map<int, JyoukenBlock2> blocks{{26, block2(QStringLiteral("P"), 11, 0, QStringLiteral("Q"), 0, 41)},
                                        {13, block2(QStringLiteral(" "), 1, 1, QStringLiteral("R"), 0, 0)}};
    const QByteArray file = header + v3LayOut() + blocks2(74, blocks) + v3LayOut() + blocks2(74, {});
    writeFile(path("v3.DLF"), file);
    LayOutState s = markedState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("v3.DLF")));
    const QList<LayOutJyouken> c = s.JyoukenList[0].conditions();
    // Only P and Q are left, both of old slot 26, and they are numbered 0 and 1 within their
    // field.
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].FieldNo, 33);
    EXPECT_EQ(c[0].JyoukenNo, 0);
    // Old target 11 is field 19, and 41 for Q is field 79.
    EXPECT_EQ(c[0].Target1, 19);
    EXPECT_EQ(c[0].Target2, -1);
    EXPECT_EQ(c[1].FieldNo, 33);
    EXPECT_EQ(c[1].JyoukenNo, 1);
    EXPECT_EQ(c[1].Target2, 79);
    // These versions already hold the supplier names, so only the five first lines are added: old
    // slot 26 becomes 31, where version 2 had it at 23.
    EXPECT_EQ(s.DataLayOut[0].Item[31].StartPos, 226);
    EXPECT_EQ(s.DataLayOut[0].Item[31].GetStyle, 2);  // the 160-byte item is taken whole
    EXPECT_EQ(s.DataLayOut[0].Item[1].OrderNo, 74);   // after the largest old OrderNo 73
}

TEST_F(LayOutFileTest, VersionFourConditionBlocks) {
    QByteArray header(119, '\0');
    i32(header, 0, 4);
    JyoukenBlock4 k;
    // Other blocks carry -1 here; 1 switches the conditions on just the same.
    k.Flag = 1;
    k.Value[0].set(QStringLiteral("a"));
    k.Value[1].set(QStringLiteral("b"));
    // The blank value drops out although its targets 5 and 6 are set. The next value then gets
    // condition number 2 and not 3, so the numbers have no gap.
    k.Value[2].set(QString());
    k.Value[3].set(QStringLiteral("d"));
    k.Target = {1, 2, 3, 0, 5, 6, 0, 20};
    for (int i = 0; i < 8; ++i) k.Content[i].set(QStringLiteral("c%1").arg(i));
    QByteArray blocks;
    // Old slot 72 becomes slot 77, which is field 80. Both layouts get the same blocks, and the
    // checks below look at the second list.
    for (int s = 0; s < 74; ++s) blocks += blockBytes(s == 72 ? k : JyoukenBlock4{});  // old 72: 明細確認
    blocks += QByteArray(2, '\0');
    const QByteArray file = header + v3LayOut() + blocks + v3LayOut() + blocks;
    writeFile(path("v4.DLF"), file);
    LayOutState s = markedState();
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("v4.DLF")));
    const QList<LayOutJyouken> c = s.JyoukenList[1].conditions();
    ASSERT_EQ(c.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i].FieldNo, 80);
        EXPECT_EQ(c[i].JyoukenNo, i);
    }
    // The second value has the targets 3 and 0: old 3 is field 5, and 0 is no target.
    EXPECT_EQ(c[1].Target1, 5);
    EXPECT_EQ(c[1].Target2, -1);
    EXPECT_EQ(c[2].JyoukenValue.cut(3), QStringLiteral("d"));
    EXPECT_EQ(c[2].Target1, -1);
    EXPECT_EQ(c[2].Target2, 31);
    // Content 6 belongs to the first target of the last value. It is kept although that target is
    // -1.
    EXPECT_EQ(c[2].Content1.cut(3), QStringLiteral("c6"));
}

TEST_F(LayOutFileTest, MissingOrEmptyFileChangesNothing) {
    LayOutState s = markedState();
    const LayOutState before = s;
    // A missing file counts as a successful read with nothing in it, and the attempt to read it
    // must not create one.
    EXPECT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("none.DLF")));
    EXPECT_FALSE(plat::fs::exists(path("none.DLF")));
    writeFile(path("empty.DLF"), QByteArray());
    EXPECT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("empty.DLF")));
    EXPECT_TRUE(sameLayouts(s, before));
}

TEST_F(LayOutFileTest, ShortOrDamagedFileLeavesTheLayoutsInForce) {
    LayOutState source = filledState();
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(source, path("good.DLF")));
    const QByteArray good = readFile(path("good.DLF"));
    const int list0 = 256 + 12642;
    // List 0 holds one element and takes 116 bytes, so list 1 starts at 25656.
    const int list1 = list0 + 116 + 12642;

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Alters a single field of a good file, 2 or 4 bytes wide, so each case is refused for that
    // one reason.
    auto with = [&](int off, int64_t value, int width) {
        QByteArray b = good;
        if (width == 2) i16(b, off, int(value));
        else i32(b, off, value);
        return b;
    };
    QByteArray v2Short(59, '\0');
    i32(v2Short, 0, 2);
    QByteArray v4Short(119 + 11842 + 100, '\0');
    i32(v4Short, 0, 4);
    // The cuts reach from the version field to the very last byte, so nothing may be taken over
    // before the end is read. In the case with 100000000 elements the size would be 10200000000
    // bytes, more than 32 bits can hold. List 0 stores one element, so a count of 2 exceeds it.
    const std::vector<Case> cases{
        {"three bytes", good.left(3)},
        {"header cut", good.left(200)},
        {"layout 0 cut", good.left(256 + 5000)},
        {"in the second list", good.left(good.size() - 1)},
        {"two dimensions", with(list1 + 4, 2, 2)},
        {"lower bound 1", with(list1 + 10, 1, 4)},
        {"more elements than bytes", with(list1 + 6, 100000000, 4)},
        {"negative elements", with(list0 + 6, -1, 4)},
        {"count above elements", with(list0, 2, 4)},
        {"negative count", with(list1, -1, 4)},
        {"layout number 2", with(15, 2, 4)},
        {"version 2 without layouts", v2Short},
        {"version 4 cut in layout 0", v4Short},
    };
    for (const Case& c : cases) {
        writeFile(path("bad.DLF"), c.bytes);
        // A new state for each case, so that one case cannot hide or cause a change seen in the
        // next.
        LayOutState s = markedState();
        const LayOutState before = s;
        int applied = 0;
        EXPECT_FALSE(Fnc_ReadAllDataLayOutFile(s, path("bad.DLF"), [&] { ++applied; return true; })) << c.what;
        EXPECT_TRUE(sameLayouts(s, before)) << c.what;
        // The callback belongs to a file that was read in full; for a refused one it is not
        // called.
        EXPECT_EQ(applied, 0) << c.what;
    }

    // A list stored without dimensions reads as an empty list.
    QByteArray noDims = good.left(list1) + QByteArray(6, '\0');
    LayOutState s = markedState();
    writeFile(path("nodims.DLF"), noDims);
    ASSERT_TRUE(Fnc_ReadAllDataLayOutFile(s, path("nodims.DLF")));
    EXPECT_EQ(s.JyoukenList[1].Count, 0);
    EXPECT_EQ(s.JyoukenList[0], source.JyoukenList[0]);
}

TEST_F(LayOutFileTest, AConditionListWithoutElementsIsWrittenWithOne) {
    JyoukenList none;
    none.Jyouken.clear();
    EXPECT_EQ(encodeJyoukenList(none), emptyListBytes());
    JyoukenList back;
    DataLayOut l;
    // Encoding and decoding agree on the one empty element: it is stored but not counted, so the
    // list is empty again.
    ASSERT_EQ(decodeLayOutPair(encodeLayOut(l) + encodeJyoukenList(none), l, back), LayOutDecode::Read);
    EXPECT_EQ(back.Count, 0);
    EXPECT_TRUE(back.conditions().isEmpty());

    JyoukenList short_;
    short_.Count = 2;
    // Missing elements are made up with default ones when Count runs ahead of them. The reader
    // refuses a count above the number of elements, so such a list could not be read back
    // otherwise.
    EXPECT_EQ(encodeJyoukenList(short_), listBytes(2, {LayOutJyouken{}, LayOutJyouken{}}));
}

TEST_F(LayOutFileTest, SavingReplacesTheOldFileOnlyWhenTheNewOneIsInPlace) {
    const QString file = path("keep.DLF");
    LayOutState s = filledState();
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(s, file));
    const QByteArray old = readFile(file);

    // Another program holds the file: the save fails and the old file stays whole.
    const int16_t holder = plat::files::freeFile(true);
    // The holder only reads and shares the file fully, yet that is enough to make the save fail.
    ASSERT_EQ(plat::files::open(file, holder, plat::files::Mode::Binary, plat::files::kAccessRead,
                                plat::files::kShareAll),
              0);
    // The state must differ from what is on disk, or a file that was overwritten after all would
    // look like the old one.
    s.setStandard();
    EXPECT_FALSE(Fnc_SaveAllDataLayOutFile(s, file));
    plat::files::close(holder);
    EXPECT_EQ(readFile(file), old);

    // A read-only file is replaced, as the forced delete did.
    ASSERT_EQ(plat::fs::setAttributes(file, 1), 0);
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(s, file));
    // This is the size of the standard layouts. The file before had two more elements of 102
    // bytes, 25976 in all, so the new content is in place.
    EXPECT_EQ(readFile(file).size(), 256 + 2 * (12642 + 116));

    // A missing folder: nothing is written anywhere.
    EXPECT_FALSE(Fnc_SaveAllDataLayOutFile(s, path("no/such/folder/x.DLF")));
    EXPECT_FALSE(plat::fs::exists(path("no")));
    // No temporary file is left beside the layout file.
    EXPECT_EQ(QDir(program).entryList(QDir::Files), QStringList{QStringLiteral("keep.DLF")});
}

TEST_F(LayOutFileTest, SettingsFolderAndProgramFolder) {
    makeDir("Data");
    const QString folder = makeDir("KMB0000ABCDA");
    LayOutState s = filledState();
    // With version 1 both layouts, their lists and the header go into the single file LayOut1.KMB;
    // version 0 stands for the older pair of files.
    s.DLayoutVersion = 1;
    ASSERT_TRUE(Fnc_SaveDataLayOut(s, QString()));
    EXPECT_TRUE(plat::fs::exists(path("Data/LayOut1.KMB")));
    // The folder is given with a slash at its end here and without one for the read below; both
    // lead to the same file.
    ASSERT_TRUE(Fnc_SaveDataLayOut(s, folder + u'/'));
    EXPECT_TRUE(plat::fs::exists(folder + QStringLiteral("/LayOut1.KMB")));

    LayOutState back;
    back.setStandard();
    back.DLayoutVersion = 1;
    ASSERT_TRUE(Fnc_ReadDataLayOut(back, QString()));
    EXPECT_EQ(back.DataLayOut, s.DataLayOut);
    LayOutState fromFolder;
    fromFolder.setStandard();
    fromFolder.DLayoutVersion = 1;
    ASSERT_TRUE(Fnc_ReadDataLayOut(fromFolder, folder));
    EXPECT_EQ(fromFolder.JyoukenList, s.JyoukenList);
}

TEST_F(LayOutFileTest, OlderPairOfFiles) {
    const QString folder = makeDir("pair");
    LayOutState source = filledState();
    ASSERT_TRUE(Fnc_SaveDataLayOut2(source, folder));
    // Each file of the pair is just a layout and its condition list, without a header. This is why
    // such a read leaves the settings as they were.
    EXPECT_EQ(readFile(folder + QStringLiteral("/LayOut2.KMB")),
              encodeLayOut(source.DataLayOut[1]) + listBytes(2, source.JyoukenList[1].Jyouken));

    // Only "LayOut1.KMB": layout 1 keeps what it held; no settings are read.
    QFile::remove(folder + QStringLiteral("/LayOut2.KMB"));
    LayOutState s = markedState();
    s.DLayoutVersion = 0;
    const LayOutState before = s;
    ASSERT_TRUE(Fnc_ReadDataLayOut(s, folder));
    EXPECT_EQ(s.DataLayOut[0], source.DataLayOut[0]);
    EXPECT_EQ(s.JyoukenList[0], source.JyoukenList[0]);
    EXPECT_EQ(s.DataLayOut[1], before.DataLayOut[1]);
    EXPECT_EQ(s.JyoukenList[1], before.JyoukenList[1]);
    EXPECT_EQ(s.ReadSetting, before.ReadSetting);

    // A damaged "LayOut2.KMB" turns both layouts into the standard ones.
    writeFile(folder + QStringLiteral("/LayOut2.KMB"), QByteArray(500, '\x01'));
    LayOutState damaged = markedState();
    damaged.DLayoutVersion = 0;
    // Damage in the pair does not fail the read: it returns true with the standard layouts in
    // place, and the condition that markedState held is gone too.
    ASSERT_TRUE(Fnc_ReadDataLayOut(damaged, folder));
    LayOutState standard;
    standard.setStandard();
    // The standard layout 0 does not touch slots 77 and 78, read from "LayOut1.KMB".
    standard.DataLayOut[0].Item[77] = source.DataLayOut[0].Item[77];
    EXPECT_EQ(damaged.DataLayOut, standard.DataLayOut);
    EXPECT_EQ(damaged.JyoukenList, standard.JyoukenList);

    // An empty folder argument reads the program's "Data" folder.
    makeDir("Data");
    ASSERT_TRUE(Fnc_SaveDataLayOut2(source, QString()));
    LayOutState fromData = markedState();
    fromData.DLayoutVersion = 0;
    ASSERT_TRUE(Fnc_ReadDataLayOut2(fromData, QString()));
    EXPECT_EQ(fromData.DataLayOut, source.DataLayOut);
}

TEST_F(LayOutFileTest, OrderTableAndWindowStepsDecideTheResult) {
    LayOutState source = filledState();
    // Positions end at 78, so no order table can be built for layout 1, which is in use. The file
    // can still be decoded.
    source.DataLayOut[1].Item[9].OrderNo = 120;
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(source, path("order.DLF")));
    LayOutState s = markedState();
    int applied = 0;
    // The result is false, yet the layouts have been taken over and the callback has run. A false
    // result therefore does not mean an unchanged state, as it does for a damaged file.
    EXPECT_FALSE(Fnc_ReadAllDataLayOutFile(s, path("order.DLF"), [&] { ++applied; return true; }));
    EXPECT_EQ(s.DataLayOut, source.DataLayOut);  // the file itself was sound
    EXPECT_EQ(applied, 1);

    // Slot 9 stands at position 9 in the standard order, so the table can be built again and only
    // the callback's false is left to decide the result.
    source.DataLayOut[1].Item[9].OrderNo = 9;
    ASSERT_TRUE(Fnc_SaveAllDataLayOutFile(source, path("order.DLF")));
    EXPECT_FALSE(Fnc_ReadAllDataLayOutFile(s, path("order.DLF"), [] { return false; }));
}
