/*
 * Drives Fnc_CreateDateTime with typed dates, times and year-months and compares the normalised
 * text it hands back. The tables go through check, which treats an empty expected text as a
 * refusal and otherwise wants success with exactly that text. A fixed "today" is passed in, so
 * short entries such as a lone day complete the same way whenever the tests run. The later tests
 * cover what the tables can't: a different or defaulted today, unknown kinds, and one variable
 * used as both input and output.
 */
#include "datastore/Mdl_Date.h"

#include <gtest/gtest.h>

using namespace zd;
using plat::vb::Date;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// An impossible date fails the running test through EXPECT_TRUE but does not stop it, so the
// caller still receives a Date.
Date day(int y, int m, int d) {
    Date out;
    EXPECT_TRUE(Date::fromParts(y, m, d, 0, 0, 0, out));
    return out;
}

struct Case {
    // Selects the reading: 1 gives a date, 2 a time, 3 a date with time, 4 a year and month.
    int16_t kind;
    const char* text;
    const char* result;  // empty: not valid
};

void check(const Case& c, const Date& today) {
    // Starts non-empty so that a refusal which forgets to clear the result shows up: kinds 1 to 4
    // must empty it on failure.
    QString result = q("stale");
    const bool ok = Fnc_CreateDateTime(q(c.text), result, c.kind, today);
    // The expected return value comes from the expected text: a first character of NUL means the
    // call must return false.
    EXPECT_EQ(ok, *c.result != 0) << "kind " << c.kind << " [" << c.text << "]";
    EXPECT_EQ(result, q(c.result)) << "kind " << c.kind << " [" << c.text << "]";
}

TEST(CreateDateTime, ExampleTable) {
    // Digit-only texts are read by length. For kind 1, "5" is a day, "0512" month and day,
    // "230512" a two-digit year first, while three digits are refused. "H300512" is Heisei year
    // 30, so 1988 + 30 = 2018. Kind 3 refuses "20240512" without a time although "2024/3/5" passes
    // with midnight, and a time alone falls on 1899/12/30, day zero of the OLE date scale.
    const Case cases[] = {
        {1, "2024/3/5", "2024/03/05"},
        {1, "5", "2024/03/05"},
        {1, "0512", "2024/05/12"},
        {1, "230512", "2023/05/12"},
        {1, "20230512", "2023/05/12"},
        {1, "H300512", "2018/05/12"},
        {1, "123", ""},
        {1, "20231305", ""},
        {1, "1898/12/31", ""},
        {2, "9:5", "09:05:00"},
        {2, "0930", "09:30:00"},
        {2, "9", "09:00:00"},
        {2, "123045", "12:30:45"},
        {2, "", "00:00:00"},
        {2, "930", ""},
        {3, "2024/3/5 9:30", "2024/03/05 09:30:00"},
        {3, "2024/3/5", "2024/03/05 00:00:00"},
        {3, "0512 0930", "2024/05/12 09:30:00"},
        {3, "0512  0930", "2024/05/12 09:30:00"},
        {3, "20240512", ""},
        {3, "9:30", "1899/12/30 09:30:00"},
        {4, "2024/3", "2024/03"},
        {4, "24/3", "2024/03"},
        {4, "2024年3月", "2024/03"},
        {4, "202403", "2024/03"},
        {4, "2403", "2024/03"},
        {4, "3", "2024/03"},
        {4, "H3005", "2018/05"},
        {4, "20243", ""},
    };
    for (const Case& c : cases) check(c, day(2024, 3, 15));
}

