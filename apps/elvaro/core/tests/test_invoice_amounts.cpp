// The sums of an invoice in fixed-point amounts: the tax of every rounding
// code over customer and base rates (a negative invoice amount rounds its
// magnitude), what a corrected text counts, and the number texts of the
// detail columns and the amount box.
#include "elvaro/core/InvoiceAmounts.h"

#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using elvaro::Currency;

Currency amount(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::fromText(text, c)) << text;
    return c;
}

TEST(InvoiceAmounts, TaxByRateAndRounding) {
    struct Case {
        const char* invoice;
        int64_t customerRate;  // raw, 0: the base rate
        int32_t baseRate;
        int32_t rounding;
        const char* tax;
    };
    const Case cases[] = {
        // 2001 x 5 % = 100.05; 2010 x 5 % = 100.5
        {"2001", 0, 5, 0, "100"},      {"2001", 0, 5, 1, "100"},      {"2001", 0, 5, 2, "100"},
        {"2010", 0, 5, 0, "100"},      {"2010", 0, 5, 1, "101"},      {"2010", 0, 5, 2, "101"},
        {"2002", 0, 5, 2, "101"},      // 100.1 + 0.9
        {"2001", 0, 5, 3, "100.05"},   // any other code keeps the decimals
        {"2001", 0, 5, -1, "100.05"},
        // the customer's own rate stands for the base rate
        {"1000", 80000, 5, 0, "80"},   {"1234", 82500, 10, 1, "102"},  // 101.805
        {"1234", 82500, 10, 0, "101"}, {"1234", 82500, 10, 4, "101.805"},
        {"3333", 0, 8, 1, "267"},      // 266.64
        {"0", 0, 10, 1, "0"},          {"1000", 0, 0, 1, "0"},
        // four decimals, halves to even, before the rounding code
        {"0.01", 0, 5, 9, "0.0005"},   {"0.001", 0, 5, 9, "0"},  {"0.003", 0, 5, 9, "0.0002"},
        // a credit rounds as its magnitude does
        {"-2006", 0, 5, 0, "-100"},    {"-2006", 0, 5, 1, "-100"}, {"-2006", 0, 5, 2, "-101"},
        {"-2010", 0, 5, 1, "-101"},    {"-2001", 0, 5, 2, "-100"}, {"-2006", 0, 5, 7, "-100.3"},
        // amounts no double holds exactly
        {"922337203685", 100000, 5, 0, "92233720368"},  // 92233720368.5
        {"922337203685", 100000, 5, 1, "92233720369"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invoice) + " rate " + std::to_string(c.customerRate) + "/" +
                     std::to_string(c.baseRate) + " code " + std::to_string(c.rounding));
        const Currency rate = elvaro::taxRate(c.customerRate, c.baseRate);
        EXPECT_EQ(elvaro::invoiceTax(amount(c.invoice), rate, c.rounding), amount(c.tax));
    }
}

// A corrected text stands for the stored amount whenever it is given: its
// value when numeric, nothing when not; blanks and the NUL tail do not count.
TEST(InvoiceAmounts, WhatACorrectedTextCounts) {
    struct Case {
        QString corrected;
        int64_t stored;
        const char* counted;
    };
    const Case cases[] = {
        {"", 15000, "15000"},         {"         ", 15000, "15000"}, {"12000    ", 15000, "12000"},
        {"0", 15000, "0"},            {"abc", 15000, "0"},          {"12a", 15000, "0"},
        {"-300", 15000, "-300"},      {"1,234", 0, "1234"},         {QString::fromLatin1("77\0\0zz", 6), 1, "77"},
        {"12.5", 0, "12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corrected.toStdString());
        EXPECT_EQ(elvaro::countedAmount(c.corrected, c.stored * Currency::kScale), amount(c.counted));
    }
}

TEST(InvoiceAmounts, ColumnTexts) {
    EXPECT_EQ(elvaro::tenthsText(125), "   12.5");
    EXPECT_EQ(elvaro::tenthsText(20), "      2");
    EXPECT_EQ(elvaro::tenthsText(-10), "     -1");
    EXPECT_EQ(elvaro::tenthsText(0), "      0");
    EXPECT_EQ(elvaro::tenthsText(123456789), "45678.9");  // the last 7 characters

    struct Quantity {
        QString corrected;
        int32_t stored;
        bool ok;
        QString text;
    };
    const Quantity quantities[] = {
        {"", 20, true, "      2"},     {"   ", 35, true, "    3.5"}, {"125", 20, true, "   12.5"},
        {"0", 20, true, "      0"},    {"-15", 20, true, "   -1.5"}, {"12a", 20, false, ""},
        {"1.5", 20, true, "   0.15"},
    };
    for (const Quantity& q : quantities) {
        QString text = "x";
        EXPECT_EQ(elvaro::quantityText(q.corrected, q.stored, text), q.ok) << q.corrected.toStdString();
        EXPECT_EQ(text, q.text) << q.corrected.toStdString();
    }

    // Amounts: fractions dropped, right-aligned; too wide gives nothing.
    EXPECT_EQ(elvaro::amountText(amount("1234567"), true), "  1,234,567");
    EXPECT_EQ(elvaro::amountText(amount("1234567.9"), false), "  1234567");
    EXPECT_EQ(elvaro::amountText(amount("-99.9"), false), "      -99");
    EXPECT_EQ(elvaro::amountText(amount("1000000000"), true), "");
    EXPECT_EQ(elvaro::amountText(amount("1000000000"), false), "");
    EXPECT_EQ(elvaro::amountText(QStringLiteral("12000    "), false), "    12000");
    EXPECT_EQ(elvaro::amountText(QStringLiteral("12a"), false), "");

    // Unit prices: the selling one as stored, the cost one (x 100) with two decimals.
    const int64_t k = Currency::kScale;
    EXPECT_EQ(elvaro::unitPriceText(true, 0, 1500 * k, false), "     1500");
    EXPECT_EQ(elvaro::unitPriceText(true, 0, 1500 * k, true), "     1,500");
    EXPECT_EQ(elvaro::unitPriceText(false, 12350 * k, 0, false), "   123.50");
    EXPECT_EQ(elvaro::unitPriceText(false, 12345 * k + 9999, 0, true), "    123.45");
    EXPECT_EQ(elvaro::unitPriceText(false, 100000 * k, 0, true), "  1,000.00");
}

}  // namespace
