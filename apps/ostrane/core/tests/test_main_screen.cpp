// The fields of the working slip and their handlers: header and footer
// conversions, replacement conditions and their chains, the layout's fixed
// values as defaults, the slip shown from the working slip, the calculation
// switches from the layout, and the conversion of read items.
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/core/MainScreen.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "standard_screen.h"

#include <gtest/gtest.h>
#include <ostream>

// Sits in the global namespace like QString itself, so GoogleTest finds it by argument-dependent
// lookup and a failed comparison prints readable text.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ostrane;

// Drives the main screen as a typist would: a box text is set, its handler runs, and the test
// reads the result from the shared slip buffers and from the box.
class ScreenTest : public StandardScreenTest {
protected:
    void SetUp() override {
        // The standard state has to stand before the screen is built on it; the calculation
        // settings come last because that call needs the screen.
        startStandard();
        screen = std::make_unique<MainScreen>(state);
        screen->takeCalcSettings();
    }

    // A reference into the global buffer, so it shows what the last handler stored and lets a test
    // plant a value.
    zd::DHeadRecord& head() { return zd::DHeadBuff[1]; }
    // Appends to the list of layout 0, so conditions pile up in call order and a test that wants a
    // new set resets the list first. Source and targets are field numbers, not box indexes; values
    // is a comma-separated list, and target2 stays at -1 when there is no second target.
    void condition(int16_t field, const QString& values, int16_t target1, const QString& content1,
                   int16_t target2 = -1, const QString& content2 = QString()) {
        LayOutJyouken c;
        Fnc_InitJyouken(c);
        c.FieldNo = field;
        c.JyoukenValue.set(values);
        c.Target1 = target1;
        c.Content1.set(content1);
        c.Target2 = target2;
        c.Content2.set(content2);
        state.JyoukenList[0].add(c);
    }
    void typeHead(int16_t i, const QString& t) {
        screen->setText({Section::HText01, i}, t);
        screen->Fnc_SetHeadInfoTextToBuff(i);
    }
    void typeFooter(int16_t i, const QString& t) {
        screen->setText({Section::RText02, i}, t);
        screen->Fnc_SetFooterTextToBuff(i);
    }
    void typeRText01(int16_t i, const QString& t) {
        screen->setText({Section::RText01, i}, t);
        screen->Fnc_SetHeaderTextToBuff(i);
    }

    std::unique_ptr<MainScreen> screen;
};

TEST_F(ScreenTest, HeaderFieldsAreStoredAsTheirTablesSay) {
    typeHead(1, u"  株式会社あいうえおかきくけこさしすせそ  "_qs);  // cut to 20 bytes, trimmed
    EXPECT_EQ(head().CompanyName, u"株式会社あいうえお"_qs);
    // Month and day alone take the year of the test's date, 2026. The box shows the date with
    // slashes while the slip keeps eight bare digits.
    typeHead(8, u"0131"_qs);
    EXPECT_EQ(screen->HText01[8], "2026/01/31");
    EXPECT_EQ(head().OrderDate, "20260131");
    // February has no 30th, so both the box and the stored date, 20260131 until now, are emptied.
    typeHead(9, u"2026/02/30"_qs);
    EXPECT_EQ(screen->HText01[9], "");
    EXPECT_EQ(head().DeliveryDate, "");
    typeRText01(14, u"20260401"_qs);
    EXPECT_EQ(head().ActualDeliveryDate, "20260401");
    typeRText01(0, u" AB  "_qs);  // leading blanks kept, trailing dropped
    EXPECT_EQ(head().ColumnA[0], " AB");

    // Correction flags: a whole 0 or 1 is the flag, anything else shows it again.
    struct Case {
        QString typed;
        uint8_t before, flag;
        QString shown;
    };
    const Case cases[] = {{"1", 0, 1, "1"}, {"0", 1, 0, "0"}, {"x", 1, 1, "1"}, {"", 1, 1, "1"}, {"2", 0, 0, "0"}};
    for (const Case& c : cases) {
        // Refused input falls back to the stored flag, so that flag is planted before each case:
        // "x" over 1 shows 1 again, "2" over 0 shows 0.
        head().CorrectionWith = c.before;
        typeRText01(12, c.typed);
        EXPECT_EQ(head().CorrectionWith, c.flag) << c.typed.toStdString();
        EXPECT_EQ(screen->RText01[12], c.shown) << c.typed.toStdString();
    }
}

