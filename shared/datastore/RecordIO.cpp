/*
 * Moves packed records between memory and the files behind the slots. Reads and writes check the
 * slot, then make the file call through retried, so that a sharing violation is waited out within
 * the caller's RetryCounter. Writes also ask recordFileWritable first, and the locked write wraps
 * the plain one in a record lock.
 */
#include "datastore/RecordIO.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_Lock.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace zd {

int32_t SleepTime = 10;

namespace {

constexpr int kMaxRetries = 11;

// A static inside a function is built on first use, so a sleeper can be set even during static
// initialisation.
std::function<void(int32_t)>& sleeper() {
    static std::function<void(int32_t)> s;
    return s;
}

}  // namespace

bool Fnc_SetSleepTime() {
    SleepTime = 10;
    return true;
}

void setRetrySleeper(std::function<void(int32_t ms)> s) { sleeper() = std::move(s); }

// Waits before counting: a call refused throughout pauses 11 times, about 110 ms at the default
// pause, before the error is returned.
bool RetryCounter::again(int16_t err) {
    if (err != plat::kErrPermissionDenied || count_ >= kMaxRetries) return false;
    if (sleeper())
        sleeper()(SleepTime);
    else
        plat::clock::pause(SleepTime);
    ++count_;
    return true;
}

bool readRecordBytes(int slot, int32_t n, int size, QByteArray& bytes, RetryCounter& retry,
                     int32_t* got) {
    // Sized before the slot check, so callers may decode the buffer even after False.
    bytes = QByteArray(size, '\0');
    if (got) *got = 0;
    if (slot < 0 || slot >= kSlotCount) return false;
    int32_t read = 0;
    if (retried(retry, [&] { return plat::files::get(FileSlot[slot], n, bytes.data(), size, &read); }) != 0)
        return false;
    if (got) *got = read;
    // Not there as the padding counts records: a ledger record that its
    // count says exists is damage, any other reads as empty.
    const bool absent = read < size && int64_t(read) * 10 < plat::files::recordLengthOf(FileSlot[slot]);
    return !(absent && ledgerRecordMissing(slot, n, retry));
}

bool writeRecordBytes(int slot, int32_t n, const QByteArray& bytes, RetryCounter& retry) {
    if (slot < 0 || slot >= kSlotCount || !recordFileWritable(slot)) return false;
    return retried(retry, [&] {
               return plat::files::put(FileSlot[slot], n, bytes.constData(), int32_t(bytes.size()));
           }) == 0;
}

bool writeRecordPart(int slot, int32_t n, int at, const char* data, int length, RetryCounter& retry) {
    if (slot < 0 || slot >= kSlotCount || n < 1) return false;
    const int32_t recordLength = plat::files::recordLengthOf(FileSlot[slot]);
    // Summed in 64 bits, so a large offset plus length cannot wrap and pass the test.
    if (at < 0 || length < 0 || int64_t(at) + length > recordLength) return false;
    return writeBytesAt(slot, int64_t(n - 1) * recordLength + at, data, length, retry);
}

bool writeBytesAt(int slot, int64_t offset, const char* data, int32_t length, RetryCounter& retry) {
    if (slot < 0 || slot >= kSlotCount || !recordFileWritable(slot)) return false;
    const plat::files::Span span{offset, data, length};
    return retried(retry, [&] { return plat::files::putSpans(FileSlot[slot], &span, 1); }) == 0;
}

bool lockedWriteRecordBytes(int slot, int32_t n, const QByteArray& bytes) {
    // Record numbers below 1 would lock the whole file.
    if (slot < 0 || slot >= kSlotCount || n < 1) return false;
    int16_t err = 0;
    if (!Fnc_FileLock(FileSlot[slot], n, err)) return false;
    RetryCounter retry;
    const bool ok = writeRecordBytes(slot, n, bytes, retry);
    // Unlocking reuses err, but the answer remains that of the write.
    Fnc_FileUnLock(FileSlot[slot], n, err);
    return ok;
}

}  // namespace zd
