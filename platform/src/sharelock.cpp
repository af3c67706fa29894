#include "sharelock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::detail {

int setLock(int fd, short type, off_t start, off_t len, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
        if (errno == EINTR) continue;
        return errno;
    }
}

bool conflicts(int fd, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

GuardHold::GuardHold(int fd) : fd_(fd) {
    int mode = fcntl(fd, F_GETFL);
    short type = ((mode & O_ACCMODE) == O_RDONLY) ? F_RDLCK : F_WRLCK;
    held_ = setLock(fd, type, kGuard, 1, true) == 0;
}

GuardHold::~GuardHold() {
    if (held_) setLock(fd_, F_UNLCK, kGuard, 1, false);
}

bool heldBySomeone(int fd) {
    return conflicts(fd, kShareBase, kMarkOpen - kShareBase + 1);
}

bool sameFile(int fd, const char* path) {
    struct stat a {}, b {};
    if (fstat(fd, &a) != 0 || stat(path, &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace plat::detail
