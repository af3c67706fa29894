// Slip records. DHeadRecord: 768 bytes packed at the start of a 1024-byte
// record of DHEAD.KMB (slot 32, write set 132). DMeisaiRecord: 170 bytes
// packed at the start of a 256-byte record of DMEISAI.KMB (slot 33, write set
// 133). Little-endian numbers, currency as value x 10,000, code page 932 fixed
// texts, dates "YYYYMMDD"; the rest of a record is never written.
#pragma once

#include "datastore/RecordBytes.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace zd {

struct DHeadRecord {
    static constexpr int kSize = 768;
    int32_t Reserve0 = 0;            // 0
    int32_t Reserve4 = 0;            // 4
    uint8_t DeleteFlag = 0;          // 8: 1 deleted
    int32_t TokuiRecNo = 0;          // 9: customer record, 0 none
    int64_t OwnSlipNo = 0;           // 13: currency, whole number
    QString CompanyName;             // 21: 20
    QString CompanyStoreCode;        // 41: 12
    QString StoreName;               // 53: 20
    QString ClassCode;               // 73: 4
    QString SlipNo;                  // 77: 11, the partner's slip number
    QString SlipCategory;            // 88: 2
    QString SupplierCode;            // 90: 6
    QString DeliveryDate;            // 96: 8
    QString OrderDate;               // 104: 8
    QString Shipment;                // 112: 3
    int32_t TotalQuantity = 0;       // 115: x 10
    int64_t CostTotal = 0;           // 119: currency
    int64_t SellingTotal = 0;        // 127: currency
    QString CorrectedTotalQuantity;  // 135: 7, digits of quantity x 10
    QString CorrectedCostTotal;      // 142: 9
    QString CorrectedSellingTotal;   // 151: 9
    std::array<QString, 3> ColumnB;  // 160: 3 x 4
    std::array<QString, 3> ColumnA;  // 172: 3 x 4
    std::array<QString, 3> ColumnD;  // 184: 3 x 30
    std::array<QString, 3> ColumnC;  // 274: 3 x 4
    std::array<QString, 3> ColumnE;  // 286: 3 x 17
    std::array<QString, 2> ColumnF;  // 337: 2 x 17
    std::array<QString, 3> ColumnG;  // 371: 3 x 17
    std::array<QString, 3> ColumnK;  // 422: 3 x 4
    std::array<QString, 2> ColumnH;  // 434: 2 x 12
    std::array<QString, 3> ColumnI;  // 458: 3 x 4
    std::array<QString, 3> ColumnJ;  // 470: 3 x 4
    std::array<QString, 5> ColumnL;  // 482: 5 x 22
    QString ActualDeliveryDate;      // 592: 8
    uint8_t CorrectionWith = 0;      // 600: mark "有"
    uint8_t CorrectionWithout = 0;   // 601: mark "無"
    std::array<uint8_t, 10> Status{};  // 602: 0 printed, 1 zero, 2 slip kind, 3 origin
    std::array<int32_t, 20> MeisaiRecNo{};  // 612: detail records of lines 0-8
    QString OwnSlipNoText;           // 692: 8
    QString BillingDate;             // 700: 8
    std::array<QString, 3> PartnerName;  // 708: 3 x 20
    int16_t Work = 0;                // not stored
    bool operator==(const DHeadRecord&) const = default;
};

struct DMeisaiRecord {
    static constexpr int kSize = 170;
    uint8_t LineNo = 0;            // 0: 1-9
    int32_t UnitsPerCase = 0;      // 1: x 10
    int32_t Quantity = 0;          // 5: x 10
    int32_t GoodsRecNo = 0;        // 9: 0 no product record
    QString Name;                  // 13: 25
    QString Spec;                  // 38: 25
    QString GoodsCode2;            // 63: 13
    QString Color;                 // 76: 7
    QString Size;                  // 83: 5
    int32_t Cases = 0;             // 88: x 10
    QString Unit;                  // 92: 3
    QString CorrectedQuantity;     // 95: 7, digits of quantity x 10
    QString Inquiry;               // 102: 2 (引合)
    QString Category;              // 104: 2 (区分)
    int64_t CostUnitPrice = 0;     // 106: currency, price x 100
    int64_t CostAmount = 0;        // 114: currency
    QString CorrectedCostAmount;   // 122: 9
    int64_t SellingUnitPrice = 0;  // 131: currency, as it is
    QString CorrectedSellingAmount;  // 139: 9
    int64_t SellingAmount = 0;     // 148: currency
    uint8_t DeleteFlag = 0;        // 156
    QString GoodsCode1;            // 157: 13
    bool operator==(const DMeisaiRecord&) const = default;
};

void encode(const DHeadRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, DHeadRecord& r);
void encode(const DMeisaiRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, DMeisaiRecord& r);

DHeadRecord Fnc_InitDHead();
DMeisaiRecord Fnc_InitDMeisai();
DHeadRecord Fnc_CopyDHead(const DHeadRecord& record);
DMeisaiRecord Fnc_CopyDMeisai(const DMeisaiRecord& record);

// Reads header n through slot 132 (fromWriteSet) or 32; every text is cut at
// its first NUL and its trailing spaces dropped, then held padded with spaces
// to its field width; the work field is 0.
bool Fnc_ReadDHead(int32_t record, DHeadRecord& header, bool fromWriteSet);

// Writes header n through slot 132 or 32 without a lock: the callers hold the
// lock of management record 4.
bool Fnc_WriteDHead(int32_t record, const DHeadRecord& header, bool toWriteSet);

// Reads header n (slot 32) and the detail lines its entries 0 to 8 name
// (slot 33), as stored. This form is mode 1: lines becomes nine lines.
bool Fnc_ReadDenpyouData(int32_t record, DHeadRecord& header, QList<DMeisaiRecord>& lines,
                         int16_t& count, int16_t mode);
// Any other mode: line i goes to table[i][0]; every element of the table is
// emptied first. False when the table has fewer than nine rows or an empty row.
bool Fnc_ReadDenpyouData(int32_t record, DHeadRecord& header,
                         QList<QList<DMeisaiRecord>>& table, int16_t& count, int16_t mode);

// Under the lock of management record 4: sets the printed flag of header n and
// of its entries in the five slip key tables (byte 115), found through their
// mirrors. False after a failed step; the lock is released on every path.
bool Fnc_SetPrintFlag(int32_t record);
// The same for up to kMaxIntentRecords headers (KeyFlushJournal.h) under one
// hold of the lock, as one journaled intent with one sync of the headers:
// marked[i] True when header records[i] and all five of its entries were
// set. A slip whose reads fail is left out alone. False when the marks
// could not be written (the lock, the journal; marked all False then).
bool Fnc_SetPrintFlags(const QList<int32_t>& records, QList<bool>& marked);

// hasData: whether any field but the deleted flag differs from the empty line
// (texts compared trimmed). True.
bool Fnc_MeisaiDataCheck(const DMeisaiRecord& line, bool& hasData);

// Detail-line record n through a slot of its own choosing (33 or 133), no lock.
bool readDMeisai(int slot, int32_t record, DMeisaiRecord& line);
bool writeDMeisai(int slot, int32_t record, const DMeisaiRecord& line);

}  // namespace zd
