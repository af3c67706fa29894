/*
 * Puts marks on byte ranges through open-file-description locks, so that separate opens exclude
 * each other even within one process. GuardHold takes the guard with setLock, looks for rivals
 * with conflicts and drops its mark in the destructor, so its descriptor must stay open as long as
 * the hold lives.
 */
#include "sharelock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plat::detail {

CallCounts& calls() {
    static CallCounts c;
    return c;
}

int setLock(int fd, short type, off_t start, off_t len, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    // The OFD commands fail with EINVAL unless the pid is zero.
    fl.l_pid = 0;
    for (;;) {
        count(calls().locks);
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
        if (errno == EINTR) continue;
        return errno;
    }
}

bool conflicts(int fd, off_t start, off_t len, off_t* lockStart) {
    struct flock fl {};
    // A write lock clashes with read locks too, so one query finds both kinds; locks of fd's own
    // description do not show up.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    count(calls().locks);
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) return false;
    if (lockStart) *lockStart = fl.l_start;
    return true;
}

GuardHold::GuardHold(int fd) : fd_(fd) {
    // A holder keeps the guard for a few system calls, so pauses start short;
    // they grow so that many openers of one file sort themselves out.
    thread_local std::minstd_rand rng(unsigned(getpid()) * 7919u + unsigned(gettid()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    unsigned pauseUs = 20;
    for (;;) {
        const int rc = setLock(fd, F_RDLCK, kGuard, 1, false);
        if (rc == 0) {
            // Looks only after marking: of two openers at least one then sees the other, whereas
            // looking first could let both through.
            if (!conflicts(fd, kGuard, 1)) {
                held_ = true;
                return;
            }
            setLock(fd, F_UNLCK, kGuard, 1, false);
        } else if (rc != EAGAIN && rc != EACCES) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1 + rng() % pauseUs));
        pauseUs = std::min(pauseUs * 2, 2000u);
    }
}

GuardHold::~GuardHold() {
    if (held_) setLock(fd_, F_UNLCK, kGuard, 1, false);
}

bool heldBySomeone(int fd) {
    // The length is 5, offsets 0 to 4, which leaves out the guard at 8.
    return conflicts(fd, kShareBase, kMarkOpen - kShareBase + 1);
}

bool sameFile(int fd, const char* path) {
    struct stat a {}, b {};
    count(calls().stats, 2);
    if (fstat(fd, &a) != 0 || stat(path, &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace plat::detail
