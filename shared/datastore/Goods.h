// Product record: 167 bytes packed at the start of a 256-byte record of
// GOODS.KMB (slot 2, write set 102). Little-endian numbers, currency as value
// x 10,000, code page 932 fixed texts; the rest of a record is never written.
// Units per case are stored x 10, the cost unit price x 100, the selling unit
// price as it is. Texts are read as stored.
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zd {

struct GoodsRecord {
    static constexpr int kSize = 167;
    QByteArray Reserve0 = QByteArray(8, '\0');  // 0: 8, kept as read
    QString GoodsCode2;         // 8: 13
    QString GoodsNo;            // 21: 8, product number
    QString Name;               // 29: 25
    QString Spec;               // 54: 25
    QString ReserveText;        // 79: 25, kept as read
    QString Color;              // 104: 7
    int32_t UnitsPerCase = 0;   // 111: x 10
    QString Size;               // 115: 5
    QString Unit;               // 120: 3
    int64_t CostUnitPrice = 0;  // 123: currency, price x 100
    int64_t SellingUnitPrice = 0;  // 131: currency, as it is
    QString GoodsCode1;         // 139: 13
    QString DataImportCode;     // 152: 15
    bool operator==(const GoodsRecord&) const = default;
};

void encode(const GoodsRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, GoodsRecord& r);

GoodsRecord Fnc_InitGoods();

// Product record n through slot 2.
bool Fnc_ReadGoods(int32_t record, GoodsRecord& product);

// Record n through a slot of the caller's choosing, no lock: the product
// ledger writes under the lock of management record 3.
bool readGoods(int slot, int32_t record, GoodsRecord& product);
bool writeGoods(int slot, int32_t record, const GoodsRecord& product);

}  // namespace zd
