/*
 * Implements number conversions, Currency arithmetic and Format around one decimal form. Texts
 * enter it through scanNumeric or Val, Currency values through decimalFromRaw and Doubles through
 * decimalFromDouble; decimalToDouble, decimalToScaled, formatDecimal and the string functions turn
 * it into results. Format chooses between text, date and number pictures and passes dates on to
 * the Date overload. The conversions that return bool leave their output alone on failure, while
 * Currency arithmetic carries an overflow mark from one result to the next.
 */
#include "platform/vbrt.h"

#include "platform/vbdate.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace plat::vb {
namespace {

// 128 bits hold the product of two int64 values, so Currency results can be range-checked after
// the fact. __extension__ keeps the compiler from warning about the non-standard type in pedantic
// mode.
__extension__ typedef __int128 Int128;

constexpr Int128 kInt64Min = std::numeric_limits<int64_t>::min();
constexpr Int128 kInt64Max = std::numeric_limits<int64_t>::max();

// A decimal number: value = 0.digits x 10^point. digits holds no leading or
// trailing zeros and is empty for zero. Conversions and Format work on it so
// that texts and Currency values are rounded exactly.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 is held as digits 12345 with point 3, and 0.001 as digit 1 with point -2.
    long point = 0;
    bool isZero() const { return digits.empty(); }
};

void normalise(Decimal& d) {
    const size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    // Each leading zero dropped moves the point down by one: 0012 with point 4 becomes 12 with
    // point 2. Trailing zeros go without a change, as they add nothing behind the point.
    d.point -= static_cast<long>(lead);
    d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

Decimal decimalFromRaw(int64_t raw, int scaleDigits) {
    Decimal d;
    d.negative = raw < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart.
    const uint64_t mag = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    d.digits = std::to_string(mag);
    // Raw 12345 with four scale digits has point 5 - 4 = 1, which is 1.2345.
    d.point = static_cast<long>(d.digits.size()) - scaleDigits;
    normalise(d);
    return d;
}

// A finite Double at 15 significant digits, as the runtime shows Doubles.
Decimal decimalFromDouble(double v) {
    Decimal d;
    // Infinity and NaN come back as zero, so CStr and Format sort them out before calling.
    if (v == 0 || !std::isfinite(v)) return d;
    char buf[48];
    // The precision 14 counts the digits after the point, which makes 15 in all. The Double sum
    // 0.1 + 0.2 thus becomes 3.00000000000000e-01 and shows as 0.3.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                 std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);  // "d.ddddddddddddddde+XX"
    const size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    // The exponent refers to d.ddd and point to 0.ddd, hence one more: 1.5e+00 has point 1.
    d.point = std::stol(s.substr(e + 1)) + 1;
    d.negative = v < 0;
    normalise(d);
    return d;
}

bool decimalToDouble(const Decimal& d, double& out) {
    if (d.isZero()) {
        out = 0;
        return true;
    }
    // Here the value is at least 10^310, beyond any Double. Below a point of -400 it is far under
    // the smallest one, and v simply stays 0.
    if (d.point > 310) return false;
    double v = 0;
    if (d.point >= -400) {
        const std::string s = "0." + d.digits + "e" + std::to_string(d.point);
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars reports too large and too small with the same code; the sign of the point
        // tells them apart.
        if (r.ec == std::errc::result_out_of_range) {
            if (d.point > 0) return false;
            v = 0;  // below the smallest Double: zero
        } else if (r.ec != std::errc() || std::isinf(v)) {
            return false;
        }
    }
    // A negative value that sank to zero leaves as -0, which Val and CDbl turn into plain 0.
    out = d.negative ? -v : v;
    return true;
}

enum class Rounding { HalfAwayFromZero, HalfEven };

// Rounds to fracDigits decimals (may be negative for tens, hundreds...).
void roundAt(Decimal& d, long fracDigits, Rounding mode) {
    if (d.isZero()) return;
    // The number of digits that stay: 1234.5 has point 4, so with no decimals four stay and the 5
    // decides.
    const long keep = d.point + fracDigits;
    const long size = static_cast<long>(d.digits.size());
    if (keep >= size) return;
    // The value is below a tenth of the last place kept, so it is zero in either mode.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const char next = d.digits[keep];
    bool up;
    if (mode == Rounding::HalfAwayFromZero || next != '5') {
        up = next >= '5';
    } else if (keep + 1 < size) {
        up = true;  // more than half (digits never end in 0)
    } else {
        // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. With nothing kept
        // the lower neighbour is 0, which is even, so 0.5 gives 0.
        up = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    }
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            // The carry ran off the top: 999.5 has become 000, and the new 1 moves the point from
            // 3 to 4, giving 1000. This also covers keep 0, where 0.5 rounded away from zero
            // becomes 1.
            d.digits.insert(0, 1, '1');
            d.point += 1;
        } else {
            ++d.digits[i];
        }
    }
    normalise(d);
}

