// The wait for an outside program: an ended one returns at once, a running one
// is waited for until it ends or the time is up.
#include "print/Mdl_PrinterHelpers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(WaitProcessEnd, WaitsForARunningProgramUntilItEndsOrTheTimeIsUp) {
    QProcess p;
    p.start("/bin/sleep", {"0.3"});
    ASSERT_TRUE(p.waitForStarted());
    const int32_t pid = int32_t(p.processId());
    QElapsedTimer t;
    t.start();
    zd::Fnc_WaitProcessEnd(pid, 0);
    EXPECT_LT(t.elapsed(), 100);
    zd::Fnc_WaitProcessEnd(pid, -1);
    EXPECT_GE(t.elapsed(), 250);
    p.waitForFinished();
    t.restart();
    zd::Fnc_WaitProcessEnd(pid, -1);  // ended already
    EXPECT_LT(t.elapsed(), 100);
}

}  // namespace
