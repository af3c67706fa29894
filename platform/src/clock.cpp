/*
 * Gives calendar time and a millisecond counter; in scripted mode pause moves that counter on
 * instead of sleeping, while today and now keep to the system clock.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat::clock {

namespace {
std::atomic<bool> g_scripted{false};
std::atomic<int64_t> g_scriptedMs{0};
}  // namespace

QDate today() { return QDate::currentDate(); }

QDateTime now() { return QDateTime::currentDateTime(); }

int64_t steadyMs() {
    if (g_scripted) return g_scriptedMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void pause(int32_t ms) {
    if (g_scripted) {
        // A negative pause adds nothing, so scripted time never runs backwards.
        g_scriptedMs += ms < 0 ? 0 : ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setScripted(bool on) { g_scripted = on; }
bool scripted() { return g_scripted; }

}  // namespace plat::clock
