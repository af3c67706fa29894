// The rows of the slip export from stored slips: the columns of both item
// tables (captions and number formats), one row per detail line or per
// slip, the values of the header, line, customer and product items with
// their conversions, the corrected values in their two modes, the slip type
// names and the date cells.
#include "export_fixture.h"
#include "iltrane/core/Mdl_Denpyo_xlsOut.h"

namespace {

using namespace exporttest;
using namespace iltrane;
using plat::xls::Value;

const QString kText = "@", kDate = "yyyy/mm/dd", kCount = "#,##0", kYen = "\\#,##0";

QList<int> upTo(int n) {
    QList<int> all;
    for (int c = 1; c <= n; ++c) all << c;
    return all;
}

TEST(SlipColumns, CaptionsAndFormatsOfBothTables) {
    // The per-line table as the export writes it, code by code.
    const exports::XlsColumn perLine[55] = {
        {"自社伝票№", "#"}, {"A欄", kText}, {"B欄", kText}, {"C欄", kText}, {"D欄", kText},
        {"訂正区分", kText}, {"実納品日", kDate}, {"取引先名", kText}, {"E欄", kText}, {"得意先№", kText},
        {"社名", kText}, {"店名", kText}, {"社・店コード", kText}, {"分類コード", kText}, {"伝票区分", kText},
        {"伝票番号", kText}, {"取引先コード", kText}, {"発注日", kDate}, {"納品日", kDate}, {"便", kText},
        {"商品№", kText}, {"品名", kText}, {"規格", kText}, {"商品コード1", kText}, {"商品コード2", kText},
        {"色", kText}, {"入り数", ""}, {"サイズ", kText}, {"ケース", ""}, {"単位", kText},
        {"訂正数量", kCount}, {"数量", kCount}, {"引合", kText}, {"区分", kText},
        {"原単価", "\\#,##0.00;\\-#,##0.00"}, {"訂正原価金額", kYen}, {"原価金額", kYen}, {"売単価", kYen},
        {"訂正売価金額", kYen}, {"売価金額", kYen}, {"F欄", kText}, {"G欄", kText}, {"H欄", kText},
        {"I欄", kText}, {"J欄", kText}, {"K欄", kText}, {"L欄", kText}, {"合計数量", kCount},
        {"合計訂正数量", kCount}, {"原価金額合計", kYen}, {"訂正後原価金額合計", kYen}, {"売価金額合計", kYen},
        {"訂正後売価金額合計", kYen}, {"伝票種類", ""}, {"請求日", kDate},
    };
    for (int code = 1; code <= 55; ++code) EXPECT_EQ(slipColumn(code, kPerLine, true), perLine[code - 1]) << code;
    // Per slip: codes 1-20 the same, 21-35 those of 41-55.
    for (int code = 1; code <= 35; ++code)
        EXPECT_EQ(slipColumn(code, kPerSlip, true), perLine[code <= 20 ? code - 1 : code + 19]) << code;
    // An own slip number that is a text under the other numbering kinds.
    EXPECT_EQ(slipColumn(1, kPerSlip, false), (exports::XlsColumn{"自社伝票№", "@"}));
}

TEST(SlipValues, SlipTypeNamesAndDateCells) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    const std::pair<uint8_t, const char*> kinds[] = {{0, "ターンアラウンド用 1型"}, {1, "ターンアラウンド用 2型"},
                                                     {2, "タイプ用"}, {3, "タイプ用1型"}, {4, "手書用"},
                                                     {7, "ターンアラウンド"}};
    for (auto [kind, name] : kinds) {
        h.Status[2] = kind;
        EXPECT_EQ(slipTypeName(h), name);
    }
    h.Status[1] = 1;
    EXPECT_EQ(slipTypeName(h), "");

    EXPECT_EQ(dateCell("20240510"), Value::number(45422));  // the spreadsheet's day number of 2024/05/10
    EXPECT_EQ(dateCell("19000301"), Value::number(61));
    EXPECT_EQ(dateCell("        "), Value::text(""));
    EXPECT_EQ(dateCell(QString(8, QChar(0))), Value::text(""));
    EXPECT_EQ(dateCell("20240230"), Value::text("2024/02/30"));  // no such day: the text as it stands
    EXPECT_EQ(dateCell("2024AB1 "), Value::text("2024/AB/1 "));
}

