// The reader of the import files: fields by position with and without
// quotes, lines split as the file layer reads them, a product line into the
// bytes of its record (hand-made from the field table), the customer
// mappings, and the lines left out with their reasons.
#include "curmond/core/CsvImport.h"
#include "datastore/RecordIO.h"
#include "datastore_fixture.h"
#include "platform/text.h"

namespace {

using namespace curmond;
using zdtest::le;
using zdtest::put;

QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }
QByteArray padded(const QString& s, int width) {
    QByteArray b = sjis(s);
    return b + QByteArray(width - b.size(), ' ');
}

TEST(CsvItem, FieldsByPosition) {
    const struct {
        QString text;
        int n;
        bool strip;
        QString want;
    } cases[] = {
        {"a,b,c", 1, true, "a"},
        {"a,b,c", 3, true, "c"},
        {"a,b,c", 4, true, ""},            // beyond the last field
        {"a,,c", 2, true, ""},             // empty between two separators
        {"\"x,y\",z", 1, true, "x,y"},     // a quoted separator is read whole
        {"\"x,y\",z", 1, false, "\"x,y\""},
        {"\"x,y\",z", 2, true, "z"},
        {"a,\"last\"", 2, true, "last"},   // quoted at the end of the line
        {"a,\"open", 2, true, "open"},     // no closing quote: to the end
        {"\"a\"\"b\",c", 1, true, "a\"\"b"},  // doubled quotes stay
        {"x\"y,z", 1, true, "x\"y"},       // a quote inside an unquoted field
        {"\",a", 1, true, ""},             // the opening quote closes at once
        {"\",a", 2, true, "a"},
        {"a,b", 0, true, ""},
        {"", 1, true, ""},
        {"a,b,", 3, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " #" + std::to_string(c.n));
        EXPECT_EQ(Fnc_GetCsvItem(c.text, ",", "\"", c.strip, c.n), c.want);
    }
    EXPECT_EQ(Fnc_GetCsvItem("a;b", "", "\"", true, 1), "");
    EXPECT_EQ(Fnc_GetCsvItem("'a;b';c", ";", "'", true, 1), "a;b");
    EXPECT_EQ(splitCsvLine("1,\"a,b\",,\"c\""), QStringList({"1", "a,b", "", "c"}));
}

TEST(CsvItem, LinesAsTheFileLayerReadsThem) {
    QStringList lines;
    QList<bool> bad;
    ASSERT_TRUE(splitImportLines("a\r\nb\rc\nd\r\n\r\ne", lines, &bad));
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d", "", "e"}));
    ASSERT_TRUE(splitImportLines("a\r\n", lines));
    EXPECT_EQ(lines, QStringList({"a"}));
    ASSERT_TRUE(splitImportLines("", lines));
    EXPECT_TRUE(lines.isEmpty());
    // A NUL byte: no text file.
    EXPECT_FALSE(splitImportLines(QByteArray("a\r\nb\0c", 6), lines));

    // Bytes that are no character: a lone lead byte, a bad trail byte, an
    // unmapped pair; the middle dot itself is a character.
    const QByteArray text = "ok\r\n\x83\r\n\x83\x20\r\n\x85\x40\r\n\x81\x45\r\n" + sjis(QStringLiteral("品名"));
    ASSERT_TRUE(splitImportLines(text, lines, &bad));
    EXPECT_EQ(bad, QList<bool>({false, true, true, true, false, false}));
    EXPECT_EQ(lines.last(), QStringLiteral("品名"));
}