// value x 10^scale rounded half to even, as an int64; false beyond it.
bool decimalToScaled(Decimal d, int scale, int64_t& out) {
    roundAt(d, scale, Rounding::HalfEven);
    if (d.isZero()) {
        out = 0;
        return true;
    }
    const long places = d.point + scale;
    // places counts the integer digits of the scaled value. An int64 has at most 19, and stopping
    // here also keeps the Int128 loop below from overflowing.
    if (places > 19) return false;
    Int128 v = 0;
    // Puts back the zeros that normalise cut off: 1200 is held as 12 with point 4.
    for (long i = 0; i < places; ++i)
        v = v * 10 + (i < static_cast<long>(d.digits.size()) ? d.digits[i] - '0' : 0);
    // The sign is applied before the range test, so that the smallest int64, whose size is one
    // above the largest, gets through.
    if (d.negative) v = -v;
    if (v < kInt64Min || v > kInt64Max) return false;
    out = static_cast<int64_t>(v);
    return true;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int radixDigit(QChar c, int base) {
    int v;
    if (isDigit(c)) v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f') v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F') v = c.unicode() - u'A' + 10;
    else return -1;
    // A digit too large for the base counts as no digit, so reading &O18 stops before the 8.
    return v < base ? v : -1;
}

enum class Radix { NoDigits, Overflow, Ok };

// Reads "H...", "O..." or octal digits after a "&" at s[i]; i ends after the
// digits. Values up to &HFFFF read as 16-bit, up to &HFFFFFFFF as 32-bit.
Radix readRadix(const QString& s, int& i, int end, int64_t& value) {
    // Without a letter the digits are octal: &17 is 15.
    int base = 8;
    if (i < end && (s[i] == u'H' || s[i] == u'h')) {
        base = 16;
        ++i;
    } else if (i < end && (s[i] == u'O' || s[i] == u'o')) {
        ++i;
    }
    uint64_t v = 0;
    bool any = false, over = false;
    for (int dgt; i < end && (dgt = radixDigit(s[i], base)) >= 0; ++i) {
        any = true;
        v = v * base + dgt;
        // Held at 2^32 once it is passed, so further digits cannot wrap the 64-bit value back into
        // range, while the loop still moves i behind them all.
        if (v > 0xFFFFFFFFu) over = true, v = 0xFFFFFFFFu + uint64_t(1);
    }
    if (!any) return Radix::NoDigits;
    if (over) return Radix::Overflow;
    // The casts through the narrow types bring in the sign: &HFFFF is -1, &H10000 is 65536 and
    // &HFFFFFFFF is -1 again.
    value = v <= 0xFFFF ? static_cast<int16_t>(static_cast<uint16_t>(v))
                        : static_cast<int32_t>(static_cast<uint32_t>(v));
    return Radix::Ok;
}

Decimal decimalFromInt(int64_t v) { return decimalFromRaw(v, 0); }

