// The standard layout written into an empty "Data2", held against record
// images made here from the tables of the layout; a layout file that is not
// empty is left alone.
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/InvoicePaper.h"
#include "elvaro/core/OnPaper.h"
#include "elvaro_fixture.h"
#include "platform/print/recording.h"

#include <bit>

namespace {

using namespace elvarotest;

using LayoutDefaultsTest = ElvaroTest;

const char* const kGothic = "826c827220835383568362834e";  // ＭＳ ゴシック
const char* const kMincho = "826c82722096be92a9";          // ＭＳ 明朝

QByteArray single(float v) { return f32(std::bit_cast<uint32_t>(v)); }

// An item record as the default stores it: name, size, bold, X, Y, the
// numbers 110, 480, 0, 2, 19 and switches 0, 1, 1, 1, 1, 1, 1 of base
// record 2 (one record serves them all), underline, print.
QByteArray itemImage(const char* font, float size, bool bold, bool underline, bool print, float x,
                     float y) {
    QByteArray b(256, '\0');
    put(b, 0, sjis(font, 64));
    put(b, 64, single(size) + i16(bold ? -1 : 0) + single(x) + single(y));
    put(b, 78, f32(0x42dc0000) + f32(0x43f00000) + f32(0) + f32(0x40000000) + f32(0x41980000));
    put(b, 118, QByteArray::fromHex("00010101010101000000"));
    put(b, 128, i16(underline ? -1 : 0) + i16(print ? -1 : 0));
    return b;
}

// The items as the standard layout gives them: record, font (G gothic, M
// mincho), size, bold, underline, print, X, Y.
struct ItemRow {
    int record;
    char font;
    float size;
    int bold, underline, print;
    float x, y;
};
const ItemRow kItems[] = {
    {50, 'M', 18, 1, 0, 1, 60, 1},      {51, 'G', 11, 0, 0, 1, 80, 3},
    {52, 'M', 11, 0, 1, 1, 91, 1},      {53, 'G', 11, 0, 0, 1, 75, 5},
    {54, 'G', 11, 0, 0, 1, 75, 6},      {55, 'G', 11, 0, 0, 1, 75, 7},
    {56, 'G', 11, 0, 0, 1, 83, 8},      {57, 'G', 11, 0, 0, 1, 83, 9},
    {58, 'G', 11, 0, 0, 1, 61, 13},     {59, 'G', 11, 0, 0, 1, 61, 14},
    {60, 'G', 11, 0, 0, 0, 0, 0},       {61, 'G', 11, 0, 0, 0, 0, 0},
    {62, 'G', 11, 0, 0, 0, 0, 0},       {63, 'M', 11, 0, 0, 1, 9, 13},
    {64, 'M', 11, 0, 0, 1, 9, 14},      {65, 'G', 11, 0, 0, 0, 0, 0},
    {66, 'G', 11, 0, 0, 0, 0, 0},       {67, 'M', 11, 0, 0, 1, 9, 18.5f},
    {100, 'M', 11, 0, 0, 1, 10, 4},     {101, 'M', 11, 0, 0, 1, 10, 6},
    {102, 'M', 11, 0, 0, 1, 10, 7},     {103, 'M', 11, 1, 1, 1, 10, 9},
    {150, 'G', 11, 0, 0, 1, 10, 16.75f}, {151, 'G', 11, 0, 0, 1, 23, 16.75f},
    {152, 'G', 11, 0, 0, 1, 35, 16.75f}, {153, 'G', 11, 0, 0, 1, 47, 16.75f},
    {154, 'M', 11, 0, 0, 1, 45, 18.5f}, {155, 'G', 11, 0, 0, 1, 58, 16.75f},
    {156, 'M', 11, 0, 0, 1, 57, 18.5f}, {157, 'G', 11, 0, 0, 1, 81, 16.75f},
    {158, 'M', 14, 1, 0, 1, 85, 18.5f}, {200, 'G', 10, 0, 0, 1, 10, 21.425f},
    {201, 'M', 10, 0, 0, 1, 10, 22.625f}, {202, 'G', 10, 0, 0, 1, 17, 21.425f},
    {203, 'M', 10, 0, 0, 1, 16, 22.625f}, {204, 'G', 10, 0, 0, 1, 27, 21.425f},
    {205, 'M', 10, 0, 0, 1, 27, 22.625f}, {206, 'M', 10, 0, 0, 1, 27, 23.625f},
    {207, 'G', 10, 0, 0, 0, 51, 21.425f}, {208, 'M', 10, 0, 0, 0, 0, 0},
    {209, 'M', 10, 0, 0, 0, 0, 0},      {210, 'G', 10, 0, 0, 1, 51, 21.425f},
    {211, 'M', 10, 0, 0, 1, 51, 22.625f}, {212, 'M', 10, 0, 0, 1, 51, 23.625f},
    {213, 'G', 10, 0, 0, 1, 59, 21.425f}, {214, 'M', 10, 0, 0, 1, 60, 22.625f},
    {215, 'M', 10, 0, 0, 1, 60, 23.625f}, {216, 'G', 10, 0, 0, 1, 67, 21.425f},
    {217, 'M', 10, 0, 0, 1, 67.5f, 23.625f}, {218, 'G', 10, 0, 0, 1, 73, 21.425f},
    {219, 'M', 10, 0, 0, 1, 72, 23.625f}, {220, 'G', 10, 0, 0, 1, 82, 21.425f},
    {221, 'M', 10, 0, 0, 1, 80, 23.625f}, {222, 'G', 10, 0, 0, 1, 93, 21.425f},
    {223, 'M', 10, 0, 0, 1, 90, 23.625f}, {250, 'G', 11, 0, 0, 1, 73, 60.75f},
    {251, 'M', 10, 0, 0, 1, 90, 60.75f},
};

// The texts of SPRINT2.KMB that are not blank, by record.
struct TextRow {
    int record;
    const char* text;
};
const TextRow kTexts[] = {
    {50, "ご請求書"}, {51, "YYYY 年 MM 月 DD 日"}, {52, "頁№ @@@"},
    {58, "取引先銀行　銀行名　口座種類　口座番号"}, {59, "　　　　　　銀行名　口座種類　口座番号"},
    {63, "毎度ありがとうございます｡"}, {64, "下記の通り御請求申し上げます｡"},
    {67, "*********************    請求金額は1頁目に表示しています。          *********************"},
    {100, "〒"}, {103, " 様"}, {150, "前回請求額"}, {151, "御入金額"}, {152, "繰越金額"},
    {153, "今回金額"}, {155, "消費税額"}, {157, "今 回 御 請 求 額"}, {200, "日 付"},
    {201, "MM/DD"}, {202, "伝票番号"}, {204, "品名・規格"}, {207, "商品コード"}, {210, "色/入数"},
    {213, "ｻｲｽﾞ/ｹｰｽ"}, {216, "単位"}, {218, "数 量"}, {220, "単  価"}, {222, "金  額"},
    {250, "頁計 (御買上額)"},
};

// A ruled-line slot of a record image.
void lineInto(QByteArray& b, int s, float x1, float x2, float y1, float y2, int16_t w, int16_t box,
              int32_t colour) {
    put(b, 2 + 4 * s, single(x1));
    put(b, 34 + 4 * s, single(x2));
    put(b, 66 + 4 * s, single(y1));
    put(b, 98 + 4 * s, single(y2));
    put(b, 130 + 2 * s, i16(w));
    put(b, 162 + 2 * s, i16(box));
    put(b, 178 + 4 * s, i32(colour));
}

TEST_F(LayoutDefaultsTest, EmptyDataTwoGetsTheStandardLayout) {
    QString failure;
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit(&failure));
    EXPECT_TRUE(failure.isEmpty());
    zd::closeAllFiles();
    const QByteArray s1 = readFile(sprint), s2 = readFile(sprint2);

