/*
 * Checks how numbers are turned into fixed-width text and how typed text is read back as numbers.
 * Fnc_NumFormat is run with doubles, Currency values and texts, covering rounding, commas, fills
 * and refusals. readNumber sets the rule for what counts as a number, and numericValue,
 * isNumberText and wholeNumberValue are held to the same rule. The last test splits delimited text
 * with Fnc_GetSplitItem. Results usually start with a stale or marker value, which shows whether a
 * failing call clears its output or leaves it alone.
 */
#include "datastore/Mdl_Format.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zd;
using plat::vb::Currency;

namespace {

// Decodes as UTF-8 because some tables hold kana and full-width digits.
QString q(const char* s) { return QString::fromUtf8(s); }

TEST(NumFormat, ExampleTable) {
    // Mode 0 cuts the surplus decimals. A mode from 1 to 9 rounds away from zero when the first
    // dropped digit is at least the mode: with no decimals, 0.19 under mode 2 drops a 1 and stays
    // 0, while -9.9 under mode 1 becomes -10.
    const struct {
        double value;
        const char* valueText;
        int16_t width, decimals;
        bool commas;
        int16_t mode;
        // Stands in for trailing zero decimals. With a blank, 12 at two decimals loses its point
        // as well, giving "12" and three blanks; showPoint keeps the point and leaves two.
        const char* fill;
        bool showPoint;
        const char* text;
        // Blanks before and after the text; together with its length they add up to width, as in 3
        // + 8 + 0 = 11 for "1,234.50".
        int front, behind;
    } cases[] = {
        {1234.5, "1234.5", 11, 2, true, 0, "0", false, "1,234.50", 3, 0},
        {1234.567, "1234.567", 11, 2, true, 5, "0", false, "1,234.57", 3, 0},
        {1234.564, "1234.564", 11, 2, true, 5, "0", false, "1,234.56", 3, 0},
        {1234.561, "1234.561", 11, 2, true, 1, "0", false, "1,234.57", 3, 0},
        {-9.9, "-9.9", 5, 0, false, 1, "", false, "-10", 2, 0},
        {-9.4, "-9.4", 5, 0, false, 5, "", false, "-9", 3, 0},
        {-9.5, "-9.5", 5, 0, false, 5, "", false, "-10", 2, 0},
        {0.19, "0.19", 5, 0, false, 2, "0", false, "0", 4, 0},
        {12, "12", 8, 2, false, 0, " ", false, "12", 3, 3},
        {12, "12", 8, 2, false, 0, " ", true, "12.", 3, 2},
        {12, "12", 8, 2, false, 0, "0", false, "12.00", 3, 0},
        {12.5, "12.5", 8, 2, false, 0, " ", false, "12.5", 3, 1},
        {12.96, "12.96", 8, 1, false, 5, " ", false, "13", 4, 2},
        {12.96, "12.96", 8, 1, false, 5, "0", false, "13.0", 4, 0},
        {999.95, "999.95", 8, 1, true, 5, "0", false, "1,000.0", 1, 0},
        {-123456, "-123456", 10, 0, true, 0, "0", false, "-123,456", 2, 0},
        {-0.4, "-0.4", 5, 0, false, 0, "0", false, "-0", 3, 0},
        {0, "0", 5, 2, false, 0, "0", false, "0.00", 1, 0},
        {5, "5", 3, 0, false, 0, "ab", false, "5", 2, 0},
    };
    for (const auto& c : cases) {
        // Padding is built from counts so that leading and trailing blanks are both compared
        // exactly.
        const QString expected = QString(c.front, u' ') + q(c.text) + QString(c.behind, u' ');
        QString result = q("stale");
        EXPECT_TRUE(Fnc_NumFormat(c.value, c.width, c.decimals, c.commas, c.mode, q(c.fill),
                                  c.showPoint, result)) << c.valueText;
        EXPECT_EQ(result, expected) << c.valueText << " mode " << c.mode;
        // The same value handed over as a text.
        result = q("stale");
        // The text overload must give the same output as the double, so the two ways in can't
        // drift apart in rounding or padding.
        EXPECT_TRUE(Fnc_NumFormat(q(c.valueText), c.width, c.decimals, c.commas, c.mode, q(c.fill),
                                  c.showPoint, result)) << c.valueText;
        EXPECT_EQ(result, expected) << c.valueText << " as text";
    }
}

TEST(NumFormat, MoreRoundingAndFills) {
    // Rounding works on the decimal digits of the value, not its binary expansion, so 1.005 rounds
    // up to 1.01 and 0.1 + 0.2 is cut to 0.30. A carry may lengthen the whole part and needs a
    // comma of its own: -999.99 becomes -1,000. Width counts the sign, commas and point, and a
    // text that fills it exactly is still accepted.
    const struct {
        double value;
        int16_t width, decimals;
        bool commas;
        int16_t mode;
        const char* fill;
        bool showPoint;
        const char* result;
    } cases[] = {
        {1.005, 6, 2, false, 5, "0", false, "  1.01"},      // 15 digits: 1.005, not 1.00499..
        {0.1 + 0.2, 6, 2, false, 0, "0", false, "  0.30"},
        {2.25, 6, 1, false, 3, "0", false, "   2.3"},       // mode 3: a dropped 5 is at least 3
        {2.3, 6, 0, false, 3, "0", false, "     3"},
        {2.29, 6, 0, false, 3, "0", false, "     2"},       // only the first dropped digit counts
        {99.99, 6, 1, false, 1, "0", false, " 100.0"},
        {-999.99, 9, 0, true, 1, "0", false, "   -1,000"},
        {7, 6, 3, false, 0, "*", false, " 7.***"},
        {7.5, 6, 3, false, 0, "*", false, " 7.5**"},
        {7.1, 6, 2, false, 0, "ｱ", false, "  7.1ｱ"},        // a half-width kana is one byte
        {7.1, 6, 2, false, 0, "ア", false, "  7.1 "},       // a full-width one is two: a blank
        {12345678, 12, 0, true, 0, "0", false, "  12,345,678"},
        {123, 3, 0, false, 0, "0", false, "123"},           // exactly the width
        {0.0001, 8, 0, false, 9, "0", false, "       0"},
    };
    for (const auto& c : cases) {
        QString result;
        EXPECT_TRUE(Fnc_NumFormat(c.value, c.width, c.decimals, c.commas, c.mode, q(c.fill),
                                  c.showPoint, result)) << c.value;
        EXPECT_EQ(result, q(c.result)) << c.value << " mode " << c.mode;
    }
}

TEST(NumFormat, CurrencyKeepsEveryDigit) {
    QString result;
    // Currency counts ten-thousandths, so this is 99,999,999,999,999.9999. Its 18 digits are more
    // than a double can carry, and a detour through one would change the last decimals.
    ASSERT_TRUE(Fnc_NumFormat(Currency::fromRaw(999999999999999999), 25, 4, true, 0, q("0"), false,
                              result));
    EXPECT_EQ(result, q("  99,999,999,999,999.9999"));
    // Raw -15000 is -1.5; mode 5 sees a dropped 5 and moves away from zero to -2.
    ASSERT_TRUE(Fnc_NumFormat(Currency::fromRaw(-15000), 6, 0, false, 5, q("0"), false, result));
    EXPECT_EQ(result, q("    -2"));
}

TEST(NumFormat, FailuresGiveAnEmptyResult) {
    QString result = q("stale");
    // With commas the number needs 11 characters and only 5 are allowed. It is refused outright,
    // never shortened to a wrong amount.
    EXPECT_FALSE(Fnc_NumFormat(123456789.0, 5, 0, true, 0, q("0"), false, result));
    EXPECT_TRUE(result.isEmpty());

    // Text that is not wholly a number is refused; "12abc" does not pass as 12, and an empty text
    // does not count as 0.
    for (const char* text : {"abc", "", " ", "12abc", "1,,2"}) {
        result = q("stale");
        EXPECT_FALSE(Fnc_NumFormat(q(text), 10, 2, false, 0, q("0"), false, result)) << text;
        EXPECT_TRUE(result.isEmpty()) << text;
    }

    result = q("stale");
    // A negative count of decimals is an error, not a request to round to tens.
    EXPECT_FALSE(Fnc_NumFormat(1.5, 10, -1, false, 0, q("0"), false, result));
    EXPECT_TRUE(result.isEmpty());

    result = q("stale");
    EXPECT_FALSE(Fnc_NumFormat(std::nan(""), 10, 0, false, 0, q("0"), false, result));
    EXPECT_TRUE(result.isEmpty());

    result = q("stale");
    // One step past the largest raw value. Width 30 would have room for the digits, so the refusal
    // comes from the overflow and not from the width.
    Currency over = Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1);
    EXPECT_FALSE(Fnc_NumFormat(over, 30, 0, false, 0, q("0"), false, result));
    EXPECT_TRUE(result.isEmpty());