TEST_F(ScreenTest, FooterFieldsAreStoredAsTheirTablesSay) {
    struct Case {
        int16_t box;
        QString typed, shown;
        // Called after the handler has run, so it reads the buffer as the typed text left it.
        std::function<QString()> stored;
    };
    // The cases run in order on one slip, and "x" in box 27 relies on the 0 left by "7". Box 27
    // shows the stored status plus one: "3" is kept as 2. Quantities are kept in tenths: 12.5
    // becomes 125, and 0.25, being 2.5 tenths, becomes 2 although the box still shows 0.25.
    // Corrected totals are texts, which keeps an entered "0" apart from an empty box.
    const Case cases[] = {
        {27, "3", "3", [&] { return QString::number(head().Status[2]); }},
        {27, "7", "1", [&] { return QString::number(head().Status[2]); }},
        {27, "x", "1", [&] { return QString::number(head().Status[2]); }},  // the type stays
        {21, "12.5", "12.5", [&] { return QString::number(head().TotalQuantity); }},
        {21, "0.25", "0.25", [&] { return QString::number(head().TotalQuantity); }},  // halves to even
        {21, "abc", "0", [&] { return QString::number(head().TotalQuantity); }},
        {22, "2.5", "2.5", [&] { return head().CorrectedTotalQuantity; }},
        {22, "0", "0", [&] { return head().CorrectedTotalQuantity; }},
        {22, "", "", [&] { return head().CorrectedTotalQuantity; }},
        {22, "9999999", "", [&] { return head().CorrectedTotalQuantity; }},  // 8 digits of tenths: no value
        {24, "1,200", "1,200", [&] { return head().CorrectedCostTotal; }},
        {24, "ab", "", [&] { return head().CorrectedCostTotal; }},
        {23, "1234567", "1,234,567", [&] { return QString::number(head().CostTotal / 10000); }},
        {0, "  F1  ", "F1", [&] { return head().ColumnF[0]; }},
    };
    // Matched to the cases by position, so a case added or moved above needs its entry at the same
    // place here.
    const QString expectedStored[] = {"2", "0", "0", "125", "2", "0", "25", "0", "", "", "1200", "", "1234567", "  F1"};
    int n = 0;
    for (const Case& c : cases) {
        typeFooter(c.box, c.typed);
        EXPECT_EQ(screen->RText02[size_t(c.box)], c.shown) << c.box << " " << c.typed.toStdString();
        EXPECT_EQ(c.stored(), expectedStored[n]) << c.box << " " << c.typed.toStdString();
        ++n;
    }
}

