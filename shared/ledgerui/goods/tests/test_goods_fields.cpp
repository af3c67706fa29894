// The values the writer stores for typed texts and the texts the screen
// shows for stored values.
#include "ledgerui/goods/GoodsFields.h"
#include "hestrel_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ledgerui::goods;

// Runs one typed text through the three converters, because each number field scales its value
// differently. For 12.5, units per case holds tenths (125), cost holds the price times 100 in
// currency raw, which has four implied decimals (12.5 x 100 x 10000 = 12500000), and selling holds
// the price itself (12.5 x 10000 = 125000).
TEST(GoodsFields, StoredValuesOfTypedTexts) {
    struct Case {
        const char* text;
        int32_t units;      // x 10, half to even
        int64_t costRaw;    // currency raw of price x 100
        int64_t sellingRaw; // currency raw of the price
    };
    // The two ties pin the rounding of units: 1.25 gives 12.5 tenths and goes down to the even 12,
    // 1.35 gives 13.5 and goes up to 14. Negative numbers convert like others, as the converters
    // check no range; text that is no number gives 0, which is why refusedFieldMessage has to
    // catch both before storing.
    const Case cases[] = {
        {"12.5", 125, 12500000, 125000},
        {"1.25", 12, 1250000, 12500},
        {"1.35", 14, 1350000, 13500},
        {"9.50", 95, 9500000, 95000},
        {"1,234.56", 12346, 1234560000, 12345600},
        {" 7 ", 70, 7000000, 70000},
        {"-2", -20, -2000000, -20000},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"1.2.3", 0, 0, 0},
        // The runtime's other number forms are no numbers here.
        {"1e3", 0, 0, 0},
        {"1d2", 0, 0, 0},
        {"&H10", 0, 0, 0},
        {"１２", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unitsPerCaseValue(c.text), c.units);
        EXPECT_EQ(costPriceValue(c.text), c.costRaw);
        EXPECT_EQ(sellingPriceValue(c.text), c.sellingRaw);
    }
}

// Formatting rounds to the field's decimals first and then checks the width, giving an empty text
// when the result does not fit.
TEST(GoodsFields, PriceFieldsAsTheyAreLeft) {
    struct Case {
        const char* text;
        const char* cost;
        const char* selling;
    };
    // 1.005 must become 1.01: a plain binary double lies just under the tie and would give 1.00.
    // Selling ties go up, so 98.5 gives 99 where half to even would give 98.
    const Case cases[] = {
        {"1234.5", "1,234.50", "1,235"},
        {"980.5", "980.50", "981"},
        {"980.4", "980.40", "980"},
        {"1,234.5", "1,234.50", "1,235"},
        {"0", "0.00", "0"},
        {"12345678", "", ""},   // 12,345,678.00 and 12,345,678 are too wide
        {"1234567", "", ""},       // 1,234,567.00 has 12 characters
        {"999999", "999,999.00", "999,999"},
        {"1.005", "1.01", "1"},
        {"x", "", ""},
        {"98.5", "98.50", "99"},  // the selling unit price rounds half up, as its field says
        {"1e3", "", ""},
        {"&H10", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatCostPrice(c.text), QString::fromUtf8(c.cost));
        EXPECT_EQ(formatSellingPrice(c.text), QString::fromUtf8(c.selling));
    }
}

