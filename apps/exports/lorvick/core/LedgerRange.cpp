/*
 * Lists the ledger record numbers held in a sorted key table, either all of them or those whose
 * key lies between two texts. A LedgerKeys describes one ledger's tables and entry layout, so the
 * same two walks serve customers and products. Both go block by block through the entries each
 * block spans, and fill a list together with its count. A false return means a table row or a read
 * failed, while an empty result is still true.
 */
#include "lorvick/core/LedgerRange.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "datastore/KeySearchLedgers.h"

namespace lorvick {

namespace {

using zd::keysearch::KeyFiles;
using zd::keysearch::Reads;

bool filesOf(const LedgerKeys& keys, int kind, KeyFiles& f) {
    zd::KeySearchTableRow row;
    if (!zd::searchTableRow(*keys.table, kind, row)) return false;
    f.tableSlot = row.ReadTableSlot;
    f.blockSlot = row.ReadBlockSlot;
    f.kanriSlot = zd::kSlotKanri;
    f.kanriRecord = row.KanriRecNo;
    f.entryLength = row.RecordLength;
    f.ledgerSlot = keys.ledgerSlot;
    f.recNoOffset = keys.recNoOffset;
    return true;
}

// The count rules, not the list's size: with count 0 a list of five old entries shrinks to one
// here. If nothing is ever appended, the old entries stay, so callers must go by count.
void append(QList<int32_t>& list, int32_t& count, int32_t value) {
    list.resize(count + 1);
    list[count] = value;
    ++count;
}

}  // namespace

const LedgerKeys& customerKeys() {
    static const LedgerKeys k{&zd::TokuiSearchTable, zd::kSlotTokui, 4, 20, 24, &zd::Fnc_SearchTokuiKeyBlock};
    return k;
}

const LedgerKeys& productKeys() {
    static const LedgerKeys k{&zd::GoodsSearchTable, zd::kSlotGoods, 2, 25, 27, &zd::Fnc_SearchGoodsKeyBlock};
    return k;
}

// Walks the table of kind 0, so the numbers come in that table's order and not by record number.
// After a failed read, list and count still hold what was gathered before it.
bool ledgerAll(const LedgerKeys& keys, QList<int32_t>& list, int32_t& count) {
    count = 0;
    KeyFiles f;
    if (!filesOf(keys, 0, f)) return false;
    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    QByteArray blk, e;
    // The counters are 64 bits wide so that stepping past the largest int32_t bound ends the loop
    // instead of overflowing.
    for (int64_t b = 1; b <= blocks; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = zd::keysearch::blockStart(blk), last = zd::keysearch::blockEnd(blk);
        if (first == 0 || last == 0) continue;
        for (int64_t q = first; q <= last; ++q) {
            if (!rd.entry(f, int32_t(q), e)) return false;
            append(list, count, zd::getI32(e.constData() + keys.recNoOffset));
        }
    }
    return true;
}

// Both ends are included. With from after to, the first entry reached already lies past to, so the
// result is empty and true.
bool ledgerRange(const LedgerKeys& keys, int16_t kind, const QString& from, const QString& to,
                 QList<int32_t>& list, int32_t& count) {
    count = 0;
    KeyFiles f;
    if (!filesOf(keys, kind, f)) return false;
    int32_t start = 0;
    if (!keys.startBlock(kind, from, start)) return false;
    if (start == 0) return true;
    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    auto keyOf = [&](const QByteArray& e) { return zd::fieldText(e.constData() + keys.keyOffset, keys.keyWidth); };

    bool found = false;
    QByteArray blk, e;
    for (int64_t b = start; b <= blocks; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = zd::keysearch::blockStart(blk), last = zd::keysearch::blockEnd(blk);
        if (first == 0 || last == 0 || last < first) continue;
        int64_t q = first;
        if (!found) {
            // The start block may end before from: the range begins in a later one.
            if (b == start) {
                if (!rd.entry(f, last, e)) return false;
                if (zd::compareKeyText(keyOf(e), from) < 0) continue;
            }
            found = true;
            // The first entry at or after from, the first of equal keys.
            int64_t lo = first, hi = last;
            // With keys 10, 20, 20, 30 at entries 5 to 8 and from 20, mid 6 is not below from and
            // hi becomes 5; then 10 is below and lo becomes 6, the first 20. If all were below, lo
            // would end at last + 1 and the loop after it would add nothing.
            while (lo <= hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (!rd.entry(f, int32_t(mid), e)) return false;
                if (zd::compareKeyText(keyOf(e), from) < 0) lo = mid + 1;
                else hi = mid - 1;
            }
            q = lo;
        }
        for (; q <= last; ++q) {
            if (!rd.entry(f, int32_t(q), e)) return false;
            const QString k = keyOf(e);
            if (zd::compareKeyText(k, from) < 0) continue;
            // Entries are in key order, so the first key past to ends the whole walk, later blocks
            // included.
            if (zd::compareKeyText(k, to) > 0) return true;
            append(list, count, zd::getI32(e.constData() + keys.recNoOffset));
        }
    }
    return true;
}

}  // namespace lorvick
