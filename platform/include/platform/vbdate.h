// The Visual Basic Date: a Double counting days since 1899/12/30 00:00, the
// fraction being the time of day (for days before 1899/12/30 the fraction is
// still added as a time: -1.25 is 1899/12/29 06:00). A time alone carries the
// date 1899/12/30 (serial 0). Years 100 to 9999, proleptic Gregorian.
//
// The date reading (IsDate, CDate) is fixed and independent of the process
// locale; it reads what the runtime reads under the Japanese locale:
//   - dates in year, month, day order, the parts separated all by "/", all by
//     "-" or all by blanks; or each part followed by "年", "月", "日" (blanks
//     may follow a mark; the last part may go without its mark);
//   - three parts: year, month, day. Two parts: year and month (day 1) when
//     the first part has 3 or 4 digits or cannot be a month (0, or above 12),
//     else month and day of the current year ("3/5", "24/3" = 2024/03/01);
//     with marks the marks decide ("2024年3月", "3月5日"); one part alone is
//     not a date, so digit runs ("5", "0512", "20230512") are never dates;
//   - a year below 100 (any number of digits) is completed in the window
//     00-29 = 2000-2029, 30-99 = 1930-1999; years up to 4 digits, month and
//     day up to 2;
//   - Japanese eras: a letter M, T, S, H, R (either case) or a name 明治,
//     大正, 昭和, 平成, 令和, directly followed by the era year ("元" for 1) and
//     then month and day, always three parts ("H30/05/12", "平成30年5月12日");
//     era year n is the era's first year + n - 1 (1868, 1912, 1926, 1989,
//     2019), without a check of the era's end;
//   - times "h:m" or "h:m:s", up to 2 digits each, hours 0-23, minutes and
//     seconds 0-59; or 0-12 with "午前"/"午後" or "AM"/"PM" (either case)
//     before or after the time, blanks allowed between;
//   - a date and a time separated by blanks, in either order;
//   - blanks (space, tab) at both ends ignored; every date checked to be real
//     (no 2/30, no 2023/2/29).
// Not read: month names, "." as separator, full-width digits, time marks
// (時分秒), a sign or fractions of a second.
#pragma once

#include <QString>

namespace plat::vb {

class Date {
public:
    // 1899/12/30 00:00:00.
    constexpr Date() = default;

    // False for a serial outside 100/01/01 .. 9999/12/31 23:59:59, or NaN.
    static bool fromSerial(double serial, Date& out);
    // False for a date or time that does not exist (month 13, 2/30, 24:00).
    static bool fromParts(int year, int month, int day, int hour, int minute, int second,
                          Date& out);

    // The system clock's local date (time 00:00:00) and local date and time.
    static Date today();
    static Date now();

    constexpr double serial() const { return serial_; }

    // Date and time fields; the time is rounded to the nearest second.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

private:
    double serial_ = 0;
};

// True when text reads as a date and/or time. today supplies the current
// year of month-day texts.
bool IsDate(const QString& text, const Date& today);
bool IsDate(const QString& text);

// The date and/or time of text; false (out untouched) when it does not read.
bool CDate(const QString& text, Date& out, const Date& today);
bool CDate(const QString& text, Date& out);

// Date pictures: "yyyy" (4 digits), "yy", "y" (day of the year), "m"/"mm"
// month, "d"/"dd" day, "h"/"hh" hour, "n"/"nn" minute, "s"/"ss" second; an
// "m" right after an hour or right before a second is the minute. Letters in
// either case ("YYYYMMDD"); "\x" and "..." literal; other characters as they
// stand ("/" and ":" included). An empty picture gives the general form:
// "yyyy/mm/dd", "h:nn:ss", or both with a blank (no time when it is 0:00:00,
// no date when it is 1899/12/30).
QString Format(const Date& value, const QString& picture);

}  // namespace plat::vb