// Reads digits after an exponent mark at s[i]; false without a digit.
bool readExponent(const QString& s, int& i, int end, long& exp) {
    // Works on a copy, so that i and exp change only on success; Val relies on this when it
    // ignores the result and goes on with exponent 0.
    int j = i;
    bool neg = false;
    if (j < end && (s[j] == u'+' || s[j] == u'-')) neg = s[j++] == u'-';
    if (j >= end || !isDigit(s[j])) return false;
    long e = 0;
    // The cap keeps a long run of digits from overflowing the long.
    for (; j < end && isDigit(s[j]); ++j) e = std::min(e * 10 + (s[j].unicode() - u'0'), 100000L);
    exp = neg ? -e : e;
    i = j;
    return true;
}

bool isExponentMark(QChar c) { return c == u'E' || c == u'e' || c == u'D' || c == u'd'; }

// The whole text as a numeric text (see vbrt.h).
bool scanNumeric(const QString& s, Decimal& out) {
    int i = 0, end = s.size();
    while (i < end && isBlank(s[i])) ++i;
    while (end > i && isBlank(s[end - 1])) --end;
    if (i == end) return false;
    if (s[i] == u'&') {
        ++i;
        int64_t v = 0;
        // The digits must reach the end of the text, so &HFG is no number here, while Val would
        // read it as 15.
        if (readRadix(s, i, end, v) != Radix::Ok || i != end) return false;
        out = decimalFromInt(v);
        return true;
    }
    Decimal d;
    if (s[i] == u'+' || s[i] == u'-') d.negative = s[i++] == u'-';
    const int first = i;
    long intCount = 0;
    bool any = false;
    for (; i < end; ++i) {
        if (isDigit(s[i])) {
            d.digits += static_cast<char>(s[i].unicode());
            ++intCount;
            any = true;
        } else if (s[i] == u',' && i > first && isDigit(s[i - 1]) && i + 1 < end &&
                   isDigit(s[i + 1])) {
            // A comma between two digits is skipped whatever the group size, so 1,23 reads as 123;
            // at either end or doubled it stops the scan and the text fails.
            continue;
        } else {
            break;
        }
    }
    if (i < end && s[i] == u'.') {
        for (++i; i < end && isDigit(s[i]); ++i) {
            d.digits += static_cast<char>(s[i].unicode());
            any = true;
        }
    }
    // One digit on either side of the point is enough: 5. and .5 pass, a lone point does not.
    if (!any) return false;
    long exp = 0;
    if (i < end && isExponentMark(s[i])) {
        ++i;
        if (!readExponent(s, i, end, exp)) return false;
    }
    if (i != end) return false;
    // For 12.5E3 the digits are 125 and the point is 2 + 3 = 5, which is 12500.
    d.point = intCount + exp;
    normalise(d);
    out = d;
    return true;
}

bool roundHalfEven(double v, double& r) {
    if (!std::isfinite(v)) return false;
    double f = std::floor(v);
    // Taken from the floor, diff lies between 0 and 1 for negative values too: -2.5 has floor -3
    // and diff 0.5, and as -3 is odd the result is -2.
    const double diff = v - f;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    r = f;
    return true;
}

