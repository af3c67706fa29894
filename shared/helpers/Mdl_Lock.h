// Record and file locks of fixed-length record files. A lock binds every
// other open of the file (the other slot of this program too) and is refused
// to them with 70; the holder reads and writes freely.
#pragma once

#include <cstdint>

namespace zd {

// Locks record (below 1: the whole file). A refused lock is tried again at
// once, 7 attempts in all, without a pause.
bool Fnc_FileLock(int16_t fileNo, int32_t record, int16_t& err);

// Releases a lock taken with the same file number and record.
bool Fnc_FileUnLock(int16_t fileNo, int32_t record, int16_t& err);

}  // namespace zd
