// Power cuts under new slips, block splits and rewrites (power_slips.h).
#include "power_slips.h"

namespace {

using namespace sltest;

class PowerLoss : public SlipPowerLoss {};

TEST_F(PowerLoss, NewSlips) {
    const Trace t = record(40, [](SlipPowerLoss& p, WriteLog& log, Trace& t) {
        for (int i = 1; i <= 6; ++i)
            t.reports << p.registerNew(QString("N%1").arg(i), QDate(2024, 2, 1).addDays(i), 1 + i % 9, &log);
    });
    ASSERT_EQ(t.reports.size(), 6);
    cutAndCheck(t, 300, 11, "new slips, one at a time");
}

TEST_F(PowerLoss, NewSlipsInABatch) {
    const Trace t = record(40, [](SlipPowerLoss& p, WriteLog& log, Trace& t) {
        zd::KeyBatch batch;
        for (int i = 1; i <= 8; ++i)
            t.reports << p.registerNew(QString("N%1").arg(i), QDate(2024, 2, 1).addDays(i % 3), 1 + i % 9, &log);
    });
    ASSERT_EQ(t.reports.size(), 8);
    cutAndCheck(t, 300, 12, "new slips in a batch");
}

// The 98th to 104th slips: the rising keys open new blocks and the others
// move the last entries of full blocks on.
TEST_F(PowerLoss, BlockSplits) {
    const Trace t = record(97, [](SlipPowerLoss& p, WriteLog& log, Trace& t) {
        zd::KeyBatch batch;
        for (int i = 1; i <= 7; ++i)
            t.reports << p.registerNew(QString("S%1").arg(i), QDate(2024, 1, 1).addDays(40 + i), 1 + i % 9, &log);
    });
    ASSERT_EQ(t.reports.size(), 7);
    cutAndCheck(t, 300, 13, "block splits");
}

TEST_F(PowerLoss, Rewrites) {
    const Trace t = record(40, [](SlipPowerLoss& p, WriteLog& log, Trace& t) {
        for (int32_t rec : {3, 17, 3, 29, 40, 1})
            t.reports << p.rewrite(rec, QDate(2024, 5, 1).addDays(rec), &log);
    });
    ASSERT_EQ(t.reports.size(), 6);
    for (const Report& r : t.reports) ASSERT_FALSE(r.tag.isEmpty());
    cutAndCheck(t, 300, 14, "rewrites");
}

// The print mark of slips stored before: a batch whose registration writes
// no count, so its first mark is never synced and a cut may keep flags of
// headers and entries while the mark is lost (the journal's header stands
// for it).
TEST_F(PowerLoss, PrintMarks) {
    const Trace t = record(40, [](SlipPowerLoss&, WriteLog&, Trace&) {
        QList<int32_t> records;
        for (int32_t r = 3; r <= 30; r += 3) records << r;
        QList<bool> marked;
        EXPECT_TRUE(zd::Fnc_SetPrintFlags(records, marked));
    });
    cutAndCheck(t, 200, 15, "print marks");
}

}  // namespace