QString fromAscii(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

// --- number pictures ---

struct Elem {
    enum Kind { Zero, Hash, Point, Comma, Literal } kind;
    QString text;
};

bool isPlaceholder(const Elem& e) { return e.kind == Elem::Zero || e.kind == Elem::Hash; }

// Splits a picture into elements; "\x" and "..." become literals.
std::vector<Elem> parsePicture(const QString& pic, bool& percent) {
    std::vector<Elem> out;
    bool havePoint = false;
    percent = false;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'\\') {
            if (i + 1 < pic.size()) out.push_back({Elem::Literal, QString(pic[++i])});
        } else if (c == u'"') {
            const int close = pic.indexOf(u'"', i + 1);
            const int stop = close < 0 ? pic.size() : close;
            out.push_back({Elem::Literal, pic.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0') {
            out.push_back({Elem::Zero, {}});
        } else if (c == u'#') {
            out.push_back({Elem::Hash, {}});
        } else if (c == u'.' && !havePoint) {
            // Only the first point is the decimal point; later ones fall through to the literals.
            havePoint = true;
            out.push_back({Elem::Point, {}});
        } else if (c == u',') {
            out.push_back({Elem::Comma, {}});
        } else {
            // The sign sets the flag and is still shown where it stands, so both lines apply to
            // it.
            if (c == u'%') percent = true;
            out.push_back({Elem::Literal, QString(c)});
        }
    }
    return out;
}

// Shifts and rounds the number first, then fills the integer side from right to left and the
// fraction from left to right: 1234.5 under #,##0.00 gives 1,234.50.
QString formatDecimal(Decimal d, bool negative, const QString& picture) {
    bool percent;
    const std::vector<Elem> el = parsePicture(picture, percent);
    // Without a point this stays at the end, and the whole picture is integer side.
    size_t pointAt = el.size();
    for (size_t k = 0; k < el.size(); ++k)
        if (el[k].kind == Elem::Point) pointAt = k;

    // Commas among the integer placeholders group; after the last one they
    // scale by 1,000 each.
    bool grouping = false;
    int scale = 0;
    {
        // A comma before the first placeholder does nothing. In #,##0 a placeholder follows, so
        // the digits are grouped; in 0,, none does, so the scale is 2 and 1234567 shows as 1.
        bool seenDigit = false;
        for (size_t k = 0; k < pointAt; ++k) {
            if (isPlaceholder(el[k])) seenDigit = true;
            if (el[k].kind != Elem::Comma || !seenDigit) continue;
            bool digitAfter = false;
            for (size_t j = k + 1; j < pointAt; ++j) digitAfter |= isPlaceholder(el[j]);
            if (digitAfter) grouping = true;
            else ++scale;
        }
    }
    long fracPh = 0;
    for (size_t k = pointAt; k < el.size(); ++k) fracPh += isPlaceholder(el[k]);

    // Must come before the rounding: 0.125 under 0% becomes 12.5 and then 13%, whereas rounding
    // first would leave 0.
    if (!d.isZero()) d.point += (percent ? 2 : 0) - 3 * scale;
    roundAt(d, fracPh, Rounding::HalfAwayFromZero);

    std::string intDigits;
    if (!d.isZero() && d.point > 0) {
        intDigits = d.digits.substr(0, static_cast<size_t>(d.point));
        // Restores the integer zeros that normalise removed, so 12 with point 4 gives 1200.
        intDigits.resize(static_cast<size_t>(d.point), '0');
    }
    std::string fracDigits;
    for (long j = 0; j < fracPh; ++j) {
        // A negative position lies in the zeros between the point and the first digit: 0.05 has
        // point -1, so the first place is 0 and the second, at position 0, is 5.
        const long pos = d.point + j;
        fracDigits += (!d.isZero() && pos >= 0 && pos < static_cast<long>(d.digits.size()))
                          ? d.digits[pos] : '0';
    }
    // The number of places a # may show: 1.5 under 0.## has the places 50, so only the first
    // appears.
    const size_t fracShown = fracDigits.find_last_not_of('0') + 1;  // npos + 1 == 0

    // Integer placeholders from the right: the leftmost "0" and all to its
    // right always show a digit; the leftmost placeholder takes any surplus.
    std::vector<size_t> holders;
    for (size_t k = 0; k < pointAt; ++k)
        if (isPlaceholder(el[k])) holders.push_back(k);
    // Counts from the leftmost 0 to the last integer placeholder: #00 asks for two digits and
    // shows 5 as 05.
    size_t minDigits = 0;
    for (size_t s = 0; s < holders.size(); ++s)
        if (el[holders[s]].kind == Elem::Zero) {
            minDigits = holders.size() - s;
            break;
        }
    if (intDigits.size() < minDigits) intDigits.insert(0, minDigits - intDigits.size(), '0');

    QString intOut;
    size_t next = 0;  // digit index from the right
    // Puts the next digit in front, after a comma when three more are done. Where the commas stand
    // in the picture does not matter: #,# shows 1234567 as 1,234,567.
    auto takeDigit = [&]() {
        if (grouping && next > 0 && next % 3 == 0) intOut.prepend(u',');
        intOut.prepend(QChar(intDigits[intDigits.size() - 1 - next]));
        ++next;
    };
    // No integer placeholder can take the digits, so they go in first, right before the point:
    // 12.5 under .00 gives 12.50.
    if (holders.empty()) {
        while (next < intDigits.size()) takeDigit();
    }
    for (size_t k = pointAt; k-- > 0;) {
        if (el[k].kind == Elem::Literal) {
            intOut.prepend(el[k].text);
        } else if (isPlaceholder(el[k])) {
            // The leftmost placeholder is reached last and empties the rest, so 1234 under 00
            // still gives 1234. holders is not empty here, since el[k] is itself a placeholder.
            if (k == holders.front()) {
                while (next < intDigits.size()) takeDigit();
            } else if (next < intDigits.size()) {
                takeDigit();
            }
        }
    }

    QString out = intOut;
    long j = 0;
    for (size_t k = pointAt; k < el.size(); ++k) {
        switch (el[k].kind) {
        // Shown even when no fraction digit follows, so 2 under 0.## ends in a bare point.
        case Elem::Point: out += u'.'; break;
        case Elem::Literal: out += el[k].text; break;
        case Elem::Comma: break;
        case Elem::Zero:
        case Elem::Hash:
            if (el[k].kind == Elem::Zero || static_cast<size_t>(j) < fracShown)
                out += QChar(fracDigits[j]);
            // Counts a # that shows nothing too, which keeps j in step with fracDigits.
            ++j;
            break;
        }
    }
    // The minus goes before the literals as well: -5 under a0 gives -a5.
    if (negative) out.prepend(u'-');
    return out;
}

// A picture that formats dates: date letters and no number or text placeholder.
bool isDatePicture(const QString& pic) {
    bool dateLetter = false;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            const int close = pic.indexOf(u'"', i + 1);
            i = close < 0 ? pic.size() : close;
        } else if (c == u'0' || c == u'#' || c == u'@' || c == u'&') {
            // One placeholder outside quotes settles it, even after a date letter, so yyyy0 is a
            // number picture.
            return false;
        } else if (QStringLiteral("ymdhnsYMDHNS").contains(c)) {
            dateLetter = true;
        }
    }
    return dateLetter;
}

