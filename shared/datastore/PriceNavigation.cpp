// Which block holds a key-table position, and the number-order step of the
// price screens. Entry key texts: customers at 4 (20 bytes), products at 2
// (25), unit prices at 50 (50); data record numbers at 24, 27 and 100.
#include "datastore/PriceNavigation.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"

namespace zd {

namespace {

using namespace keysearch;

// The family's files and where its fields lie.
struct Family {
    // A reference only: slots, offsets and widths all come from this layout, so the code below is
    // the same for customers, products and prices.
    const KeyLayout& layout;
};

const Family kCustomers{keyLayout(KeyFamily::Tokui)};
const Family kProducts{keyLayout(KeyFamily::Goods)};
const Family kPrices{keyLayout(KeyFamily::CGTanka)};

// One key kind of a family in the read or the write set.
struct Key {
    // Refers to the Family the key was built from, which must outlive it.
    const Family& fam;
    KeyFiles files;
    int mirrorSlot;

    Key(const Family& f, int16_t kind, bool writeSet) : fam(f) {
        // Table, block directory, management file and mirror move to the write set together; the
        // ledger slot is the same for both sets.
        const int set = writeSet ? kWriteSet : 0;
        files = {f.layout.tableSlot + kind + set, f.layout.blockSlot + kind + set, kSlotKanri + set,
                 f.layout.kanriFirst + kind, f.layout.entryLength,
                 f.layout.ledgerSlot,       f.layout.recNoOffset};
        mirrorSlot = f.layout.mirrorSlot + kind + set;
    }
    QString firstKey(const QByteArray& b) const {
        return fieldText(b.constData() + fam.layout.blockFirstOffset, fam.layout.blockKeyWidth);
    }
    QString lastKey(const QByteArray& b) const {
        return fieldText(b.constData() + fam.layout.blockLastOffset, fam.layout.blockKeyWidth);
    }
    QString entryKey(const QByteArray& e) const {
        return fieldText(e.constData() + fam.layout.keyOffset, fam.layout.keyWidth);
    }
    // Both ends count as inside, so a key that ends one block and begins the next is held by both.
    bool holds(const QByteArray& b, const QString& k) const {
        return compareKeyText(firstKey(b), k) <= 0 && compareKeyText(lastKey(b), k) >= 0;
    }
};

// Must pass before a Key is built: the kind is added to the slot numbers, and one out of range
// would address another slot.
bool validKind(const Family& f, int16_t kind) { return kind >= 0 && kind < f.layout.kinds; }

// Binary search for a block that holds k, then a walk to the end of the run of blocks holding it.
// Without a hit it backs up to a block that ends below k and goes forward to the first that begins
// above it. The answer can be the block count + 1, so it must be clamped before that block is
// read.
bool startBlockOf(Reads& rd, const Key& key, const QString& k, int32_t& block) {
    int32_t n = 0;
    if (!rd.blockCount(key.files, n)) return false;
    if (n == 0) {
        block = 1;
        return true;
    }
    QByteArray b;
    auto holds = [&](int64_t i, bool& h) {
        if (!rd.block(key.files, int32_t(i), b)) return false;
        h = key.holds(b, k);
        return true;
    };
    // mid in 64 bits: it may step one past the block count.
    int64_t lo = 1, hi = n, mid = 0;
    bool up = false, found = false;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        if (!rd.block(key.files, int32_t(mid), b)) return false;
        if (key.holds(b, k)) {
            found = true;
            break;
        }
        // The direction of the last probe is kept after the loop: it tells on which side of mid
        // the key would lie.
        up = compareKeyText(k, key.lastKey(b)) > 0;
        if (up) lo = mid + 1;
        else hi = mid - 1;
    }
    // With 3 blocks and a key above them all, the probes are 2 and 3, mid becomes 4, and the test
    // against n keeps block 4 from being read.
    if (!found) {
        if (up) ++mid;
        if (mid <= n && !holds(mid, found)) return false;
    }
    if (found) {
        bool h = true;
        while (mid <= n) {
            if (!holds(mid, h)) return false;
            if (!h) break;
            ++mid;
        }
        // One block holding the key: the block after it; a run of them: the
        // last block of the run.
        if (mid - 2 >= 1) {
            // If only block 3 holds the key, mid is 4 here, block 2 does not hold it and the
            // answer is 4. If 3 and 4 hold it, mid is 5, block 3 holds it and the answer is 4.
            if (!holds(mid - 2, h)) return false;
            if (h) --mid;
        }
        block = int32_t(mid);
        return true;
    }
    for (;;) {
        if (mid - 1 < 1) {
            block = 1;
            return true;
        }
        --mid;
        if (!rd.block(key.files, int32_t(mid), b)) return false;
        // A block that ends below k is a firm lower bound, so the forward scan cannot start beyond
        // the block it looks for.
        if (compareKeyText(key.lastKey(b), k) < 0) break;
    }
    for (;;) {
        if (mid + 1 > n) {
            block = int32_t(mid + 1);
            return true;
        }
        ++mid;
        if (!rd.block(key.files, int32_t(mid), b)) return false;
        if (compareKeyText(key.firstKey(b), k) > 0) {
            block = int32_t(mid);
            return true;
        }
    }
}

// Goes by way of the entry's key: reads the entry at the position, lets startBlockOf place its
// key, then tests position ranges. The key only narrows the search; the range decides, because
// equal keys can fill several blocks.
bool entryBlockIn(Reads& rd, const Key& key, int32_t position, int32_t& block) {
    int32_t n = 0;
    if (!rd.blockCount(key.files, n)) return false;
    if (n == 0) return false;
    QByteArray e, b;
    bool present = true;
    if (!rd.entryAt(key.files, position, e, present)) return false;
    // Beyond the table's end no block holds the position.
    if (!present) {
        block = 0;
        return true;
    }
    const QString k = key.entryKey(e);
    int32_t s = 0;
    if (!startBlockOf(rd, key, k, s)) return false;
    // The start block may be n + 1, which has no directory record.
    s = qMin(s, n);
    // Back to the first block that begins below the key, or the lowest that
    // begins with it, so that a key repeated over several blocks is reached.
    int32_t start = s;
    // If block 2 ends with the key, block 3 holds nothing else and block 4 begins with it, the
    // walk from 4 passes 3 and stops at 2, the first that begins below the key. Stopping at 3
    // would miss entries at the tail of 2.
    for (int32_t i = s; i >= 1; --i) {
        if (!rd.block(key.files, i, b)) return false;
        const int c = compareKeyText(k, key.firstKey(b));
        if (c >= 0) start = i;
        if (c > 0) break;
    }
    // The counter is 64-bit so that stepping past n cannot overflow. The scan runs to the last
    // block when none encloses the position.
    for (int64_t i = start; i <= n; ++i) {
        if (!rd.block(key.files, int32_t(i), b)) return false;
        if (blockStart(b) <= position && position <= blockEnd(b)) {
            block = int32_t(i);
            return true;
        }
    }
    // Said plainly: a caller that went on with a block number from before
    // would remove or read the wrong block.
    block = 0;
    return true;
}

bool entryBlockOf(const Family& fam, int16_t kind, int32_t position, int32_t& block,
                  bool writeSet) {
    if (!validKind(fam, kind)) return false;
    Reads rd;
    return entryBlockIn(rd, Key(fam, kind, writeSet), position, block);
}

bool keyStartBlock(const Family& fam, int16_t kind, const QString& keyText, int32_t& block,
                   bool writeSet) {
    if (!validKind(fam, kind)) return false;
    const Key key(fam, kind, writeSet);
    Reads rd;
    return startBlockOf(rd, key, keyText, block);
}

// Goes from record number to table position through the mirror, from there to the block, moves one
// position, and reads the new entry for its record number. Works on key kind 0 of the read set.
bool stepByNumber(const Family& fam, bool (*firstLast)(int16_t, int32_t&), int32_t current,
                  bool next, int32_t& recordNo) {
    // Set first, so that each early return, failed or at the end of the table, leaves the caller
    // on the current record.
    recordNo = current;
    if (current <= 0) {
        int32_t r = 0;
        if (!firstLast(next ? 1 : 0, r)) return false;
        if (r != 0) recordNo = r;
        return true;
    }
    const Key key(fam, 0, false);
    Reads rd;
    QByteArray bytes;
    if (!rd.record(key.mirrorSlot, current, 4, bytes)) return false;
    int32_t position = getI32(bytes.constData());
    if (position == 0) return false;  // the record has no entry
    // A mirror names a used record of the table.
    bool present = false;
    // A position below the first entry record is not looked up; present stays false and the mirror
    // is reported, just as for a position past the table's end.
    if (position >= kFirstEntryRecord && !rd.entryAt(key.files, position, bytes, present)) return false;
    if (!present) return reportDamage(key.mirrorSlot);
    int32_t block = 0;
    // Block 0 means that no block encloses the position; without its range the neighbour cannot be
    // told.
    if (!entryBlockIn(rd, key, position, block) || block == 0) return false;
    int32_t n = 0;
    QByteArray b;
    if (!rd.blockCount(key.files, n) || !rd.block(key.files, block, b)) return false;
    if (next) {
        // Neighbouring blocks need not lie side by side in the table, so at a block's end the next
        // position comes from the following block's range, not from adding 1.
        if (position == blockEnd(b)) {
            if (block >= n) return true;
            if (!rd.block(key.files, block + 1, b)) return false;
            position = blockStart(b);
        } else {
            ++position;
        }
    } else {
        if (position == blockStart(b)) {
            if (block == 1) return true;
            if (!rd.block(key.files, block - 1, b)) return false;
            position = blockEnd(b);
        } else {
            --position;
        }
    }
    // recordNo changes only after both the new entry and its ledger record were read.
    if (position <= 0 || !rd.entry(key.files, position, bytes) || !rd.ledgerRecord(key.files, bytes))
        return false;
    const int32_t r = getI32(bytes.constData() + fam.layout.recNoOffset);
    recordNo = r;
    return true;
}

}  // namespace

bool Fnc_GetTokuisakiEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockOf(kCustomers, kind, position, block, writeSet);
}

bool Fnc_GetSyouhinEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockOf(kProducts, kind, position, block, writeSet);
}

bool Fnc_GetC_G_TankaEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet) {
    return entryBlockOf(kPrices, kind, position, block, writeSet);
}

bool Fnc_GetTokuisakiKeyStartBlock(int16_t kind, const QString& keyText, int32_t& block,
                                   bool writeSet) {
    return keyStartBlock(kCustomers, kind, keyText, block, writeSet);
}

bool Fnc_GetSyouhinKeyStartBlock(int16_t kind, const QString& keyText, int32_t& block,
                                 bool writeSet) {
    return keyStartBlock(kProducts, kind, keyText, block, writeSet);
}

bool stepCustomerByNumber(int32_t current, bool next, int32_t& recordNo) {
    return stepByNumber(kCustomers, Fnc_GetTokuiFirstLast, current, next, recordNo);
}

bool stepProductByNumber(int32_t current, bool next, int32_t& recordNo) {
    return stepByNumber(kProducts, Fnc_GetGoodsFirstLast, current, next, recordNo);
}

}  // namespace zd
