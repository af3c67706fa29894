/*
 * Checks the Visual Basic style conversions: text to number, rounding to integer, single and
 * currency types, trimming, and number and text formatting. Tables pair inputs with expected
 * results and run through one loop per table. Two rounding rules appear and must stay apart:
 * conversions round halves to even, while Format rounds them away from zero. Failure is reported
 * by a false return, by an ok flag or, in currency arithmetic, by a mark on the value. Several
 * tests preload the output to show that a failed conversion leaves it alone.
 */
#include "platform/vbrt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat::vb;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Commas may stand anywhere between digits of the integer part, so "12,34" passes, but not first,
// last, doubled or after the point. Blanks are allowed around the number and not inside it. A
// well-formed number can still fail on size: 1e400 exceeds a double and &H1FFFFFFFF exceeds 32
// bits.
TEST(VbNumeric, IsNumericAcceptsExactlyTheDocumentedTexts) {
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"12", true},       {" 12 ", true},     {"\t-1.5\t", true}, {"+.5", true},
        {"5.", true},       {"1,234", true},    {"12,34", true},    {"1,234.5", true},
        {"1e3", true},      {"1.5E-3", true},   {"2d2", true},      {"&H1F", true},
        {"&hffff", true},   {"&O17", true},     {"&17", true},      {"0", true},
        {"", false},        {" ", false},       {".", false},       {"-", false},
        {"1 2", false},     {"- 1", false},     {"1.2.3", false},   {"12abc", false},
        {",123", false},    {"123,", false},    {"1,,2", false},    {"1.2,3", false},
        {"1e", false},      {"1e+", false},     {"e5", false},      {"12-", false},
        {"(12)", false},    {"¥12", false},     {"１２", false},    {"1e400", false},
        {"&H", false},      {"&H1FFFFFFFF", false}, {"&O8", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumeric(q(c.text)), c.numeric) << c.text;
}

