/*
 * Keeps partial sums in a random-access file, converting between the entry array and little-endian
 * bytes on each read and write. The open must come first, because reads and writes fail while the
 * slot is 0. Writes are serialised by a lock in the management file; reads take none.
 */
#include "javrel/core/PickingFile.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "helpers/Mdl_FileHelpers.h"
#include "datastore/Mdl_Lock.h"
#include "platform/fs.h"

#include <QtEndian>

namespace javrel {

namespace {

constexpr int32_t kLockRecord = 61;

bool deleteFile() {
    const QString& path = zd::Paths.Picking;
    return path.isEmpty() || !plat::fs::exists(path) || zd::Fnc_FileDeleteForce(path);
}

}  // namespace

void initPickingRecord(PickingRecord& r) { r.entries.fill(0); }

bool Fnc_PickingFileOpen() {
    Fnc_PickingFileClose();
    // The close above ignores a failed delete, so it is checked here: old records left in place
    // would be added to the new sums.
    if (zd::Paths.Picking.isEmpty() || !deleteFile()) return false;
    int16_t err = 0;
    return zd::Fnc_FileOpenRandom(zd::Paths.Picking, zd::FileSlot[zd::kSlotPicking], zd::kRangeUpper, 3, 4,
                                  kPickingRecordLength, err);
}

bool Fnc_PickingFileRead(int32_t n, PickingRecord& r) {
    initPickingRecord(r);
    if (n < 1 || !zd::FileSlot[zd::kSlotPicking]) return false;
    QByteArray bytes;
    zd::RetryCounter retry;
    if (!zd::readRecordBytes(zd::kSlotPicking, n, PickingRecord::kSize, bytes, retry)) return false;
    for (int k = 0; k < kPickingEntries; ++k) r.entries[size_t(k)] = qFromLittleEndian<int64_t>(bytes.constData() + 8 * k);
    return true;
}

bool Fnc_PickingFileWrite(int32_t n, const PickingRecord& r) {
    if (n < 1 || !zd::FileSlot[zd::kSlotPicking]) return false;
    QByteArray bytes(PickingRecord::kSize, '\0');
    for (int k = 0; k < kPickingEntries; ++k) qToLittleEndian<int64_t>(r.entries[size_t(k)], bytes.data() + 8 * k);
    int16_t err = 0;
    if (!zd::Fnc_FileLock(zd::FileSlot[zd::kSlotKanri], kLockRecord, err)) return false;
    zd::RetryCounter retry;
    const bool ok = zd::writeRecordBytes(zd::kSlotPicking, n, bytes, retry);
    // Released whether or not the write succeeded; the write's outcome is already held in ok.
    zd::Fnc_FileUnLock(zd::FileSlot[zd::kSlotKanri], kLockRecord, err);
    return ok;
}

bool Fnc_PickingFileClose() {
    int16_t err = 0;
    if (zd::FileSlot[zd::kSlotPicking]) zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotPicking], err);
    // Runs even when no slot is open, so a file left by an ended run goes too.
    deleteFile();
    return true;
}

}  // namespace javrel
