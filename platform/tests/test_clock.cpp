// The monotonic clock and its pause, real and scripted.
#include "platform/clock.h"
#include "platform/testing/ScriptedClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, TheScriptedTimeMovesOnlyByThePausesAndTheRealOneResumes) {
    const int64_t real = plat::clock::steadyMs();
    {
        // The inner block ends the scripted clock's life, so the checks after it read the real
        // one.
        const plat::testing::ScriptedClock clock;
        EXPECT_TRUE(plat::clock::scripted());
        const int64_t t = plat::clock::steadyMs();
        EXPECT_EQ(plat::clock::steadyMs(), t);
        const struct {
            int32_t ms;
            // Total since t, not the step: 10 + 0 + 4990 gives 5000, and -5 adds nothing.
            int64_t after;
        } pauses[] = {{10, 10}, {0, 10}, {4990, 5000}, {-5, 5000}};  // never backwards
        for (const auto& p : pauses) {
            plat::clock::pause(p.ms);
            EXPECT_EQ(plat::clock::steadyMs() - t, p.after) << p.ms;
        }
    }
    EXPECT_FALSE(plat::clock::scripted());
    // Equal is allowed, since both readings may fall in the same millisecond.
    EXPECT_GE(plat::clock::steadyMs(), real);
}

}  // namespace