    // SPRINT.KMB ends with the 132 bytes of record 251; SPRINT2.KMB with
    // the whole text record 251; SPRINT3.KMB stays empty.
    EXPECT_EQ(s1.size(), 250 * 256 + 132);
    EXPECT_EQ(s2.size(), 251 * 256);
    EXPECT_EQ(readFile(sprint3).size(), 0);

    // Record 1: gothic 12, fixed row height 240, top 480, left 0, 2 rows a
    // detail line, 19 lines a page, switches 0.
    QByteArray r1(256, '\0');
    put(r1, 0, sjis(kGothic, 64));
    put(r1, 64, f32(0x41400000));
    put(r1, 78, f32(0x43700000) + f32(0x43f00000) + f32(0) + f32(0x40000000) + f32(0x41980000));
    EXPECT_EQ(slotOf(s1, 1).toHex(), r1.toHex());
    // Record 2: gothic 11, fixed column width 110, the six separators on.
    QByteArray r2(256, '\0');
    put(r2, 0, sjis(kGothic, 64));
    put(r2, 64, f32(0x41300000));
    put(r2, 78, f32(0x42dc0000) + f32(0x43f00000) + f32(0) + f32(0x40000000) + f32(0x41980000));
    put(r2, 118, QByteArray::fromHex("00010101010101000000"));
    EXPECT_EQ(slotOf(s1, 2).toHex(), r2.toHex());