class RowsTest : public ExportFolderTest {
protected:
    void SetUp() override {
        ExportFolderTest::SetUp();
        if (HasFatalFailure()) return;
        customer(1, "000123");
        for (int p = 1; p <= 9; ++p) product(p, QString("P%1").arg(p));
    }
    // The rows of slip recNo with the codes as columns.
    QList<QList<Value>> rowsOf(int32_t recNo, const QList<int>& codes, int16_t unit, int16_t mode = 0) {
        Mdl_Denpyo_xlsOut m(driver);
        EXPECT_TRUE(m.start("s", codes, mode, unit));
        QList<QList<Value>> rows;
        int16_t lines = 0;
        EXPECT_TRUE(m.slipRows(recNo, unit, rows, lines));
        return rows;
    }
    exports::XlsOutDriver driver;
};

TEST_F(RowsTest, OneRowPerLineRepeatsTheSlipItemsAndOnePerSlipHasThemOnce) {
    const int32_t three = store(fixtureSlip(3, 1));
    // A header whose line slots are all empty.
    const int32_t none = store(fixtureSlip(1));
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(none, h, false));
    h.MeisaiRecNo.fill(0);
    ASSERT_TRUE(zd::Fnc_WriteDHead(none, h, false));
    // 自社伝票№, 伝票番号, 商品№, 品名, 数量, 得意先№, 請求日
    const QList<int> codes = {1, 16, 21, 22, 32, 10, 55};
    const QList<QList<Value>> perLine = rowsOf(three, codes, kPerLine);
    ASSERT_EQ(perLine.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(perLine[i][0], Value::number(1));  // the first own slip number
        EXPECT_EQ(perLine[i][1], Value::text("S0001      "));  // the whole 11-byte field
        EXPECT_EQ(perLine[i][2], Value::text(QString("P%1").arg(i + 1)));
        EXPECT_EQ(perLine[i][3].text().trimmed(), QString("商品%1").arg(i + 1));
        EXPECT_EQ(perLine[i][4], Value::number(i + 1));
        EXPECT_EQ(perLine[i][5], Value::text("000123"));
        EXPECT_EQ(perLine[i][6], Value::number(45443));  // 2024/05/31
    }
    // Per slip: the slip codes 10 and 35 (得意先№, 請求日) and the totals.
    const QList<QList<Value>> perSlip = rowsOf(three, {1, 10, 28, 30, 32, 34, 35}, kPerSlip);
    ASSERT_EQ(perSlip.size(), 1);
    EXPECT_EQ(perSlip[0], QList<Value>({Value::number(1), Value::text("000123"), Value::number(6),
                                        Value::number(123 * 6), Value::number(150 * 6),
                                        Value::text("ターンアラウンド用 2型"), Value::number(45443)}));
    // A slip without lines gives no row in either unit.
    EXPECT_TRUE(rowsOf(none, codes, kPerLine).isEmpty());
    EXPECT_TRUE(rowsOf(none, {1}, kPerSlip).isEmpty());
}

