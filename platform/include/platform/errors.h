// Run-time error numbers of the file facility, as the Visual Basic runtime
// numbers them; callers compare with them and hand them on unchanged.
#pragma once

#include <cstdint>

namespace plat {

enum ErrNo : int16_t {
    kErrNone = 0,
    kErrBadFileNumber = 52,    // file number not open, or of the wrong kind
    kErrFileNotFound = 53,     // missing file (ENOENT)
    kErrBadFileMode = 54,      // operation not allowed for the open mode
    kErrFileAlreadyOpen = 55,  // number already in use
    kErrDeviceIO = 57,         // EIO and other device failures
    kErrFileExists = 58,       // EEXIST
    kErrDiskFull = 61,         // ENOSPC, EDQUOT, EFBIG
    kErrPastEnd = 62,          // input past end of file
    kErrBadRecordNumber = 63,  // record or position below 1
    kErrTooManyFiles = 67,     // EMFILE, ENFILE, or no free file number
    kErrPermissionDenied = 70, // sharing violation: held by another opener
    kErrPathFileAccess = 75,   // EACCES, EPERM, EROFS, EISDIR
    kErrPathNotFound = 76,     // ENOTDIR, or a missing folder level
};

// Maps an errno value to one of the numbers above (57 for anything unknown).
int16_t errFromErrno(int e);

}  // namespace plat