TEST_F(ScreenTest, ReplacementConditions) {
    // 伝票区分 (field 23) 01 or 02 puts a text into A欄(1) (field 1).
    condition(23, "01,02", 1, "AA");
    typeHead(5, "02");
    EXPECT_EQ(head().ColumnA[0], "AA");
    // Values are compared as texts: "2" is not "02", so the condition fails and clears the "AA"
    // set before.
    typeHead(5, "2");
    EXPECT_EQ(head().ColumnA[0], "");

    // Two conditions on one source and one target: a failing one clears
    // the target before a later one fills it; a matching one ends the pass.
    state.JyoukenList[0].reset();
    condition(24, "A", 2, "X");
    condition(24, "B", 2, "Y");
    // For "B" the first condition fails and clears the target, then the second writes "Y". For "A"
    // the first writes "X" and ends the pass; if the second still ran, it would fail and clear
    // that "X".
    typeHead(6, "B");
    EXPECT_EQ(head().ColumnA[1], "Y");
    typeHead(6, "A");
    EXPECT_EQ(head().ColumnA[1], "X");
    typeHead(6, "C");
    EXPECT_EQ(head().ColumnA[1], "");

    // A condition whose target is a date stores it; a chain A -> B -> A
    // stops at the second run of A.
    state.JyoukenList[0].reset();
    condition(19, "S", 29, "0401", 20, "T");  // 社名 S: 発注日 and 店名
    condition(20, "T", 19, "S2");             // 店名 T: 社名 S2
    // "S" sets the date and store name "T", and "T" in turn sets the company to "S2". Were the
    // first condition tested again with "S2", it would fail and clear the date and the store name,
    // so the values below also prove that the chain stopped.
    typeHead(1, "S");
    EXPECT_EQ(head().OrderDate, "20260401");
    EXPECT_EQ(head().StoreName, "T");
    EXPECT_EQ(head().CompanyName, "S2");
    // Column F (59) is a source too; its target a header column.
    state.JyoukenList[0].reset();
    condition(59, "F", 15, "E!");
    typeFooter(0, "F");
    EXPECT_EQ(head().ColumnE[0], "E!");
}

TEST_F(ScreenTest, DefaultsFromTheLayoutsFixedValues) {
    // Items are indexed by slot, which is not the field number used in conditions: the company
    // name is field 19 but slot 18, column F is field 59 but slot 56.
    DataLayOut& l = state.DataLayOut[0];
    l.Item[1].FixedValue.set(u"A1  "_qs);
    l.Item[13].FixedValue.set(u"0"_qs);
    l.Item[18].FixedValue.set(u"社"_qs);
    l.Item[25].FixedValue.set(u" 取引先"_qs);
    l.Item[28].FixedValue.set(u"0401"_qs);
    l.Item[51].FixedValue.set(u"5"_qs);   // 合計数量
    l.Item[56].FixedValue.set(u"F"_qs);
    l.Item[41].FixedValue.set(u"3"_qs);   // 数量
    l.Item[47].FixedValue.set(u"100"_qs); // 売単価
    screen->Fnc_SetCalcInfo(false);
    ASSERT_TRUE(screen->Fnc_SetDefDataDispHeader());
    EXPECT_EQ(head().ColumnA[0], "A1");
    EXPECT_EQ(head().CorrectionWith, 0);
    EXPECT_EQ(head().CorrectionWithout, 1);
    EXPECT_EQ(head().CompanyName, u"社"_qs);
    EXPECT_EQ(head().PartnerName[0], u" 取引先"_qs);
    EXPECT_EQ(head().OrderDate, "20260401");
    EXPECT_EQ(head().TotalQuantity, 50);
    EXPECT_EQ(head().ColumnF[0], "F");
    ASSERT_TRUE(screen->Fnc_SetDefDataDispMeisai(2));
    EXPECT_EQ(zd::DMeisaiBuff[1][1].Quantity, 30);
    EXPECT_EQ(zd::DMeisaiBuff[1][1].SellingUnitPrice, 100 * 10000);
    // The empty default of the amount comes after the price: 0.
    EXPECT_EQ(zd::DMeisaiBuff[1][1].SellingAmount, 0);
    EXPECT_FALSE(screen->Fnc_SetDefDataDispMeisai(10));

    // Any other correction value gives 0 in both.
    l.Item[13].FixedValue.set(u"2"_qs);
    screen->Fnc_SetDefDataDispHeader();
    EXPECT_EQ(screen->RText01[12], "0");
    EXPECT_EQ(screen->RText01[13], "0");
}

