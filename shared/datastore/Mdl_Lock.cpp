/*
 * Takes and releases record locks and waits, within a limit, for one that another program holds.
 * Fnc_FileLockWait repeats Fnc_FileLock and pauses through a LockWait between the rounds. The
 * installed hook and the count of waits that ran out are shared by the whole program.
 */
#include "datastore/Mdl_Lock.h"

#include "platform/clock.h"
#include "platform/files.h"

#include <atomic>

namespace zd {
namespace {

constexpr int kLockAttempts = 7;

std::atomic<int> g_runOut{0};

std::function<void(WaitPhase)>& waitHook() {
    // Built on first use, so a hook can be set even while other static objects are being
    // initialised.
    static std::function<void(WaitPhase)> h;
    return h;
}

}  // namespace

bool Fnc_FileLock(int16_t fileNo, int32_t record, int16_t& err) {
    using plat::files::Mode;
    err = 0;
    if (fileNo <= 0) return false;
    int16_t rc = 0;
    // Retried at once: a lock held only for one record write clears within
    // a few system calls; longer holds are the caller's business.
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        Mode mode = plat::files::modeOf(fileNo);
        if (mode == Mode::None) {
            rc = plat::kErrBadFileNumber;
            continue;
        }
        // err is normally still 0 here, so Fnc_FileLockWait gives up at once instead of waiting.
        if (mode != Mode::Random) return false;
        rc = plat::files::lock(fileNo, record);
        if (rc == 0) return true;
    }
    err = rc;
    return false;
}

bool Fnc_FileUnLock(int16_t fileNo, int32_t record, int16_t& err) {
    using plat::files::Mode;
    err = 0;
    if (fileNo <= 0) return false;
    Mode mode = plat::files::modeOf(fileNo);
    if (mode == Mode::None) {
        err = plat::kErrBadFileNumber;
        return false;
    }
    if (mode != Mode::Random) return false;
    int16_t rc = plat::files::unlock(fileNo, record);
    if (rc != 0) {
        err = rc;
        return false;
    }
    return true;
}

bool Fnc_FileLockWait(int16_t fileNo, int32_t record, int waitMs, int16_t& err) {
    const int64_t deadline = plat::clock::steadyMs() + waitMs;
    // Declared outside the loop so that one wait spans all pauses and the destructor reports its
    // end on each way out. A lock won in the first round tells the hook nothing.
    LockWait wait;
    for (;;) {
        if (Fnc_FileLock(fileNo, record, err)) return true;
        // Only another program's hold is worth waiting for.
        if (err != plat::kErrPermissionDenied) return false;
        // Tested after an attempt, so a waitMs of 0 still tries once; 5000 allows at most about
        // 500 pauses of ten milliseconds.
        if (plat::clock::steadyMs() >= deadline) {
            noteLockWaitRunOut();
            return false;
        }
        wait.pause();
    }
}

int lockWaitsRunOut() { return g_runOut.load(); }
void noteLockWaitRunOut() { ++g_runOut; }

QString othersWritingText(const QString& what, const QString& action, const QString& please) {
    return QStringLiteral("他のプログラムが") + what + QStringLiteral("を書き込み中です。しばらく待ってから、もう一度") +
           action + QStringLiteral("して") + please + QStringLiteral("。");
}

void setLockWaitHook(std::function<void(WaitPhase)> hook) { waitHook() = std::move(hook); }

LockWait::~LockWait() {
    if (begun_ && waitHook()) waitHook()(WaitPhase::End);
}

void LockWait::pause() {
    // The hook is called in place, not copied, so it must not install another hook while it runs.
    const auto& hook = waitHook();
    if (!begun_) {
        begun_ = true;
        if (hook) hook(WaitPhase::Begin);
    }
    if (hook) hook(WaitPhase::Pause);
    plat::clock::pause(10);
}

}  // namespace zd
