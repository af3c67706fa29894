#include "helpers/Mdl_Lock.h"

#include "platform/files.h"

namespace zd {
namespace {

constexpr int kLockAttempts = 7;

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

}  // namespace zd
