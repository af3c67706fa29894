// The key-table operations by their procedure names, each one step on a
// session of its own that is written before the step returns.
#include "keyindex/KeyOps.h"

#include "keyindex/KeySession.h"

namespace zd {

using keyindex::KeySession;

namespace {

// Runs one step; a step that fails leaves the files as they were before it.
template <typename F>
bool step(KeyFamily family, bool writeSet, F&& fn) {
    // The session lives for this one call, so nothing cached is carried from one step to the next.
    // A caller that chains several steps gets each one written by itself, and a later failure does
    // not take back the earlier ones.
    KeySession s(family, writeSet);
    // fn may have changed some cached records before it fails, for instance half of a move. They
    // are dropped here, ahead of any flush, so no part of the step reaches the files.
    if (!fn(s)) {
        s.discard();
        return false;
    }
    // On the read set a successful fn is already the result and nothing is flushed. On the write
    // set the step counts as done only when the flush succeeds too, and this holds for lookups as
    // well as movers.
    return !writeSet || s.flush();
}

// Turns the raw directory record into the family's own block type. The result is that of the
// decoding, so a lookup that found its block still returns false when the bytes cannot be decoded.
template <typename Block>
bool blockFrom(const QByteArray& bytes, Block& out) {
    return Block::fromBytes(bytes, out);
}

// The record comes back as plain bytes because each family has a different block type; the public
// functions decode it after the session has ended.
bool keyBlock(KeyFamily f, int16_t kind, const QString& key, int32_t& block, QByteArray& rec,
              bool writeSet) {
    return step(f, writeSet, [&](KeySession& s) { return s.keyBlock(kind, key, block, rec); });
}

// pos is the caller's own variable, passed through by reference: there is no local copy here as
// there is in the block lookups.
bool insertPos(KeyFamily f, int16_t kind, int32_t block, const QString& key, int32_t& pos,
               bool writeSet) {
    return step(f, writeSet, [&](KeySession& s) { return s.insertPos(kind, block, key, pos); });
}

bool blockNo(KeyFamily f, int16_t kind, const QString& key, int32_t& block, bool writeSet) {
    return step(f, writeSet, [&](KeySession& s) { return s.blockNo(kind, key, block); });
}

// Since block stays unchanged when no block holds pos, a caller that must notice this case has to
// preset it to a value no block has.
bool entryBlockNo(KeyFamily f, int16_t kind, int32_t pos, int32_t& block, bool writeSet) {
    return step(f, writeSet, [&](KeySession& s) { return s.entryBlockNo(kind, pos, block); });
}

// With a block holding entries 5 to 9 and pos 7, adjust 0 moves 7..9 to 8..10, while adjust -1
// moves 7..8 to 8..9 and so overwrites the last entry. Record 7 keeps its old content until the
// caller writes the new entry there.
bool keyInsert(KeyFamily f, int16_t kind, int32_t block, int32_t pos, int32_t adjust) {
    return step(f, true, [&](KeySession& s) { return s.keyInsertGap(kind, block, pos, adjust); });
}

// With five block records and pos 3, records 3..5 go to 4..6. Record 3 then still holds its old
// content, so the caller has to fill it.
bool blockInsert(KeyFamily f, int16_t kind, int32_t pos) {
    return step(f, true, [&](KeySession& s) { return s.blockInsertGap(kind, pos); });
}

// The order here is position, then block, the reverse of keyInsert. Both are int32_t, so the
// compiler does not notice when they are swapped.
bool keyDelete(KeyFamily f, int16_t kind, int32_t pos, int32_t block) {
    return step(f, true, [&](KeySession& s) { return s.keyDelete(kind, pos, block); });
}

}  // namespace

// ---------------------------------------------------------------- slips

bool Fnc_GetDHeadKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          DHeadKeyBlock& blockRecord, bool writeSet) {
    QByteArray rec;
    int32_t b = 0;
    if (!keyBlock(KeyFamily::DHead, kind, key, b, rec, writeSet)) return false;
    // Set only after the lookup succeeded, so a failed one leaves the caller's number alone. A
    // decoding failure on the next line comes after it, so block is then already changed.
    block = b;
    return blockFrom(rec, blockRecord);
}

