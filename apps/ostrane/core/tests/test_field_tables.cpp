// Tables of cases across the main screen's fields: the grid's cascade from
// cases and pack quantity to the quantity, the amounts and the totals under
// every rounding setting (corrected totals included), the replacement
// conditions (match, clear, stop, cycles), and read items from a data file
// reaching their fields (dates of every form, signed numbers with commas,
// texts wider than their field, values that are no number or no date).
#include "ostrane/core/MainScreen.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "standard_screen.h"

#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ostrane;

constexpr int64_t kYen = 10000;

class TableTest : public StandardScreenTest {
protected:
    void SetUp() override {
        startStandard();
        screen = std::make_unique<MainScreen>(state);
        screen->takeCalcSettings();
    }
    void cell(int line, int column, const QString& t) {
        screen->setText({Section::MText01, int16_t(line * 20 + column)}, t);
    }
    void condition(int16_t source, const QString& values, int16_t target1, const QString& content1,
                   int16_t target2 = 0, const QString& content2 = QString()) {
        LayOutJyouken c;
        Fnc_InitJyouken(c);
        c.FieldNo = source;
        c.JyoukenValue.set(values);
        c.Target1 = target1;
        c.Content1.set(content1);
        c.Target2 = target2;
        c.Content2.set(content2);
        state.JyoukenList[0].add(c);
    }
    zd::DHeadRecord& head() { return zd::DHeadBuff[1]; }
    zd::DMeisaiRecord& line(int l) { return zd::DMeisaiBuff[size_t(l)][1]; }

    std::unique_ptr<MainScreen> screen;
};

TEST_F(TableTest, CascadeFromCasesToTheTotalsUnderEveryRounding) {
    // Line 1: cases 1.5 x pack 2 = 3, cost 12.345, selling 99, corrected 2.
    // Line 2: cases 2.5 x pack 1 = 2.5, cost 10.25, selling 120.
    struct Case {
        int32_t rounding;  // 端数処理: 0 truncate, 1 half up, 2 up
        int16_t totalKind;
        int64_t cost1, cost2, costTotal, corrected1, correctedCostTotal;
        QString correctedTotalQuantity, shownCorrectedTotalQuantity;
    };
    const Case cases[] = {
        {0, zd::kTotalCorrectedOnly, 37, 25, 62, 24, 49, "20", "2"},
        {1, zd::kTotalCorrectedOnly, 37, 26, 63, 25, 51, "20", "2"},
        {2, zd::kTotalCorrectedOnly, 38, 26, 64, 25, 51, "20", "2"},
        {1, zd::kTotalCorrectedAndRest, 37, 26, 63, 25, 51, "45", "4.5"},
    };
    for (const Case& c : cases) {
        SetUp();
        state.ReadSetting.Hasuu = c.rounding;
        state.ReadSetting.TeiseiGoukeiKind = c.totalKind;
        screen->takeCalcSettings();
        const std::string what = "rounding " + std::to_string(c.rounding) + " kind " + std::to_string(c.totalKind);
        cell(0, 6, "2");
        cell(0, 8, "1.5");
        cell(0, 14, "12.345");
        cell(0, 17, "99");
        cell(1, 6, "1");
        cell(1, 8, "2.5");
        cell(1, 14, "10.25");
        cell(1, 17, "120");
        cell(0, 10, "2");
        EXPECT_EQ(line(0).Quantity, 30) << what;
        EXPECT_EQ(line(1).Quantity, 25) << what;
        EXPECT_EQ(screen->MText01[11], "3") << what;
        EXPECT_EQ(line(0).CostAmount, c.cost1 * kYen) << what;
        EXPECT_EQ(line(1).CostAmount, c.cost2 * kYen) << what;
        EXPECT_EQ(line(0).SellingAmount, 297 * kYen) << what;
        EXPECT_EQ(line(1).SellingAmount, 300 * kYen) << what;
        EXPECT_EQ(line(0).CorrectedCostAmount, QString::number(c.corrected1)) << what;
        EXPECT_EQ(line(0).CorrectedSellingAmount, "198") << what;
        EXPECT_EQ(head().TotalQuantity, 55) << what;
        EXPECT_EQ(screen->RText02[21], "5.5") << what;
        EXPECT_EQ(head().CostTotal, c.costTotal * kYen) << what;
        EXPECT_EQ(head().SellingTotal, 597 * kYen) << what;
        EXPECT_EQ(head().CorrectedCostTotal, QString::number(c.correctedCostTotal)) << what;
        EXPECT_EQ(head().CorrectedSellingTotal, "498") << what;  // 198 + the 300 of line 2
        EXPECT_EQ(head().CorrectedTotalQuantity, c.correctedTotalQuantity) << what;
        EXPECT_EQ(screen->RText02[22], c.shownCorrectedTotalQuantity) << what;
        EXPECT_EQ(screen->RText02[25], "597") << what;
        // Clearing the corrected quantity takes the corrected values away.
        cell(0, 10, "");
        EXPECT_EQ(line(0).CorrectedCostAmount, "") << what;
        EXPECT_EQ(head().CorrectedCostTotal, "") << what;
        EXPECT_EQ(head().CorrectedTotalQuantity, "") << what;
        EXPECT_EQ(screen->RText02[22], "") << what;
    }
    // The rounding table itself: only the cost side follows the setting.
    struct Table {
        int32_t setting;
        int16_t cost;
    };
    for (const Table& t : {Table{0, 10}, Table{1, 5}, Table{2, 1}, Table{7, 5}}) {
        state.ReadSetting.Hasuu = t.setting;
        screen->Fnc_SetCalcHasuuSyori();
        const zd::RoundKindTable& k = screen->RoundKind;
        for (int e = 0; e < 10; ++e) {
            const bool costSide = e == zd::kRoundCorrectedCost || e == zd::kRoundCost;
            EXPECT_EQ(k[size_t(e)], costSide ? t.cost : 5) << t.setting << " entry " << e + 1;
        }
    }
}