bool isTextPicture(const QString& pic) {
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'"') {
            const int close = pic.indexOf(u'"', i + 1);
            i = close < 0 ? pic.size() : close;
        } else if (c == u'@' || c == u'&') {
            return true;
        }
    }
    return false;
}

// "@" a character or a blank, "&" a character or nothing, filled from the
// right; characters beyond the placeholders go before the first one.
QString formatText(const QString& text, const QString& pic) {
    struct Piece {
        QChar holder;  // '@', '&', or 0 for a literal
        QString text;
    };
    std::vector<Piece> pieces;
    int holders = 0;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'\\') {
            if (i + 1 < pic.size()) pieces.push_back({QChar(), QString(pic[++i])});
        } else if (c == u'"') {
            const int close = pic.indexOf(u'"', i + 1);
            const int stop = close < 0 ? pic.size() : close;
            pieces.push_back({QChar(), pic.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'@' || c == u'&') {
            pieces.push_back({c, {}});
            ++holders;
        } else {
            pieces.push_back({QChar(), QString(c)});
        }
    }
    // When positive, the count of surplus characters; when negative, the count of placeholders
    // left unfilled. The text ab under @@@ gives -1: the first @ shows a blank and the others a
    // and b.
    const int start = static_cast<int>(text.size()) - holders;
    QString out;
    int p = 0;
    for (const Piece& pc : pieces) {
        if (pc.holder.isNull()) {
            out += pc.text;
            continue;
        }
        if (p == 0 && start > 0) out += text.left(start);
        const int pos = start + p++;
        if (pos >= 0) out += text[pos];
        else if (pc.holder == u'@') out += u' ';
    }
    return out;
}

}  // namespace

