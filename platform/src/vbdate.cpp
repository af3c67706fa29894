/*
 * Converts between date texts, calendar parts and a serial number that counts days from 1899/12/30
 * and holds the time of day as its fraction. A text goes through tokenize to read, which cuts out
 * the time, hands the rest to readDate and ends in Date::fromParts. The way back is split, shared
 * by the accessors, fromSerial and Format. Before the base day the serial is negative while its
 * fraction still counts forward from midnight, a rule that fromParts and split must keep alike.
 * The overloads without a today argument take the system date, which supplies the year for texts
 * that name none.
 */
#include "platform/vbdate.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace plat::vb {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
constexpr long long daysFromCivil(long long y, int m, int d) {
    // Counts years from March, so that the leap day comes last and the month lengths follow one
    // formula; January and February belong to the year before.
    y -= m <= 2;
    // Integer division cuts toward zero, so negative years are shifted first to get the floor.
    // Each era of 400 years has 146097 days.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: April
    // is 1 and gives 155 / 5 = 31.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01, which makes the latter day 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The added and subtracted terms take out the leap days of the 4, 100 and 400 year cycles, so
    // that the 366th day of a year is not counted into the next one.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Comes to -25569, so serial 25569 is 1970/01/01.
constexpr long long kBaseDay = daysFromCivil(1899, 12, 30);

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    // The month indexes the table and must be 1 to 12; both callers test it earlier in the same
    // condition.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

struct Parts {
    int y = 1899, m = 12, d = 30, h = 0, n = 0, s = 0;
    long long days = 0;  // from 1899/12/30
};

// The day is the integer part toward zero, the time the fraction's size.
Parts split(double serial) {
    Parts p;
    const double dayPart = std::trunc(serial);
    // Whole seconds, since a fraction such as 1/86400 has no exact binary form. For -1.25 the day
    // part is -1 and the rest has the size 0.25, which gives 1899/12/29 06:00:00.
    long long secs = std::llround(std::fabs(serial - dayPart) * 86400.0);
    p.days = static_cast<long long>(dayPart);
    // Less than half a second before midnight the count rounds up to 86400 and carries: 1.999999
    // becomes day 2 at 0:00:00. The carry adds a day to negative serials as well, because their
    // time also runs forward: -1.999999 becomes day 0.
    if (secs >= 86400) {
        secs -= 86400;
        p.days += 1;
    }
    civilFromDays(p.days + kBaseDay, p.y, p.m, p.d);
    p.h = static_cast<int>(secs / 3600);
    p.n = static_cast<int>(secs / 60 % 60);
    p.s = static_cast<int>(secs % 60);
    return p;
}

// --- reading ---

enum class Tok { Num, Slash, Dash, Colon, Blank, YearMark, MonthMark, DayMark, Era, Am, Pm };

// Tokens are built by position, as in {Tok::Num, 1, 1, true}, so the order of the fields matters.
struct Token {
    Tok kind;
    int value = 0;   // Num: the number (capped); Era: the era index
    int digits = 0;  // Num: its digit count
    bool gan = false;  // Num: "元" (the first year of an era)
};

// The Gregorian year of each era's year 1. An era token's value indexes this table, and kEraNames
// and kEraLetters in tokenize must keep the same order.
constexpr int kEraStart[] = {1868, 1912, 1926, 1989, 2019};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Turns a run of blanks into one token and fails at the first character it does not know. Whether
// the tokens make sense together is left to read and readDate.
bool tokenize(const QString& s, std::vector<Token>& out) {
    static const char16_t* const kEraNames[] = {u"明治", u"大正", u"昭和", u"平成", u"令和"};
    static const char16_t kEraLetters[] = u"MTSHR";
    const int n = s.size();
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c == u' ' || c == u'\t') {
            while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
            out.push_back({Tok::Blank});
            continue;
        }
        if (isAsciiDigit(c)) {
            Token t{Tok::Num};
            // The value stops growing once it reaches 100000, so a long run of digits cannot
            // overflow the int, while digits goes on counting for the width checks in readDate and
            // read.
            for (; i < n && isAsciiDigit(s[i]); ++i, ++t.digits)
                if (t.value < 100000) t.value = t.value * 10 + (s[i].unicode() - u'0');
            out.push_back(t);
            continue;
        }
        Tok kind = Tok::Blank;
        int len = 1, value = 0;
        switch (c.unicode()) {
        case u'/': kind = Tok::Slash; break;
        case u'-': kind = Tok::Dash; break;
        case u':': kind = Tok::Colon; break;
        case u'年': kind = Tok::YearMark; break;
        case u'月': kind = Tok::MonthMark; break;
        case u'日': kind = Tok::DayMark; break;
        case u'元':
            // Counts as the number 1 with the gan flag, so 令和元年5月1日 reads as 2019/05/01. The
            // continue belongs to the for loop and skips the shared push below the switch.
            out.push_back({Tok::Num, 1, 1, true});
            ++i;
            continue;
        default: {
            const QString two = s.mid(i, 2);
            bool found = false;
            for (int e = 0; e < 5 && !found; ++e)
                if (two == QStringView(kEraNames[e])) kind = Tok::Era, value = e, len = 2, found = true;
            if (!found && (two == QStringView(u"午前") || two == QStringView(u"午後"))) {
                kind = two == QStringView(u"午前") ? Tok::Am : Tok::Pm;
                len = 2;
                found = true;
            }
            if (!found && isAsciiLetter(c)) {
                const QString up = two.toUpper();
                // The two letters count only when no third letter follows, so amp is refused as a
                // whole.
                if ((up == QLatin1String("AM") || up == QLatin1String("PM")) &&
                    !(i + 2 < n && isAsciiLetter(s[i + 2]))) {
                    kind = up == QLatin1String("AM") ? Tok::Am : Tok::Pm;
                    len = 2;
                    found = true;
                } else if (i + 1 < n && isAsciiDigit(s[i + 1])) {
                    // A single letter names an era only with a digit right behind it, in either
                    // case: h31/4/30 starts with era index 3.
                    for (int e = 0; e < 5 && !found; ++e)
                        if (c.toUpper() == QChar(kEraLetters[e])) kind = Tok::Era, value = e, found = true;
                }
            }
            if (!found) return false;
        }
        }
        out.push_back({kind, value});
        i += len;
    }
    return true;
}