TEST_F(TableTest, ValuesTooWideForTheirCellsAreKept) {
    // 10000 x 999,999 needs 13 characters with separators: the line keeps
    // the amount and the cell and the total show it as a plain number.
    cell(0, 11, "10000");
    cell(0, 17, "999999");
    EXPECT_EQ(line(0).SellingAmount, 9999990000 * kYen);
    EXPECT_EQ(screen->MText01[19], "9999990000");
    EXPECT_EQ(head().SellingTotal, 9999990000 * kYen);
    EXPECT_EQ(screen->RText02[25], "9999990000");
    // Leaving the cell keeps it; typing it again too.
    screen->Fnc_MeisaiTextFormat(19);
    EXPECT_EQ(line(0).SellingAmount, 9999990000 * kYen);
    cell(0, 19, "1234567890");
    EXPECT_EQ(line(0).SellingAmount, 1234567890 * kYen);
    EXPECT_EQ(screen->MText01[19], "1234567890");

    // Entering a price cell shows its plain number; an amount cell is shown
    // formatted again by its handler at once.
    cell(0, 14, "1234.5");
    screen->Fnc_MeisaiTextFormat(14);
    EXPECT_EQ(screen->MText01[14], "1,234.50");
    screen->Fnc_MText01GotFocus(14);
    EXPECT_EQ(screen->MText01[14], "1234.5");
    EXPECT_EQ(line(0).CostUnitPrice, 123450 * kYen);
    cell(0, 16, "1234");
    screen->Fnc_MText01GotFocus(16);
    EXPECT_EQ(screen->MText01[16], "1,234");

    // Read values a cell cannot hold without other digits are no value, and
    // told for the run's notice; one whose cut loses only what the column
    // drops anyway is taken.
    struct Case {
        int column;
        QString read;
        int64_t stored;
    };
    const Case cases[] = {
        {16, "123456789012", 0},
        {11, "12345.67", 0},
        {11, "1234.56", 12345},
        {16, "99999999999", 99999999999 * kYen},
    };
    QList<ostrane::ReadValueNote> told;
    screen->onReadValue = [&](const ostrane::ReadValueNote& n) { told << n; };
    screen->beginRun();
    for (const Case& c : cases) {
        cell(1, c.column, c.read);
        const zd::DMeisaiRecord& m = line(1);
        EXPECT_EQ(c.column == 16 ? m.CostAmount : int64_t(m.Quantity), c.stored) << c.read.toStdString();
    }
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].problem, ostrane::ReadProblem::TooWide);
    EXPECT_EQ(told[0].text, "123456789012");
    EXPECT_EQ(told[1].field.index, 20 + 11);
    screen->endRun();
}

