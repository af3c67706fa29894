// The detail-line calculation: what typing into the cells of a line gives in
// the line, the cells and the six totals, under every rounding kind and
// aggregation kind; bad input, values at the edge of their cells, and the
// cut of pasted text.
#include "slipwriter/SlipCalc.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Format.h"

#include <gtest/gtest.h>

#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace zd;
using plat::vb::Currency;

// The grid as text boxes: a write raises the cell's change, as the window's
// Change event does, so the guard must keep the calculation from running
// twice.
struct Grid : SlipCalcView {
    std::array<QString, kMeisaiCells> cells;
    std::array<QString, 29> footer;
    SlipCalc* changeEvent = nullptr;
    int writes = 0;
    QString cellText(int16_t i) const override { return cells[size_t(i)]; }
    void putCellText(int16_t i, const QString& t) override {
        cells[size_t(i)] = t;
        ++writes;
        if (changeEvent) changeEvent->Fnc_MeisaiCalc(i);
    }
    void putFooterText(int16_t box, const QString& t) override { footer[size_t(box)] = t; }
};

class Calc : public ::testing::Test {
protected:
    void SetUp() override {
        grid.cells.fill(QString());
        grid.footer.fill(QString());
        head = Fnc_InitDHead();
        for (auto& m : lines) m = Fnc_InitDMeisai();
        std::array<DMeisaiRecord*, kSlipLines> p;
        for (size_t i = 0; i < p.size(); ++i) p[i] = &lines[i];
        calc = std::make_unique<SlipCalc>(grid, head, p);
        grid.changeEvent = calc.get();
    }
    // The clerk types text into a cell of a line.
    bool type(int line, int column, const QString& text) {
        const int16_t cell = int16_t(line * 20 + column);
        grid.cells[size_t(cell)] = text;
        return calc->Fnc_MeisaiCalc(cell);
    }
    QString cell(int line, int column) const { return grid.cells[size_t(line * 20 + column)]; }

    Grid grid;
    DHeadRecord head;
    std::array<DMeisaiRecord, kSlipLines> lines;
    std::unique_ptr<SlipCalc> calc;
};

int64_t yen(int64_t units) { return units * Currency::kScale; }

TEST(SlipCalcTables, RoundKindTableFollowsTheCostRounding) {
    // Only the corrected cost amount and the cost amount follow the setting.
    const std::pair<int16_t, int16_t> cases[] = {{0, 10}, {1, 5}, {2, 1}, {3, 5}, {7, 5}};
    for (auto [setting, cost] : cases) {
        const RoundKindTable t = roundKindTable(setting);
        for (int e = 0; e < 10; ++e)
            EXPECT_EQ(t[size_t(e)], e == kRoundCorrectedCost || e == kRoundCost ? cost : 5)
                << "setting " << setting << " entry " << e;
    }
}

TEST(SlipCalcTables, AmountTextsAreTheNumberFormattersTexts) {
    // The shown forms of amounts and price cells, whole ones included, are
    // exactly what the formatter gives for them.
    const char* values[] = {"0", "1", "-1", "999", "1000", "-1000", "12345", "999999", "1000000",
                            "999999999", "1000000000", "-99999999", "12.5", "12.345", "-0.5", "0.0001"};
    const RoundKindTable round = roundKindTable(2);
    for (const char* text : values) {
        Currency v;
        ASSERT_TRUE(Currency::fromText(QString::fromLatin1(text), v));
        for (int16_t kind : {1, 5, 10}) {
            QString want;
            Fnc_NumFormat(v, 11, 0, true, kind, QStringLiteral("0"), false, want);
            EXPECT_EQ(amountText(v, kind), plat::vb::Trim(want)) << text << " kind " << kind;
        }
        for (int16_t column = kColCostUnitPrice; column <= kColSelling; ++column) {
            QString want;
            const int16_t kind = round[size_t(column - kColCostUnitPrice)];
            Fnc_NumFormat(v, column == kColSellingUnitPrice ? 7 : 11, column == kColCostUnitPrice ? 2 : 0, true, kind,
                          QStringLiteral("0"), false, want);
            EXPECT_EQ(priceCellText(column, QString::fromLatin1(text), round), plat::vb::Trim(want))
                << text << " column " << column;
        }
    }
}