    // Record 3: the count 29 and lines 0-7; record 6 lines 24-28; record 7
    // on all zero.
    QByteArray r3(256, '\0');
    put(r3, 0, i16(29));
    lineInto(r3, 0, 9, 68.5f, 17.5f, 19, 1, 2, 0xCCCCCC);
    lineInto(r3, 1, 9, 68.5f, 17.5f, 21, 5, 0, 0);
    lineInto(r3, 2, 9, 68.5f, 19, 19, 1, 0, 0);
    lineInto(r3, 3, 21.5f, 32.5f, 17.5f, 21, 1, 0, 0);
    lineInto(r3, 4, 44.5f, 56.5f, 17.5f, 21, 1, 0, 0);
    lineInto(r3, 5, 80, 100.5f, 17.5f, 19, 1, 2, 0xCCCCCC);
    lineInto(r3, 6, 80, 100.5f, 17.5f, 21, 5, 0, 0);
    lineInto(r3, 7, 80, 100.5f, 19, 19, 1, 0, 0);
    EXPECT_EQ(slotOf(s1, 3).toHex(), r3.toHex());
    QByteArray r4(256, '\0');
    lineInto(r4, 0, 9, 100.5f, 22, 23.5f, 1, 2, 0xCCCCCC);
    lineInto(r4, 1, 9, 100.5f, 22, 22, 5, 0, 0);
    lineInto(r4, 2, 9, 9, 22, 61.5f, 5, 0, 0);
    lineInto(r4, 3, 9, 85.5f, 61.5f, 61.5f, 5, 0, 0);
    lineInto(r4, 4, 9, 100.5f, 22, 61.5f, 5, 0, 0);
    lineInto(r4, 5, 71.5f, 100.5f, 61.5f, 63, 5, 0, 0);
    lineInto(r4, 6, 89.5f, 89.5f, 61.5f, 63, 1, 0, 0);
    lineInto(r4, 7, 15.5f, 26.5f, 22, 61.5f, 1, 0, 0);
    EXPECT_EQ(slotOf(s1, 4).toHex(), r4.toHex());
    QByteArray r5(256, '\0');
    lineInto(r5, 0, 50.5f, 58.5f, 22, 61.5f, 1, 0, 0);
    lineInto(r5, 1, 66.5f, 71.5f, 22, 61.5f, 1, 0, 0);
    lineInto(r5, 2, 79.5f, 89.5f, 22, 61.5f, 1, 0, 0);
    lineInto(r5, 3, 9, 100.5f, 23.5f, 23.5f, 3, 0, 0);
    lineInto(r5, 4, 9, 100.5f, 25.5f, 27.5f, 1, 0, 0);
    lineInto(r5, 5, 9, 100.5f, 29.5f, 31.5f, 1, 0, 0);
    lineInto(r5, 6, 9, 100.5f, 33.5f, 35.5f, 1, 0, 0);
    lineInto(r5, 7, 9, 100.5f, 37.5f, 39.5f, 1, 0, 0);
    EXPECT_EQ(slotOf(s1, 5).toHex(), r5.toHex());
    QByteArray r6(256, '\0');
    lineInto(r6, 0, 9, 100.5f, 41.5f, 43.5f, 1, 0, 0);
    lineInto(r6, 1, 9, 100.5f, 45.5f, 47.5f, 1, 0, 0);
    lineInto(r6, 2, 9, 100.5f, 49.5f, 51.5f, 1, 0, 0);
    lineInto(r6, 3, 9, 100.5f, 53.5f, 55.5f, 1, 0, 0);
    lineInto(r6, 4, 9, 100.5f, 57.5f, 59.5f, 1, 0, 0);
    EXPECT_EQ(slotOf(s1, 6).toHex(), r6.toHex());

