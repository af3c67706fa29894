// The key-table operations of every ledger by their procedure names. Each is
// one step on the files of one key kind and leaves them written when it
// returns: lookups read through the write set (writeSet) or the read set;
// movers and entry steps work on the write set, whose slots and management
// slot 100 the caller has opened, under the ledger's lock record, which the
// caller holds (4 slips, 3 products, 2 customers, 41 unit prices).
// All return True when the step ran through and False after a failure, with
// nothing of that step written.
#pragma once

#include "datastore/KeyRecords.h"

#include <QString>
#include <cstdint>

namespace zd {

// ---------------------------------------------------------------- slips

// Block that takes a new entry with this comparison text (long form); block 0
// and a prepared first block (start = end = 101) for an empty table.
bool Fnc_GetDHeadKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          DHeadKeyBlock& blockRecord, bool writeSet);
// Table record inside the block where an entry with this text goes.
bool Fnc_GetDHeadKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              int16_t unused, bool writeSet);
// Moves entries position .. end + adjust (adjust 0 or -1) one record on with
// their mirror values; record position keeps its old content.
bool Fnc_DHeadKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust);
// Directory position that belongs to the key (where a new block for it goes).
bool Fnc_GetDHeadKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet);
// Moves the block records from position to the last one record on.
bool Fnc_DHeadKeyBlockInsert(int16_t kind, int32_t position);
// Removes the entry at position from block (which holds it).
bool Fnc_DHeadKeyDelete(int16_t kind, int32_t position, int32_t block);
// Block whose records hold the table position; block unchanged when none.
bool Fnc_GetDHeadEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);
// Enters the entry of slip header h (its record number is set to h). With
// rewrite, h is entered already and previousText is the comparison text of
// the stored header: an equal text rewrites the entry in place, another one
// moves it. Own slip numbers compare as the program's own-slip-number kind says.
bool Fnc_DHeadKeyEntry(int16_t kind, const DHeadKeyEntry& entry, int32_t h, bool rewrite,
                       const QString& previousText);

// ---------------------------------------------------------------- products

// The maintenance programs call the lookups without the set flag: the write set.
bool Fnc_GetGoodsKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          GoodsKeyBlock& blockRecord, bool writeSet = true);
bool Fnc_GetGoodsKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              int16_t unused = 0, bool writeSet = true);
bool Fnc_GoodsKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust);
bool Fnc_GetGoodsKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet = true);
bool Fnc_GoodsKeyBlockInsert(int16_t kind, int32_t position);
bool Fnc_GoodsKeyDelete(int16_t kind, int32_t position, int32_t block);
bool Fnc_GetGoodsEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);
// Enters one product entry in key order, with the block rules of the slips.
bool goodsKeyEntryAdd(int16_t kind, const GoodsKeyEntry& entry);
// Replaces or moves the entry of the product the entry names (see
// Fnc_DHeadKeyEntry's rewrite), or takes it out.
bool goodsKeyEntryRewrite(int16_t kind, const GoodsKeyEntry& entry, const QString& previousText);
bool goodsKeyEntryRemove(int16_t kind, int32_t recNo);

// ---------------------------------------------------------------- customers

bool Fnc_GetTokuiKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          TokuiKeyBlock& blockRecord, bool writeSet = true);
bool Fnc_GetTokuiKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              bool writeSet = true);
bool Fnc_TokuiKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust = 0);
bool Fnc_GetTokuiKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet = true);
bool Fnc_TokuiKeyBlockInsert(int16_t kind, int32_t position);
// Enters one customer entry; its key text is first cut, trimmed and stored
// back into the entry.
bool Fnc_TokuiKeyEntryAdd(int16_t kind, TokuiKeyEntry& entry);
bool Fnc_GetTokuiEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);
bool Fnc_TokuiKeyDelete(int16_t kind, int32_t position, int32_t block);

// ---------------------------------------------------------------- unit prices

// Block that takes a new entry (0 and a prepared first block when empty).
bool Fnc_GetC_G_TankaKeyBlockNo(int16_t kind, const QString& key, int32_t& blockNo,
                                CGTankaKeyBlock& block, bool writeSet);
// Directory position for a block whose entries begin with this key.
bool Fnc_GetC_G_TankaKeyBlock(int16_t kind, const QString& key, int32_t& position, bool writeSet);
bool Fnc_GetC_G_TankaKeyInsertPos(int16_t kind, int32_t blockNo, const QString& key,
                                  int32_t& position, int32_t reserved, bool writeSet);
// Gap at position: the block grows (Insert) or its last entry is overwritten (Insert2).
bool Fnc_C_G_TankaKeyInsert(int16_t kind, int32_t blockNo, int32_t position);
bool Fnc_C_G_TankaKeyInsert2(int16_t kind, int32_t blockNo, int32_t position);
bool Fnc_C_G_TankaKeyBlockInsert(int16_t kind, int32_t position);
bool Fnc_C_G_TankaKeyDelete(int16_t kind, int32_t position, int32_t blockNo);
// Enters one unit price entry in key order (the key insertion of the writer).
bool cgTankaKeyEntryAdd(int16_t kind, const CGTankaKeyEntry& entry);

}  // namespace zd
