/*
 * Serves single records out of a block of records read ahead, and falls back to readRecordBytes
 * when a run cannot be used. The retry counter lasts as long as the object, so all its reads share
 * the same retries.
 */
#include "datastore/RecordRuns.h"

#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <cstring>

namespace zd {

bool RecordRuns::read(int32_t n, int size, QByteArray& bytes) {
    bytes = QByteArray(size, '\0');
    if (slot_ < 0 || slot_ >= kSlotCount || n < 1 || FileSlot[slot_] == 0) return false;
    if (length_ == 0) length_ = plat::files::recordLengthOf(FileSlot[slot_]);
    // Copying more than one record length would run into the next record.
    if (length_ < size) return readRecordBytes(slot_, n, size, bytes, retry_);
    if (n < first_ || n >= first_ + count_) {
        // Cleared before the buffer is replaced, so a failed read leaves no run that seems valid.
        count_ = 0;
        held_ = QByteArray(qsizetype(run_) * length_, '\0');
        // A run that another program holds part of: this record alone.
        if (retried(retry_, [&] { return plat::files::getRecords(FileSlot[slot_], n, run_, held_.data()); }) != 0)
            return readRecordBytes(slot_, n, size, bytes, retry_);
        first_ = n;
        count_ = run_;
    }
    std::memcpy(bytes.data(), held_.constData() + qsizetype(n - first_) * length_, size_t(size));
    return true;
}

}  // namespace zd
