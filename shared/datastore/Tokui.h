// Customer records, at the same record number in both files.
// TokuiRecord: 102 bytes packed at the start of a 256-byte record of
// TOKUI.KMB (slot 18, write set 118). Tokui2Record: 360 bytes packed at the
// start of a 512-byte record of TOKUI2.KMB (slot 19, write set 119).
// Little-endian numbers, currency as value x 10,000, code page 932 fixed
// texts; the rest of a record is never written. Texts are read as stored.
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace zd {

struct TokuiRecord {
    static constexpr int kSize = 102;
    QByteArray Reserve0 = QByteArray(8, '\0');  // 0: 8, kept as read
    QString StoreCode;        // 8: 12
    QString TokuiNo;          // 20: 8, customer number
    QString StoreName;        // 28: 20
    QString CompanyName;      // 48: 20
    QString ClassCode;        // 68: 4
    QString SlipCategory;     // 72: 2
    QString SupplierCode;     // 74: 6
    int32_t GroupNo = 0;      // 80: 0 none, 1-255
    int16_t Reserve84 = 0;    // 84
    int16_t Reserve86 = 0;    // 86
    QString DataImportCode;   // 88: 12
    int16_t PrintPattern = 0;  // 100: 0 standard, 1-10
    bool operator==(const TokuiRecord&) const = default;
};

struct Tokui2Record {
    static constexpr int kSize = 360;
    QString PostalCode;                  // 0: 8
    std::array<QString, 2> Address;      // 8: 2 x 50
    std::array<QString, 2> Tel;          // 108: 2 x 20
    QString Fax;                         // 148: 20
    QString InvoiceName;                 // 168: 50
    std::array<QString, 2> Remark;       // 218: 2 x 50
    std::array<int16_t, 4> ClosingDay{};    // 318: 0-1 used, 31 month end
    std::array<int16_t, 4> BillingMonth{};  // 326: 0 this, 1 next, 2 after next
    std::array<int16_t, 4> BillingDay{};    // 334
    int64_t TaxRate = 0;                 // 342: currency, 0 = base rate
    std::array<uint8_t, 10> Options{};   // 350: 0 slip kind, 1 tax, 2 selling, 3 copy
    bool operator==(const Tokui2Record&) const = default;
};

void encode(const TokuiRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, TokuiRecord& r);
void encode(const Tokui2Record& r, RecordBytes& out);
void decode(const RecordBytes& in, Tokui2Record& r);

TokuiRecord Fnc_InitTokui();
Tokui2Record Fnc_InitTokui2();

// Customer record n through slot 18.
bool Fnc_ReadTokui(int32_t record, TokuiRecord& customer);
// Both records of customer n, slot 18 then slot 19, one retry counter.
bool Fnc_ReadTokuiAll(int32_t record, TokuiRecord& customer, Tokui2Record& details);

// Record n through a slot of the caller's choosing, no lock: the customer
// ledger writes under the lock of management record 2.
bool readTokui(int slot, int32_t record, TokuiRecord& customer);
bool writeTokui(int slot, int32_t record, const TokuiRecord& customer);
bool readTokui2(int slot, int32_t record, Tokui2Record& details);
bool writeTokui2(int slot, int32_t record, const Tokui2Record& details);

}  // namespace zd
