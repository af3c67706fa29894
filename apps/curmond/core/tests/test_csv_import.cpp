// The reader of the import files: fields cut and records made as the
// reading of other systems' files makes them, a product line into the bytes
// of its record (hand-made from the field table), the customer mappings,
// and the lines left out with their reasons.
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

// Fields cut as Ostrane cuts the records of other systems' files.
TEST(CsvItem, FieldsAsTheReadingOfOtherFilesCutsThem) {
    const struct {
        QString text;
        QStringList want;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},          // empty between two separators
        {"a,b,", {"a", "b", ""}},
        {"\"x,y\",z", {"x,y", "z"}},       // a quoted separator is read whole
        {"a,\"last\"", {"a", "last"}},     // quoted at the end of the line
        {"a,\"open,b", {"a", "open,b"}},    // no closing quote: to the end
        {"\"a\"\"b\",c", {"ab", "c"}},     // doubled quotes close and open again
        {"x\"y,z", {"x\"y", "z"}},         // a quote inside a field is a character
        {"12\" pipe,3", {"12\" pipe", "3"}},
        {"  \"p,q\",r", {"  p,q", "r"}},    // a quote after blanks opens a value
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(splitCsvLine(c.text), c.want);
    }
}

// Records as the reading of other systems' files makes them: line ends of
// every kind, quoted line breaks joined, a quote never closed, bytes that
// are no character, and a UTF-8 file after its byte order mark.
TEST(CsvImportFile, RecordsAsTheReadingOfOtherFilesMakesThem) {
    const struct {
        const char* what;
        QByteArray bytes;
        QList<int32_t> lineNos;
        QList<int32_t> lastLines;
        QStringList names;   // the name of each good record
        QStringList faults;  // of each record, empty when none
    } cases[] = {
        {"CR LF, CR and LF; an empty line; no line after the last end",
         "1,a\r\n2,b\r3,c\n4,d\r\n\r\n5,e\r\n", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {"a", "b", "c", "d", "", "e"},
         {"", "", "", "", QStringLiteral("空の行です。"), ""}},
        {"a quoted line break joins its lines into one record", "1,\"a\r\nb\r\nc\",spec\r\n2,d\r\n", {1, 4},
         {3, 4}, {"a b c", "d"}, {"", ""}},
        {"a quote never closed: its line is left out, the next one is read", "1,\"open,spec,,,,1\r\n2,ok\r\n",
         {1, 2}, {1, 2}, {"", "ok"},
         {QStringLiteral("「\"」で始まる値が1～2行目のうちに閉じられていません。"), ""}},
        {"a quote never closed on the last line", "1,ok\r\n2,\"open", {1, 2}, {1, 2}, {"ok", ""},
         {"", QStringLiteral("「\"」で始まる値がファイルの終わりまでに閉じられていません。")}},
        {"bytes that are no character: a lone lead byte, a bad trail, an unmapped pair; the middle dot is one",
         "1,\x83\r\n2,\x83\x20\r\n3,\x85\x40\r\n4,\x81\x45\r\n", {1, 2, 3, 4}, {1, 2, 3, 4},
         {"", "", "", QStringLiteral("・")},
         {QStringLiteral("日本語(シフトJIS)以外の文字コードが含まれています。"),
          QStringLiteral("日本語(シフトJIS)以外の文字コードが含まれています。"),
          QStringLiteral("日本語(シフトJIS)以外の文字コードが含まれています。"), ""}},
        {"UTF-8 after the byte order mark, a character code page 932 lacks told",
         "\xEF\xBB\xBF" + QStringLiteral("1,検査商品\r\n2,\U00020BB7\r\n").toUtf8(), {1, 2}, {1, 2},
         {QStringLiteral("検査商品"), ""}, {"", QStringLiteral("シフトJISで表せない文字が含まれています。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<ImportLine> lines;
        ASSERT_TRUE(parseImportFile(kImportGoods, c.bytes, false, false, lines));
        QList<int32_t> nos, lasts;
        QStringList names, faults;
        for (const ImportLine& l : lines) {
            nos << l.lineNo;
            lasts << l.lastLine;
            names << (l.fault.isEmpty() ? l.goods.Name : QString());
            faults << l.fault;
        }
        EXPECT_EQ(nos, c.lineNos);
        EXPECT_EQ(lasts, c.lastLines);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(faults, c.faults);
    }
    // A NUL byte: no text file.
    QList<ImportLine> lines;
    EXPECT_FALSE(parseImportFile(kImportGoods, QByteArray("1,a\r\nb\0c", 8), false, false, lines));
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
        // What Hestrel's window refuses.
        {"1,n,,,,,300000000", false, "入り数「300000000」が0～9999999の数（小数は1桁まで）ではありません。", 0, 0, 0},
        {"1,n,,,,,-3", false, "入り数「-3」が0～9999999の数（小数は1桁まで）ではありません。", 0, 0, 0},
        {"1,n,,,,,1.55", false, "入り数「1.55」が0～9999999の数（小数は1桁まで）ではありません。", 0, 0, 0},
        {"1,n,,,,,9999999,,,999999.99,999999", false, "", 99999990, 99999999 * 10000LL, 999999 * 10000LL},
        {"1,n,,,,,9999999.5", false, "入り数「9999999.5」が0～9999999の数（小数は1桁まで）ではありません。", 0, 0, 0},
        {"1,n,,,,,,,,-5", false, "原単価「-5」が0～999,999.99の数ではありません。", 0, 0, 0},
        {"1,n,,,,,,,,1e15", false, "原単価「1e15」が0～999,999.99の数ではありません。", 0, 0, 0},
        {"1,n,,,,,,,,,-7", false, "売単価「-7」が0～999,999の数ではありません。", 0, 0, 0},
        {"1,n,,,,,,,,,1000000", false, "売単価「1000000」が0～999,999の数ではありません。", 0, 0, 0},
        // A long value is quoted to a bound, so that the closing words fit the screen.
        {"1,n,,,,,,,,," + QString(300, u'9'), false,
         "売単価「" + QString(60, u'9') + "…（300文字）」が0～999,999の数ではありません。", 0, 0, 0},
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
    EXPECT_EQ(parseImportLine(kImportTokui, "1,会社,,,,,,,,,,,,,,,,,,,,150", false).fault,
              QStringLiteral("請求消費税率「150」が0～99の数ではありません。"));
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