// A product line into the 167 bytes of its record, from the field table.
TEST(CsvImportLine, ProductIntoItsRecordBytes) {
    const QString line =
        QStringLiteral(" 1001 ,\"サンプル商品\", 500ml ,4901234567894,,赤,12.5,L,個,1234.56,980, IMP01 ");
    const ImportLine l = parseImportLine(kImportGoods, line, false);
    ASSERT_TRUE(l.fault.isEmpty()) << l.fault.toStdString();
    EXPECT_EQ(l.number, "1001");

    QByteArray want(167, '\0');
    put(want, 8, QByteArray(13, ' '));                    // product code 2, empty as read
    put(want, 21, padded("1001", 8));                     // trimmed
    put(want, 29, QByteArray("\x83\x54\x83\x93\x83\x76\x83\x8b\x8f\xa4\x95\x69") + QByteArray(13, ' '));
    put(want, 54, padded("500ml", 25));                   // trimmed
    put(want, 104, QByteArray("\x90\xd4") + QByteArray(5, ' '));
    le(want, 111, 125, 4);                                // 12.5 x 10
    put(want, 115, padded("L", 5));
    put(want, 120, QByteArray("\x8c\xc2") + " ");
    le(want, 123, uint64_t(1234560000), 8);               // 1,234.56 x 100 as currency
    le(want, 131, uint64_t(9800000), 8);                  // 980 as currency
    put(want, 139, padded("4901234567894", 13));          // as read
    put(want, 152, padded("IMP01", 15));                  // trimmed
    EXPECT_EQ(zd::packed(l.goods), want);
}

