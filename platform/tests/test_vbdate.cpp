/*
 * Checks how dates turn into serial numbers, are read from Japanese-locale text and are printed
 * through pictures. Expected values sit in tables, and a loop runs each row through the conversion
 * and compares the result with it. Text is read against a fixed "today", so a text without a year
 * gives the same result on any day; one test alone also uses the system date. A refused conversion
 * returns false, and for refused text the output date must keep its earlier value.
 */
#include "platform/vbdate.h"

#include <gtest/gtest.h>

using namespace plat::vb;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// The check is non-fatal: if the parts are refused the test is marked as failed, but the helper
// still returns and the caller runs on.
Date ymd(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    Date out;
    EXPECT_TRUE(Date::fromParts(y, m, d, h, n, s, out));
    return out;
}

// Supplies the year for texts that have none, so "3/5" must read as 2024/3/5.
const Date kToday = ymd(2024, 3, 15);

// The day is the integer part and the time the fraction, which counts away from zero on negative
// serials. 1899/12/29 6:00 is -1 for the day and a further -0.25 for the time, so -1.25 and not
// -0.75.
TEST(VbDate, SerialsCountDaysFrom18991230) {
    const struct {
        int y, m, d, h, n, s;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0},        {1899, 12, 30, 12, 0, 0, 0.5},
        {1900, 1, 1, 0, 0, 0, 2},          {2024, 3, 15, 0, 0, 0, 45366},
        {2024, 3, 15, 18, 0, 0, 45366.75}, {1899, 12, 29, 6, 0, 0, -1.25},
        {100, 1, 1, 0, 0, 0, -657434},     {9999, 12, 31, 0, 0, 0, 2958465},
    };
    for (const auto& c : cases) {
        const Date d = ymd(c.y, c.m, c.d, c.h, c.n, c.s);
        EXPECT_DOUBLE_EQ(d.serial(), c.serial) << c.y << "/" << c.m << "/" << c.d;
        Date back;
        ASSERT_TRUE(Date::fromSerial(c.serial, back));
        EXPECT_EQ(back.year(), c.y);
        EXPECT_EQ(back.month(), c.m);
        EXPECT_EQ(back.day(), c.d);
        EXPECT_EQ(back.hour(), c.h);
        EXPECT_EQ(back.minute(), c.n);
        EXPECT_EQ(back.second(), c.s);
    }
    Date d;
    EXPECT_EQ(Date().year(), 1899);
    // One day beyond either end of the range, 100/1/1 (-657434) to 9999/12/31 (2958465), is
    // refused.
    EXPECT_FALSE(Date::fromSerial(-657435, d));
    EXPECT_FALSE(Date::fromSerial(2958466, d));
    // Gregorian leap rule: 2000 divides by 400 and has a 29 February; 1900 divides by 100 but not
    // by 400 and has none.
    EXPECT_FALSE(Date::fromParts(2023, 2, 29, 0, 0, 0, d));
    EXPECT_TRUE(Date::fromParts(2000, 2, 29, 0, 0, 0, d));
    EXPECT_FALSE(Date::fromParts(1900, 2, 29, 0, 0, 0, d));
    // fromParts takes the year literally, so 99 is out of range here, while CDate reads the text
    // "0099/1/1" as 1999.
    EXPECT_FALSE(Date::fromParts(99, 1, 1, 0, 0, 0, d));
    EXPECT_FALSE(Date::fromParts(10000, 1, 1, 0, 0, 0, d));
    EXPECT_FALSE(Date::fromParts(2024, 1, 1, 24, 0, 0, d));
    EXPECT_FALSE(Date::fromParts(2024, 1, 1, 0, 60, 0, d));
    EXPECT_FALSE(Date::fromParts(2024, 1, 1, 0, 0, 60, d));
}