TEST_F(ScreenTest, AClearedSlipShown) {
    zd::Fnc_ClearDenpyouBuff();
    zd::DHeadBuff[1].Status[2] = 1;
    // Cost prices are scaled by 1,000,000, so 12,340,000 shows as 12.34. The selling price below
    // is scaled by 10,000: 126,000 is 12.6, which the box rounds to 13.
    zd::DMeisaiBuff[0][1].CostUnitPrice = 1234 * 10000;  // 12.34
    zd::DMeisaiBuff[0][1].SellingUnitPrice = 126000;     // 12.6
    // A corrected total is text and is shown as it stands, zeros included; the one left empty
    // shows nothing rather than 0.
    zd::DHeadBuff[1].CorrectedTotalQuantity = "000";
    ASSERT_TRUE(screen->Fnc_SetDispReadData());
    EXPECT_EQ(screen->RText01[12], "0");
    EXPECT_EQ(screen->HText01[8], "");
    EXPECT_EQ(screen->RText02[21], "0");
    EXPECT_EQ(screen->RText02[22], "000");
    EXPECT_EQ(screen->RText02[23], "0");
    EXPECT_EQ(screen->RText02[24], "");
    EXPECT_EQ(screen->RText02[27], "2");
    EXPECT_EQ(screen->MText01[14], "12.34");
    EXPECT_EQ(screen->MText01[17], "13");
    // Each detail line takes 20 boxes, so adding 20 gives the same column on the second line. That
    // line was cleared, and its zeros show differently by column: "0.00", "0" or nothing.
    EXPECT_EQ(screen->MText01[20 + 14], "0.00");
    EXPECT_EQ(screen->MText01[20 + 11], "0");
    EXPECT_EQ(screen->MText01[20 + 15], "");
}

TEST_F(ScreenTest, CalculationSwitchesFollowTheLayoutWhileReading) {
    state.ReadSetting.LayOutNo = 1;
    // The switches are read from the layout being read, number 1 here, and a flag is on at -1.
    // With just this one set, cost is calculated while selling and quantity are not.
    state.DataLayOut[1].Item[size_t(slotOfFieldNo(48))].AutoCalc = -1;  // 原価金額
    state.FooterExists = 0;
    ASSERT_TRUE(screen->Fnc_SetCalcInfo(true));
    // Held by reference, so the later Fnc_SetCalcInfo calls show through it without fetching the
    // switches again.
    const zd::CalcSwitches& w = screen->calc().settings.switches;
    EXPECT_TRUE(w.cost);
    EXPECT_FALSE(w.selling);
    EXPECT_FALSE(w.quantity);
    EXPECT_TRUE(w.costTotal);  // no footer records: the totals are worked out
    EXPECT_TRUE(w.correctedSellingTotal);
    state.FooterExists = -1;
    screen->Fnc_SetCalcInfo(true);
    EXPECT_FALSE(w.costTotal);
    // When not reading, the layout's flags do not decide: selling is on although layout 1 leaves
    // it off. Batch mode turns it off again for the same call.
    screen->Fnc_SetCalcInfo(false);
    EXPECT_TRUE(w.selling);
    screen->BatchMode = true;
    screen->Fnc_SetCalcInfo(false);
    EXPECT_FALSE(w.selling);
}