bool isMark(Tok k) { return k == Tok::YearMark || k == Tok::MonthMark || k == Tok::DayMark; }

// The date of tokens [b, e), which hold no blank at either end.
bool readDate(const std::vector<Token>& t, size_t b, size_t e, int todayYear, int& y, int& m, int& d) {
    struct Part {
        Token num;
        Tok mark;
        bool marked;
    };
    size_t i = b;
    int era = -1;
    if (i < e && t[i].kind == Tok::Era) {
        era = t[i++].value;
        if (i >= e || t[i].kind != Tok::Num) return false;
    }
    std::vector<Part> parts;
    bool anyMark = false, haveSep = false;
    Tok sep = Tok::Blank;
    while (true) {
        // Tested at the top of each pass, so a separator with nothing behind it, as in 5/1/, fails
        // here, and so does a fourth number.
        if (i >= e || t[i].kind != Tok::Num || parts.size() == 3) return false;
        Part p{t[i++], Tok::Blank, false};
        if (i < e && isMark(t[i].kind)) {
            p.mark = t[i++].kind;
            p.marked = anyMark = true;
            parts.push_back(p);
            // This blank is not recorded as a separator, since a date with marks must have none;
            // 2024年 5月 1日 therefore reads.
            if (i < e && t[i].kind == Tok::Blank) ++i;
            if (i >= e) break;
            continue;
        }
        parts.push_back(p);
        if (i >= e) break;
        const Tok k = t[i++].kind;
        if (k != Tok::Slash && k != Tok::Dash && k != Tok::Blank) return false;
        if (haveSep && k != sep) return false;
        sep = k;
        haveSep = true;
    }

    enum Role { Y, M, D };
    std::vector<Role> roles;
    if (anyMark) {
        if (haveSep) return false;
        // The last number alone may go without its mark, so 2024年5月1 still reads.
        for (size_t k = 0; k + 1 < parts.size(); ++k)
            if (!parts[k].marked) return false;
        if (parts[0].mark == Tok::YearMark) roles = {Y, M, D};
        else if (parts[0].mark == Tok::MonthMark) roles = {M, D};
        else return false;
        if (parts.size() > roles.size()) return false;
        static const Tok kMarkOf[] = {Tok::YearMark, Tok::MonthMark, Tok::DayMark};
        for (size_t k = 0; k < parts.size(); ++k)
            if (parts[k].marked && parts[k].mark != kMarkOf[roles[k]]) return false;
    } else if (parts.size() == 3) {
        roles = {Y, M, D};
    } else if (parts.size() == 2 && era < 0) {
        const Token& a = parts[0].num;
        // Two bare numbers are year and month when the first cannot be a month: 13/5 gives
        // 2013/05/01, while 5/1 gives May 1 of today's year.
        if (a.digits >= 3 || a.value == 0 || a.value > 12) roles = {Y, M};
        else roles = {M, D};
    }
    // Roles are still empty here for an era with two unmarked numbers; a single number fails too,
    // marked or not.
    if (parts.size() < 2 || roles.empty()) return false;
    if (era >= 0 && (parts.size() != 3 || roles[0] != Y)) return false;

    // What the text leaves out keeps these values: the current year for month and day, the first
    // day for year and month.
    y = todayYear;
    m = 1;
    d = 1;
    for (size_t k = 0; k < parts.size(); ++k) {
        const Token& p = parts[k].num;
        const bool eraYear = era >= 0 && k == 0;
        if (p.gan && !eraYear) return false;
        switch (roles[k]) {
        case Y:
            if (eraYear) {
                if (p.digits > 2 || p.value < 1) return false;
                // Year 1 is the start year itself, hence the minus one: 平成31 gives 1989 + 31 - 1 =
                // 2019.
                y = kEraStart[era] + p.value - 1;
            } else {
                if (p.digits > 4) return false;
                // Goes by value and not by digit count: 29 and 0029 both become 2029, and 30
                // becomes 1930.
                y = p.value >= 100 ? p.value : p.value + (p.value < 30 ? 2000 : 1900);
            }
            break;
        case M:
            if (p.digits > 2) return false;
            m = p.value;
            break;
        case D:
            if (p.digits > 2) return false;
            d = p.value;
            break;
        }
    }
    // By now y, m and d are already written, so the caller may use them only when this is true.
    // The month test must stand before daysInMonth.
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

bool read(const QString& text, const Date& today, Date& out) {
    std::vector<Token> t;
    if (!tokenize(text, t)) return false;
    size_t b = 0, e = t.size();
    while (b < e && t[b].kind == Tok::Blank) ++b;
    while (e > b && t[e - 1].kind == Tok::Blank) --e;
    if (b == e) return false;

    // The time: numbers joined by ":", with an AM/PM mark before or after.
    size_t colon = e;
    // The value e stands for no colon found, which also ends the loop at the first one.
    for (size_t k = b; k < e && colon == e; ++k)
        if (t[k].kind == Tok::Colon) colon = k;
    bool hasTime = false;
    int h = 0, n = 0, s = 0;
    size_t ts = e, te = e;
    if (colon < e) {
        if (colon == b || t[colon - 1].kind != Tok::Num) return false;
        const size_t first = colon - 1;
        size_t k = colon;
        int count = 1;
        while (k < e && t[k].kind == Tok::Colon) {
            if (k + 1 >= e || t[k + 1].kind != Tok::Num) return false;
            ++count;
            k += 2;
        }
        if (count > 3) return false;
        ts = first;
        te = k;
        int mark = 0;  // 1 AM, 2 PM
        // An AM or PM mark may stand on either side, but not on both. Looking past one blank token
        // is enough, as tokenize has merged runs of blanks; ts and te then widen to take in the
        // mark.
        auto isAmPm = [&](size_t j) { return t[j].kind == Tok::Am || t[j].kind == Tok::Pm; };
        size_t j = te;
        if (j < e && t[j].kind == Tok::Blank) ++j;
        if (j < e && isAmPm(j)) {
            mark = t[j].kind == Tok::Am ? 1 : 2;
            te = j + 1;
        }
        j = ts;
        if (j > b && t[j - 1].kind == Tok::Blank) --j;
        if (j > b && isAmPm(j - 1)) {
            if (mark != 0) return false;
            mark = t[j - 1].kind == Tok::Am ? 1 : 2;
            ts = j - 1;
        }
        int v[3] = {0, 0, 0};
        for (int p = 0; p < count; ++p) {
            // The numbers sit at every second token from first, with the colons between them.
            const Token& num = t[first + 2 * p];
            if (num.digits > 2 || num.gan) return false;
            v[p] = num.value;
        }
        h = v[0], n = v[1], s = v[2];
        if (mark != 0) {
            if (h > 12) return false;
            // Twelve wraps to 0 before the half day is added: 12:30 AM is 0:30 and 12:30 PM stays
            // 12:30.
            h = h % 12 + (mark == 2 ? 12 : 0);
        }
        if (h > 23 || n > 59 || s > 59) return false;
        hasTime = true;
    }

    // The date: what is left on one side of the time, apart from it by blanks.
    size_t db = b, de = e;
    if (hasTime) {
        // Tokens on both sides of the time cannot form one date, so 5/1 10:00 2024 is refused.
        if (ts > b && te < e) return false;
        if (ts > b) {
            if (t[ts - 1].kind != Tok::Blank) return false;
            de = ts - 1;
        } else if (te < e) {
            if (t[te].kind != Tok::Blank) return false;
            db = te + 1;
        } else {
            db = de = b;
        }
        while (db < de && t[db].kind == Tok::Blank) ++db;
        while (de > db && t[de - 1].kind == Tok::Blank) --de;
    }
    // A time on its own falls on the base day, so 6:00 gives the serial 0.25.
    int y = 1899, m = 12, d = 30;
    if (db < de && !readDate(t, db, de, today.year(), y, m, d)) return false;
    return Date::fromParts(y, m, d, h, n, s, out);
}

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

}  // namespace