bool Fnc_GetDHeadKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              int16_t, bool writeSet) {
    return insertPos(KeyFamily::DHead, kind, block, key, position, writeSet);
}

bool Fnc_DHeadKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust) {
    return keyInsert(KeyFamily::DHead, kind, block, position, adjust);
}

bool Fnc_GetDHeadKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet) {
    return blockNo(KeyFamily::DHead, kind, key, block, writeSet);
}

bool Fnc_DHeadKeyBlockInsert(int16_t kind, int32_t position) {
    return blockInsert(KeyFamily::DHead, kind, position);
}

bool Fnc_DHeadKeyDelete(int16_t kind, int32_t position, int32_t block) {
    return keyDelete(KeyFamily::DHead, kind, position, block);
}

bool Fnc_GetDHeadEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockNo(KeyFamily::DHead, kind, position, block, writeSet);
}

bool Fnc_DHeadKeyEntry(int16_t kind, const DHeadKeyEntry& entry, int32_t h, bool rewrite,
                       const QString& previousText) {
    DHeadKeyEntry e = entry;
    // h replaces whatever number the entry carried. This is done on a copy, before the bytes are
    // made, so the caller's entry stays as it was.
    e.RecNo = h;
    const QByteArray bytes = e.toBytes();
    return step(KeyFamily::DHead, true, [&](KeySession& s) {
        // previousText matters only for a rewrite; a plain insert ignores it.
        return rewrite ? s.rewriteEntry(kind, bytes, previousText) : s.insertEntry(kind, bytes);
    });
}

// ---------------------------------------------------------------- products

bool Fnc_GetGoodsKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          GoodsKeyBlock& blockRecord, bool writeSet) {
    QByteArray rec;
    int32_t b = 0;
    if (!keyBlock(KeyFamily::Goods, kind, key, b, rec, writeSet)) return false;
    block = b;
    return blockFrom(rec, blockRecord);
}

bool Fnc_GetGoodsKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              int16_t, bool writeSet) {
    return insertPos(KeyFamily::Goods, kind, block, key, position, writeSet);
}

bool Fnc_GoodsKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust) {
    return keyInsert(KeyFamily::Goods, kind, block, position, adjust);
}

bool Fnc_GetGoodsKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet) {
    return blockNo(KeyFamily::Goods, kind, key, block, writeSet);
}

bool Fnc_GoodsKeyBlockInsert(int16_t kind, int32_t position) {
    return blockInsert(KeyFamily::Goods, kind, position);
}

bool Fnc_GoodsKeyDelete(int16_t kind, int32_t position, int32_t block) {
    return keyDelete(KeyFamily::Goods, kind, position, block);
}

bool Fnc_GetGoodsEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockNo(KeyFamily::Goods, kind, position, block, writeSet);
}

// Unlike the slip entry step, no record number is passed in: the entry must already carry its own.
bool goodsKeyEntryAdd(int16_t kind, const GoodsKeyEntry& entry) {
    const QByteArray bytes = entry.toBytes();
    return step(KeyFamily::Goods, true, [&](KeySession& s) { return s.insertEntry(kind, bytes); });
}

bool goodsKeyEntryRewrite(int16_t kind, const GoodsKeyEntry& entry, const QString& previousText) {
    const QByteArray bytes = entry.toBytes();
    return step(KeyFamily::Goods, true,
                [&](KeySession& s) { return s.rewriteEntry(kind, bytes, previousText); });
}

// Works from the product's record number, not from a table position as Fnc_GoodsKeyDelete does, so
// the caller needs neither the position nor the block.
bool goodsKeyEntryRemove(int16_t kind, int32_t recNo) {
    return step(KeyFamily::Goods, true, [&](KeySession& s) { return s.removeRecord(kind, recNo); });
}

// ---------------------------------------------------------------- customers

bool Fnc_GetTokuiKeyBlock(int16_t kind, const QString& key, int32_t& block,
                          TokuiKeyBlock& blockRecord, bool writeSet) {
    QByteArray rec;
    int32_t b = 0;
    if (!keyBlock(KeyFamily::Tokui, kind, key, b, rec, writeSet)) return false;
    block = b;
    return blockFrom(rec, blockRecord);
}