// Short years split at 30: 29 gives 2029, 30 gives 1930. The value decides, so 0099 becomes 1999
// while 100 stays 100. With two parts, a first number that can be a month makes it month/day; 13
// cannot, so 13/5 is May 2013. Four digits force a year, so 0012/5 is May 2012. Era years count
// from 1: H30 is 1988 + 30 = 2018.
TEST(VbDate, ReadsTheJapaneseLocaleForms) {
    const struct {
        const char* text;
        int y, m, d, h, n, s;
    } cases[] = {
        {"2024/3/5", 2024, 3, 5, 0, 0, 0},
        {"2024-03-05", 2024, 3, 5, 0, 0, 0},
        {"2024 3 5", 2024, 3, 5, 0, 0, 0},
        {"  2024/3/5\t", 2024, 3, 5, 0, 0, 0},
        {"2024年3月5日", 2024, 3, 5, 0, 0, 0},
        {"2024年 3月 5日", 2024, 3, 5, 0, 0, 0},
        {"2024年3月5", 2024, 3, 5, 0, 0, 0},
        {"24/3/5", 2024, 3, 5, 0, 0, 0},
        {"29/1/1", 2029, 1, 1, 0, 0, 0},
        {"30/1/1", 1930, 1, 1, 0, 0, 0},
        {"0099/1/1", 1999, 1, 1, 0, 0, 0},
        {"100/1/1", 100, 1, 1, 0, 0, 0},
        {"2024/2/29", 2024, 2, 29, 0, 0, 0},
        // two parts
        {"3/5", 2024, 3, 5, 0, 0, 0},
        {"12/31", 2024, 12, 31, 0, 0, 0},
        {"2024/3", 2024, 3, 1, 0, 0, 0},
        {"24/3", 2024, 3, 1, 0, 0, 0},
        {"13/5", 2013, 5, 1, 0, 0, 0},
        {"0012/5", 2012, 5, 1, 0, 0, 0},
        {"3月5日", 2024, 3, 5, 0, 0, 0},
        {"2024年3月", 2024, 3, 1, 0, 0, 0},
        // eras
        {"H30/05/12", 2018, 5, 12, 0, 0, 0},
        {"h30-5-12", 2018, 5, 12, 0, 0, 0},
        {"R1/5/1", 2019, 5, 1, 0, 0, 0},
        {"S64/1/7", 1989, 1, 7, 0, 0, 0},
        {"T1/7/30", 1912, 7, 30, 0, 0, 0},
        {"M45/7/29", 1912, 7, 29, 0, 0, 0},
        {"平成30年5月12日", 2018, 5, 12, 0, 0, 0},
        {"令和元年5月1日", 2019, 5, 1, 0, 0, 0},
        {"昭和64年1月7日", 1989, 1, 7, 0, 0, 0},
        {"明治45/7/29", 1912, 7, 29, 0, 0, 0},
        {"H30年5月12日", 2018, 5, 12, 0, 0, 0},
        // times
        {"9:30", 1899, 12, 30, 9, 30, 0},
        {"9:5", 1899, 12, 30, 9, 5, 0},
        {"23:59:59", 1899, 12, 30, 23, 59, 59},
        {"0:00:00", 1899, 12, 30, 0, 0, 0},
        {"午後3:15", 1899, 12, 30, 15, 15, 0},
        {"午前 12:05", 1899, 12, 30, 0, 5, 0},
        {"3:15 PM", 1899, 12, 30, 15, 15, 0},
        {"12:00pm", 1899, 12, 30, 12, 0, 0},
        {"12:00 AM", 1899, 12, 30, 0, 0, 0},
        // both
        {"2024/3/5 9:30", 2024, 3, 5, 9, 30, 0},
        {"2024/3/5  9:30:15", 2024, 3, 5, 9, 30, 15},
        {"9:30 2024/3/5", 2024, 3, 5, 9, 30, 0},
        {"2024年3月5日 午後1:02:03", 2024, 3, 5, 13, 2, 3},
        {"H30/5/12 23:00", 2018, 5, 12, 23, 0, 0},
        {"3 5 9:30", 2024, 3, 5, 9, 30, 0},
    };
    for (const auto& c : cases) {
        Date d;
        // Fatal, because the parts of d mean nothing once the text was refused.
        ASSERT_TRUE(CDate(q(c.text), d, kToday)) << c.text;
        EXPECT_EQ(d.year(), c.y) << c.text;
        EXPECT_EQ(d.month(), c.m) << c.text;
        EXPECT_EQ(d.day(), c.d) << c.text;
        // A time without a date lands on day zero, 1899/12/30. 12 AM is hour 0 and 12 PM stays
        // hour 12.
        EXPECT_EQ(d.hour(), c.h) << c.text;
        EXPECT_EQ(d.minute(), c.n) << c.text;
        EXPECT_EQ(d.second(), c.s) << c.text;
        EXPECT_TRUE(IsDate(q(c.text), kToday)) << c.text;
    }
}