TEST(SlipCalcTables, ColumnWidthsOfTheFieldTable) {
    // 商品№ 品名 規格 コード1 コード2 色 入数 サイズ ケース 単位 訂正数量 数量 引合 区分
    // 原単価 訂正原価 原価 売単価 訂正売価 売価
    const int16_t widths[kMeisaiColumns] = {8, 25, 25, 13, 13, 7, 7, 5, 5, 3,
                                            6, 6,  2,  2,  10, 11, 11, 7, 11, 11};
    for (int16_t c = 0; c < kMeisaiColumns; ++c) EXPECT_EQ(meisaiColumnWidth(c), widths[c]) << c;
    EXPECT_EQ(meisaiColumnWidth(20), 0);
}

TEST(SlipCalcTables, FitBytesNeverKeepsHalfACharacter) {
    const struct {
        QString text;
        int bytes;
        QString fitted;
    } cases[] = {
        {u"ABCDEFG"_qs, 5, u"ABCDE"_qs},
        {u"あいう"_qs, 5, u"あい"_qs},       // the third would be cut in half
        {u"あいう"_qs, 6, u"あいう"_qs},
        {u"ｱｲｳｴｵ"_qs, 3, u"ｱｲｳ"_qs},        // half-width katakana: one byte each
        {u"A  B"_qs, 3, u"A  "_qs},           // blanks inside are kept
        {u"12,345"_qs, 4, u"12,3"_qs},
        {u"x"_qs, 0, QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(cutToBytes(c.text, c.bytes), c.fitted) << c.text.toStdString();
}

// What a cell takes as the clerk types it: a quantity as many bytes as its
// cell is wide, signs and points counted; a price or amount as its display
// form can show.
TEST(SlipCalcTables, ACellTakesANumberAsWideAsItsCell) {
    const QString amounts = u"-99,999,999から999,999,999まで"_qs;
    const struct {
        int16_t column;
        const char* text;
        QString limit;  // empty: taken
    } cases[] = {
        {kColQuantity, "999999", {}},
        {kColQuantity, "-999.9", {}},
        {kColQuantity, "9999999", u"符号・小数点を含めて6文字まで"_qs},
        {kColQuantity, "-9999.9", u"符号・小数点を含めて6文字まで"_qs},
        {kColUnitsPerCase, "99999.9", {}},
        {kColUnitsPerCase, "999999.9", u"符号・小数点を含めて7文字まで"_qs},
        {kColCases, "999.9", {}},
        {kColCases, "9999.9", u"符号・小数点を含めて5文字まで"_qs},
        {kColCorrectedQuantity, "-999.9", {}},
        {kColCorrectedQuantity, "-9999.9", u"符号・小数点を含めて6文字まで"_qs},
        {kColSellingUnitPrice, "999999", {}},
        {kColSellingUnitPrice, "-99999", {}},
        {kColSellingUnitPrice, "1000000", u"-99,999から999,999まで"_qs},
        {kColCostUnitPrice, "999999.99", {}},
        {kColCostUnitPrice, "1000000", u"-999,999.99から999,999.99まで"_qs},
        {kColSelling, "999999999", {}},
        {kColSelling, "-99999999", {}},
        {kColSelling, "1000000000", amounts},
        {kColSelling, "-100000000", amounts},
        {kColQuantity, "abc", {}},  // no number: the calculation takes it as 0
    };
    const RoundKindTable round = roundKindTable(1);
    for (const auto& c : cases)
        EXPECT_EQ(cellNumberLimit(c.column, QString::fromLatin1(c.text), round), c.limit)
            << "column " << c.column << " " << c.text;
}

// One line typed cell by cell; what the line holds and the cells and totals
// show afterwards.
TEST_F(Calc, LineCascadeTable) {
    struct Step {
        int column;
        QString text;
    };
    struct Case {
        const char* what;
        int16_t costRounding;
        QList<Step> steps;
        int32_t quantity;  // tenths
        QString quantityCell, cost, selling, correctedCost, correctedSelling;
        int64_t costAmount, sellingAmount;  // whole units
    };
    const QString none;
    const Case cases[] = {
        {"cases x units, half up", 1,
         {{8, "2"}, {6, "12"}, {14, "123.45"}, {17, "198"}},
         240, "24", "2,963", "4,752", none, none, 2963, 4752},
        {"cases x units, truncation", 0,
         {{8, "2"}, {6, "12"}, {14, "123.45"}, {17, "198"}},
         240, "24", "2,962", "4,752", none, none, 2962, 4752},
        {"cases x units, rounding up", 2,
         {{8, "2"}, {6, "12"}, {14, "123.45"}, {17, "198"}},
         240, "24", "2,963", "4,752", none, none, 2963, 4752},
        {"quantity keeps one decimal, half up", 1,
         {{14, "123.45"}, {11, "1.25"}}, 12, "1.25", "148", "0", none, none, 148, 0},
        {"quantity keeps one decimal, rounding up", 2,
         {{14, "123.45"}, {11, "1.25"}}, 12, "1.25", "149", "0", none, none, 149, 0},
        {"units per case 0 gives quantity 0", 1,
         {{11, "5"}, {8, "3"}}, 0, "0", "0", "0", none, none, 0, 0},
        {"cases replace a typed quantity", 1,
         {{11, "5"}, {6, "1.5"}, {8, "3.5"}}, 52, "5.2", "0", "0", none, none, 0, 0},
        {"return: negative quantity, away from zero", 1,
         {{17, "1"}, {14, "1"}, {11, "-9.5"}}, -95, "-9.5", "-10", "-10", none, none, -10, -10},
        {"return under truncation", 0,
         {{17, "1"}, {14, "1"}, {11, "-9.5"}}, -95, "-9.5", "-9", "-10", none, none, -9, -10},
        {"corrected quantity", 1,
         {{11, "10"}, {14, "100"}, {17, "150"}, {10, "8"}},
         100, "10", "1,000", "1,500", "800", "1,200", 1000, 1500},
        {"corrected quantity 0", 1,
         {{11, "10"}, {14, "100"}, {17, "150"}, {10, "0"}},
         100, "10", "1,000", "1,500", "0", "0", 1000, 1500},
        {"corrected quantity cleared", 1,
         {{11, "10"}, {14, "100"}, {17, "150"}, {10, "8"}, {10, ""}},
         100, "10", "1,000", "1,500", none, none, 1000, 1500},
        {"corrected quantity on a line without cost price", 1,
         {{11, "10"}, {10, "8"}}, 100, "10", "0", "0", none, none, 0, 0},
        {"cost price typed after it gives a corrected cost of 0", 1,
         {{11, "10"}, {10, "8"}, {14, "0"}}, 100, "10", "0", "0", "0", none, 0, 0},
        {"selling price rounds half up", 0,
         {{11, "1"}, {17, "98.5"}}, 10, "1", "0", "99", none, none, 0, 99},
        // Edges of the cells.
        {"selling price wider than 7 characters", 1,
         {{11, "1"}, {17, "1234567"}}, 10, "1", "0", "0", none, none, 0, 0},
        {"widest selling price", 1,
         {{11, "1"}, {17, "999999"}}, 10, "1", "0", "999,999", none, none, 0, 999999},
        {"widest amount", 1, {{16, "999999999"}}, 0, "", "999,999,999", "", none, none, 999999999, 0},
        {"amount wider than its cell", 1, {{16, "1000000000"}}, 0, "", "", "", none, none, 0, 0},
        {"derived amount wider than its cell counts as 0", 1,
         {{11, "999999"}, {17, "999999"}}, 9999990, "999999", "0", "0", none, none, 0, 0},
        {"widest cost price and quantity: the amount overflows and counts as 0", 1,
         {{14, "9999999999"}, {11, "999999"}}, 9999990, "999999", "0", "0", none, none, 0, 0},
        {"derived quantity wider than its cell is blank", 1,
         {{8, "99999"}, {6, "9999999"}}, 0, "", "0", "0", none, none, 0, 0},
        {"widest derived quantity", 1,
         {{8, "999.9"}, {6, "1000"}}, 9999000, "999900", "0", "0", none, none, 0, 0},
        // Bad input.
        {"letters in the number cells", 1,
         {{11, "abc"}, {14, "x1"}, {17, "1-"}, {15, "y"}, {18, "1.2.3"}},
         0, "abc", "0", "0", none, none, 0, 0},
        {"commas and blanks in numbers", 1,
         {{14, " 1,000 "}, {11, "1,2"}}, 120, "1,2", "12,000", "0", none, none, 12000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        calc->settings.round = roundKindTable(c.costRounding);
        for (const Step& s : c.steps) EXPECT_TRUE(type(0, s.column, s.text)) << s.column;
        const DMeisaiRecord& m = lines[0];
        EXPECT_EQ(m.Quantity, c.quantity);
        EXPECT_EQ(cell(0, 11), c.quantityCell);
        EXPECT_EQ(cell(0, 16), c.cost);
        EXPECT_EQ(cell(0, 19), c.selling);
        EXPECT_EQ(cell(0, 15), c.correctedCost);
        EXPECT_EQ(cell(0, 18), c.correctedSelling);
        EXPECT_EQ(m.CostAmount, yen(c.costAmount));
        EXPECT_EQ(m.SellingAmount, yen(c.sellingAmount));
        EXPECT_EQ(Fnc_CutNullStr(m.CorrectedCostAmount, 1), QString(c.correctedCost).remove(u','));
        EXPECT_EQ(Fnc_CutNullStr(m.CorrectedSellingAmount, 1), QString(c.correctedSelling).remove(u','));
        // The totals of a one-line slip are the line's own values.
        EXPECT_EQ(head.CostTotal, yen(c.costAmount));
        EXPECT_EQ(head.SellingTotal, yen(c.sellingAmount));
        EXPECT_EQ(grid.footer[kBoxCostTotal], c.cost.isEmpty() ? u"0"_qs : c.cost);
    }
}

TEST_F(Calc, StoredFormsOfTheCells) {
    EXPECT_TRUE(type(0, 6, u"12.35"_qs));
    EXPECT_EQ(lines[0].UnitsPerCase, 123);  // tenths, cut
    EXPECT_TRUE(type(0, 10, u"12.55"_qs));
    EXPECT_EQ(lines[0].CorrectedQuantity, u"125"_qs);
    EXPECT_EQ(cell(0, 10), u"12.55"_qs);  // shown as typed
    EXPECT_TRUE(type(0, 14, u"123.45"_qs));
    EXPECT_EQ(lines[0].CostUnitPrice, 12345 * Currency::kScale);
    EXPECT_TRUE(type(0, 14, QString()));
    EXPECT_EQ(cell(0, 14), u"0.00"_qs);
    EXPECT_EQ(lines[0].CostUnitPrice, 0);
    EXPECT_TRUE(type(0, 17, QString()));
    EXPECT_EQ(cell(0, 17), u"0"_qs);
    EXPECT_TRUE(type(0, 17, u"1234567"_qs));
    EXPECT_EQ(cell(0, 17), QString());  // 1,234,567 is wider than 7
    EXPECT_EQ(lines[0].SellingUnitPrice, 0);
    EXPECT_TRUE(type(0, 19, QString()));
    EXPECT_EQ(cell(0, 19), u"0"_qs);
    EXPECT_TRUE(type(0, 18, QString()));
    EXPECT_EQ(cell(0, 18), QString());  // a corrected amount may stay empty
    EXPECT_TRUE(type(0, 1, u"  品名　規格  "_qs));
    EXPECT_EQ(lines[0].Name, u"  品名　規格  "_qs);
}

// Key by key into a price or amount cell: a number still being typed stays
// as typed while the line already holds what the cell will show when left.
TEST_F(Calc, AKeystrokeNeverChangesANumberStillBeingTyped) {
    ASSERT_TRUE(type(0, 11, u"2"_qs));
    const struct {
        int column;
        QStringList keys;     // the cell's text after each key
        QString shownWhileTyping;
        int64_t stored;       // the line's value after the last key (currency raw)
        QString shownWhenLeft;
    } cases[] = {
        {17, {"9", "98", "98.", "98.5"}, "98.5", 99, "99"},     // 売単価: half up, 99
        {17, {"9", "98", "98.", "98.4"}, "98.4", 98, "98"},
        {17, {"-", "-5"}, "-5", -5, "-5"},                      // a sign first is no 0
        {17, {"1", "12", "123", "1234"}, "1,234", 1234, "1,234"},  // whole numbers take their commas at once
        {16, {"1", "12", "12.", "12.5"}, "12.5", 13, "13"},     // 原価金額, half up under kind 5
        {19, {"-", "-.", "-.5"}, "-.5", -1, "-1"},
        {18, {"7", "7.", "7.6"}, "7.6", 8, "8"},                // 訂正売価金額
    };
    calc->settings.round = roundKindTable(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.join(u' ').toStdString());
        const int16_t index = int16_t(c.column);
        calc->typingCell = index;
        for (const QString& k : c.keys) {
            grid.cells[size_t(index)] = k;
            ASSERT_TRUE(calc->Fnc_MeisaiCalc(index));
        }
        calc->typingCell = -1;
        EXPECT_EQ(cell(0, c.column), c.shownWhileTyping);
        const DMeisaiRecord& m = lines[0];
        switch (c.column) {
        case 16: EXPECT_EQ(m.CostAmount, c.stored * Currency::kScale); break;
        case 17: EXPECT_EQ(m.SellingUnitPrice, c.stored * Currency::kScale); break;
        case 18: EXPECT_EQ(m.CorrectedSellingAmount, QString::number(c.stored)); break;
        case 19: EXPECT_EQ(m.SellingAmount, c.stored * Currency::kScale); break;
        }
        // Leaving: the display form written into the cell, the line unchanged.
        grid.cells[size_t(index)] = priceCellText(index, cell(0, c.column), calc->settings.round);
        ASSERT_TRUE(calc->Fnc_MeisaiCalc(index));
        EXPECT_EQ(cell(0, c.column), c.shownWhenLeft);
    }
    // The selling amount followed the price the cell will show: 99 x 2.
    EXPECT_TRUE(type(0, 17, u"98.5"_qs));  // a program's write is formatted at once
    EXPECT_EQ(cell(0, 17), u"99"_qs);
    EXPECT_EQ(cell(0, 19), u"198"_qs);
    // The cost unit price keeps its text anyway; a sign alone is no "0.00".
    calc->typingCell = 14;
    grid.cells[14] = u"-"_qs;
    ASSERT_TRUE(calc->Fnc_MeisaiCalc(14));
    EXPECT_EQ(cell(0, 14), u"-"_qs);
    EXPECT_EQ(lines[0].CostUnitPrice, 0);
    calc->typingCell = -1;
}

// With the clerk's typed numbers kept, an emptied cell stays empty while it
// is typed (the line counting 0), and a number is taken whole, however the
// commas make it longer than the cell's width; without, as before.
TEST_F(Calc, TypedNumbersKeptWhole) {
    ASSERT_TRUE(type(0, 11, u"2"_qs));
    const struct {
        int column;
        const char16_t* typed;
        bool keep;
        const char16_t* shown;
        int64_t stored;  // the line's value of the column (currency raw)
    } cases[] = {
        {14, u"", true, u"", 0},
        {14, u"", false, u"0.00", 0},
        {17, u"", true, u"", 0},
        {19, u"", false, u"0", 0},
        {14, u"-999,999.99", true, u"-999,999.99", -99999999 * Currency::kScale},  // 11 characters into 10
        {14, u"-999,999.99", false, u"-999,999.9", -99999990 * Currency::kScale},
        {16, u"999,999,999.", true, u"999,999,999.", yen(999999999)},               // the point stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + (c.keep ? " kept" : ""));
        ASSERT_TRUE(type(0, c.column, u"5"_qs));
        calc->settings.keepTypedNumbers = c.keep;
        calc->typingCell = int16_t(c.column);
        ASSERT_TRUE(type(0, c.column, QString::fromUtf16(c.typed)));
        calc->typingCell = -1;
        calc->settings.keepTypedNumbers = false;
        EXPECT_EQ(cell(0, c.column), QString::fromUtf16(c.shown));
        const DMeisaiRecord& m = lines[0];
        const int64_t value = c.column == 14 ? m.CostUnitPrice : c.column == 16 ? m.CostAmount
                              : c.column == 17 ? m.SellingUnitPrice : m.SellingAmount;
        EXPECT_EQ(value, c.stored);
    }
    EXPECT_EQ(head.CostTotal, yen(999999999));
}

TEST_F(Calc, PastedTextIsCutToTheCellWidth) {
    // 7 characters into the 6-byte quantity, 30 bytes into the 25-byte name.
    const int before = grid.writes;
    EXPECT_TRUE(type(0, 11, u"1234567"_qs));
    EXPECT_EQ(cell(0, 11), u"123456"_qs);
    EXPECT_EQ(lines[0].Quantity, 1234560);
    EXPECT_TRUE(type(0, 1, u"ああああああああああああ商品"_qs));
    EXPECT_EQ(cell(0, 1), u"ああああああああああああ"_qs);
    EXPECT_EQ(lines[0].Name, u"ああああああああああああ"_qs);
    // The product number cell is cut to 8 and nothing else.
    EXPECT_TRUE(type(0, 0, u"1234567890"_qs));
    EXPECT_EQ(cell(0, 0), u"12345678"_qs);
    EXPECT_EQ(lines[0].GoodsRecNo, 0);
    // Each handled cell was written once: the change event of a write-back
    // did not run the calculation again.
    EXPECT_GT(grid.writes, before);
    EXPECT_FALSE(calc->busy());
}

// The corrected total quantity by the group's aggregation kind; the
// corrected amount totals mix corrections and plain amounts.
TEST_F(Calc, CorrectedTotals) {
    for (int16_t kind : {kTotalCorrectedOnly, kTotalCorrectedAndRest}) {
        SCOPED_TRACE(kind);
        SetUp();
        calc->settings.round = roundKindTable(1);
        calc->settings.totalTeiseiKind = kind;
        type(0, 14, u"100"_qs);
        type(1, 14, u"100"_qs);
        type(0, 11, u"10"_qs);
        type(1, 11, u"5"_qs);
        EXPECT_EQ(head.TotalQuantity, 150);
        EXPECT_EQ(grid.footer[kBoxTotalQuantity], u"15"_qs);
        // No correction anywhere: every corrected total blank.
        EXPECT_EQ(head.CorrectedTotalQuantity, QString());
        EXPECT_EQ(head.CorrectedCostTotal, QString());
        EXPECT_EQ(grid.footer[kBoxCorrectedTotalQuantity], QString());
        EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], QString());

        type(0, 10, u"8"_qs);
        EXPECT_EQ(head.CorrectedTotalQuantity, kind == 0 ? u"80"_qs : u"130"_qs);
        EXPECT_EQ(grid.footer[kBoxCorrectedTotalQuantity], kind == 0 ? u"8"_qs : u"13"_qs);
        // Corrected cost of line 0 (800) and the cost amount of line 1 (500).
        EXPECT_EQ(head.CorrectedCostTotal, u"1300"_qs);
        EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], u"1,300"_qs);
        EXPECT_EQ(head.CostTotal, yen(1500));

        // The quantity of the uncorrected line counts under kind 1 at once.
        type(1, 11, u"7"_qs);
        EXPECT_EQ(head.CorrectedTotalQuantity, kind == 0 ? u"80"_qs : u"150"_qs);
        EXPECT_EQ(head.CorrectedCostTotal, u"1500"_qs);
        // So does a cost amount typed on it.
        type(1, 16, u"650"_qs);
        EXPECT_EQ(head.CostTotal, yen(1650));
        EXPECT_EQ(head.CorrectedCostTotal, u"1450"_qs);
        EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], u"1,450"_qs);

        // The last correction cleared: all corrected totals blank again.
        type(0, 10, QString());
        EXPECT_EQ(head.CorrectedTotalQuantity, QString());
        EXPECT_EQ(head.CorrectedCostTotal, QString());
        EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], QString());
    }
}

