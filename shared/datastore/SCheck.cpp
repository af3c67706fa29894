/*
 * Keeps one counter per calendar day, with the record number computed from the date, so no index
 * is needed. Reads and writes go through the typed RecordIO helpers, each with a retry counter of
 * its own.
 */
#include "datastore/SCheck.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace zd {

void encode(const SCheckRecord& r, RecordBytes& out) { out.i32(0, r.Count); }

void decode(const RecordBytes& in, SCheckRecord& r) { r.Count = in.i32(0); }

bool Fnc_SCheckFileInit() {
    constexpr int kChunk = 400;  // 100 records
    const QByteArray zeros(kChunk, '\0');
    int16_t fileNo = 0, err = 0;
    Fnc_FileOpenBinary(Paths.SCheck, fileNo, kRangeUpper, 3, 4, err);
    bool ok = fileNo != 0;
    // Makes 361 writes at the one-based byte positions 1, 401 and so on up to 144,001; the first
    // failure ends the loop, and the file is still closed.
    for (int i = 0; ok && i < kSCheckInitialRecords * 4 / kChunk; ++i)
        ok = plat::files::put(fileNo, 1 + int64_t(i) * kChunk, zeros.constData(), kChunk) == 0;
    if (fileNo != 0) Fnc_FileCloseNo(fileNo, err);
    return ok;
}

bool scheckRecordNo(const QString& billingDate, int32_t& record) {
    const QString t = billingDate.trimmed();
    if (t.size() != 8) return false;
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    const QDate first(2000, 1, 1);
    if (!d.isValid() || d < first) return false;
    // 2000-01-01 gives record 1 and 2000-02-01 gives 32. There is no upper limit here.
    record = int32_t(first.daysTo(d) + 1);
    return true;
}

bool readSCheck(int slot, int32_t record, SCheckRecord& count) {
    return readRecord(slot, record, count);
}
bool writeSCheck(int slot, int32_t record, const SCheckRecord& count) {
    return writeRecord(slot, record, count);
}

}  // namespace zd