bool Date::fromSerial(double serial, Date& out) {
    // -657434 is 0100/01/01 and 2958465 is 9999/12/31; the bounds lie one day further out and are
    // excluded, so the times of both days are let in. The finite test also keeps NaN away from the
    // conversions in split.
    if (!std::isfinite(serial) || serial <= -657435.0 || serial >= 2958466.0) return false;
    // The last half second of 9999/12/31 rounds up into the year 10000 and is refused here.
    if (split(serial).y > 9999) return false;
    out.serial_ = serial;
    return true;
}

bool Date::fromParts(int year, int month, int day, int hour, int minute, int second, Date& out) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    const double days = static_cast<double>(daysFromCivil(year, month, day) - kBaseDay);
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the base day the time is taken off, so that the size of the fraction stays the time
    // of day: 1899/12/29 06:00 gives -1 - 0.25 = -1.25, as split expects.
    out.serial_ = days >= 0 ? days + time : days - time;
    return true;
}

Date Date::today() {
    const QDate d = QDate::currentDate();
    Date out;
    fromParts(d.year(), d.month(), d.day(), 0, 0, 0, out);
    return out;
}

Date Date::now() {
    const QDateTime dt = QDateTime::currentDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    Date out;
    fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), out);
    return out;
}

// Each accessor splits the serial afresh, with the same rounding to seconds, so the parts agree
// with each other and with Format.
int Date::year() const { return split(serial_).y; }
int Date::month() const { return split(serial_).m; }
int Date::day() const { return split(serial_).d; }
int Date::hour() const { return split(serial_).h; }
int Date::minute() const { return split(serial_).n; }
int Date::second() const { return split(serial_).s; }