bool Fnc_GetTokuiKeyInsertPos(int16_t kind, int32_t block, const QString& key, int32_t& position,
                              bool writeSet) {
    return insertPos(KeyFamily::Tokui, kind, block, key, position, writeSet);
}

bool Fnc_TokuiKeyInsert(int16_t kind, int32_t block, int32_t position, int32_t adjust) {
    return keyInsert(KeyFamily::Tokui, kind, block, position, adjust);
}

bool Fnc_GetTokuiKeyBlockNo(int16_t kind, const QString& key, int32_t& block, bool writeSet) {
    return blockNo(KeyFamily::Tokui, kind, key, block, writeSet);
}

bool Fnc_TokuiKeyBlockInsert(int16_t kind, int32_t position) {
    return blockInsert(KeyFamily::Tokui, kind, position);
}

bool Fnc_TokuiKeyEntryAdd(int16_t kind, TokuiKeyEntry& entry) {
    // Done before the bytes are made, so the table gets the trimmed text in its 20-byte field. The
    // caller's entry is changed as well, and stays so even when the step fails.
    entry.KeyText = bytesField(cutTrimBytes(entry.KeyText), 20);
    const QByteArray bytes = entry.toBytes();
    return step(KeyFamily::Tokui, true, [&](KeySession& s) { return s.insertEntry(kind, bytes); });
}

bool Fnc_GetTokuiEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockNo(KeyFamily::Tokui, kind, position, block, writeSet);
}

bool Fnc_TokuiKeyDelete(int16_t kind, int32_t position, int32_t block) {
    return keyDelete(KeyFamily::Tokui, kind, position, block);
}

// ---------------------------------------------------------------- unit prices

bool Fnc_GetC_G_TankaKeyBlockNo(int16_t kind, const QString& key, int32_t& blockNo,
                                CGTankaKeyBlock& block, bool writeSet) {
    // Despite the name, this is the counterpart of the other families' KeyBlock functions: it
    // gives the block's number together with its record.
    QByteArray rec;
    int32_t b = 0;
    if (!keyBlock(KeyFamily::CGTanka, kind, key, b, rec, writeSet)) return false;
    blockNo = b;
    return blockFrom(rec, block);
}

// The counterpart of the other families' KeyBlockNo functions: it gives a directory position and
// no record.
bool Fnc_GetC_G_TankaKeyBlock(int16_t kind, const QString& key, int32_t& position, bool writeSet) {
    return blockNo(KeyFamily::CGTanka, kind, key, position, writeSet);
}

bool Fnc_GetC_G_TankaKeyInsertPos(int16_t kind, int32_t blockNo, const QString& key,
                                  int32_t& position, int32_t, bool writeSet) {
    return insertPos(KeyFamily::CGTanka, kind, blockNo, key, position, writeSet);
}

// Adjust 0: the entries from position to the block's end all move, the last one into the record
// after the block.
bool Fnc_C_G_TankaKeyInsert(int16_t kind, int32_t blockNo, int32_t position) {
    return keyInsert(KeyFamily::CGTanka, kind, blockNo, position, 0);
}

// Adjust -1: the last entry is not moved but overwritten by the one before it, so a caller that
// still needs it must have saved it first.
bool Fnc_C_G_TankaKeyInsert2(int16_t kind, int32_t blockNo, int32_t position) {
    return keyInsert(KeyFamily::CGTanka, kind, blockNo, position, -1);
}

bool Fnc_C_G_TankaKeyBlockInsert(int16_t kind, int32_t position) {
    return blockInsert(KeyFamily::CGTanka, kind, position);
}

bool Fnc_C_G_TankaKeyDelete(int16_t kind, int32_t position, int32_t blockNo) {
    return keyDelete(KeyFamily::CGTanka, kind, position, blockNo);
}

// Finds the place and makes the room within one session, so the whole entry is written or dropped
// together, unlike a chain of the single movers above.
bool cgTankaKeyEntryAdd(int16_t kind, const CGTankaKeyEntry& entry) {
    const QByteArray bytes = entry.toBytes();
    return step(KeyFamily::CGTanka, true,
                [&](KeySession& s) { return s.insertEntry(kind, bytes); });
}

}  // namespace zd
