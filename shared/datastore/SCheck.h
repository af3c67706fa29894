// Billing-date check file SCHECK.KMB (slot 52, write set 152): record n, 4
// bytes, a signed 32-bit little-endian count of the slip headers whose billing
// date is 2000-01-01 plus n - 1 days. A new file holds 36,100 zero records.
#pragma once

#include "datastore/RecordBytes.h"

#include <QString>
#include <cstdint>

namespace zd {

struct SCheckRecord {
    static constexpr int kSize = 4;
    int32_t Count = 0;  // 0
    bool operator==(const SCheckRecord&) const = default;
};

void encode(const SCheckRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, SCheckRecord& r);

constexpr int32_t kSCheckInitialRecords = 36100;

// Writes the 36,100 zero records at the start of the check file's path (an
// older, longer file keeps its bytes after them). False when the file could
// not be opened or written.
bool Fnc_SCheckFileInit();

// Record number of a billing date "YYYYMMDD" (trimmed); False for an empty or
// invalid date or one before 2000-01-01.
bool scheckRecordNo(const QString& billingDate, int32_t& record);

// Count record n through a slot of the caller's choosing (52 or 152), no lock:
// the slip writers hold the lock of management record 4.
bool readSCheck(int slot, int32_t record, SCheckRecord& count);
bool writeSCheck(int slot, int32_t record, const SCheckRecord& count);

}  // namespace zd