// 2/30 is not reread as a year and a month, separators may not be mixed (2024/3-5), a month or day
// of three digits fails, and an era needs a day too (H30/5).
TEST(VbDate, RefusesWhatIsNoDate) {
    const char* cases[] = {
        "", "   ", "5", "0512", "20230512", "H300512", "平成30年", "3月", "2024年",
        "2024/2/30", "2023/2/29", "1900/2/29", "2024/13/1", "2024/0/1", "2024/1/0", "2/30",
        "0/5/1/", "2024/3/", "/3/5", "2024/3-5", "2024/3 5", "2024年3/5", "1/2/3/4",
        "10000/1/1", "2024/003/5", "2024/3/005", "H0/1/1", "H30/5", "H 30/5/12", "X30/5/12",
        "元/1/1", "24:00", "9:60", "9:30:60", "9:", ":30", "1:2:3:4", "093:00", "13:00 PM",
        "AM 9:30 PM", "PM", "2024/3/5 9", "2024/3/59:30", "9:30 10:30", "2024/3/5 9:30 2024/3/6",
        "abc", "2024/3/5x", "２０２４/3/5", "2024.3.5", "-5",
    };
    for (const char* text : cases) {
        // A known date goes in so that the serial check below shows whether a refusal wrote to it.
        Date d = ymd(2000, 1, 1);
        EXPECT_FALSE(CDate(q(text), d, kToday)) << text;
        EXPECT_EQ(d.serial(), ymd(2000, 1, 1).serial()) << text;
        EXPECT_FALSE(IsDate(q(text), kToday)) << text;
    }
}

TEST(VbDate, MonthDayTakesTheYearOfTheGivenToday) {
    Date d;
    ASSERT_TRUE(CDate(q("3/5"), d, ymd(2023, 12, 31)));
    EXPECT_EQ(d.year(), 2023);
    // 2/29 reads only in a leap year.
    EXPECT_TRUE(IsDate(q("2/29"), ymd(2024, 1, 1)));
    EXPECT_FALSE(IsDate(q("2/29"), ymd(2023, 1, 1)));
    // The plain form uses the system date.
    ASSERT_TRUE(CDate(q("1/1"), d));
    EXPECT_EQ(d.year(), Date::today().year());
    // today() is a bare date; its time part is midnight.
    EXPECT_EQ(Date::today().hour(), 0);
}

TEST(VbDate, FormatsDatePictures) {
    // One-digit parts make padded and plain fields differ. The day of the year is 31 + 29 + 5 =
    // 65.
    const Date d = ymd(2024, 3, 5, 9, 7, 3);
    const struct {
        const char* picture;
        const char* text;
    } cases[] = {
        {"yyyy/mm/dd", "2024/03/05"},
        {"yyyymmdd", "20240305"},
        {"YYYYMMDD", "20240305"},
        {"yyyy/mm", "2024/03"},
        {"yyyymm", "202403"},
        {"hh:nn:ss", "09:07:03"},
        {"HH:NN:SS", "09:07:03"},
        {"yyyy/mm/dd hh:nn:ss", "2024/03/05 09:07:03"},
        {"yy/m/d h:n:s", "24/3/5 9:7:3"},
        {"hh:mm", "09:07"},           // m after an hour is the minute
        {"mm:ss", "07:03"},           // m before a second too
        {"y", "65"},                  // day of the year
        {"yyyy\"年\"m\"月\"", "2024年3月"},
        {"yyyy年m月d日", "2024年3月5日"},
        {"", "2024/03/05 9:07:03"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(d, q(c.picture)), q(c.text)) << c.picture;

    // Without a picture a midnight time is left out, and below a day of zero is left out instead.
    // A picture that names both prints both.
    EXPECT_EQ(Format(ymd(2024, 3, 5), QString()), q("2024/03/05"));
    EXPECT_EQ(Format(ymd(1899, 12, 30, 9, 30), QString()), q("9:30:00"));
    EXPECT_EQ(Format(ymd(1899, 12, 30, 9, 30), q("yyyy/mm/dd hh:nn:ss")), q("1899/12/30 09:30:00"));
    EXPECT_EQ(Format(ymd(812, 1, 2), q("yyyy/mm/dd")), q("0812/01/02"));
    // A time just short of a second rounds to it.
    Date nearly;
    // 59.9999 seconds round to 60, which has to carry into the minute: 00:01:00, not 00:00:60.
    ASSERT_TRUE(Date::fromSerial(45366.0 + 59.9999 / 86400.0, nearly));
    EXPECT_EQ(Format(nearly, q("hh:nn:ss")), q("00:01:00"));
}

}  // namespace
