/*
 * Lays a product record out as bytes and back, and reads and writes it by record number through
 * the file slots. Fnc_ReadGoods is tied to the read set, while readGoods and writeGoods take the
 * slot from the caller, so a writer can work through the write set.
 */
#include "datastore/Goods.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace zd {

// The fields follow one another without gaps and end at 152 + 15 = 167, inside the slot's 256
// bytes. GoodsCode2 lies near the front and GoodsCode1 near the end. A changed offset or width
// must be changed in decode too, or stored products are read wrongly.
void encode(const GoodsRecord& r, RecordBytes& out) {
    out.raw(0, 8, r.Reserve0);
    out.text(8, 13, r.GoodsCode2);
    out.text(21, 8, r.GoodsNo);
    out.text(29, 25, r.Name);
    out.text(54, 25, r.Spec);
    out.text(79, 25, r.ReserveText);
    out.text(104, 7, r.Color);
    out.i32(111, r.UnitsPerCase);
    out.text(115, 5, r.Size);
    out.text(120, 3, r.Unit);
    out.i64(123, r.CostUnitPrice);
    out.i64(131, r.SellingUnitPrice);
    out.text(139, 13, r.GoodsCode1);
    out.text(152, 15, r.DataImportCode);
}

void decode(const RecordBytes& in, GoodsRecord& r) {
    r.Reserve0 = in.raw(0, 8);
    r.GoodsCode2 = in.text(8, 13);
    r.GoodsNo = in.text(21, 8);
    r.Name = in.text(29, 25);
    r.Spec = in.text(54, 25);
    r.ReserveText = in.text(79, 25);
    r.Color = in.text(104, 7);
    r.UnitsPerCase = in.i32(111);
    r.Size = in.text(115, 5);
    r.Unit = in.text(120, 3);
    r.CostUnitPrice = in.i64(123);
    r.SellingUnitPrice = in.i64(131);
    r.GoodsCode1 = in.text(139, 13);
    r.DataImportCode = in.text(152, 15);
}

GoodsRecord Fnc_InitGoods() { return emptyRecord<GoodsRecord>(); }

bool Fnc_ReadGoods(int32_t record, GoodsRecord& product) {
    return readRecord(kSlotGoods, record, product);
}

bool readGoods(int slot, int32_t record, GoodsRecord& product) {
    return readRecord(slot, record, product);
}
bool writeGoods(int slot, int32_t record, const GoodsRecord& product) {
    return writeRecord(slot, record, product);
}

}  // namespace zd
