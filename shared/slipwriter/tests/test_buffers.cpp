// The slip buffers and the billing date of a customer's billing day.
#include "slipwriter/SlipBuffers.h"

#include <gtest/gtest.h>

namespace {

using namespace zd;

TEST(SlipBuffers, BillingDateFromBillingDay) {
    struct Case {
        const char* date;
        int16_t day;
        const char* expected;  // nullptr: no date
    };
    const Case cases[] = {
        {"2026/04/10", 0, "2026/4/30"},  {"2024/02/03", 31, "2024/2/29"},
        {"2026/02/03", 31, "2026/2/28"}, {"2026/11/20", 5, "2026/11/5"},
        {"2026/01/01", 45, "2026/1/31"}, {"2026/13/01", 5, nullptr},
        {"2026/01/01", -1, nullptr},     {"20x6/01/01", 5, nullptr},
        {"2026/x1/01", 5, nullptr},
    };
    for (const Case& c : cases) {
        QString out = QStringLiteral("unchanged");
        const bool ok = Fnc_GetSeikyuDate(QString::fromLatin1(c.date), c.day, out);
        EXPECT_EQ(ok, c.expected != nullptr) << c.date << " day " << c.day;
        EXPECT_EQ(out, c.expected ? QString::fromLatin1(c.expected) : QStringLiteral("unchanged"))
            << c.date << " day " << c.day;
    }
    // The same variable as date and result.
    QString same = QStringLiteral("2026/04/10");
    ASSERT_TRUE(Fnc_GetSeikyuDate(same, 0, same));
    EXPECT_EQ(same, QStringLiteral("2026/4/30"));
}

}  // namespace
