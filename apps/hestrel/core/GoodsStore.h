// The product ledger's work on the data files: storing a product with its
// five key entries, giving a product a new number, the product-number order
// of the paging commands and the tests of a number. Writes are made under
// the lock of management record 3 through the write set (slots 100, 102 to
// 117), which these procedures open and close themselves; reads of the
// screen go through the read set the program opened at start-up.
#pragma once

#include "datastore/Goods.h"

#include <QString>
#include <cstdint>

namespace hestrel {

// The management record locked around product writes; its first number is
// the number of product records.
constexpr int32_t kGoodsLockRecord = 3;

enum class StoreResult {
    Written,
    LockRefused,   // another program holds management record 3
    NumberTaken,   // another product has the number (tested under the lock)
    Failed,        // a read or write failed; nothing of the product was written
};

// Stores buffer (its number and fields set) as product `current`, 0 for a
// new product, which gets the record after the last one. The record is
// written as the buffer holds it and its entries in the five key tables are
// entered, moved or rewritten in place. Under the lock the number is tested
// again, so that two programs cannot both take it, and every key step is
// made before anything is written, so that a failed step writes nothing.
// recordNo: the product's record number when Written.
StoreResult storeGoods(const zd::GoodsRecord& buffer, int32_t current, int32_t& recordNo);

enum class ChangeResult {
    Changed,
    NumberTaken,        // another product has the new number
    ChangedMeanwhile,   // the stored number is no longer oldNo
    Failed,             // lock refused, a read or write failed; nothing written
};

// Gives product recordNo the number newNo (trimmed, as typed): the record
// and its entry in the product-number key; the other four key tables hold
// the record number only and stay. Both tests are made under the lock.
ChangeResult changeGoodsNo(int32_t recordNo, const QString& oldNo, const QString& newNo);

// The number as the record stores it: cut to its 8 bytes and trimmed.
QString storedGoodsNo(const QString& number);

// Products whose stored number equals number (read set), leaving out
// record `except`: how many and the first one's record number. False after
// a failed search.
bool findGoodsNo(const QString& number, int32_t except, int32_t& hits, int32_t& firstRecordNo);

// The number of product records (management record 3, read set).
bool readGoodsCount(int32_t& count);

// The product before (next false) or after (next true) product `current`
// in product-number order; 0 when current stands at that end or has no
// entry. current 0: the first (next) or the last (previous) product, 0 for
// an empty ledger. False after a failed read.
bool neighbourGoods(int32_t current, bool next, int32_t& recordNo);

}  // namespace hestrel