TEST(CsvImportLine, ProductNumbersAndValues) {
    const struct {
        QString line;
        bool autoNumber;
        QString fault;
        int32_t units;
        int64_t cost, selling;
    } cases[] = {
        {"1,n,,,,,1.5,,,12.5,12.5", false, "", 15, 1250 * 10000, 125000},
        {"1,n,,,,,abc,,,x,", false, "", 0, 0, 0},          // not numeric: 0
        {"1,,spec", false, "", 0, 0, 0},                    // 規格 alone will do
        {"1,,", false, "品名・規格がありません。", 0, 0, 0},
        {"1, , ", false, "品名・規格がありません。", 0, 0, 0},
        {"No,name", false, "商品№が数字ではありません。", 0, 0, 0},
        {"No,name", true, "", 0, 0, 0},                     // numbered later
        {"123456789,name", false, "商品№が8桁を超えています。", 0, 0, 0},
        {"12345678,name", false, "", 0, 0, 0},
        {"", false, "空の行です。", 0, 0, 0},
        {"1,n,,,,,300000000", false, "入り数が大きすぎます。", 0, 0, 0},
        {"1,n,,,,,,,,1e15", false, "原単価が大きすぎます。", 0, 0, 0},
        {"1,n,,,,,,,,,1e15", false, "売単価が大きすぎます。", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const ImportLine l = parseImportLine(kImportGoods, c.line, c.autoNumber);
        EXPECT_EQ(l.fault, c.fault);
        if (!c.fault.isEmpty()) continue;
        EXPECT_EQ(l.goods.UnitsPerCase, c.units);
        EXPECT_EQ(l.goods.CostUnitPrice, c.cost);
        EXPECT_EQ(l.goods.SellingUnitPrice, c.selling);
    }
}

TEST(CsvImportLine, CustomerMappings) {
    const struct {
        const char16_t* text;
        int slip, month, circle, amount;
    } cases[] = {
        {u"ターンアラウンド1型", 0, 0, 0, 0}, {u"ターンアラウンド用2型", 1, 0, 0, 0},
        {u"タイプ用", 2, 0, 0, 0},            {u"タイプ用 1型", 3, 0, 0, 0},
        {u"手書き用", 4, 0, 0, 0},            {u"3", 3, 0, 0, 0},
        {u"1", 1, 1, 1, 1},                   {u"0", 0, 0, 0, 0},
        {u"当月", 0, 0, 0, 0},                {u"翌月", 0, 1, 0, 0},
        {u"翌々月", 0, 2, 0, 0},              {u"○", 0, 0, 1, 0},
        {u"売価金額", 0, 0, 0, 1},            {u"", 0, 0, 0, 0},
        {u"x", 0, 0, 0, 0},                   {u"10", -1, -1, 0, 0},  // a digit text out of range
        {u"1x", -1, -1, 0, 0},                {u"5", 0, 0, 0, 0},      // "5" is above "4" as text
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(slipKindOf(t), c.slip);
        EXPECT_EQ(billingMonthOf(t), c.month);
        EXPECT_EQ(circleOf(t), c.circle);
        EXPECT_EQ(amountKindOf(t), c.amount);
    }
}

// A customer line into both records, with the ranges of the table; the
// detail record's numbers at their offsets of the stored record.
TEST(CsvImportLine, CustomerIntoItsRecords) {
    const QString line = QStringLiteral(
        "0012,株式会社テスト, 本店 ,S01,K1,D,T00001,タイプ用 1型,123-4567,東京都千代田区 1-2-3 ビル,03-1111,03-2222,"
        "03-3333,請求先,,翌々月,45,,当月,0,○,0.08,売価金額,1,備考その1 その2,300,IMP,11");
    const ImportLine l = parseImportLine(kImportTokui, line, false);
    ASSERT_TRUE(l.fault.isEmpty()) << l.fault.toStdString();
    EXPECT_EQ(l.tokui.TokuiNo, "0012");
    EXPECT_EQ(l.tokui.CompanyName, QStringLiteral("株式会社テスト"));
    EXPECT_EQ(l.tokui.StoreName, QStringLiteral("本店"));
    EXPECT_EQ(l.tokui.GroupNo, 0);        // 300 is above 255
    EXPECT_EQ(l.tokui.PrintPattern, 0);   // 11 is above 10
    EXPECT_EQ(l.details.Address[0], QStringLiteral("東京都千代田区"));
    EXPECT_EQ(l.details.Address[1], QStringLiteral("1-2-3 ビル"));
    EXPECT_EQ(l.details.Remark[0], QStringLiteral("備考その1"));
    EXPECT_EQ(l.details.Remark[1], QStringLiteral("その2"));

    const QByteArray d = zd::packed(l.details);
    QByteArray days(24, '\0');
    le(days, 0, 31, 2);   // closing day 1 empty: 31
    le(days, 2, 0, 2);    // closing day 2 empty: 0
    le(days, 8, 2, 2);    // billing month 1: 翌々月
    le(days, 10, 0, 2);   // billing month 2: 当月
    le(days, 16, 31, 2);  // billing day 1 of 45: 31
    le(days, 18, 31, 2);  // billing day 2 of 0: 31
    EXPECT_EQ(d.mid(318, 24), days);
    QByteArray tax(8, '\0');
    le(tax, 0, 800, 8);   // 0.08 as currency
    EXPECT_EQ(d.mid(342, 8), tax);
    EXPECT_EQ(d.mid(350, 10), QByteArray("\x03\x01\x01\x01\0\0\0\0\0\0", 10));
    EXPECT_EQ(d.mid(0, 8), "123-4567");

    const QString badMonth = QStringLiteral("1,会社,,,,,,,,,,,,,,10");
    EXPECT_EQ(parseImportLine(kImportTokui, badMonth, false).fault, QStringLiteral("請求月1の値が正しくありません。"));
    EXPECT_EQ(parseImportLine(kImportTokui, "1,,", false).fault, QStringLiteral("社名・店名がありません。"));
    EXPECT_EQ(parseImportLine(kImportTokui, "1,,店", false).fault, QString());
}

TEST(CsvImportFile, LinesFromOneWithTheFirstSkipped) {
    const QByteArray bytes = "No,Name\r\n1,a\r\n\x83\r\n2,b\r\n";
    QList<ImportLine> lines;
    ASSERT_TRUE(parseImportFile(kImportGoods, bytes, false, true, lines));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].lineNo, 2);
    EXPECT_EQ(lines[1].lineNo, 3);
    EXPECT_FALSE(lines[1].fault.isEmpty());
    EXPECT_EQ(lines[2].number, "2");
    ASSERT_TRUE(parseImportFile(kImportGoods, bytes, false, false, lines));
    EXPECT_EQ(lines[0].fault, QStringLiteral("商品№が数字ではありません。"));
}

}  // namespace
