// Customer-product unit price record: 95 bytes packed at the start of a
// 128-byte record of C_G_TANKA.KMB (slot 54, write set 154), numbers only,
// little-endian, currency as value x 10,000; the rest of a record is never
// written. The cost price is stored x 100, the selling price as it is.
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <cstdint>

namespace zd {

struct CGTankaRecord {
    static constexpr int kSize = 95;
    int32_t Buyer = 0;          // 0: customer record (kind 0) or group number (kind 1)
    int32_t GoodsRecNo = 0;     // 4
    int16_t Reserve8 = 0;       // 8
    int16_t CostPriceSet = 0;   // 10: boolean, -1 when the cost price applies
    int64_t CostUnitPrice = 0;  // 12: currency, price x 100
    int64_t SellingUnitPrice = 0;  // 20: currency, as it is
    QByteArray Reserve28 = QByteArray(34, '\0');  // 28: 34, kept as read
    uint8_t DeleteFlag = 0;     // 62
    int16_t Kind = 0;           // 63: 0 customer, 1 group
    QByteArray Reserve65 = QByteArray(30, '\0');  // 65: 30, kept as read
    bool operator==(const CGTankaRecord&) const = default;
};

void encode(const CGTankaRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, CGTankaRecord& r);

CGTankaRecord Fnc_InitC_G_Tanka();

// Unit price record n through slot 54; record 0 reads nothing and gives the
// empty record with True.
bool Fnc_ReadC_G_Tanka(int32_t record, CGTankaRecord& price);

// Record n through a slot of the caller's choosing, no lock: the price writer
// holds the lock of management record 41.
bool readCGTanka(int slot, int32_t record, CGTankaRecord& price);
bool writeCGTanka(int slot, int32_t record, const CGTankaRecord& price);

}  // namespace zd
