/*
 * Changes parts of management records in place: lock, read, let the caller's callback edit, write,
 * unlock. The callback runs while the locks are held, so nothing read can be outdated by another
 * program that honours them. The management file must already be open in its slot.
 */
#include "curmond/core/SettingsRecords.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Lock.h"

#include <cstring>

namespace curmond {

namespace {

constexpr int kBytesOffset = 140;

int16_t kanriFile() { return zd::FileSlot[zd::kSlotKanri]; }

// Releases the first taken locks, last one first; with 0 it does nothing.
void unlockAll(const QList<int32_t>& records, qsizetype taken) {
    int16_t err = 0;
    for (qsizetype i = taken - 1; i >= 0; --i) zd::Fnc_FileUnLock(kanriFile(), records[i], err);
}

}  // namespace

// Takes every lock before the first read, so the callback sees the records as one consistent set.
// It must leave the list at its length, since entry i is written back to records[i].
bool rewriteKanriBytes(const QList<int32_t>& records,
                       const std::function<bool(QList<KanriBytes>&)>& change, zd::RetryCounter& retry) {
    for (int32_t n : records)
        if (n < 1) return false;  // below 1 would lock the whole file
    qsizetype taken = 0;
    // If the third lock is refused, taken is 2 and records 1 and 0 of the list are released.
    for (; taken < records.size(); ++taken) {
        int16_t err = 0;
        if (!zd::Fnc_FileLock(kanriFile(), records[taken], err)) {
            unlockAll(records, taken);
            return false;
        }
    }
    // The whole packed record is kept as raw bytes: a text another program
    // stored goes back as it was, even where it is no valid code page 932.
    QList<QByteArray> raw;
    QList<KanriBytes> arrays;
    for (int32_t n : records) {
        QByteArray bytes;
        if (!zd::readRecordBytes(zd::kSlotKanri, n, zd::KanriRecord::kSize, bytes, retry)) {
            unlockAll(records, taken);
            return false;
        }
        KanriBytes a{};
        std::memcpy(a.data(), bytes.constData() + kBytesOffset, a.size());
        raw << bytes;
        arrays << a;
    }
    // A callback that returns false cancels the whole change before anything is written.
    if (!change(arrays)) {
        unlockAll(records, taken);
        return false;
    }
    bool ok = true;
    // Stops at the first failed write; records written before it keep their new bytes.
    for (qsizetype i = 0; i < records.size() && ok; ++i) {
        std::memcpy(raw[i].data() + kBytesOffset, arrays[i].data(), arrays[i].size());
        ok = zd::writeRecordBytes(zd::kSlotKanri, records[i], raw[i], retry);
    }
    unlockAll(records, taken);
    return ok;
}

bool rewriteKanriBytes(int32_t record, const std::function<bool(KanriBytes&)>& change,
                       zd::RetryCounter& retry) {
    return rewriteKanriBytes(
        QList<int32_t>{record}, [&](QList<KanriBytes>& a) { return change(a[0]); }, retry);
}

// The edited bytes wait in a local copy, so written stays untouched unless the record was stored.
bool rewriteKanriBytes(int32_t record, const std::function<bool(KanriBytes&)>& change,
                       zd::RetryCounter& retry, KanriBytes& written) {
    KanriBytes put{};
    const bool ok = rewriteKanriBytes(
        record,
        [&](KanriBytes& b) {
            if (!change(b)) return false;
            put = b;
            return true;
        },
        retry);
    if (ok) written = put;
    return ok;
}

// Works on the typed block instead of raw bytes, and its callback cannot decline: once the read
// succeeds, a write follows.
bool rewriteFKeyBlock(const std::function<void(zd::FKeySetting&)>& change, zd::RetryCounter& retry,
                      zd::FKeySetting& written) {
    constexpr int32_t kRecord = 23;
    int16_t err = 0;
    if (!zd::Fnc_FileLock(kanriFile(), kRecord, err)) return false;
    zd::FKeySetting block;
    bool ok = zd::readRecord(zd::kSlotKanri, kRecord, block, retry);
    if (ok) {
        change(block);
        ok = zd::writeRecord(zd::kSlotKanri, kRecord, block, retry);
        if (ok) written = block;
    }
    zd::Fnc_FileUnLock(kanriFile(), kRecord, err);
    return ok;
}

}  // namespace curmond