    // The value text may be the result variable itself.
    QString both = q("1234.5");
    // The value has to be read before the result is cleared, or the call would format an empty
    // text and fail.
    EXPECT_TRUE(Fnc_NumFormat(both, 8, 1, false, 0, q("0"), false, both));
    EXPECT_EQ(both, q("  1234.5"));
}

// The one form of a number: what it is, what it is worth, and what is none.
TEST(NumberRule, WhatANumberIsAndWhatItIsWorth) {
    // Raw units in one whole. Expected values multiply before dividing, so 98.5 is written 985 * S
    // / 10 and stays exact in integers.
    constexpr int64_t S = Currency::kScale;
    const struct {
        const char* text;
        // TooLarge is kept apart from NotANumber: the text is well formed but its value does not
        // fit in Currency.
        NumberText kind;
        // Counts only for Value rows; the others hold 0 as a filler.
        int64_t raw;
    } cases[] = {
        {"0", NumberText::Value, 0},
        {"0012", NumberText::Value, 12 * S},
        {"98.5", NumberText::Value, 985 * S / 10},
        {"  98.5\t", NumberText::Value, 985 * S / 10},
        {"+3", NumberText::Value, 3 * S},
        {"-9.5", NumberText::Value, -95 * S / 10},
        {"-0", NumberText::Value, 0},
        {"1,234,567.25", NumberText::Value, 123456725 * S / 100},
        {"1,2345", NumberText::Value, 12345 * S},  // the grid's "1,234" typed on
        {".5", NumberText::Value, S / 2},
        {"5.", NumberText::Value, 5 * S},
        {"1.23455", NumberText::Value, 12346},    // half to even at the fourth decimal
        {"1.23445", NumberText::Value, 12344},
        {"1.234451", NumberText::Value, 12345},
        {"-1.23455", NumberText::Value, -12346},
        {"922337203685477.5807", NumberText::Value, INT64_MAX},
        {"-922337203685477.5808", NumberText::Value, INT64_MIN},
        {"922337203685477.5808", NumberText::TooLarge, 0},
        {"1111111111111111111", NumberText::TooLarge, 0},
        {"-1111111111111111111111111", NumberText::TooLarge, 0},
        {"1e3", NumberText::NotANumber, 0},
        {"1d2", NumberText::NotANumber, 0},
        {"1E+3", NumberText::NotANumber, 0},
        {"&H10", NumberText::NotANumber, 0},
        {"&O17", NumberText::NotANumber, 0},
        {"&7", NumberText::NotANumber, 0},
        {"１２", NumberText::NotANumber, 0},
        {"\\12", NumberText::NotANumber, 0},
        {"(12)", NumberText::NotANumber, 0},
        {"12-", NumberText::NotANumber, 0},
        {"- 12", NumberText::NotANumber, 0},
        {"1 2", NumberText::NotANumber, 0},
        {"1.2.3", NumberText::NotANumber, 0},
        {"1.234,5", NumberText::NotANumber, 0},
        {",1", NumberText::NotANumber, 0},
        {"1,", NumberText::NotANumber, 0},
        {"1,,2", NumberText::NotANumber, 0},
        {"-,1", NumberText::NotANumber, 0},
        {".", NumberText::NotANumber, 0},
        {"-", NumberText::NotANumber, 0},
        {"", NumberText::NotANumber, 0},
        {"   ", NumberText::NotANumber, 0},
        {"12\n", NumberText::NotANumber, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that no row expects: anything but Value must leave the caller's variable at 77.
        Currency v = Currency::fromRaw(77);
        EXPECT_EQ(readNumber(q(c.text), v), c.kind);
        EXPECT_EQ(v.raw(), c.kind == NumberText::Value ? c.raw : 77);
        Currency w;
        // numericValue succeeds only when there is a value to hand over, whereas isNumberText
        // below judges the form alone. "922337203685477.5808" therefore fails the first and passes
        // the second.
        EXPECT_EQ(numericValue(q(c.text), w), c.kind == NumberText::Value);
        EXPECT_EQ(isNumberText(q(c.text)), c.kind != NumberText::NotANumber);
        // Where both read a text they agree on its value.
        Currency runtime;
        // The comparison is limited to accepted texts, so nothing is asserted about what
        // Currency::fromText does with the rest.
        if (c.kind == NumberText::Value) {
            ASSERT_TRUE(Currency::fromText(q(c.text), runtime));
            EXPECT_EQ(runtime.raw(), c.raw);
        }
    }
}

TEST(NumberRule, WholeNumbersRoundAHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Fnc_NumFormat under mode 5
    // differs: it takes a tie away from zero. One past INT32_MAX is refused, not wrapped.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"31", true, 31},       {"2.5", true, 2},       {"3.5", true, 4},   {"-2.5", true, -2},
                 {"2,147,483,647", true, INT32_MAX}, {"2147483648", false, 0}, {"1e1", false, 0},
                 {"&H1F", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t v = -7;
        EXPECT_EQ(wholeNumberValue(q(c.text), v), c.ok);
        // A refused text must leave the earlier value, here -7, in place.
        EXPECT_EQ(v, c.ok ? c.value : -7);
    }
}

TEST(GetSplitItem, FieldsOfADelimitedText) {
    // Fields count from 1. A number below 1 or past the last field, like an empty delimiter, gives
    // an empty field. The delimiter is matched whole and by case: "x:y" is not split by "::", and
    // "AxBXC" split at "x" has "BXC" as its second field.
    const struct {
        const char* text;
        const char* delimiter;
        int32_t n;
        const char* field;
    } cases[] = {
        {"a,b,c", ",", 2, "b"},   {"a,b,c", ",", 3, "c"}, {"a,b,c", ",", 1, "a"},
        {"a,b,", ",", 3, ""},     {"a,b", ",", 5, ""},    {"a,,b", ",", 2, ""},
        {"a,,b", ",", 3, "b"},    {"abc", ",", 1, "abc"}, {"abc", ",", 2, ""},
        {"a,b", ",", 0, ""},      {"a,b", ",", -1, ""},   {"x::y", "::", 1, "x"},
        {"x::y", "::", 2, "y"},   {"x:y", "::", 1, "x:y"}, {"", ",", 1, ""},
        {"a,b", "", 1, ""},       {"AxBXC", "x", 2, "BXC"}, {",a", ",", 1, ""},
    };
    for (const auto& c : cases) {
        QString field = q("stale");
        // The call returns true even when the field does not exist, so callers can't tell a
        // missing field from an empty one by the return value.
        EXPECT_TRUE(Fnc_GetSplitItem(q(c.text), q(c.delimiter), c.n, field)) << c.text << " " << c.n;
        EXPECT_EQ(field, q(c.field)) << c.text << " " << c.n;
    }
}

}  // namespace