    // Two item records spelled out byte by byte: item 53 (mincho 11, bold,
    // underline, printed, 10, 9) and item 157 (gothic 10, not printed, 51,
    // 21.425).
    const QByteArray baseNumbers = QByteArray::fromHex("0000dc42" "0000f043" "00000000" "00000040" "00009841") +
                                   QByteArray(20, '\0') + QByteArray::fromHex("00010101010101000000");
    QByteArray item53(256, '\0');
    put(item53, 0, sjis(kMincho, 64));
    put(item53, 64, QByteArray::fromHex("00003041" "ffff" "00002041" "00001041"));
    put(item53, 78, baseNumbers);
    put(item53, 128, QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(slotOf(s1, 103).toHex(), item53.toHex());
    QByteArray item157(256, '\0');
    put(item157, 0, sjis(kGothic, 64));
    put(item157, 64, QByteArray::fromHex("00002041" "0000" "00004c42" "6666ab41"));
    put(item157, 78, baseNumbers);
    EXPECT_EQ(slotOf(s1, 207).toHex(), item157.toHex());

    // Every item as the table gives it; everything else of SPRINT.KMB zero.
    QSet<int> written = {1, 2};
    for (int r = 3; r <= 22; ++r) written.insert(r);
    for (const ItemRow& it : kItems) {
        SCOPED_TRACE(it.record);
        written.insert(it.record);
        QByteArray expected = itemImage(it.font == 'G' ? kGothic : kMincho, it.size, it.bold,
                                        it.underline, it.print, it.x, it.y);
        if (it.record == 251) expected = expected.left(132);
        EXPECT_EQ(s1.mid((it.record - 1) * 256, 256).toHex(), expected.toHex());
    }
    EXPECT_EQ(written.size(), 22 + 57);
    for (int r = 1; r <= 251; ++r) {
        if (!written.contains(r)) {
            EXPECT_EQ(slotOf(s1, r), QByteArray(256, '\0')) << r;
        }
    }

    // SPRINT2.KMB: the texts blank-padded; every other written item text and
    // own-company line blank; the records between them zero.
    QHash<int, QByteArray> texts;
    for (const TextRow& t : kTexts) texts.insert(t.record, plat::cp932::encode(QString::fromUtf8(t.text)));
    EXPECT_EQ(texts.value(52), QByteArray::fromHex("95c5878220404040"));
    EXPECT_EQ(texts.value(213), QByteArray::fromHex("bbb2bdde2fb9b0bd"));
    EXPECT_EQ(texts.value(103), QByteArray::fromHex("20976c"));
    EXPECT_EQ(texts.value(67).size(), 21 + 4 + 33 + 10 + 21);
    for (int r = 1; r <= 251; ++r) {
        SCOPED_TRACE(r);
        const bool isItem = (r >= 50 && r <= 67) || (r >= 100 && r <= 103) ||
                            (r >= 150 && r <= 158) || (r >= 200 && r <= 223) || r == 250 || r == 251;
        QByteArray expected(256, isItem ? ' ' : '\0');
        if (texts.contains(r)) put(expected, 0, texts.value(r));
        EXPECT_EQ(slotOf(s2, r), expected);
    }
}

// Reading the default back: the 61 items of the print run, the lines, the
// grid settings; items 54, 109, 174 and 202 read as not printed.
TEST_F(LayoutDefaultsTest, TheStandardLayoutReadsBack) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    elvaro::InvoiceLayout layout;
    QString damage;
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_TRUE(damage.isEmpty());
    EXPECT_EQ(layout.Lines, elvaro::defaultRuledLines());
    EXPECT_EQ(layout.Lines.size(), 29);
    EXPECT_EQ(layout.Items.size(), 61);
    for (int item : {54, 109, 174, 202}) EXPECT_EQ(layout.Items.value(item).PrintFlag, 0) << item;
    EXPECT_EQ(elvaro::storedFontName(layout.Items.value(0)), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(elvaro::storedText(layout.Texts.value(53)), QStringLiteral(" 様"));
    const elvaro::GeneralLayout& g = layout.General;
    EXPECT_TRUE(g.fixedRowHeight());
    EXPECT_TRUE(g.fixedColumnWidth());
    EXPECT_EQ(g.rowHeight(), 240.0f);
    EXPECT_EQ(g.columnWidth(), 110.0f);
    EXPECT_EQ(g.topMargin(), 480.0f);
    EXPECT_EQ(g.leftMargin(), 0.0f);
    EXPECT_EQ(g.rowsPerDetailLine(), 2);
    EXPECT_EQ(g.detailLinesPerPage(), 19);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(g.separator(n)) << n;
    EXPECT_TRUE(layout.PrinterName.isEmpty());
    EXPECT_EQ(layout.paperSize(), 0);
    EXPECT_FALSE(layout.setPaperSize());
    EXPECT_FALSE(layout.customPaperSize());
}

// The standard layout and one an older version left (taken over as its
// files stand by the conversion of old layouts) lie inside what the layout
// dialogs take: no fixed cell (0, from the font), a negative margin, items
// it did not have read as zero records, no ruled lines; and every item they
// print starts on the paper at the grid they make.
TEST_F(LayoutDefaultsTest, TheStandardAndAnOlderLayoutAreNoDamage) {
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    elvaro::InvoiceLayout layout;
    QString damage;
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_TRUE(damage.isEmpty());
    EXPECT_TRUE(elvaro::soundGeneralNumbers(layout.General));
    for (int item : elvaro::printedItemNumbers()) EXPECT_TRUE(elvaro::soundItemNumbers(layout.Items[item])) << item;
    auto onPaper = [](const elvaro::InvoiceLayout& l) {
        return elvaro::offPaperItems(
            l, elvaro::positionLimits(elvaro::gridInForce(l.General, l.PrinterName), elvaro::invoiceArea(l)));
    };
    EXPECT_EQ(onPaper(layout), QList<elvaro::OffPaperItem>());

    elvaro::SPrintFontRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(1, r));
    r.Bytes[0] = 1;
    r.Values[0] = 0;
    r.Values[1] = -120;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(1, r));
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(2, r));
    r.Bytes[0] = 1;
    r.Values[0] = 0;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(2, r));
    for (int item : {157, 158, 159, 200, 201})
        ASSERT_TRUE(elvaro::Fnc_WriteSPrint(elvaro::itemRecordOf(item), zd::emptyRecord<elvaro::SPrintFontRecord>()));
    elvaro::KeisenRecord k;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, k));
    k.Count = 0;
    ASSERT_TRUE(elvaro::Fnc_WriteKeisen(3, k));
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_TRUE(damage.isEmpty());
    EXPECT_EQ(onPaper(layout), QList<elvaro::OffPaperItem>());
}

