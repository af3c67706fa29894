// Per-key search tables: for every key kind of the product, customer and
// slip key families, the slots of its three files in the read and write
// sets, the management record of its counts and the key table's record length.
#pragma once

#include <QList>
#include <cstdint>

namespace zd {

struct KeySearchTableRow {
    int16_t WriteTableSlot = 0;
    int16_t WriteMirrorSlot = 0;
    int16_t WriteBlockSlot = 0;
    int16_t ReadTableSlot = 0;
    int16_t ReadMirrorSlot = 0;
    int16_t ReadBlockSlot = 0;
    int32_t KanriRecNo = 0;     // management record holding the block count
    int32_t RecordLength = 0;   // record length of the key table
    bool operator==(const KeySearchTableRow&) const = default;
};

// One row per key kind, indexed by kind from 0.
using KeySearchTable = QList<KeySearchTableRow>;

// The program's three tables, filled at start-up by Fnc_SearchTableInit.
extern KeySearchTable GoodsSearchTable;
extern KeySearchTable TokuiSearchTable;
extern KeySearchTable DHeadSearchTable;

// Fills the product, customer and slip tables, in that order.
bool Fnc_SearchTableInit();
// Each sizes its table to its kinds (5, 4, 5) and fills every row.
bool Fnc_SetGoodsSearchTable();
bool Fnc_SetTokuiSearchTable();
bool Fnc_SetDHeadSearchTable();

// Row of a kind; False (row unchanged) for a kind outside the table.
bool searchTableRow(const KeySearchTable& table, int kind, KeySearchTableRow& row);

}  // namespace zd
