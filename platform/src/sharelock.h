// Internal: the lock areas that emulate Windows file sharing and byte-range
// locks with open-file-description locks. Offsets lie far beyond any real
// file size, so no data byte is ever locked by them except the brief I/O
// locks on the data range itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <sys/types.h>

namespace plat::detail {

// System calls the layer makes, by kind (files.h ioCounts).
struct CallCounts {
    std::atomic<uint64_t> opens{0}, closes{0}, stats{0}, locks{0}, reads{0}, writes{0}, maps{0}, syncs{0};
    std::atomic<uint64_t> bytesRead{0}, bytesWritten{0};
};
CallCounts& calls();
inline void count(std::atomic<uint64_t>& c, uint64_t n = 1) { c.fetch_add(n, std::memory_order_relaxed); }

// Record locks: data byte b is shadowed by kLockBase + b.
constexpr off_t kLockBase = off_t(1) << 61;
constexpr off_t kDataSpan = off_t(1) << 60;  // the whole file, appends included

// Sharing markers: each open holds read locks on the markers of its access
// and denials; the guard serialises the check-then-mark of opens and deletes.
constexpr off_t kShareBase = off_t(1) << 62;
constexpr off_t kMarkRead = kShareBase + 0;
constexpr off_t kMarkWrite = kShareBase + 1;
constexpr off_t kMarkDenyRead = kShareBase + 2;
constexpr off_t kMarkDenyWrite = kShareBase + 3;
constexpr off_t kMarkOpen = kShareBase + 4;
constexpr off_t kGuard = kShareBase + 8;

// Sets an OFD lock (type F_RDLCK, F_WRLCK or F_UNLCK); wait blocks until it
// is granted. Returns 0 or an errno value.
int setLock(int fd, short type, off_t start, off_t len, bool wait);

// True when another open file description holds a lock that conflicts with
// a write lock on the range (any lock of another open); *lockStart (when
// given) receives where that lock starts.
bool conflicts(int fd, off_t start, off_t len, off_t* lockStart = nullptr);

// RAII hold of the guard. Every holder marks the guard byte with a read lock
// and goes ahead only when no other open marks it too; two that mark it at
// once both step back and try again after a short random pause. Read locks
// need no write access, so read-only descriptors exclude each other as well.
class GuardHold {
public:
    explicit GuardHold(int fd);
    ~GuardHold();
    GuardHold(const GuardHold&) = delete;
    GuardHold& operator=(const GuardHold&) = delete;
    // True when other holders kept the guard for seconds: the step is refused
    // (70). Where the file system takes no locks at all the guard is simply
    // not held, as no open can hold the file there either.
    bool busy() const { return busy_; }
private:
    int fd_;
    bool held_ = false;
    bool busy_ = false;
};

// True when any open of the suite holds the file open (through fd's file).
bool heldBySomeone(int fd);

// True when fd still is the file at path (not deleted or replaced meanwhile).
bool sameFile(int fd, const char* path);

}  // namespace plat::detail
