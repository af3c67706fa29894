// Per-key search tables of the product, customer and slip key families.
#include "datastore/KeySearchTable.h"

namespace zd {

KeySearchTable GoodsSearchTable;
KeySearchTable TokuiSearchTable;
KeySearchTable DHeadSearchTable;

namespace {

// Rows of one family: slots run in parallel from their kind-0 slot.
void fill(KeySearchTable& t, int kinds, int16_t table, int16_t mirror, int16_t block,
          int32_t kanri, int32_t length) {
    t.clear();
    t.reserve(kinds);
    for (int k = 0; k < kinds; ++k) {
        KeySearchTableRow r;
        r.ReadTableSlot = int16_t(table + k);
        r.ReadMirrorSlot = int16_t(mirror + k);
        r.ReadBlockSlot = int16_t(block + k);
        r.WriteTableSlot = int16_t(100 + table + k);
        r.WriteMirrorSlot = int16_t(100 + mirror + k);
        r.WriteBlockSlot = int16_t(100 + block + k);
        r.KanriRecNo = kanri + k;
        r.RecordLength = length;
        t.append(r);
    }
}

}  // namespace

bool Fnc_SetGoodsSearchTable() {
    fill(GoodsSearchTable, 5, 3, 8, 13, 25, 96);
    return true;
}

bool Fnc_SetTokuiSearchTable() {
    fill(TokuiSearchTable, 4, 20, 24, 28, 30, 96);
    return true;
}

bool Fnc_SetDHeadSearchTable() {
    fill(DHeadSearchTable, 5, 34, 39, 44, 34, 160);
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