TEST_F(Calc, TotalsBeyondTheirFields) {
    calc->settings.round = roundKindTable(1);
    calc->settings.totalTeiseiKind = kTotalCorrectedAndRest;
    // Nine lines of 999,999,999: the cost total keeps its value but is too
    // wide to show; the corrected total has no room in 9 characters and is
    // left out rather than cut.
    for (int l = 0; l < kSlipLines; ++l) type(l, 16, u"999999999"_qs);
    type(0, 15, u"1"_qs);
    EXPECT_EQ(head.CostTotal, yen(8999999991));
    EXPECT_EQ(grid.footer[kBoxCostTotal], QString());
    EXPECT_EQ(head.CorrectedCostTotal, QString());
    EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], QString());
    // Corrected quantities whose tenths need 8 characters.
    for (int l = 0; l < kSlipLines; ++l) type(l, 10, u"999999"_qs);
    EXPECT_EQ(head.CorrectedTotalQuantity, QString());
    EXPECT_EQ(grid.footer[kBoxCorrectedTotalQuantity], QString());
    type(1, 10, QString());
    type(2, 10, QString());
    type(3, 10, QString());
    type(4, 10, QString());
    type(5, 10, QString());
    type(6, 10, QString());
    type(7, 10, QString());
    type(8, 10, QString());
    EXPECT_EQ(head.CorrectedTotalQuantity, u"9999990"_qs);
    EXPECT_EQ(grid.footer[kBoxCorrectedTotalQuantity], u"999999"_qs);
}