TEST(CreateDateTime, EdgeCases) {
    // A text read directly may hold more than its kind needs, and the surplus is left out:
    // "2024/3/5 9:30" gives only the date for kind 1 and only the time for kind 2. The range rows
    // pin both ends: 1899/12/30 and 9999/12/31 pass, 1898 and 10000 don't.
    const Case cases[] = {
        // a day the month does not have
        {1, "0231", ""},
        {1, "2023/2/29", ""},
        {1, "0229", "2024/02/29"},
        // blanks around the text, every kind
        {1, "  5  ", "2024/03/05"},
        {2, " 0930 ", "09:30:00"},
        {3, "  0512 0930  ", "2024/05/12 09:30:00"},
        {4, " 2403 ", "2024/03"},
        // digit-only dates of other lengths
        {1, "12345", ""},
        {1, "1234567", ""},
        {1, "ab", ""},
        // kind 1 read directly, in every form the reading takes
        {1, "平成30年5月12日", "2018/05/12"},
        {1, "3/5", "2024/03/05"},
        {1, "2024-3-5", "2024/03/05"},
        {1, "2024/3/5 9:30", "2024/03/05"},
        {2, "2024/3/5 9:30", "09:30:00"},
        {2, "午後3:15", "15:15:00"},
        {2, "2460", ""},
        {2, "ab", ""},
        // kind 3 pieces
        {3, "H300512 0930", "2018/05/12 09:30:00"},   // two pieces: the era form completes
        {3, "H300512  0930", ""},                     // three: it does not
        {3, "5 0930", "2024/03/05 09:30:00"},         // a day alone as the date piece
        {3, "2024年 3月 5日 0930", "2024/03/05 09:30:00"},  // four pieces, the date read directly
        {3, "0512 9:30", "2024/05/12 09:30:00"},
        {3, "0512 2460", ""},
        {3, "x 0930", ""},
        {3, "2024 3 5 09 30", ""},                    // five pieces
        {3, "", ""},
        // kind 4
        {4, "3月", "2024/03"},
        {4, "2024-3", "2024/03"},
        {4, "2024 3", "2024/03"},
        {4, "平成30年5月", "2018/05"},
        {4, "H30/5", "2018/05"},
        {4, "2024/3/5", "2024/03"},
        {4, "2024/13", ""},
        {4, "123", ""},
        // years out of range
        {1, "100/1/1", ""},
        {1, "1899/12/30", "1899/12/30"},
        {1, "9999/12/31", "9999/12/31"},
        {1, "10000/1/1", ""},
        {3, "1898/12/31 9:30", ""},
        {4, "1898/5", ""},
        // extra characters past the fixed positions are refused, never dropped
        {2, "1230450", ""},
        {3, "0512 1230450", ""},
        {1, "H3005123", ""},
    };
    for (const Case& c : cases) check(c, day(2024, 3, 15));
}

TEST(CreateDateTime, CompletionUsesTheGivenToday) {
    // On the last day of a month a single day completes with that month.
    check({1, "29", "2024/02/29"}, day(2024, 2, 29));
    // Year and month come from today and its day plays no part: "5" on 2024/02/29 becomes
    // 2024/02/05.
    check({1, "5", "2024/02/05"}, day(2024, 2, 29));
    check({1, "30", "2023/04/30"}, day(2023, 4, 30));
    // April has 30 days, so the completed date does not exist and is refused instead of rolling
    // over to May 1.
    check({1, "31", ""}, day(2023, 4, 30));
    // Only the year is filled in, with no search for the nearest date: on 2025/12/31 "0101" is the
    // past January 1, not the next day.
    check({1, "0101", "2025/01/01"}, day(2025, 12, 31));
    check({4, "3", "2025/03"}, day(2025, 12, 31));

    QString result;
    // Leaves out the last argument, so the completion falls back on the current date.
    ASSERT_TRUE(Fnc_CreateDateTime(q("5"), result, 1));
    const Date today = Date::today();
    EXPECT_EQ(result, QString::asprintf("%04d/%02d/05", today.year(), today.month()));
}

TEST(CreateDateTime, OtherKindsFailAndLeaveTheResult) {
    for (int16_t kind : {int16_t(0), int16_t(5), int16_t(-1)}) {
        // Unlike a failed reading of kinds 1 to 4, an unknown kind must not touch the caller's
        // variable.
        QString result = q("kept");
        EXPECT_FALSE(Fnc_CreateDateTime(q("2024/3/5"), result, kind, day(2024, 3, 15))) << kind;
        EXPECT_EQ(result, q("kept"));
    }
}

TEST(CreateDateTime, TextAndResultMayBeOneVariable) {
    QString text = q("0512");
    // Input and output are the same object here, so the function must finish with the text before
    // it clears or writes the result.
    EXPECT_TRUE(Fnc_CreateDateTime(text, text, 1, day(2024, 3, 15)));
    EXPECT_EQ(text, q("2024/05/12"));
    text = q("0231");
    // With a shared variable a refusal also costs the caller the typed text, since the result is
    // emptied.
    EXPECT_FALSE(Fnc_CreateDateTime(text, text, 1, day(2024, 3, 15)));
    EXPECT_TRUE(text.isEmpty());
}

}  // namespace
