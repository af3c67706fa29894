/*
 * Maps the unit price record to packed bytes and back, and reads or writes it by number; encode
 * and decode must use the same offsets.
 */
#include "datastore/CGTanka.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace zd {

// No padding: the 34 bytes from 28 end at 61, so DeleteFlag is at 62 and Kind at the odd offset
// 63.
void encode(const CGTankaRecord& r, RecordBytes& out) {
    out.i32(0, r.Buyer);
    out.i32(4, r.GoodsRecNo);
    out.i16(8, r.Reserve8);
    out.i16(10, r.CostPriceSet);
    out.i64(12, r.CostUnitPrice);
    out.i64(20, r.SellingUnitPrice);
    out.raw(28, 34, r.Reserve28);
    out.u8(62, r.DeleteFlag);
    out.i16(63, r.Kind);
    out.raw(65, 30, r.Reserve65);
}

void decode(const RecordBytes& in, CGTankaRecord& r) {
    r.Buyer = in.i32(0);
    r.GoodsRecNo = in.i32(4);
    r.Reserve8 = in.i16(8);
    r.CostPriceSet = in.i16(10);
    r.CostUnitPrice = in.i64(12);
    r.SellingUnitPrice = in.i64(20);
    r.Reserve28 = in.raw(28, 34);
    r.DeleteFlag = in.u8(62);
    r.Kind = in.i16(63);
    r.Reserve65 = in.raw(65, 30);
}

CGTankaRecord Fnc_InitC_G_Tanka() { return emptyRecord<CGTankaRecord>(); }

bool Fnc_ReadC_G_Tanka(int32_t record, CGTankaRecord& price) {
    // Reset first, so record 0 leaves nothing of an earlier read in price.
    price = Fnc_InitC_G_Tanka();
    if (record == 0) return true;
    return readRecord(kSlotCGTanka, record, price);
}

// Unlike in Fnc_ReadC_G_Tanka, record 0 gets no special case here.
bool readCGTanka(int slot, int32_t record, CGTankaRecord& price) {
    return readRecord(slot, record, price);
}
bool writeCGTanka(int slot, int32_t record, const CGTankaRecord& price) {
    return writeRecord(slot, record, price);
}

}  // namespace zd