// An edit worked out on a copy before it is made: the first value it would
// take past its field, with the value and the field's limit; the slip, its
// cells and its totals untouched by the look.
TEST_F(Calc, AnEditThatWouldPassAFieldIsSeenBeforeItIsMade) {
    struct Step {
        int line, column;
        QString text;
    };
    struct Case {
        const char* what;
        QList<Step> before;  // typed into the slip first
        Step edit;           // worked out on the copy
        int wide = -1;       // 1: values read beyond their fields already kept (the import)
        int line, column, box;  // what passes (-1 none)
        QString message;
    };
    const QString amounts = u"-99,999,999から999,999,999まで"_qs;
    const Case cases[] = {
        {"price after the quantity", {{0, 11, "9999"}}, {0, 17, "123456"}, -1, 0, 19, -1,
         "明細1行目の売価金額が1,234,436,544になり、" + amounts + "に収まりません。売単価を直して下さい。"},
        {"quantity after the price", {{2, 17, "123456"}}, {2, 11, "9999"}, -1, 2, 19, -1,
         "明細3行目の売価金額が1,234,436,544になり、" + amounts + "に収まりません。数量を直して下さい。"},
        {"the widest amount fits", {{0, 11, "9999"}}, {0, 17, "100010"}, -1, -1, -1, -1, {}},
        {"cost price, rounded up", {{0, 11, "1"}}, {0, 14, "999999.995"}, -1, 0, 14, -1,
         u"明細1行目の原単価が1,000,000.00になり、-999,999.99から999,999.99までに収まりません。"
         u"原単価を直して下さい。"_qs},
        {"cases by units per case", {{0, 6, "100"}}, {0, 8, "99999"}, -1, 0, 11, -1,
         u"明細1行目の数量が9999900になり、符号・小数点を含めて6文字までに収まりません。ケースを直して下さい。"_qs},
        {"corrected quantity", {{0, 14, "123456"}}, {0, 10, "9999"}, -1, 0, 15, -1,
         "明細1行目の訂正後原価金額が1,234,436,544になり、" + amounts + "に収まりません。訂正後数量を直して下さい。"},
        {"a typed amount past the total", {{0, 19, "999999999"}}, {1, 19, "1"}, -1, -1, -1, kBoxSellingTotal,
         "売価金額合計が1,000,000,000になり、" + amounts + "に収まりません。売価金額を直して下さい。"},
        {"a negative total", {{0, 16, "-99999999"}}, {1, 16, "-1"}, -1, -1, -1, kBoxCostTotal,
         "原価金額合計が-100,000,000になり、" + amounts + "に収まりません。原価金額を直して下さい。"},
        {"corrected total", {{0, 18, "999999999"}}, {1, 19, "1"}, -1, -1, -1, kBoxCorrectedSellingTotal,
         "訂正後売価金額合計が1,000,000,000になり、" + amounts + "に収まりません。売価金額を直して下さい。"},
        {"corrected total quantity", {{0, 10, "999999"}}, {1, 10, "999999"}, -1, -1, -1, kBoxCorrectedTotalQuantity,
         u"訂正後合計数量が1999998になり、-99,999.9から999,999.9までに収まりません。訂正後数量を直して下さい。"_qs},
        {"a quantity as wide as its cell fits", {{0, 6, "1000"}}, {0, 8, "999.9"}, -1, -1, -1, -1, {}},
        {"a quantity from its cell's width past it", {{0, 6, "1000"}, {0, 8, "999.9"}}, {0, 8, "9999"}, -1, 0, 11, -1,
         u"明細1行目の数量が9999000になり、符号・小数点を含めて6文字までに収まりません。ケースを直して下さい。"_qs},
        {"read beyond already: put right", {{0, 11, "9999"}, {0, 17, "999999"}}, {0, 11, "9998"}, 1, -1, -1, -1, {}},
        {"read beyond already: another line", {{0, 11, "9999"}, {0, 17, "999999"}}, {1, 19, "5"}, 1, -1, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        calc->settings.keepWideValues = c.wide == 1;
        for (const Step& s : c.before) ASSERT_TRUE(type(s.line, s.column, s.text));
        const auto cellsBefore = grid.cells;
        const auto footerBefore = grid.footer;
        const int writes = grid.writes;
        const DHeadRecord headBefore = head;
        const DMeisaiRecord lineBefore = lines[size_t(c.edit.line)];
        const int16_t index = int16_t(c.edit.line * 20 + c.edit.column);
        const auto beyond = calc->overflowOf({{index, c.edit.text}}, index);
        EXPECT_EQ(grid.cells, cellsBefore);
        EXPECT_EQ(grid.footer, footerBefore);
        EXPECT_EQ(grid.writes, writes);
        EXPECT_EQ(head.SellingTotal, headBefore.SellingTotal);
        EXPECT_EQ(head.CorrectedTotalQuantity, headBefore.CorrectedTotalQuantity);
        EXPECT_EQ(lines[size_t(c.edit.line)].Quantity, lineBefore.Quantity);
        EXPECT_EQ(lines[size_t(c.edit.line)].SellingUnitPrice, lineBefore.SellingUnitPrice);
        ASSERT_EQ(beyond.has_value(), !c.message.isEmpty());
        if (!beyond) continue;
        EXPECT_EQ(beyond->line, c.line);
        EXPECT_EQ(beyond->column, c.column);
        EXPECT_EQ(beyond->box, c.box);
        const QString caption = QStringList{u"入数"_qs, u"サイズ"_qs, u"ケース"_qs, u"単位"_qs, u"訂正後数量"_qs,
                                            u"数量"_qs, u"引合"_qs, u"区分"_qs, u"原単価"_qs, u"訂正後原価金額"_qs,
                                            u"原価金額"_qs, u"売単価"_qs, u"訂正後売価金額"_qs, u"売価金額"_qs}
                                    .at(c.edit.column - 6);
        EXPECT_EQ(overflowMessage(*beyond, caption), c.message);
    }
    // A switch that leaves the amount to the read data works nothing out.
    SetUp();
    calc->settings.switches.selling = false;
    ASSERT_TRUE(type(0, 11, u"9999"_qs));
    EXPECT_FALSE(calc->overflowOf({{17, u"123456"_qs}}, 17));
    // A program's writes in turn: the first beyond is said.
    SetUp();
    ASSERT_TRUE(type(0, 8, u"9999"_qs));
    const auto fill = calc->overflowOf({{6, u"1"_qs}, {14, u"80"_qs}, {17, u"123456"_qs}}, -1);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->column, kColSelling);
    EXPECT_EQ(fill->value, u"1,234,436,544"_qs);
}