TEST_F(TableTest, ReplacementConditionsAsATable) {
    // Each case: the conditions, a value typed into 伝票区分 (field 23), and
    // what A欄(1) (field 1), A欄(2) (2) and B欄(1) (4) hold then.
    struct Cond {
        int16_t source;
        const char* values;
        int16_t t1;
        const char* c1;
        int16_t t2;
        const char* c2;
    };
    struct Case {
        const char* what;
        QList<Cond> conditions;
        QString typed;
        QString a1, a2, b1;
    };
    const Case cases[] = {
        {"a value of the list matches", {{23, "01,02", 1, "X", 2, "Y"}}, "02", "X", "Y", "pre"},
        {"the whole value only", {{23, "01,02", 1, "X", 2, "Y"}}, "2", "", "", "pre"},
        {"compared with its case", {{23, "ab", 1, "X", 0, ""}}, "AB", "", "pre", "pre"},
        {"an emptied source matches an empty value", {{23, "01,", 1, "E", 0, ""}}, "", "E", "pre", "pre"},
        {"an emptied source clears the targets", {{23, "01", 1, "E", 0, ""}}, "", "", "pre", "pre"},
        {"a failing condition clears, a later one fills",
         {{23, "01", 1, "X", 4, "Z"}, {23, "02", 1, "Y", 0, ""}}, "02", "Y", "pre", ""},
        {"a match ends the pass", {{23, "01", 1, "X", 0, ""}, {23, "01", 1, "Y", 2, "W"}}, "01", "X", "pre", "pre"},
        {"an empty value list is passed over", {{23, "", 1, "X", 0, ""}, {23, "01", 2, "Y", 0, ""}}, "01", "pre",
         "Y", "pre"},
        // A欄(1) fills A欄(2), which fills A欄(1) again: the second run of
        // A欄(1) stores but applies nothing, and nothing loops.
        {"a cycle stops", {{23, "01", 1, "a", 0, ""}, {1, "a", 2, "b", 0, ""}, {2, "b", 1, "a", 4, "c"}}, "01", "a",
         "b", "c"},
        // A condition on itself: its target is its own source.
        {"a condition on its own source", {{1, "s", 1, "s", 2, "t"}, {23, "01", 1, "s", 0, ""}}, "01", "s", "t",
         "pre"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Cond& k : c.conditions)
            condition(k.source, QString::fromUtf8(k.values), k.t1, QString::fromUtf8(k.c1), k.t2,
                      QString::fromUtf8(k.c2));
        for (int16_t i : {0, 1, 3}) {
            screen->RText01[size_t(i)] = "pre";
            head().ColumnA[0] = head().ColumnA[1] = head().ColumnB[0] = "pre";
        }
        screen->setText({Section::HText01, 5}, c.typed);
        EXPECT_TRUE(screen->Fnc_SetHeadInfoTextToBuff(5)) << c.what;
        EXPECT_EQ(head().ColumnA[0], c.a1) << c.what;
        EXPECT_EQ(head().ColumnA[1], c.a2) << c.what;
        EXPECT_EQ(head().ColumnB[0], c.b1) << c.what;
        EXPECT_EQ(screen->RText01[0], c.a1) << c.what;
        // The nesting counters are back at 0: the same entry again gives the same.
        screen->Fnc_SetHeadInfoTextToBuff(5);
        EXPECT_EQ(head().ColumnA[0], c.a1) << c.what;
    }
}

