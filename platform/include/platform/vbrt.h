// Conversions, rounding, the Currency amount type and Format, as the Visual
// Basic runtime gives them under the Japanese locale ("." decimal point, ","
// thousands separator), independent of the process locale. Nothing throws:
// conversions that can fail return false and leave their output untouched.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace plat::vb {

// --- Numeric texts -------------------------------------------------------
//
// The numeric texts read by IsNumeric, CDbl, CInt, CLng, CSng and
// Currency::fromText are exactly these:
//   - blanks (space, tab) before and after, none inside;
//   - a decimal number: an optional "+" or "-" directly before the digits;
//     digits with an optional "." (".5" and "5." are numbers, "." alone is
//     not); in the integer digits a "," may stand between two digits, any
//     grouping ("1,234", "12,34"), never first, last, doubled or after the
//     point; an optional exponent "E", "e", "D" or "d" with an optional sign
//     and at least one digit;
//   - or a radix number: "&H" and 1 or more hexadecimal digits, "&O" or "&"
//     and octal digits (either case); a value up to &HFFFF is a 16-bit
//     integer and one up to &HFFFFFFFF a 32-bit one, both read as signed
//     ("&HFFFF" is -1, "&H10000" is 65536); larger values are not numbers;
//   - a value that does not overflow a Double.
// Not numbers: the empty text, blanks alone, a sign after the digits,
// parentheses, currency signs, full-width digits.
// Text conversions round the exact decimal value of the text, not a Double
// approximation of it.

// True when text is a numeric text as listed above.
bool IsNumeric(const QString& text);

// The number at the start of text, as Val reads it: blanks, tabs and line
// feeds are skipped wherever they stand; then an optional sign, digits, one
// ".", an exponent (E or D); or "&H"/"&O"/"&" with the 16/32-bit reading of
// IsNumeric. Reading stops at the first other character; no number gives 0.
// A value beyond a Double gives 0 with *ok false (the runtime's overflow).
double Val(const QString& text, bool* ok = nullptr);

// Text to Double. False for a text that is not numeric.
bool CDbl(const QString& text, double& out);

// Round half to even to a 16-bit integer; false when the rounded value is out
// of range, or for NaN. CInt(2.5) is 2, CInt(3.5) is 4, CInt(32767.5) fails.
bool CInt(double value, int16_t& out);
bool CInt(const QString& text, int16_t& out);

// The same to a 32-bit integer.
bool CLng(double value, int32_t& out);
bool CLng(const QString& text, int32_t& out);

// Largest integer not above value (Int(-2.5) is -3).
double Int(double value);
// Integer part toward zero (Fix(-2.5) is -2).
double Fix(double value);

// --- Single --------------------------------------------------------------

// The value rounded to the nearest IEEE single, as it is stored wherever a
// computation is kept in a Single; beyond the Single range it is an infinity.
double RoundToSingle(double value);

// To Single; false when the rounded value is beyond the Single range.
bool CSng(double value, float& out);
bool CSng(const QString& text, float& out);

// --- Currency ------------------------------------------------------------

// Fixed-point amount: an int64 holding value x 10,000, as stored in records.
// An operation whose result leaves the range (-922337203685477.5808 to
// 922337203685477.5807) yields a value marked overflowed; the mark passes on
// through further arithmetic, so a whole expression is checked once.
class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;

    // The stored form: value x 10,000.
    static constexpr Currency fromRaw(int64_t raw) { return Currency(raw, false); }
    // A whole number of units (overflowed when out of range).
    static Currency fromInteger(int64_t units);
    // Double to Currency: value x 10,000 in Double arithmetic, rounded half to
    // even. False for NaN, infinities and values out of range.
    static bool fromDouble(double value, Currency& out);
    // Numeric text (see above) rounded half to even at the 4th decimal.
    static bool fromText(const QString& text, Currency& out);

    constexpr int64_t raw() const { return raw_; }
    constexpr bool overflowed() const { return overflow_; }
    double toDouble() const;
    // As CStr: "." and up to 4 decimals without trailing zeros ("12", "1.5",
    // "-0.0001"). An overflowed value gives "Overflow".
    QString toString() const;

    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator-(Currency a);
    // Exact product rounded half to even at the 4th decimal.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, int64_t n);
    // As the runtime divides Currency: both to Double, a Double quotient
    // (an infinity or NaN for a zero divisor).
    friend double operator/(Currency a, Currency b);

    // Compare the amounts only; test overflowed() first.
    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) {
        return a.raw_ <=> b.raw_;
    }

private:
    constexpr Currency(int64_t raw, bool overflow) : raw_(raw), overflow_(overflow) {}
    int64_t raw_ = 0;
    bool overflow_ = false;
};

// --- Texts ---------------------------------------------------------------

// Remove the space U+0020 only (not tabs, not the full-width space).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// A Double as CStr writes it: at most 15 significant digits, no trailing
// zeros, plain notation from 1E-05 up to below 1E+15, else "1.5E+20" form.
QString CStr(double value);

// --- Format --------------------------------------------------------------
//
// Number pictures: "0" a digit or 0, "#" a digit or nothing, the first "."
// the decimal point (shown even with no digit after it: Format(5, "#.##") is
// "5."), "," between integer placeholders groups by three, "," right after
// the last integer placeholder divides by 1,000, "%" multiplies by 100,
// "\x" and "..." literal, any other character literal in its place. More
// integer digits than placeholders all show. A Double is first taken to 15
// significant digits, then rounded half away from zero to the picture's
// decimals (Format(1.005, "0.00") is "1.01"); a negative value keeps its "-"
// even when it rounds to zero ("-0"). Not handled: ";" sections, exponent
// pictures. An empty picture gives CStr.
// A picture with date letters (y m d h n s) and no "0", "#", "@" or "&"
// formats the value as a date serial (see vbdate.h).
QString Format(double value, const QString& picture);
// A Currency with all its digits (no 15-digit limit).
QString Format(Currency value, const QString& picture);
// A text: with "@" (a character or a blank) and "&" (a character or nothing)
// the text fills the placeholders from the right; otherwise a numeric text is
// formatted as its Double and a date text as its date; any other text comes
// back unchanged.
QString Format(const QString& text, const QString& picture);

}  // namespace plat::vb