// --- conversions ---

bool IsNumeric(const QString& text) {
    Decimal d;
    double v;
    // The range is part of the test, so 1E400 is not numeric.
    return scanNumeric(text, d) && decimalToDouble(d, v);
}

// Reads as much of the text as forms a number and ignores the rest. Blanks are taken out first,
// even between digits, so 1 2abc gives 12; a comma ends the number. ok turns false only for a
// value out of range.
double Val(const QString& text, bool* ok) {
    if (ok) *ok = true;
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s += c;
    const int end = s.size();
    int i = 0;
    Decimal d;
    if (i < end && s[i] == u'&') {
        ++i;
        int64_t v = 0;
        const Radix r = readRadix(s, i, end, v);
        if (r == Radix::Overflow) {
            if (ok) *ok = false;
            return 0;
        }
        // An & without digits gives 0 and leaves ok true, like any text that does not start with a
        // number.
        return r == Radix::Ok ? static_cast<double>(v) : 0;
    }
    if (i < end && (s[i] == u'+' || s[i] == u'-')) d.negative = s[i++] == u'-';
    long intCount = 0;
    bool any = false;
    for (; i < end && isDigit(s[i]); ++i, ++intCount, any = true)
        d.digits += static_cast<char>(s[i].unicode());
    if (i < end && s[i] == u'.')
        for (++i; i < end && isDigit(s[i]); ++i, any = true) d.digits += static_cast<char>(s[i].unicode());
    if (!any) return 0;
    long exp = 0;
    if (i < end && isExponentMark(s[i])) {
        ++i;
        readExponent(s, i, end, exp);  // a mark without digits ends the number
    }
    d.point = intCount + exp;
    normalise(d);
    double v = 0;
    if (!decimalToDouble(d, v)) {
        if (ok) *ok = false;
        return 0;
    }
    return v == 0 ? 0.0 : v;
}

bool CDbl(const QString& text, double& out) {
    Decimal d;
    double v;
    if (!scanNumeric(text, d) || !decimalToDouble(d, v)) return false;
    out = v == 0 ? 0.0 : v;
    return true;
}

namespace {

// VB's CInt and CLng: the value rounded half to even, or the text read as a
// whole number, when it fits the type; out is left alone otherwise.
template <class Whole>
bool roundedToInt(double value, Whole& out) {
    double r;
    // Compared as Doubles before the cast, since casting a value outside the type is undefined;
    // the int16 and int32 limits are exact as Doubles. 32767.5 rounds to 32768 and does not fit an
    // int16.
    if (!roundHalfEven(value, r) || r < double(std::numeric_limits<Whole>::min()) ||
        r > double(std::numeric_limits<Whole>::max()))
        return false;
    out = static_cast<Whole>(r);
    return true;
}

template <class Whole>
bool textToInt(const QString& text, Whole& out) {
    Decimal d;
    int64_t v;
    // The text is rounded in decimal, without a Double in between, then narrowed from int64: 2.5
    // gives 2.
    if (!scanNumeric(text, d) || !decimalToScaled(d, 0, v) || v < std::numeric_limits<Whole>::min() ||
        v > std::numeric_limits<Whole>::max())
        return false;
    out = static_cast<Whole>(v);
    return true;
}

}  // namespace

bool CInt(double value, int16_t& out) { return roundedToInt(value, out); }
bool CInt(const QString& text, int16_t& out) { return textToInt(text, out); }
bool CLng(double value, int32_t& out) { return roundedToInt(value, out); }
bool CLng(const QString& text, int32_t& out) { return textToInt(text, out); }

