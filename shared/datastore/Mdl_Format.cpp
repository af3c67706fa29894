/*
 * Reads typed numbers into the currency type, writes numbers as fixed-width text and picks fields
 * out of delimited text. readNumber holds the rule for what a number is, and numericValue,
 * isNumberText and wholeNumberValue build on its answer. The Fnc_NumFormat overloads first write
 * the value as plain decimal text; numFormat and formatPlain then round, fill, group and align
 * that text character by character, without further arithmetic on the value.
 */
#include "datastore/Mdl_Format.h"

#include "platform/text.h"

#include <cmath>
#include <cstdint>

namespace zd {
namespace {

QString field(const QString& text, int32_t n) {
    QString f;
    Fnc_GetSplitItem(text, QStringLiteral("."), n, f);
    return f;
}

// Steps after the value is written as plain text: "-", integer digits, ".",
// the fraction without trailing zeros (the point always there).
bool formatPlain(const QString& plain, int16_t width, int16_t decimals, bool commas,
                 int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    const QString fillChar =
        !fill.isEmpty() && plat::cp932::byteLength(fill) == 1 ? fill : QStringLiteral(" ");
    QString text = plain;
    QString intPart = field(text, 1);
    QString frac = field(text, 2);

    bool roundUp = false;
    if (roundMode == 1) {
        // Plain text has no trailing zeros, so a longer fraction means something other than zero
        // is dropped: 1.201 at two decimals becomes 1.21.
        roundUp = frac.size() > decimals;
    } else if (roundMode >= 2 && roundMode <= 9) {
        // The length test comes first and keeps the index inside frac.
        roundUp = frac.size() > decimals && frac[decimals].unicode() - u'0' >= roundMode;
    }
    if (frac.size() > decimals) {
        frac = frac.left(decimals);
        text = intPart + u'.' + frac;
    }

    if (roundUp) {
        // One unit more in the last kept place, away from zero.
        QString built;
        // The carry starts as the unit to add and moves left through nines. With 9.996, two
        // decimals and mode 5, the cut text 9.99 turns into 0.00 and the carry left over makes it
        // 10.00.
        bool carry = true;
        for (int i = text.size() - 1; i >= 0; --i) {
            const QChar c = text[i];
            if (c == u'.') {
                built.prepend(c);
            } else if (c >= u'0' && c <= u'8') {
                built.prepend(carry ? QChar(c.unicode() + 1) : c);
                carry = false;
            } else if (c == u'9') {
                built.prepend(carry ? QChar(u'0') : c);
            } else if (c == u'-') {
                // A carry still open at the sign goes between it and the digits: -9.9 becomes
                // -10.0.
                built.prepend(carry ? QStringLiteral("-1") : QStringLiteral("-"));
                carry = false;
            } else {
                built.prepend(c);
            }
        }
        if (carry) built.prepend(u'1');
        text = built;
    } else if (frac.size() < decimals) {
        // Only a fraction that was not cut can be too short; a rounded one already has exactly the
        // wanted number of decimals.
        frac += fillChar.repeated(decimals - frac.size());
        text = intPart + u'.' + frac;
    }

    // Trailing zeros of the decimals take the fill.
    for (int i = text.size() - 1; i >= 0 && text[i] == u'0'; --i) text.replace(i, 1, fillChar);

    if (commas) {
        const QString digits = field(text, 1);
        QString built;
        int taken = 0;
        for (int i = digits.size() - 1; i >= 0; --i) {
            // The comma is set before the next character is known to be the sign, so -123456 first
            // yields ",123,456"; dropping that comma gives -123,456.
            if (digits[i] == u'-' && built.startsWith(u',')) built.remove(0, 1);
            built.prepend(digits[i]);
            if (++taken % 3 == 0 && i != 0) built.prepend(u',');
        }
        text = built + u'.' + field(text, 2);
    }

    // With a blank fill and two decimals, 5 is now "5." and two blanks; the point turns into a
    // blank as well, so the units digit keeps its column. A fill of 0 leaves 5.00 as it is.
    if (!showEmptyPoint && plat::vb::Trim(field(text, 2)).isEmpty())
        text = field(text, 1) + u' ' + field(text, 2);
    // The point, or the blank in its place, goes only now: until here it kept the trailing-zero
    // step away from the integer digits, so that 10 does not lose its 0.
    if (decimals == 0) text.chop(1);

    // A text that is too long is refused, not cut, so no digit disappears unnoticed.
    if (text.size() > width) return false;
    result = QString(width - text.size(), u' ') + text;
    return true;
}

const QString& plainPicture() {
    // At least one integer digit, the point, and up to 50 decimals without trailing zeros: 5 gives
    // "5." and 0.5 gives "0.5".
    static const QString picture = QStringLiteral("0.") + QString(50, u'#');
    return picture;
}

bool numFormat(bool numeric, const QString& plain, int16_t width, int16_t decimals, bool commas,
               int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    QString out;
    const bool ok = numeric && decimals >= 0 &&
                    formatPlain(plain, width, decimals, commas, roundMode, fill, showEmptyPoint, out);
    result = ok ? out : QString();
    return ok;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

NumberText readNumber(const QString& text, plat::vb::Currency& value) {
    using plat::vb::Currency;
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(p[b])) ++b;
    while (e > b && isBlank(p[e - 1])) --e;
    if (b == e) return NumberText::NotANumber;
    const bool negative = p[b] == u'-';
    if (p[b] == u'+' || p[b] == u'-') ++b;
    // Whole units beyond this are past the currency's range (922,337,203,685,477).
    constexpr uint64_t kUnitsLimit = 1'000'000'000'000'000ull;
    uint64_t units = 0;
    bool large = false;
    int wholeDigits = 0;
    qsizetype i = b;
    for (; i < e; ++i) {
        const char16_t c = p[i];
        if (isDigit(c)) {
            if (!large) {
                // Adding up stops once the limit is reached, so units cannot overflow, while the
                // scan goes on to tell a malformed text from a number too large.
                units = units * 10 + uint64_t(c - u'0');
                large = units >= kUnitsLimit;
            }
            ++wholeDigits;
        } else if (c == u',') {
            // Only the neighbours of a comma matter, not groups of three: 1,23 reads as 123, while
            // ,5 and 1,,2 are refused.
            if (i == b || !isDigit(p[i - 1]) || i + 1 >= e || !isDigit(p[i + 1])) return NumberText::NotANumber;
        } else {
            break;
        }
    }
    // Four decimals are kept; the fifth and those after it round half to even.
    int fractionDigits = 0, fifth = 0;
    uint64_t fraction = 0;
    bool restNotZero = false;
    if (i < e && p[i] == u'.') {
        for (++i; i < e && isDigit(p[i]); ++i, ++fractionDigits) {
            const int d = p[i] - u'0';
            if (fractionDigits < 4) fraction = fraction * 10 + uint64_t(d);
            else if (fractionDigits == 4) fifth = d;
            else if (d != 0) restNotZero = true;
        }
    }
    // Anything left over, such as a second sign, a second point or an inner blank, makes the text
    // no number. This precedes the size test, so a long malformed text is NotANumber, not
    // TooLarge.
    if (i != e || wholeDigits + fractionDigits == 0) return NumberText::NotANumber;
    if (large) return NumberText::TooLarge;
    for (int k = fractionDigits; k < 4; ++k) fraction *= 10;
    uint64_t raw = units * uint64_t(Currency::kScale) + fraction;
    // 1.00005 gives raw 10000, which is even and stays; 1.00015 gives 10001, which is odd and
    // becomes 10002, that is 1.0002.
    if (fifth > 5 || (fifth == 5 && (restNotZero || raw % 2 != 0))) ++raw;
    constexpr uint64_t kMaxRaw = uint64_t(INT64_MAX);
    // The negative side reaches one raw unit further than the positive one, and negating while
    // still unsigned covers that last value too.
    if (raw > (negative ? kMaxRaw + 1 : kMaxRaw)) return NumberText::TooLarge;
    value = Currency::fromRaw(negative ? int64_t(0 - raw) : int64_t(raw));
    return NumberText::Value;
}

bool numericValue(const QString& text, plat::vb::Currency& value) {
    return readNumber(text, value) == NumberText::Value;
}

bool isNumberText(const QString& text) {
    plat::vb::Currency v;
    return readNumber(text, v) != NumberText::NotANumber;
}

bool wholeNumberValue(const QString& text, int32_t& value) {
    plat::vb::Currency v;
    if (!numericValue(text, v)) return false;
    const int64_t scale = plat::vb::Currency::kScale;
    int64_t q = v.raw() / scale;
    const int64_t r = v.raw() % scale;
    // The remainder has the sign of the value, so negative numbers need their own branch: 2.5
    // stays 2, 3.5 becomes 4 and -3.5 becomes -4.
    if (r > scale / 2 || (r == scale / 2 && q % 2 != 0)) ++q;
    else if (r < -scale / 2 || (r == -scale / 2 && q % 2 != 0)) --q;
    if (q < INT32_MIN || q > INT32_MAX) return false;
    value = int32_t(q);
    return true;
}

bool Fnc_NumFormat(double value, int16_t width, int16_t decimals, bool commas, int16_t roundMode,
                   const QString& fill, bool showEmptyPoint, QString& result) {
    // Infinity and NaN have no digits to lay out and end as false with an empty result.
    const bool numeric = std::isfinite(value);
    return numFormat(numeric, numeric ? plat::vb::Format(value, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_NumFormat(const QString& value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    double v = 0;
    // Texts are converted by the runtime's CDbl here, not by the rule of readNumber.
    const bool numeric = plat::vb::CDbl(value, v);
    return numFormat(numeric, numeric ? plat::vb::Format(v, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_NumFormat(plat::vb::Currency value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    const bool numeric = !value.overflowed();
    // The currency is formatted directly, since a detour through double could lose digits of large
    // amounts.
    return numFormat(numeric, numeric ? plat::vb::Format(value, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_GetSplitItem(const QString& text, const QString& delimiter, int32_t n, QString& field) {
    // The output is cleared before text is read, so the two must not be the same string.
    field.clear();
    if (delimiter.isEmpty() || n <= 0 || text.isEmpty()) return true;
    qsizetype start = 0;
    for (int32_t k = 1;; ++k) {
        const qsizetype at = text.indexOf(delimiter, start, Qt::CaseSensitive);
        if (at < 0) {
            // The last field has no delimiter after it: "a.b" gives "b" for n 2, and n 3 leaves
            // the field empty.
            if (k == n) field = text.mid(start);
            return true;
        }
        if (k == n) {
            field = text.mid(start, at - start);
            return true;
        }
        start = at + delimiter.size();
    }
}

}  // namespace zd
