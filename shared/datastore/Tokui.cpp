/*
 * Lays out the two customer records as bytes and reads or writes them by record number. Each
 * encode has a decode with the same offsets and widths, and the two must be changed together, or
 * stored customers would be read back wrongly. The reading and writing calls only choose the slot
 * and leave the file work to readRecord and writeRecord. Some use the fixed customer slots, the
 * others a slot given by the caller.
 */
#include "datastore/Tokui.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace zd {

// The fields follow each other without gaps, from byte 0 to the number at 100 that ends at kSize,
// 102. The reserved fields are written back too, so a record that is read and then written keeps
// them.
void encode(const TokuiRecord& r, RecordBytes& out) {
    out.raw(0, 8, r.Reserve0);
    out.text(8, 12, r.StoreCode);
    out.text(20, 8, r.TokuiNo);
    out.text(28, 20, r.StoreName);
    out.text(48, 20, r.CompanyName);
    out.text(68, 4, r.ClassCode);
    out.text(72, 2, r.SlipCategory);
    out.text(74, 6, r.SupplierCode);
    out.i32(80, r.GroupNo);
    out.i16(84, r.Reserve84);
    out.i16(86, r.Reserve86);
    out.text(88, 12, r.DataImportCode);
    out.i16(100, r.PrintPattern);
}

void decode(const RecordBytes& in, TokuiRecord& r) {
    r.Reserve0 = in.raw(0, 8);
    r.StoreCode = in.text(8, 12);
    r.TokuiNo = in.text(20, 8);
    r.StoreName = in.text(28, 20);
    r.CompanyName = in.text(48, 20);
    r.ClassCode = in.text(68, 4);
    r.SlipCategory = in.text(72, 2);
    r.SupplierCode = in.text(74, 6);
    r.GroupNo = in.i32(80);
    r.Reserve84 = in.i16(84);
    r.Reserve86 = in.i16(86);
    r.DataImportCode = in.text(88, 12);
    r.PrintPattern = in.i16(100);
}

void encode(const Tokui2Record& r, RecordBytes& out) {
    out.text(0, 8, r.PostalCode);
    // Entry i starts 50 bytes after the one before: Address[1] fills bytes 58 to 107, and Tel[0]
    // follows at 108.
    for (int i = 0; i < 2; ++i) out.text(8 + 50 * i, 50, r.Address[i]);
    for (int i = 0; i < 2; ++i) out.text(108 + 20 * i, 20, r.Tel[i]);
    out.text(148, 20, r.Fax);
    out.text(168, 50, r.InvoiceName);
    for (int i = 0; i < 2; ++i) out.text(218 + 50 * i, 50, r.Remark[i]);
    for (int i = 0; i < 4; ++i) out.i16(318 + 2 * i, r.ClosingDay[i]);
    for (int i = 0; i < 4; ++i) out.i16(326 + 2 * i, r.BillingMonth[i]);
    for (int i = 0; i < 4; ++i) out.i16(334 + 2 * i, r.BillingDay[i]);
    // The raw currency number is stored, so a value of 8 is kept as 80000. Its eight bytes end at
    // 349, just before the options.
    out.i64(342, r.TaxRate);
    for (int i = 0; i < 10; ++i) out.u8(350 + i, r.Options[i]);
}

void decode(const RecordBytes& in, Tokui2Record& r) {
    r.PostalCode = in.text(0, 8);
    for (int i = 0; i < 2; ++i) r.Address[i] = in.text(8 + 50 * i, 50);
    for (int i = 0; i < 2; ++i) r.Tel[i] = in.text(108 + 20 * i, 20);
    r.Fax = in.text(148, 20);
    r.InvoiceName = in.text(168, 50);
    for (int i = 0; i < 2; ++i) r.Remark[i] = in.text(218 + 50 * i, 50);
    for (int i = 0; i < 4; ++i) r.ClosingDay[i] = in.i16(318 + 2 * i);
    for (int i = 0; i < 4; ++i) r.BillingMonth[i] = in.i16(326 + 2 * i);
    for (int i = 0; i < 4; ++i) r.BillingDay[i] = in.i16(334 + 2 * i);
    r.TaxRate = in.i64(342);
    for (int i = 0; i < 10; ++i) r.Options[i] = in.u8(350 + i);
}

TokuiRecord Fnc_InitTokui() { return emptyRecord<TokuiRecord>(); }
Tokui2Record Fnc_InitTokui2() { return emptyRecord<Tokui2Record>(); }

bool Fnc_ReadTokui(int32_t record, TokuiRecord& customer) {
    return readRecord(kSlotTokui, record, customer);
}

bool Fnc_ReadTokuiAll(int32_t record, TokuiRecord& customer, Tokui2Record& details) {
    // Both records are emptied first, so no values of an earlier customer remain. If the first
    // read fails, the second is not tried and details stays empty.
    customer = Fnc_InitTokui();
    details = Fnc_InitTokui2();
    RetryCounter retry;
    return readRecord(kSlotTokui, record, customer, retry) &&
           readRecord(kSlotTokui2, record, details, retry);
}

bool readTokui(int slot, int32_t record, TokuiRecord& customer) {
    return readRecord(slot, record, customer);
}
bool writeTokui(int slot, int32_t record, const TokuiRecord& customer) {
    return writeRecord(slot, record, customer);
}
bool readTokui2(int slot, int32_t record, Tokui2Record& details) {
    return readRecord(slot, record, details);
}
bool writeTokui2(int slot, int32_t record, const Tokui2Record& details) {
    return writeRecord(slot, record, details);
}

}  // namespace zd
