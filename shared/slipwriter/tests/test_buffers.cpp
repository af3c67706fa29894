// The slip buffers and the billing date of a customer's billing day.
#include "slipwriter/SlipBuffers.h"

#include "datastore/DHead.h"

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

// Emptying the buffers: both headers and all eighteen lines empty, the
// customer gone, the record number of the slip kept; with byte 56 set the
// edit header's order date starts as the computer's date.
TEST(SlipBuffers, ClearDenpyouBuff) {
    plat::vb::Date today;
    ASSERT_TRUE(plat::vb::Date::fromParts(2026, 3, 7, 0, 0, 0, today));
    setSlipClock([today] { return today; });
    for (uint8_t preset : {0, 1}) {
        SCOPED_TRACE(int(preset));
        InputRegistSettings = Fnc_InitKanri();
        InputRegistSettings.Bytes[56] = preset;
        for (auto& h : DHeadBuff) {
            h.CompanyName = QStringLiteral("前の伝票");
            h.OrderDate = QStringLiteral("20250101");
            h.MeisaiRecNo[0] = 9;
        }
        for (auto& line : DMeisaiBuff)
            for (DMeisaiRecord& m : line) {
                m.LineNo = 3;
                m.Name = QStringLiteral("品");
            }
        TokuiBuff.Tokui.CompanyName = QStringLiteral("得意先");
        TokuiRecNo = 12;
        DenpyouRecNo = 345;
        DenpyouEditFlag = true;

        EXPECT_TRUE(Fnc_ClearDenpyouBuff());
        DHeadRecord edit = Fnc_InitDHead();
        if (preset) edit.OrderDate = QStringLiteral("20260307");
        EXPECT_EQ(DHeadBuff[0], Fnc_InitDHead());
        EXPECT_EQ(DHeadBuff[1], edit);
        for (int i = 0; i < kSlipLines; ++i)
            for (int e = 0; e < 2; ++e) EXPECT_EQ(DMeisaiBuff[size_t(i)][size_t(e)], Fnc_InitDMeisai()) << i << "/" << e;
        EXPECT_EQ(TokuiBuff.Tokui, Fnc_InitTokui());
        EXPECT_EQ(TokuiBuff.Tokui2, Fnc_InitTokui2());
        EXPECT_EQ(TokuiRecNo, 0);
        EXPECT_EQ(DenpyouRecNo, 345);
        EXPECT_FALSE(DenpyouEditFlag);
    }
    setSlipClock({});
    InputRegistSettings = Fnc_InitKanri();
    DenpyouRecNo = 0;
}

}  // namespace