// Blanks, tabs and line breaks are skipped even between digits, so "\t4\n2" is 42, and reading
// stops at the first character that does not fit: "1,234" gives 1. An exponent without digits is
// dropped. Hex up to 16 bits is signed as 16 bits, so &HFFFF is -1 and &H8000 is -32768, while
// &H10000 is 65536.
TEST(VbNumeric, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12abc", 12},     {" 1 2 ", 12},     {"\t4\n2", 42},    {"1,234", 1},
        {"-1.5e2", -150},  {"- 3", -3},       {".5", 0.5},       {"1.2.3", 1.2},
        {"1e", 1},         {"1e+x", 1},       {"2D3", 2000},     {"", 0},
        {"abc", 0},        {"-", 0},          {"&HFF", 255},     {"&HFFFF", -1},
        {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},
        {"&17", 15},       {"&H", 0},         {"&HFFz", 255},    {"1\r2", 1},
    };
    for (const Case& c : cases) {
        // Starts as false so that Val has to set it. Text without a number still counts as
        // success, with the value 0.
        bool ok = false;
        EXPECT_DOUBLE_EQ(Val(q(c.text), &ok), c.value) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
    // Starts as true so that the failure has to be written. Overflow is the failing case here, for
    // decimal and hex alike, and the value returned is 0.
    bool ok = true;
    EXPECT_EQ(Val(q("1e400"), &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(Val(q("&H100000000"), &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(VbNumeric, CIntAndCLngRoundHalfToEvenAndFailOnOverflow) {
    struct Case {
        double value;
        bool ok;
        int16_t result;
    };
    const Case ints[] = {
        {2.5, true, 2},          {3.5, true, 4},        {-2.5, true, -2},     {-3.5, true, -4},
        {0.5, true, 0},          {1.5, true, 2},        {2.5000001, true, 3}, {-0.4, true, 0},
        {32767.4, true, 32767},  {32767.5, false, 0},   {-32768.5, true, -32768},
        {-32768.6, false, 0},    {40000, false, 0},
    };
    for (const Case& c : ints) {
        // 99 appears in no expected result, so finding it again proves that a failed conversion
        // did not write.
        int16_t v = 99;
        EXPECT_EQ(CInt(c.value, v), c.ok) << c.value;
        EXPECT_EQ(v, c.ok ? c.result : 99) << c.value;
    }
    int16_t v16;
    // NaN and infinity have no integer value and are refused; neither may reach a cast, which
    // would be undefined behaviour.
    EXPECT_FALSE(CInt(std::nan(""), v16));
    EXPECT_FALSE(CInt(std::numeric_limits<double>::infinity(), v16));

    struct LCase {
        double value;
        bool ok;
        int32_t result;
    };
    // The same edge at 32 bits: 2147483647.5 rounds to 2147483648 and fails, -2147483648.5 rounds
    // to the even INT32_MIN and fits, and -2147483648.6 rounds one further and fails.
    const LCase longs[] = {
        {2147483647.4, true, 2147483647},  {2147483647.5, false, 0},
        {-2147483648.5, true, INT32_MIN},  {-2147483648.6, false, 0},
        {-2147483649.0, false, 0},         {6.5, true, 6},
    };
    for (const LCase& c : longs) {
        int32_t v = 99;
        EXPECT_EQ(CLng(c.value, v), c.ok) << c.value;
        EXPECT_EQ(v, c.ok ? c.result : 99) << c.value;
    }
}

// The decimal digits are rounded, not the nearest double. 2.50000000000000000001 is above the half
// and gives 3; read as a double first it would be exactly 2.5 and give 2.
TEST(VbNumeric, TextConversionsRoundTheExactDecimal) {
    struct Case {
        const char* text;
        bool ok;
        int32_t result;
    };
    const Case cases[] = {
        {"2.5", true, 2},          {" 3.5 ", true, 4},     {"1,234", true, 1234},
        {"-2.5", true, -2},        {"2.50000000000000000001", true, 3},
        {"1.5e1", true, 15},       {"&HFFFF", true, -1},   {"32767.5", true, 32768},
        {"2147483647.5", false, 0}, {"-2147483648.5", true, INT32_MIN},
        {"abc", false, 0},         {"", false, 0},         {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = 99;
        EXPECT_EQ(CLng(q(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.result : 99) << c.text;
    }
    int16_t i = 99;
    EXPECT_TRUE(CInt(q("32767.4"), i));
    EXPECT_EQ(i, 32767);
    // The refused text must leave the 32767 of the call before in place.
    EXPECT_FALSE(CInt(q("32767.5"), i));
    EXPECT_EQ(i, 32767);

    double d = 0;
    EXPECT_TRUE(CDbl(q(" 1,234.5 "), d));
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(CDbl(q("-1.25E2"), d));
    EXPECT_EQ(d, -125);
    EXPECT_FALSE(CDbl(q("12abc"), d));
    EXPECT_FALSE(CDbl(q("1e400"), d));
    // Still the value of the last success: neither the trailing letters nor the overflow wrote to
    // d.
    EXPECT_EQ(d, -125);
}

// The two differ for negative fractions: -2.5 floors to -3 and truncates to -2. 1e20 is beyond a
// 64-bit integer, so the result has to stay a double all the way.
TEST(VbNumeric, IntFloorsAndFixTruncates) {
    const double cases[][3] = {
        // value, Int, Fix
        {-2.5, -3, -2}, {2.5, 2, 2}, {-0.1, -1, 0}, {7, 7, 7}, {-7, -7, -7}, {1e20, 1e20, 1e20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c[0]), c[1]) << c[0];
        EXPECT_EQ(Fix(c[0]), c[2]) << c[0];
    }
}

TEST(VbSingle, RoundsToSinglePrecision) {
    // The result is a double holding the nearest single, so it equals 0.1f widened and differs
    // from the double 0.1.
    EXPECT_EQ(RoundToSingle(0.1), static_cast<double>(0.1f));
    EXPECT_NE(RoundToSingle(0.1), 0.1);
    EXPECT_EQ(RoundToSingle(16777217.0), 16777216.0);  // 2^24 + 1 is not a Single
    EXPECT_EQ(RoundToSingle(1.5), 1.5);
    // Too large a value becomes infinity here, whereas CSng below reports it as a failure.
    EXPECT_TRUE(std::isinf(RoundToSingle(1e39)));

    float f = 0;
    // Not exactly the largest float, but nearer to it than to the next one down, so it rounds to
    // max and is accepted.
    EXPECT_TRUE(CSng(3.4028234e38, f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_FALSE(CSng(3.5e38, f));
    EXPECT_FALSE(CSng(std::nan(""), f));
    EXPECT_TRUE(CSng(q("0.1"), f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_FALSE(CSng(q("x"), f));
}

// A Currency is a 64-bit count of ten-thousandths. 1.03125 and 1.09375 are exact in binary, so
// scaling gives true halves, 10312.5 and 10937.5. 1e14 scales to 1e18 and fits; 1e15 scales to
// 1e19, past the limit of about 9.22e18.
TEST(VbCurrency, FromDoubleRoundsTheScaledValueHalfToEven) {
    struct Case {
        double value;
        bool ok;
        int64_t raw;
    };
    const Case cases[] = {
        {1.03125, true, 10312},    // exactly halfway: to the even 2
        {1.09375, true, 10938},    // exactly halfway: to the even 8
        {-1.03125, true, -10312},
        {1234.5678, true, 12345678},
        {0.00004, true, 0},
        {1e14, true, 1000000000000000000},
        {1e15, false, 0},
        {-1e15, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::nan(""), false, 0},
    };
    for (const Case& c : cases) {
        // 7 is the marker for an output left untouched by a failure.
        Currency v = Currency::fromRaw(7);
        EXPECT_EQ(Currency::fromDouble(c.value, v), c.ok) << c.value;
        EXPECT_EQ(v.raw(), c.ok ? c.raw : 7) << c.value;
    }
}

// The digits are rounded as text: 1.00005 is 10000.5 units and goes to 10000, 1.000051 is just
// above the half and goes to 10001. The limits have 19 digits, more than a double can hold.
// 922337203685477.58075 ends on a half above INT64_MAX, so rounding to even pushes it over.
TEST(VbCurrency, FromTextRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    };
    const Case cases[] = {
        {"1.00005", true, 10000},   {"1.00015", true, 10002},   {"1.000051", true, 10001},
        {"-1.00015", true, -10002}, {"1,234.5", true, 12345000}, {" 12 ", true, 120000},
        {"1.5e3", true, 15000000},  {"0.00005", true, 0},
        {"922337203685477.5807", true, INT64_MAX},
        {"-922337203685477.5808", true, INT64_MIN},
        {"922337203685477.5808", false, 0},
        {"922337203685477.58075", false, 0},
        {"abc", false, 0},          {"", false, 0},
    };
    for (const Case& c : cases) {
        Currency v = Currency::fromRaw(7);
        EXPECT_EQ(Currency::fromText(q(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v.raw(), c.ok ? c.raw : 7) << c.text;
    }
}

TEST(VbCurrency, ArithmeticIsExactAndMarksOverflow) {
    const Currency a = Currency::fromRaw(15000);   // 1.5
    const Currency b = Currency::fromRaw(22500);   // 2.25
    EXPECT_EQ((a + b).raw(), 37500);
    EXPECT_EQ((a - b).raw(), -7500);
    EXPECT_EQ((-a).raw(), -15000);
    // Both factors carry the scale of 10,000, so the product is divided by it once: 15000 * 22500
    // / 10000 = 33750. A plain integer factor has no scale and multiplies the raw value directly.
    EXPECT_EQ((a * b).raw(), 33750);
    EXPECT_EQ((a * int64_t{3}).raw(), 45000);
    // Dividing two amounts gives a double ratio, not a Currency, and a zero divisor gives
    // infinity.
    EXPECT_DOUBLE_EQ(a / b, 1.5 / 2.25);
    EXPECT_TRUE(std::isinf(a / Currency()));

    // Products rounded half to even at the 4th decimal.
    const struct {
        int64_t x, y, product;
    } products[] = {
        {12345, 15000, 18518},    // 1.85175 -> 1.8518
        {12345, 5000, 6172},      // 0.61725 -> 0.6172
        {-12345, 5000, -6172},
        {1, 1, 0},                // 0.00000001 -> 0
        {12345, 12345, 15240},    // 1.52399025 -> 1.5240
    };
    // The first two rows are exact halves: 12345 * 15000 / 10000 = 18517.5 goes up to 18518, and
    // 12345 * 5000 / 10000 = 6172.5 goes down to 6172.
    for (const auto& p : products)
        EXPECT_EQ((Currency::fromRaw(p.x) * Currency::fromRaw(p.y)).raw(), p.product) << p.x << "*" << p.y;

    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    EXPECT_FALSE((max - a).overflowed());
    EXPECT_TRUE((max + Currency::fromRaw(1)).overflowed());
    EXPECT_TRUE((min - Currency::fromRaw(1)).overflowed());
    // INT64_MIN has no positive counterpart in 64 bits, so its negation overflows.
    EXPECT_TRUE((-min).overflowed());
    EXPECT_TRUE((max * b).overflowed());
    EXPECT_TRUE((max * int64_t{2}).overflowed());
    // The mark passes through the rest of an expression.
    EXPECT_TRUE(((max + a) - a - a).overflowed());
    // 922337203685478 * 10000 is 4193 units above INT64_MAX.
    EXPECT_TRUE(Currency::fromInteger(922337203685478).overflowed());
    EXPECT_EQ(Currency::fromInteger(-12).raw(), -120000);

    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_EQ(a, Currency::fromRaw(15000));
    EXPECT_DOUBLE_EQ(Currency::fromRaw(12345678).toDouble(), 1234.5678);
}

// Trailing zeros and a bare point are dropped. -1 is a trap: its whole part is 0, so the sign must
// come from the raw value and not from the quotient. The magnitude of INT64_MIN does not fit in
// int64_t.
TEST(VbCurrency, ToStringWritesAsCStr) {
    const struct {
        int64_t raw;
        const char* text;
    } cases[] = {
        {120000, "12"},  {15000, "1.5"},       {-1, "-0.0001"},  {0, "0"},
        {12345678, "1234.5678"}, {-100000, "-10"}, {INT64_MIN, "-922337203685477.5808"},
        {INT64_MAX, "922337203685477.5807"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromRaw(c.raw).toString(), q(c.text)) << c.raw;
}

// A tab is no blank for Trim, though IsNumeric skips it.
TEST(VbText, TrimRemovesOnlyTheSpace) {
    EXPECT_EQ(Trim(q("  a b  ")), q("a b"));
    EXPECT_EQ(LTrim(q("  a b  ")), q("a b  "));
    EXPECT_EQ(RTrim(q("  a b  ")), q("  a b"));
    EXPECT_EQ(Trim(q("\ta\t")), q("\ta\t"));
    EXPECT_EQ(Trim(q("　a　")), q("　a　"));  // full-width blanks stay
    EXPECT_EQ(Trim(q("   ")), QString());
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints 0.3. The exponent form starts
// at 1E+15 and below 0.0001, has at least two exponent digits, and negative zero loses its sign.
TEST(VbText, CStrWritesFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},       {0, "0"},           {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},           {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},   {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.0001, "0.0001"},   {0.00001, "1E-05"}, {-1.5e-10, "-1.5E-10"},
        {1e100, "1E+100"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.value), q(c.text)) << c.value;
}

// The value is cut to 15 significant digits before the picture rounds it. The double 1.005 lies
// slightly below the half, but as 1.00500000000000 it rounds to 1.01. The sign survives rounding
// to zero (-0.4 gives -0). Digits fill the placeholders from the right and the surplus goes to the
// leftmost, so 1234567 in 00-0000 is 123-4567.
TEST(VbFormat, NumberPictures) {
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {5, "000", "005"},
        {1234, "000", "1234"},
        {123456, "00000000", "00123456"},
        {12, "0000000000", "0000000012"},
        {2.5, "0", "3"},                        // half away from zero
        {-2.5, "0", "-3"},
        {-0.4, "0", "-0"},
        {1.005, "0.00", "1.01"},                // 15 digits first: 1.00500000000000
        {0.125, "0.00", "0.13"},
        {1.25, "0.0", "1.3"},
        {0.05, "0.0", "0.1"},
        {9.96, "0.0", "10.0"},
        {0, "0.00", "0.00"},
        {0.5, "#.0", ".5"},
        {0, "#.0", ".0"},
        {12.34, "#.0", "12.3"},
        {0, "#", ""},
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {123, "#,##0", "123"},
        {-1234.5, "#,##0", "-1,235"},
        {999.5, "#,##0", "1,000"},
        {1234.567, "#,##0.00", "1,234.57"},
        {-0.001, "#,##0.00", "-0.00"},
        {1234567, "0,", "1235"},                // a trailing comma scales by 1,000
        {0.256, "0%", "26%"},
        {20240305, "0000/00/00", "2024/03/05"},
        {1234567, "00-0000", "123-4567"},
        {5, "(0)", "(5)"},
        {5, "0\\0", "50"},
        {5, "0\"円\"", "5円"},
        {5, "#.##", "5."},
        {12.5, "", "12.5"},
        {123456789012345678.0, "0", "123456789012346000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, q(c.picture)), q(c.text)) << c.value << " " << c.picture;
}

// Unlike CStr this picture never switches to an exponent. The # places drop trailing zeros but the
// point stays, so 12 prints as "12.". 1e-60 is smaller than the 50th decimal and leaves "0.".
TEST(VbFormat, PlainTextPictureOfFiftyDecimals) {
    const QString picture = QStringLiteral("0.") + QString(50, u'#');
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12, "12."},       {0.5, "0.5"},    {-3.25, "-3.25"},  {0, "0."},
        {1.0 / 3, "0.333333333333333"},     {0.1 + 0.2, "0.3"},
        {1e-20, "0.00000000000000000001"},  {1e20, "100000000000000000000."},
        {1234.561, "1234.561"},
        {1e-60, "0."},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, picture), q(c.text)) << c.value;
}

TEST(VbFormat, CurrencyAndTextValues) {
    EXPECT_EQ(Format(Currency::fromRaw(12345678), q("#,##0.00")), q("1,234.57"));
    // All 19 digits must come out, so a Currency may not take the 15-digit path of a double.
    EXPECT_EQ(Format(Currency::fromRaw(INT64_MAX), q("0.0000")), q("922337203685477.5807"));
    // -0.5 rounds away from zero, unlike the conversions to Currency.
    EXPECT_EQ(Format(Currency::fromRaw(-5000), q("0")), q("-1"));
    EXPECT_EQ(Format(Currency::fromRaw(15000), QString()), q("1.5"));

    // Characters fill the placeholders from the right; @ pads with a blank where & leaves nothing.
    // With six characters in @@-@@ the last two follow the hyphen and the other four go before it.
    // Text that reads as a number or date takes such a picture; other text passes unchanged.
    const struct {
        const char* text;
        const char* picture;
        const char* result;
    } cases[] = {
        {"abc", "@", "abc"},
        {"ab", "@@@@", "  ab"},
        {"ab", "&&&&", "ab"},
        {"abcdef", "@@-@@", "abcd-ef"},
        {"1234.5", "#,##0.0", "1,234.5"},
        {" 12 ", "000", "012"},
        {"abc", "0", "abc"},
        {"2024/3/5", "yyyymmdd", "20240305"},
        {"abc", "", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(q(c.text), q(c.picture)), q(c.result)) << c.text << " " << c.picture;
}

}  // namespace