TEST_F(TableTest, ReadItemsReachTheirFields) {
    // Item settings: text or number, by start and length in the record.
    const auto item = [](int start, int length, bool number, int16_t style = 0) {
        LayOutItem i;
        i.Use = -1;
        i.StartPos = start;
        i.Length = length;
        i.NumericItem = number ? -1 : 0;
        i.GetStyle = style;
        return i;
    };
    struct Case {
        const char* what;
        LayOutItem item;
        QByteArray record;
        FieldRef field;
        QString shown;
        std::function<QString()> stored;
        QString expected;
    };
    const FieldRef orderDate{Section::HText01, 8}, company{Section::HText01, 1}, costAmount{Section::MText01, 16},
        quantity{Section::MText01, 11}, columnD{Section::RText01, 9}, total{Section::RText02, 23};
    auto orderDateStored = [this] { return head().OrderDate; };
    const Case cases[] = {
        {"a date with slashes", item(1, 10, false, 1), "2026/1/5  ", orderDate, "2026/01/05", orderDateStored,
         "20260105"},
        {"a date with hyphens", item(1, 10, false, 1), "2026-01-05", orderDate, "2026/01/05", orderDateStored,
         "20260105"},
        {"a day of this month", item(1, 2, false, 1), "07", orderDate, "2026/03/07", orderDateStored, "20260307"},
        {"month and day", item(1, 4, false, 1), "1231", orderDate, "2026/12/31", orderDateStored, "20261231"},
        {"YYMMDD", item(1, 6, false, 1), "260228", orderDate, "2026/02/28", orderDateStored, "20260228"},
        {"YYYYMMDD as it is", item(1, 8, false, 0), "20260228", orderDate, "2026/02/28", orderDateStored,
         "20260228"},
        {"an impossible day", item(1, 4, false, 1), "0230", orderDate, "", orderDateStored, ""},
        {"an impossible date with slashes", item(1, 10, false, 1), "2026/02/30", orderDate, "", orderDateStored, ""},
        {"no date at all", item(1, 3, false, 1), "abc", orderDate, "", orderDateStored, ""},
        {"a negative amount with commas", item(1, 7, true), " -1,234", costAmount, "-1,234",
         [this] { return QString::number(line(0).CostAmount / kYen); }, "-1234"},
        {"a plus sign and leading zeros", item(1, 8, true), "+001,200", costAmount, "1,200",
         [this] { return QString::number(line(0).CostAmount / kYen); }, "1200"},
        {"an amount that is no number", item(1, 4, true), "12a4", costAmount, "0",
         [this] { return QString::number(line(0).CostAmount); }, "0"},
        {"a quantity that is no number", item(1, 3, true), "x.5", quantity, "0",
         [this] { return QString::number(line(0).Quantity); }, "0"},
        {"a negative quantity", item(1, 4, true), "-2.5", quantity, "-2.5",
         [this] { return QString::number(line(0).Quantity); }, "-25"},
        {"a company name wider than its field", item(1, 30, false), plat::cp932::encode(u"株式会社ながいながいなまえのかいしゃ"_qs),
         company, u"株式会社ながいながい"_qs, [this] { return head().CompanyName; }, u"株式会社ながいながい"_qs},
        {"a double-byte character across the limit", item(1, 6, false), plat::cp932::encode(u"AB社名"_qs),
         {Section::RText01, 0}, u"AB社"_qs, [this] { return head().ColumnA[0]; }, u"AB社"_qs},
        {"D欄 takes thirty bytes", item(1, 31, false), QByteArray(31, 'd'), columnD, QString(30, u'd'),
         [this] { return head().ColumnD[0]; }, QString(30, u'd')},
        {"a cost total with commas", item(1, 10, true), "-1,234,567", total, "-1,234,567",
         [this] { return QString::number(head().CostTotal / kYen); }, "-1234567"},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(screen->Fnc_ConvertReadItem(c.item, c.record, c.field)) << c.what;
        // Header and footer fields are handled by the caller (the mapping).
        if (c.field.section == Section::HText01) screen->Fnc_SetHeadInfoTextToBuff(c.field.index);
        if (c.field.section == Section::RText01) screen->Fnc_SetHeaderTextToBuff(c.field.index);
        if (c.field.section == Section::RText02) screen->Fnc_SetFooterTextToBuff(c.field.index);
        EXPECT_EQ(screen->text(c.field), c.shown) << c.what;
        EXPECT_EQ(c.stored(), c.expected) << c.what;
    }
}

}  // namespace