// What the window refuses: a text the writer would store as another value.
// A text taken stores what its field shows once left.
TEST(GoodsFields, TextsStoredAsAnotherValueAreRefused) {
    const QString units = QStringLiteral("入り数は0～9999999の数（小数は1桁まで）で入力して下さい。");
    const QString cost = QStringLiteral("原単価は0～999,999.99の数で入力して下さい。");
    const QString selling = QStringLiteral("売単価は0～999,999の数で入力して下さい。");
    struct Case {
        int field;
        const char* text;
        QString message;  // empty: taken
    };
    // The limits apply to the rounded price: 999999.995 and 999999.5 would both round to 1,000,000
    // and are refused, while 980.4 is taken because it rounds to 980 within range. Units are not
    // rounded for the user, so a second decimal is refused. The name row shows that text fields
    // accept what number fields refuse.
    const Case cases[] = {
        {kFieldUnitsPerCase, "-3", units},     {kFieldUnitsPerCase, "1.25", units},
        {kFieldUnitsPerCase, "１２", units},   {kFieldUnitsPerCase, "abc", units},
        {kFieldUnitsPerCase, "", units},       {kFieldUnitsPerCase, "9999999", {}},
        {kFieldUnitsPerCase, "12.5", {}},      {kFieldUnitsPerCase, "0", {}},
        {kFieldCost, "12345678", cost},        {kFieldCost, "1000000", cost},
        {kFieldCost, "999999.995", cost},      {kFieldCost, "-1", cost},
        {kFieldCost, "１２", cost},            {kFieldCost, "", cost},
        {kFieldCost, "999,999.99", {}},        {kFieldCost, "1.005", {}},
        {kFieldSelling, "1000000", selling},   {kFieldSelling, "999999.5", selling},
        {kFieldSelling, "-5", selling},        {kFieldSelling, "x", selling},
        {kFieldSelling, "999999", {}},         {kFieldSelling, "980.4", {}},
        {kFieldName, "-3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " '" << c.text << "'");
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(refusedFieldMessage(c.field, text), c.message);
        // Only accepted numbers go on to the round trip; a refused text has no stored value to
        // compare.
        if (!c.message.isEmpty() || c.field == kFieldName) continue;
        zd::GoodsRecord b;
        GoodsTexts t = clearedTexts();
        // Prices are formatted before storing, as happens when the field is left. Typed 1.005 is
        // therefore stored as 1.01 and must show as 1.01 again.
        t[size_t(c.field)] = c.field == kFieldCost      ? formatCostPrice(text)
                             : c.field == kFieldSelling ? formatSellingPrice(text)
                                                        : text;
        takeFieldTexts(t, b);
        // Commas are dropped on both sides, so the comparison is about the value and not the
        // grouping.
        EXPECT_EQ(shownTexts(b)[size_t(c.field)].remove(','), t[size_t(c.field)].remove(','));
    }
}

TEST(GoodsFields, ShownTextsOfAStoredProduct) {
    zd::GoodsRecord r = zd::Fnc_InitGoods();
    r.GoodsNo = "A001    ";
    // Stored texts can be filled up with spaces or with NUL characters; neither filling may reach
    // the screen.
    r.Name = QStringLiteral("サンプル") + QString(17, u' ');
    r.Spec = QString(25, QChar(0));
    r.UnitsPerCase = 125;
    // Reading back reverses the scaling: 1234560000 / 10000 / 100 = 1234.56, but selling is
    // divided by 10000 only.
    r.CostUnitPrice = 1234560000;  // 1,234.56
    r.SellingUnitPrice = 9805000;  // 980.5
    const GoodsTexts t = shownTexts(r);
    EXPECT_EQ(t[kFieldNo], "A001");
    EXPECT_EQ(t[kFieldName], QStringLiteral("サンプル"));
    EXPECT_EQ(t[kFieldSpec], "");
    EXPECT_EQ(t[kFieldUnitsPerCase], "12.5");
    EXPECT_EQ(t[kFieldCost], "1,234.56");
    EXPECT_EQ(t[kFieldSelling], "981");
    // A whole number of units shows without a decimal: 120 tenths is 12, not 12.0.
    r.UnitsPerCase = 120;
    r.CostUnitPrice = 12345;  // stored 1.2345: the price 0.012345 shows as 0.01
    EXPECT_EQ(shownTexts(r)[kFieldUnitsPerCase], "12");
    EXPECT_EQ(shownTexts(r)[kFieldCost], "0.01");
    // A price beyond the field's width shows as an empty field.
    r.SellingUnitPrice = int64_t(12345678) * 10000;
    EXPECT_EQ(shownTexts(r)[kFieldSelling], "");
}

// takeFieldTexts changes a record in place, so whatever the fields do not show has to survive an
// edit. The product number is left alone too, even though the texts have an entry for it; callers
// set GoodsNo themselves, as bufferOf does.
TEST(GoodsFields, TakenTextsLeaveTheHiddenFieldsAlone) {
    zd::GoodsRecord r = zd::Fnc_InitGoods();
    // Distinct non-zero bytes make a reset or a shift of the reserve visible.
    r.Reserve0 = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    r.ReserveText = QStringLiteral("hidden");
    r.GoodsNo = "K1";
    GoodsTexts t = clearedTexts();
    t[kFieldName] = QStringLiteral("  名前  ");
    t[kFieldSelling] = QStringLiteral(" 980 ");
    takeFieldTexts(t, r);
    // Spaces around typed text are dropped for names and numbers alike; 980 is stored as 980 x
    // 10000.
    EXPECT_EQ(r.Name, QStringLiteral("名前"));
    EXPECT_EQ(r.SellingUnitPrice, 9800000);
    EXPECT_EQ(r.GoodsNo, "K1");
    EXPECT_EQ(r.Reserve0, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    EXPECT_EQ(r.ReserveText, "hidden");
}

}  // namespace
