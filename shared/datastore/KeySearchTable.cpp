// Per-key search tables of the product, customer and slip key families.
#include "datastore/KeySearchTable.h"

#include "datastore/KeyRecords.h"

namespace zd {

KeySearchTable GoodsSearchTable;
KeySearchTable TokuiSearchTable;
KeySearchTable DHeadSearchTable;

namespace {

// Rows of one family from its row of the family table: slots run in
// parallel from their kind-0 slot.
void fill(KeySearchTable& t, KeyFamily family) {
    const KeyLayout& f = keyLayout(family);
    t.clear();
    t.reserve(f.kinds);
    for (int k = 0; k < f.kinds; ++k) {
        KeySearchTableRow r;
        r.ReadTableSlot = int16_t(f.tableSlot + k);
        r.ReadMirrorSlot = int16_t(f.mirrorSlot + k);
        r.ReadBlockSlot = int16_t(f.blockSlot + k);
        r.WriteTableSlot = int16_t(kWriteSet + f.tableSlot + k);
        r.WriteMirrorSlot = int16_t(kWriteSet + f.mirrorSlot + k);
        r.WriteBlockSlot = int16_t(kWriteSet + f.blockSlot + k);
        r.KanriRecNo = f.kanriFirst + k;
        r.RecordLength = f.entryLength;
        t.append(r);
    }
}

}  // namespace

bool Fnc_SetGoodsSearchTable() {
    fill(GoodsSearchTable, KeyFamily::Goods);
    return true;
}

bool Fnc_SetTokuiSearchTable() {
    fill(TokuiSearchTable, KeyFamily::Tokui);
    return true;
}

bool Fnc_SetDHeadSearchTable() {
    fill(DHeadSearchTable, KeyFamily::DHead);
    return true;
}

bool Fnc_SearchTableInit() {
    return Fnc_SetGoodsSearchTable() && Fnc_SetTokuiSearchTable() && Fnc_SetDHeadSearchTable();
}

bool searchTableRow(const KeySearchTable& table, int kind, KeySearchTableRow& row) {
    if (kind < 0 || kind >= table.size()) return false;
    row = table[kind];
    return true;
}

}  // namespace zd
