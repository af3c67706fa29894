/*
 * Turns the errno of a failed system call into the layer's run-time error number through one
 * switch, many errno values to one number.
 */
#include "platform/errors.h"

#include <cerrno>

namespace plat {

// errno to run-time error number:
//   ENOENT -> 53, ENOTDIR/ELOOP -> 76, EACCES/EPERM/EROFS/EISDIR/ETXTBSY -> 75,
//   EAGAIN/EWOULDBLOCK/EBUSY/EDEADLK -> 70, EEXIST -> 58, ENOSPC/EDQUOT/EFBIG -> 61,
//   EMFILE/ENFILE -> 67, EBADF -> 52, ENAMETOOLONG/EINVAL -> 52, others -> 57.
int16_t errFromErrno(int e) {
    switch (e) {
    case 0: return kErrNone;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR:
    case ELOOP: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return kErrPathFileAccess;
    // On Linux EWOULDBLOCK has the same value as EAGAIN; a label of its own would be a duplicate
    // case and not compile.
    case EAGAIN:
    case EBUSY:
    case EDEADLK: return kErrPermissionDenied;
    case EEXIST: return kErrFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case EBADF:
    case ENAMETOOLONG:
    case EINVAL: return kErrBadFileNumber;
    default: return kErrDeviceIO;
    }
}

}  // namespace plat
