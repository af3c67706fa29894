// Record reads and writes through the file slots, with the sharing-violation
// retry every record operation follows, and the locked write of one record.
// Records are read and written at their packed length only: the bytes of the
// slot after it are never touched.
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace zd {

// Pause in milliseconds before a step refused with 70 is tried again.
extern int32_t SleepTime;

// Sets the retry pause to 10 milliseconds. Always True.
bool Fnc_SetSleepTime();

// How the pause is waited (a real sleep by default); tests put a counter or a
// scripted action here. An empty function restores the real sleep.
void setRetrySleeper(std::function<void(int32_t ms)> sleeper);

// One retry counter per call, shared by all its steps: a step refused with 70
// is repeated after the pause while the counter is 10 or less, so a step gets
// 12 attempts at most (fewer when earlier steps of the call used retries).
class RetryCounter {
public:
    // True when err is 70 and another attempt is allowed; waits the pause.
    bool again(int16_t err);
    int count() const { return count_; }

private:
    int count_ = 0;
};

// Makes a file call (one that answers an error number) again while it is
// refused with 70 and the counter allows; its last answer.
template <typename Call>
int16_t retried(RetryCounter& retry, Call&& call) {
    int16_t err = 0;
    do {
        err = call();
    } while (err != 0 && retry.again(err));
    return err;
}

// Reads record n of the file in the slot into bytes (resized to size and
// zero-filled first, so a record beyond the end reads as zeros); got (when
// given) receives the number of bytes the file held. False after any failure
// other than a retried 70, and for a ledger record beyond the end of its file
// that the ledger's count says exists (the file is reported damaged).
bool readRecordBytes(int slot, int32_t n, int size, QByteArray& bytes, RetryCounter& retry,
                     int32_t* got = nullptr);

// The writes below write nothing into a data file that ends inside a
// record: they report it cut and answer False (recordFileWritable,
// datastore/DataDamage.h).

// Writes bytes at record n of the slot's file; no lock.
bool writeRecordBytes(int slot, int32_t n, const QByteArray& bytes, RetryCounter& retry);

// Writes length bytes at byte offset `at` of record n, the rest of the record
// left as it is; no lock. False, with nothing written, when they do not lie
// inside the record.
bool writeRecordPart(int slot, int32_t n, int at, const char* data, int length, RetryCounter& retry);

// Writes length bytes at a byte offset of the slot's file; no lock.
bool writeBytesAt(int slot, int64_t offset, const char* data, int32_t length, RetryCounter& retry);

// Locks record n of the slot's file, writes bytes there and unlocks. False
// with nothing written when the lock cannot be had; a failed write still
// releases the lock.
bool lockedWriteRecordBytes(int slot, int32_t n, const QByteArray& bytes);

// Typed forms over a record type R with R::kSize and encode/decode.
// The buffer is first the empty record (decoded from zero bytes).
template <typename R>
bool readRecord(int slot, int32_t n, R& r, RetryCounter& retry) {
    QByteArray bytes;
    const bool ok = readRecordBytes(slot, n, R::kSize, bytes, retry);
    decode(RecordBytes(bytes, R::kSize), r);
    return ok;
}
template <typename R>
bool readRecord(int slot, int32_t n, R& r) {
    RetryCounter retry;
    return readRecord(slot, n, r, retry);
}
template <typename R>
QByteArray packed(const R& r) {
    RecordBytes out(R::kSize);
    encode(r, out);
    return out.bytes();
}
template <typename R>
bool writeRecord(int slot, int32_t n, const R& r, RetryCounter& retry) {
    return writeRecordBytes(slot, n, packed(r), retry);
}
template <typename R>
bool writeRecord(int slot, int32_t n, const R& r) {
    RetryCounter retry;
    return writeRecord(slot, n, r, retry);
}
template <typename R>
bool lockedWriteRecord(int slot, int32_t n, const R& r) {
    return lockedWriteRecordBytes(slot, n, packed(r));
}
// The empty record of R: every number 0, every text of NUL characters.
template <typename R>
const R& emptyRecord() {
    static const R empty = [] {
        R r;
        decode(RecordBytes(R::kSize), r);
        return r;
    }();
    return empty;
}

}  // namespace zd