TEST_F(Calc, RecomputeAfterLinesMoved) {
    calc->settings.totalTeiseiKind = kTotalCorrectedAndRest;
    lines[0].Quantity = 100;
    lines[0].CorrectedQuantity = u"80"_qs;
    lines[0].CostAmount = yen(800);
    lines[0].CorrectedCostAmount = u"640"_qs;
    lines[2].Quantity = 50;
    lines[2].CostAmount = yen(400);
    lines[2].SellingAmount = yen(700);
    ASSERT_TRUE(calc->recomputeTotals());
    EXPECT_EQ(head.TotalQuantity, 150);
    EXPECT_EQ(head.CorrectedTotalQuantity, u"130"_qs);
    EXPECT_EQ(head.CostTotal, yen(1200));
    EXPECT_EQ(head.CorrectedCostTotal, u"1040"_qs);
    EXPECT_EQ(head.SellingTotal, yen(700));
    EXPECT_EQ(head.CorrectedSellingTotal, QString());
    EXPECT_EQ(grid.footer[kBoxTotalQuantity], u"15"_qs);
    EXPECT_EQ(grid.footer[kBoxCorrectedTotalQuantity], u"13"_qs);
    EXPECT_EQ(grid.footer[kBoxCorrectedCostTotal], u"1,040"_qs);
}

