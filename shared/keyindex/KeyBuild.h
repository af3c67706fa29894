// The key entries of a ledger record, one per key kind, as the rebuilds and
// the ledger writers enter them.
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/Tokui.h"

#include <cstdint>

namespace zd {

// Slip entry of kind 0-4 for header recNo. numericSlipNo: key 0 is the own
// slip number's digits (own-slip-number kind 0), else its 8-byte text.
// slipDateKind (value 2 of management record 39): the second date of key 4 is
// the delivery date for 1, the actual delivery date for 2, else the order date.
DHeadKeyEntry dheadKeyEntry(int16_t kind, const DHeadRecord& header, int32_t recNo,
                            bool numericSlipNo, int32_t slipDateKind);

// Product entry of kind 0-4 for record recNo: the field as stored as key,
// name and specification as display copies.
GoodsKeyEntry goodsKeyEntry(int16_t kind, const GoodsRecord& product, int32_t recNo);

// Customer entry of kind 0-3 for record recNo: the trimmed key text, company
// and store name as display copies.
TokuiKeyEntry tokuiKeyEntry(int16_t kind, const TokuiRecord& customer, int32_t recNo);

// Unit price entry of kind 0-1 for record recNo, with copies of the owner,
// product, deleted flag and owner kind.
CGTankaKeyEntry cgTankaKeyEntry(int16_t kind, const CGTankaRecord& price, int32_t recNo);

}  // namespace zd