TEST_F(RowsTest, EveryItemOfALineAndItsSlip) {
    Slip s = fixtureSlip(1, 1);
    s.head.CorrectionWith = 1;
    s.head.CorrectionWithout = 1;
    s.head.ColumnB = {"b1", "", "b3"};
    const int32_t r = store(s);
    const QList<QList<Value>> rows = rowsOf(r, upTo(55), kPerLine);
    ASSERT_EQ(rows.size(), 1);
    const QList<Value>& v = rows[0];
    auto text = [&](int code) { return v[code - 1].text(); };
    auto number = [&](int code) { return v[code - 1].number(); };
    EXPECT_EQ(text(2), "A1A2");
    EXPECT_EQ(text(3), "b1b3");
    EXPECT_EQ(text(5), "ディー欄");
    EXPECT_EQ(text(6), "有無");
    EXPECT_EQ(number(7), 45425);  // 2024/05/13
    EXPECT_EQ(text(8), "取引先名");
    EXPECT_EQ(text(11), "株式会社サンプル商事");  // 20 bytes: no room left
    EXPECT_EQ(text(12), "駅前店" + QString(14, ' '));
    EXPECT_EQ(text(13), "123456      ");
    EXPECT_EQ(number(18), 45422);
    EXPECT_EQ(number(19), 45424);
    EXPECT_EQ(text(24), "4900000000001");
    EXPECT_EQ(number(27), 12);   // 入り数 120 / 10
    EXPECT_EQ(number(29), 2.5);  // ケース 25 / 10
    EXPECT_EQ(v[30].text(), "");  // no corrected quantity
    EXPECT_EQ(number(32), 1);
    EXPECT_EQ(number(35), 123.45);  // 原単価 stored x 100
    EXPECT_EQ(number(37), 123);
    EXPECT_EQ(number(38), 150);  // 売単価 as stored
    EXPECT_EQ(number(40), 150);
    EXPECT_EQ(text(47), "L1L5");
    EXPECT_EQ(number(48), 1);
    EXPECT_EQ(text(54), "ターンアラウンド用 2型");
}

TEST_F(RowsTest, CorrectedValuesInTheirTwoModes) {
    Slip s = fixtureSlip(1, 1);
    s.lines[0].Quantity = 100;
    s.lines[0].CorrectedQuantity = "125";
    s.lines[0].CostAmount = 5000 * 10000LL;
    s.lines[0].CorrectedCostAmount = "12a";  // not a number
    s.lines[0].SellingAmount = 800 * 10000LL;
    s.lines[0].CorrectedSellingAmount = " 1200 ";
    s.head.TotalQuantity = 1234567;  // 123456.7, as no single-precision sum would give it
    s.head.CorrectedTotalQuantity = "";
    s.head.CostTotal = 5000 * 10000LL;
    s.head.CorrectedCostTotal = "4800";
    const int32_t r = store(s);
    // 訂正数量, 数量, 訂正原価金額, 原価金額, 訂正売価金額, 売価金額, 合計数量, 合計訂正数量, 原価金額合計, 訂正後原価金額合計
    const QList<int> codes = {31, 32, 36, 37, 39, 40, 48, 49, 50, 51};
    struct Case {
        int16_t mode;
        QList<Value> row;
    };
    const Value none = Value::text("");
    const Case cases[] = {
        {0,
         {Value::number(12.5), Value::number(12.5), none, Value::number(5000), Value::number(1200), Value::number(1200),
          Value::number(123456.7), none, Value::number(4800), Value::number(4800)}},
        {1,
         {Value::number(12.5), Value::number(10), none, Value::number(5000), Value::number(1200), Value::number(800),
          Value::number(123456.7), none, Value::number(5000), Value::number(4800)}},
    };
    for (const Case& c : cases) {
        const QList<QList<Value>> rows = rowsOf(r, codes, kPerLine, c.mode);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0], c.row) << "mode " << c.mode;
    }
}

TEST_F(RowsTest, TheOwnSlipNumberTextUnderTheOtherNumberings) {
    const int32_t r = store(fixtureSlip(1, 1));
    zd::OwnSlipNoKind = 1;
    const QList<QList<Value>> rows = rowsOf(r, {1}, kPerSlip);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].kind(), Value::Kind::Text);
    // A slip that cannot be read gives no row and says so.
    Mdl_Denpyo_xlsOut m(driver);
    ASSERT_TRUE(m.start("s", {1}, 0, kPerSlip));
    EXPECT_FALSE(m.Fnc_XlsOutDenpyouData(-5, 1, kPerSlip));
    EXPECT_EQ(driver.rowInBlock(), 0);
    // A pattern the table cannot output starts no workbook.
    EXPECT_FALSE(m.start("s", {1, 36}, 0, kPerSlip));
    EXPECT_FALSE(m.start("s", {}, 0, kPerLine));
    EXPECT_FALSE(driver.started());
}

}  // namespace
