// The unit price writer: stores one customer-product unit price (new,
// changed or marked deleted) in C_G_TANKA.KMB and keeps its entries in both
// price keys (C_G_TANKA1 owner first, C_G_TANKA2 product first), under the
// lock of management record 41, whose first number counts the price records.
//
// Everything is decided under the lock, once a key flush that another
// program left unfinished is finished: which record the price goes to (the
// pair's live price, else a deleted customer price taken over, else a new
// record after the last), whether the record the caller read still holds
// that price, and every key step. The key steps are worked out in the key
// engine's memory before anything is written, so a refused or failed step
// leaves every file as it was. Then the price record is written, the count
// raised for a new record, and the key files written.
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/KeyRecords.h"

#include <cstdint>

namespace zd {

// The management record locked around every price write: the unit prices'
// lock record.
constexpr int32_t kPriceLockRecord = keyLayout(KeyFamily::CGTanka).lockRecord;

enum class PriceWriteResult {
    Written,
    LockRefused,  // another program holds management record 41
    Changed,      // the record no longer holds the price the caller read
                  // (another program deleted it or gave its record to another pair)
    Damaged,      // a price file disagrees with its counts or keys; reported, nothing written
    Refused,      // the price names no owner or product; nothing written
    Failed,       // a read or write failed (before the first write: nothing written)
    NotSynced,    // a sync failed (failedSyncFile names the file): what it made visible
                  // taken back, durable; the prices as every program read them before
    MayBeWritten, // a sync failed and could not be taken back: the price stands in
                  // recordNo as every program reads it, the disk may not hold it
};

// Stores price (its deleted flag 0) for its pair of owner kind, owner and
// product, or, with the deleted flag 1, marks the pair's price recordNo
// deleted. recordNo: the record the caller found for the pair, 0 when it
// found none; when Written (or MayBeWritten) it holds the record stored. A pair that another
// program has given a price meanwhile gets this one in its record; a
// recordNo that no longer holds the pair's live price gives Changed.
PriceWriteResult writeUnitPrice(const CGTankaRecord& price, int32_t& recordNo);

// The same as a yes or no; recordNo is left alone unless Written.
bool Fnc_C_G_TWriteData(const CGTankaRecord& price, int32_t& recordNo);

}  // namespace zd