// Goes down, while Fix below goes toward zero: -2.5 gives -3 here and -2 there.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// --- Single ---

namespace {
// Halfway between the largest Single and 2^128: from here on a Single is infinite.
constexpr double kSingleOverflow = 0x1.ffffffp127;
}  // namespace

double RoundToSingle(double value) {
    if (std::isnan(value)) return value;
    // Gives a signed infinity from the bound on, where CSng refuses the value instead.
    if (std::fabs(value) >= kSingleOverflow)
        return value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return static_cast<float>(value);
}

bool CSng(double value, float& out) {
    if (!std::isfinite(value) || std::fabs(value) >= kSingleOverflow) return false;
    out = static_cast<float>(value);
    return true;
}

bool CSng(const QString& text, float& out) {
    double v;
    return CDbl(text, v) && CSng(v, out);
}

// --- Currency ---

Currency Currency::fromInteger(int64_t units) {
    // Widened before multiplying, so the product cannot wrap and the range test is exact.
    const Int128 r = static_cast<Int128>(units) * kScale;
    if (r < kInt64Min || r > kInt64Max) return Currency(0, true);
    return Currency(static_cast<int64_t>(r), false);
}

bool Currency::fromDouble(double value, Currency& out) {
    double r;
    if (!roundHalfEven(value * static_cast<double>(kScale), r)) return false;
    // -2^63 fits an int64 but 2^63 does not, hence the uneven comparisons. The largest int64 has
    // no exact Double, so the bound is written as 2^63.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
    out = Currency(static_cast<int64_t>(r), false);
    return true;
}

bool Currency::fromText(const QString& text, Currency& out) {
    Decimal d;
    int64_t raw;
    // Rounds the decimal text itself to four places, half to even: 1.00015 becomes raw 10002.
    if (!scanNumeric(text, d) || !decimalToScaled(d, 4, raw)) return false;
    out = Currency(raw, false);
    return true;
}

double Currency::toDouble() const {
    // NaN carries the overflow mark through the division operator, which works on Doubles and has
    // no Currency to mark.
    if (overflow_) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(raw_) / static_cast<double>(kScale);
}

QString Currency::toString() const {
    if (overflow_) return QStringLiteral("Overflow");
    const Decimal d = decimalFromRaw(raw_, 4);
    if (d.isZero()) return QStringLiteral("0");
    std::string s = d.negative ? "-" : "";
    // The three cases place the point before, behind or inside the digits: 5 with point -1 is
    // 0.05, 12 with point 4 is 1200, and 15 with point 1 is 1.5.
    if (d.point <= 0) {
        s += "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= static_cast<long>(d.digits.size())) {
        s += d.digits + std::string(static_cast<size_t>(d.point) - d.digits.size(), '0');
    } else {
        s += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
    }
    return fromAscii(s);
}

Currency operator+(Currency a, Currency b) {
    int64_t r;
    // The built-in reports a wrap that would be undefined in plain signed arithmetic. A marked
    // operand marks the result, so one test at the end of a chain of sums and products is enough.
    if (a.overflow_ || b.overflow_ || __builtin_add_overflow(a.raw_, b.raw_, &r)) return Currency(0, true);
    return Currency(r, false);
}

Currency operator-(Currency a, Currency b) {
    int64_t r;
    if (a.overflow_ || b.overflow_ || __builtin_sub_overflow(a.raw_, b.raw_, &r)) return Currency(0, true);
    return Currency(r, false);
}

// Goes through the subtraction so that negating the smallest raw value ends as overflow.
Currency operator-(Currency a) { return Currency::fromRaw(0) - a; }