bool IsDate(const QString& text, const Date& today) {
    Date d;
    return read(text, today, d);
}

bool IsDate(const QString& text) { return IsDate(text, Date::today()); }

bool CDate(const QString& text, Date& out, const Date& today) { return read(text, today, out); }

bool CDate(const QString& text, Date& out) { return CDate(text, out, Date::today()); }

QString Format(const Date& value, const QString& picture) {
    const Parts p = split(value.serial());
    if (picture.isEmpty()) {
        const QString date = pad(p.y, 4) + u'/' + pad(p.m, 2) + u'/' + pad(p.d, 2);
        const QString time = QString::number(p.h) + u':' + pad(p.n, 2) + u':' + pad(p.s, 2);
        // The day is tested first, so the base day at midnight shows as 0:00:00 and not as a date.
        if (p.days == 0) return time;
        if (p.h == 0 && p.n == 0 && p.s == 0) return date;
        return date + u' ' + time;
    }

    struct Piece {
        char letter;  // 'y', 'm', 'd', 'h', 'n', 's', or 0 for a literal
        int count;
        QString text;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        const QChar lower = c.toLower();
        if (c == u'\\') {
            if (i + 1 < picture.size()) pieces.push_back({0, 0, QString(picture[++i])});
        } else if (c == u'"') {
            const int close = picture.indexOf(u'"', i + 1);
            const int stop = close < 0 ? picture.size() : close;
            pieces.push_back({0, 0, picture.mid(i + 1, stop - i - 1)});
            // Leaves i on the closing quote, which the loop then steps over; without one the
            // literal runs to the end of the picture.
            i = stop;
        } else if (QStringLiteral("ymdhns").contains(lower)) {
            int count = 1;
            while (i + 1 < picture.size() && picture[i + 1].toLower() == lower) ++count, ++i;
            pieces.push_back({static_cast<char>(lower.unicode()), count, {}});
        } else {
            pieces.push_back({0, 0, QString(c)});
        }
    }

    // Both terms count days from 1970, so their difference is 0 on January 1 and the added one
    // makes that day 1.
    const int dayOfYear = static_cast<int>(p.days + kBaseDay - daysFromCivil(p.y, 1, 1)) + 1;
    QString out;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& pc = pieces[k];
        if (pc.letter == 0) {
            out += pc.text;
            continue;
        }
        // A copy, so the neighbour search below sees the letters as written: in h:m:m the second m
        // has an m before it, not an h, and stays the month.
        char letter = pc.letter;
        if (letter == 'm') {
            // A minute when it follows an hour or precedes a second.
            for (size_t j = k; j-- > 0;)
                if (pieces[j].letter != 0) {
                    if (pieces[j].letter == 'h') letter = 'n';
                    break;
                }
            for (size_t j = k + 1; j < pieces.size(); ++j)
                if (pieces[j].letter != 0) {
                    if (pieces[j].letter == 's') letter = 'n';
                    break;
                }
        }
        // A run longer than the widest form of its letter is cut up from the left: for 2024/01/05,
        // ddd gives 05 and 5, and yyyyy gives 2024 and the day of the year, 5.
        int left = pc.count;
        while (left > 0) {
            if (letter == 'y') {
                if (left >= 4) out += pad(p.y, 4), left -= 4;
                else if (left >= 2) out += pad(p.y % 100, 2), left -= 2;
                else out += QString::number(dayOfYear), left -= 1;
                continue;
            }
            const int v = letter == 'm' ? p.m : letter == 'd' ? p.d : letter == 'h' ? p.h
                        : letter == 'n' ? p.n : p.s;
            if (left >= 2) out += pad(v, 2), left -= 2;
            else out += QString::number(v), left -= 1;
        }
    }
    return out;
}

}  // namespace plat::vb