// Values too wide for their display form, as the import reads them: kept as
// their plain number where that fits the cell, as many characters as the
// cell is wide; wider, 0.
TEST_F(Calc, WideValuesKeptWhereTheirPlainNumberFitsTheCell) {
    struct Step {
        int column;
        QString text;
    };
    const struct {
        const char* what;
        QList<Step> steps;
        int column;  // the cell looked at: 17 selling unit price, 19 selling amount
        QString shown;
        int64_t stored;  // whole units
    } cases[] = {
        {"an amount of 11 digits", {{19, "12345678901"}}, 19, "12345678901", 12345678901},
        {"a negative one", {{19, "-1234567890"}}, 19, "-1234567890", -1234567890},
        {"a unit price of 7 digits", {{17, "1234567"}}, 17, "1234567", 1234567},
        {"a derived amount of 11 digits", {{17, "999999"}, {11, "99999"}}, 19, "99998900001", 99998900001},
        {"a derived amount of 12 digits", {{17, "999999"}, {11, "999999"}}, 19, "0", 0},
        {"one its display form shows", {{19, "999999999"}}, 19, "999,999,999", 999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        calc->settings.keepWideValues = true;
        for (const Step& s : c.steps) ASSERT_TRUE(type(0, s.column, s.text));
        EXPECT_EQ(cell(0, c.column), c.shown);
        EXPECT_EQ(c.column == 19 ? lines[0].SellingAmount : lines[0].SellingUnitPrice, yen(c.stored));
    }
}

// What the import program switches off is left as read.
TEST_F(Calc, SwitchedOffValuesStay) {
    calc->settings.switches.quantity = false;
    calc->settings.switches.cost = false;
    calc->settings.goodsNoWidth = 0;
    type(0, 11, u"3"_qs);
    lines[0].CostAmount = yen(77);
    type(0, 8, u"2"_qs);
    type(0, 6, u"12"_qs);
    type(0, 14, u"10"_qs);
    EXPECT_EQ(lines[0].Quantity, 30);
    EXPECT_EQ(lines[0].CostAmount, yen(77));
    grid.cells[0] = u"1234567890"_qs;
    EXPECT_TRUE(calc->Fnc_MeisaiCalc(0));
    EXPECT_EQ(cell(0, 0), u"1234567890"_qs);
}

}  // namespace