Currency operator*(Currency a, Currency b) {
    if (a.overflow_ || b.overflow_) return Currency(0, true);
    // Both factors carry the scale, so the product carries it twice and one division takes it out
    // again.
    const Int128 p = static_cast<Int128>(a.raw_) * b.raw_;
    Int128 q = p / Currency::kScale;
    const Int128 rem = p % Currency::kScale;
    const Int128 absRem = rem < 0 ? -rem : rem;
    // Rounds half to even: raw 3 times raw 5000 is 15000, quotient 1 and remainder 5000, and as 1
    // is odd the result is 2. The direction comes from p, because q may be 0 and then has no sign.
    if (absRem > Currency::kScale / 2 || (absRem == Currency::kScale / 2 && (q & 1) != 0))
        q += p < 0 ? -1 : 1;
    if (q < kInt64Min || q > kInt64Max) return Currency(0, true);
    return Currency(static_cast<int64_t>(q), false);
}

Currency operator*(Currency a, int64_t n) {
    // The count n has no scale, so there is nothing to divide out or round.
    const Int128 p = static_cast<Int128>(a.raw_) * n;
    if (a.overflow_ || p < kInt64Min || p > kInt64Max) return Currency(0, true);
    return Currency(static_cast<int64_t>(p), false);
}

double operator/(Currency a, Currency b) { return a.toDouble() / b.toDouble(); }

// --- texts ---

QString LTrim(const QString& text) {
    // Only the space counts, here and in RTrim; tabs stay, unlike in scanNumeric.
    int i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    int n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString CStr(double value) {
    // The runtime's own spellings of values no VB expression should hold.
    if (std::isnan(value)) return QStringLiteral("-1.#IND");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    const Decimal d = decimalFromDouble(value);
    if (d.isZero()) return QStringLiteral("0");
    std::string s = d.negative ? "-" : "";
    const long e = d.point - 1;
    // Plain notation covers the exponents -4 to 14: 0.0001 is written out and 1E+15 is not. Up to
    // 14 the 15 significant digits reach at least to the units place.
    if (e >= -4 && e <= 14) {
        if (d.point <= 0) s += "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
        else if (d.point >= static_cast<long>(d.digits.size()))
            s += d.digits + std::string(static_cast<size_t>(d.point) - d.digits.size(), '0');
        else s += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
    } else {
        s += d.digits.substr(0, 1);
        if (d.digits.size() > 1) s += "." + d.digits.substr(1);
        std::string ex = std::to_string(e < 0 ? -e : e);
        // The exponent has at least two digits, as in 1E-05.
        if (ex.size() < 2) ex.insert(0, 1, '0');
        s += (e < 0 ? "E-" : "E+") + ex;
    }
    return fromAscii(s);
}

// --- Format ---

QString Format(double value, const QString& picture) {
    // Infinity and NaN must leave here, since decimalFromDouble would turn them into zero.
    if (picture.isEmpty() || !std::isfinite(value)) return CStr(value);
    if (isDatePicture(picture)) {
        Date d;
        // A serial outside the range of Date is shown as a plain number.
        return Date::fromSerial(value, d) ? Format(d, picture) : CStr(value);
    }
    return formatDecimal(decimalFromDouble(value), value < 0, picture);
}

QString Format(Currency value, const QString& picture) {
    if (picture.isEmpty() || value.overflowed()) return value.toString();
    if (isDatePicture(picture)) return Format(value.toDouble(), picture);
    // Built from the raw value, so that all its digits count and not just the 15 a Double would
    // show.
    return formatDecimal(decimalFromRaw(value.raw(), 4), value.raw() < 0, picture);
}

QString Format(const QString& text, const QString& picture) {
    if (picture.isEmpty()) return text;
    // Comes before the number test, so that digits under @ or & are laid out as characters.
    if (isTextPicture(picture)) return formatText(text, picture);
    double v;
    // Numbers go first; a text such as 2024/5/1 or 6:00 fails in scanNumeric at the slash or colon
    // and reaches CDate.
    if (CDbl(text, v)) return Format(v, picture);
    Date d;
    // Under a number picture a date text shows its serial: 6:00 under 0.00 gives 0.25.
    if (CDate(text, d)) return isDatePicture(picture) ? Format(d, picture) : Format(d.serial(), picture);
    return text;
}

}  // namespace plat::vb