// The printer records 300 as the printer settings screen writes them; a
// SPRINT2.KMB that ends inside a text record is said to be damaged.
TEST_F(LayoutDefaultsTest, PrinterRecordsAndADamagedTextFile) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    QByteArray paper(132, '\0');
    put(paper, 78, f32(0x41000000) + f32(0x41300000));  // 8 x 11 inches
    paper[118] = 1;
    putRecord(zd::kSlotSPrint, 300, paper);
    putRecord(zd::kSlotSPrint2, 300, sjis("2020496e766f69636520", 256));  // "  Invoice "
    QByteArray size(240, '\0');
    put(size, 60, i32(9));
    put(size, 100, i32(1));
    putRecord(zd::kSlotSPrint3, 300, size);
    elvaro::InvoiceLayout layout;
    QString damage;
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_TRUE(damage.isEmpty());
    EXPECT_EQ(layout.PrinterName, "Invoice");
    EXPECT_TRUE(layout.customPaperSize());
    EXPECT_EQ(layout.CustomPaper.Values[0], 8.0f);
    EXPECT_EQ(layout.CustomPaper.Values[1], 11.0f);
    EXPECT_EQ(layout.paperSize(), 9);
    EXPECT_TRUE(layout.setPaperSize());

    zd::closeAllFiles();
    writeFile(sprint2, readFile(sprint2).left(250 * 256 + 10));
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    ASSERT_TRUE(elvaro::readInvoiceLayout(layout, damage));
    EXPECT_EQ(damage, elvaro::layoutDamageMessage("SPRINT2.KMB"));
    EXPECT_EQ(elvaro::storedText(layout.Texts.value(200)), "頁計 (御買上額)");
}

// A SPRINT.KMB of any length above 0, even shorter than a record, keeps the
// default from writing anything, in SPRINT2.KMB too.
TEST_F(LayoutDefaultsTest, ALayoutFileThatIsNotEmptyIsLeftAlone) {
    zd::closeAllFiles();
    writeFile(sprint, QByteArray("x", 1));
    writeFile(sprint2, QByteArray(300, 'y'));
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    EXPECT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    zd::closeAllFiles();
    EXPECT_EQ(readFile(sprint), QByteArray("x", 1));
    EXPECT_EQ(readFile(sprint2), QByteArray(300, 'y'));
    EXPECT_EQ(readFile(sprint3).size(), 0);
}

// A record that cannot be written stops the default with its message and
// leaves SPRINT.KMB empty, so that the next start writes it all.
TEST_F(LayoutDefaultsTest, AFailedWriteLeavesTheLayoutFileEmptyForTheNextStart) {
    {
        LockedElsewhere other(sprint, 158);
        ASSERT_TRUE(other.ok());
        QString failure;
        EXPECT_FALSE(elvaro::Fnc_SeikyuLayoutFileInit(&failure));
        EXPECT_EQ(failure, QStringLiteral("請求書レイアウトの標準値を書き込めませんでした。\r\n"
                                          "Elvaroを終了して、もう一度起動してください。"));
        EXPECT_EQ(readFile(sprint).size(), 0);
    }
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    EXPECT_EQ(readFile(sprint).size(), 250 * 256 + 132);
}

}  // namespace
