// Record and file locks of fixed-length record files. A lock binds every
// other open of the file (the other slot of this program too) and is refused
// to them with 70; the holder reads and writes freely.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace zd {

// Locks record (below 1: the whole file). A refused lock is tried again at
// once, 7 attempts in all, without a pause.
bool Fnc_FileLock(int16_t fileNo, int32_t record, int16_t& err);

// Releases a lock taken with the same file number and record.
bool Fnc_FileUnLock(int16_t fileNo, int32_t record, int16_t& err);

// How long every writer waits for a ledger's lock record that another
// program holds before it gives up (as slip entry always has).
constexpr int kLedgerLockWaitMs = 5000;

// Fnc_FileLock tried again with short pauses for waitMs; the pauses go
// through LockWait, so the program's window keeps painting meanwhile.
bool Fnc_FileLockWait(int16_t fileNo, int32_t record, int waitMs, int16_t& err);

// How many waits for another program have run out so far (the other program
// held on for the whole wait). A step that failed tells by comparing the
// number before and after it that another program was writing, not that a
// file is damaged.
int lockWaitsRunOut();
void noteLockWaitRunOut();
// What every program says when such a wait ran out: another program writes
// `what` (伝票, 得意先, ...), and to do `action` (登録, 検索, ...) again later,
// asked with `please` as the program asks (下さい or ください).
QString othersWritingText(const QString& what, const QString& action,
                          const QString& please = QStringLiteral("下さい"));

// The pauses of one wait for another program. The window layer's hook is
// told when the wait begins (the first pause), at each pause, and when it
// ends: it shows the wait cursor, lets the windows paint and keeps what the
// user types for when the wait is over.
// Without a hook a pause is a short sleep.
enum class WaitPhase { Begin, Pause, End };
void setLockWaitHook(std::function<void(WaitPhase)> hook);

class LockWait {
public:
    LockWait() = default;
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;
    // About ten milliseconds.
    void pause();

private:
    bool begun_ = false;
};

}  // namespace zd