// Runs without the screen fixture, so it sets the slip clock itself; dates with missing parts are
// completed from 15 March 2026.
TEST(ReadItem, Conversions) {
    plat::vb::Date d;
    plat::vb::Date::fromParts(2026, 3, 15, 0, 0, 0, d);
    zd::setSlipClock([d] { return d; });
    struct Case {
        const char* what;
        QByteArray record;
        std::function<void(LayOutItem&)> set;
        QString value;
    };
    // Positions count from 1 and, like lengths, are in bytes: in the last case 社名 fills bytes 3 to
    // 6. The setters capture by value because they outlive the call that makes them.
    const auto text = [](int start, int length) {
        return [=](LayOutItem& i) {
            i.StartPos = start;
            i.Length = length;
        };
    };
    const auto with = [](std::function<void(LayOutItem&)> a, std::function<void(LayOutItem&)> b) {
        return [=](LayOutItem& i) {
            a(i);
            b(i);
        };
    };
    const auto numeric = [](LayOutItem& i) { i.NumericItem = -1; };
    // The record holds no decimal point; the last n digits are the decimals. With 2, "00012345"
    // gives 123.45 and "00012" gives 0.12.
    const auto decimals = [](int n) {
        return [=](LayOutItem& i) {
            i.NumericItem = -1;
            i.DecimalAble = -1;
            i.Decimals = n;
        };
    };
    const auto style = [](int16_t s, const char* fixed = "") {
        return [=](LayOutItem& i) {
            i.GetStyle = s;
            i.FixedValue.set(QString::fromUtf8(fixed));
        };
    };
    // Leading zeros turn into blanks, so the width stays: "000120" gives "   120". A value of
    // zeros keeps its last 0 unless nullToo makes it empty.
    const auto suppress = [](bool nullToo) {
        return [=](LayOutItem& i) {
            i.ZeroSuppress = -1;
            i.ZeroIsNull = nullToo ? -1 : 0;
        };
    };
    const Case cases[] = {
        {"text as it is", "ab  cd", text(3, 4), "  cd"},
        {"beyond the record", "abc", text(5, 2), ""},
        {"numeric beyond the record", "abc", with(text(5, 2), numeric), "0"},
        {"zero suppression", "000120", with(text(1, 6), suppress(false)), "   120"},
        {"zeros only, not output", "0000", with(text(1, 4), suppress(true)), ""},
        {"zeros only, suppressed", "0000", with(text(1, 4), suppress(false)), "   0"},
        {"a number", "+001,200", with(text(1, 8), numeric), "1200"},
        {"no number", "abc", with(text(1, 3), numeric), "0"},
        {"implied decimals", "00012345", with(text(1, 8), decimals(2)), "123.45"},
        {"shorter than its decimals", "00012", with(text(1, 5), decimals(2)), "0.12"},
        {"month and day of this year", "0131", with(text(1, 4), style(1)), "2026/01/31"},
        {"an eight-digit date passes", "20240131", with(text(1, 8), style(1)), "20240131"},
        {"a day of this month", "05", with(text(1, 2), style(1)), "2026/03/05"},
        {"month and day only", "2024/01/31", with(text(1, 10), style(3)), "01/31"},
        {"two-digit year", "240131", with(text(1, 6), style(2)), "24/01/31"},
        {"time with seconds", "0930", with(text(1, 4), style(4)), "09:30:00"},
        {"time without seconds", "093015", with(text(1, 6), style(5)), "09:30"},
        {"fixed value, a space, the value", "123", with(text(1, 3), style(8, "ABC   ")), "ABC 123"},
        {"value then fixed value", "12 ", with(text(1, 3), style(7, "X")), "12X"},
        {"additional data", "1234xx56",
         with(text(1, 4),
              [](LayOutItem& i) {
                  // Bytes 7 and 8, "56", are joined to "1234" with two fillers of kind 1, here
                  // hyphens; the "xx" between them is not read.
                  i.AddData = -1;
                  i.AddStartPos = 7;
                  i.AddLength = 2;
                  i.AddSpaceKind = 1;
                  i.AddSpaceCount = 2;
              }),
         "1234--56"},
        {"full-width text cut by bytes", plat::cp932::encode(u"ab社名cd"_qs), text(3, 4), u"社名"_qs},
    };
    for (const Case& c : cases) {
        LayOutItem item;
        item.Use = -1;
        c.set(item);
        // No value means that the item is not read at all. A position past the end of the record
        // still gives a value, "" for text and "0" for a number.
        const std::optional<QString> v = readItemValue(item, c.record);
        ASSERT_TRUE(v.has_value()) << c.what;
        EXPECT_EQ(*v, c.value) << c.what;
    }
    // Two separate reasons for no value: first the item is not in use although its position is
    // good, then it is in use but starts at 0.
    LayOutItem unused;
    unused.StartPos = 1;
    unused.Length = 2;
    EXPECT_FALSE(readItemValue(unused, "ab").has_value());
    unused.Use = -1;
    unused.StartPos = 0;
    EXPECT_FALSE(readItemValue(unused, "ab").has_value());
    // The clock is shared by the whole process, so the fixed day is taken away before other tests
    // run.
    zd::setSlipClock({});
}

}  // namespace
