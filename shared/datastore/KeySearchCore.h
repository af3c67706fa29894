// The walk that every key search shares: key tables of fixed-length entries
// (packed, little-endian, code page 932 fixed texts), block directories of
// 256-byte records (start record at offset 8, end record at 12) and the block
// count as the first 32-bit number (offset 60) of the key's management record.
// The family-specific parts (comparison texts, deleted or filter tests, what a
// result list keeps) come in through SearchTraits.
#pragma once

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <bitset>
#include <cstdint>
#include <vector>

namespace zd::keysearch {

constexpr int kBlockLength = 256;
constexpr int kBlockStartOffset = 8;
constexpr int kBlockEndOffset = 12;
constexpr int kKanriBlockCountOffset = 60;  // number A0
constexpr int kKanriRegionCountOffset = 64;  // number A1
constexpr int32_t kFirstEntryRecord = 101;   // records 1-100 of a key table hold no entry

enum Mode : int32_t { kExact = 0, kPrefix = 1, kFromKey = 2 };

// Where one key kind lives, and the ledger its entries name (ledgerSlot -1:
// not checked).
struct KeyFiles {
    int tableSlot = 0;
    int blockSlot = 0;
    int kanriSlot = 0;
    int32_t kanriRecord = 0;
    int entryLength = 0;
    int ledgerSlot = -1;
    int recNoOffset = 0;
};

// The files of key kind of table (the read set), whose entries name records
// of ledgerSlot at recNoOffset (ledgerSlot -1: not checked). False for a kind
// outside the table.
bool keyFilesOf(const KeySearchTable& table, int kind, int ledgerSlot, int recNoOffset, KeyFiles& f);
// The same with the ledger the family's entries name.
bool keyFilesOf(const KeySearchTable& table, KeyFamily family, int kind, KeyFiles& f);
// The files of key kind of the family (read set) from its row of the family
// table (keyLayout), for a kind of the family.
constexpr KeyFiles familyKeyFiles(KeyFamily family, int kind) {
    const KeyLayout& t = keyLayout(family);
    return {t.tableSlot + kind, t.blockSlot + kind, kSlotKanri, t.kanriFirst + kind, t.entryLength,
            t.ledgerSlot, t.recNoOffset};
}
// The same, False for a kind outside the family.
bool familyKeyFiles(KeyFamily family, int kind, KeyFiles& f);

// The reads of one call, all sharing one retry counter. The first entries
// and blocks read are kept for the rest of the call (which sees the files as
// a snapshot anyway), so that the binary searches read each record once;
// those of a file read through its mapping are read again instead.
// A read (its lock test and the call) costs as much as copying some 30 KB,
// so once a search has narrowed its range to that it reads the range in one
// run, and a block of entries short enough is read whole. Records handed out
// from a run are views of it: they are valid while the Reads lives.
//
// What the key files say is checked as it is used, at no cost to a sound
// file: a block up to the block count, or an entry of a block in use, that
// its file does not hold, an entry of a block in use that names no record
// (record number 0: a table zeroed in place), a block in use that starts
// before record 1, and a negative block count are damage (reported, the
// read fails). A block count
// larger than the block file is thus found by the first walk that goes past
// the file's end, and a walk never runs on beyond it. A walk that met no
// block in use asks at its end whether the kind may hold no entry
// (blocksHoldEntries): a sound walk asks nothing more.
//
// The key and block files are read in a read scope of the file layer for
// the call (one lock test of the file instead of one per read).
class Reads {
public:
    Reads() = default;
    Reads(const Reads&) = delete;
    Reads& operator=(const Reads&) = delete;
    ~Reads();

    // Largest run read at once (bytes): a read by a call costs as much as
    // copying some 30 KB; one from the file's mapping (a read scope of a
    // local file) as much as copying some 4 KB.
    static constexpr int kRunBytes = 32768;
    static constexpr int kMappedRunBytes = 4096;
    // The largest run of a slot's file in this call.
    int runBytes(int slot);

    // The block count (first number of the management record).
    bool blockCount(const KeyFiles& f, int32_t& n);
    bool block(const KeyFiles& f, int32_t b, QByteArray& bytes);
    bool entry(const KeyFiles& f, int32_t record, QByteArray& bytes);
    // An entry asked for by a position that need not lie in the table (one
    // given by a caller, or a mirror value the caller checks): present False
    // (bytes empty) beyond the table's end.
    bool entryAt(const KeyFiles& f, int32_t record, QByteArray& bytes, bool& present);
    // True when the data record an entry names lies in the ledger (its file
    // length taken once per call); else the ledger is reported damaged.
    bool ledgerRecord(const KeyFiles& f, const QByteArray& entry);
    // Blocks or entries lo .. hi read in one run and kept for the call
    // (nothing when the run is longer than runBytes or already held).
    bool blockRun(const KeyFiles& f, int32_t lo, int32_t hi);
    bool entryRun(const KeyFiles& f, int32_t lo, int32_t hi);
    // Any record of a slot, uncached.
    bool record(int slot, int32_t n, int size, QByteArray& bytes);
    // At the end of a walk over blocks 1 .. blocks (the block count) of a
    // kind: True when a block read in this call was in use, when one of the
    // counted blocks is (free blocks may stand among them), or when the
    // family's ledger counts no record. Every counted record has an entry in
    // each kind of its family (a deleted one keeps its own), so counted
    // blocks none of which is in use beside a ledger that counts records are
    // a block file zeroed in place: the block file is reported (cause Zeroed
    // when every byte of it is 0) and False. A walk that read a block in use
    // reads nothing here.
    bool blocksHoldEntries(const KeyFiles& f, int32_t blocks);

private:
    struct Run {
        int slot;
        int32_t first, count;
        int32_t present;  // records of the run that the file held whole
        int size;
        QByteArray bytes;  // count records of size bytes
    };
    bool run(int slot, int32_t lo, int32_t hi, int size);
    bool fromRun(int slot, int32_t n, int size, QByteArray& bytes, bool& present) const;
    // Record n of a slot from a run, the records kept, or the file; present
    // False when the file does not hold it whole.
    bool kept(QHash<int64_t, QByteArray>& cache, int slot, int32_t n, int size, QByteArray& bytes,
              bool& present);

    struct Scoped {
        int16_t fileNo;
        bool mapped;
    };
    // The file of a slot in a read scope until the call ends; null for no file.
    const Scoped* scoped(int slot);

    RetryCounter retry_;
    std::vector<Scoped> scoped_;
    uint32_t settled_ = 0;       // families found with no registration half-way
    int countedBlockSlot_ = -1;  // the block count read last, and its block file
    int32_t counted_ = 0;
    int32_t recNoOfRecord_ = -1;  // the counts' record whose family's entries were read last,
    int recNoOffset_ = -1;        //   and where those name their record (-1: not known)
    SlotRecords ledger_;
    std::bitset<kSlotCount> inUse_;  // block files of which a block in use was read
    QHash<int64_t, QByteArray> blocks_;
    QHash<int64_t, QByteArray> entries_;
    std::vector<Run> runs_;
};

int32_t blockStart(const QByteArray& block);
int32_t blockEnd(const QByteArray& block);

// What a search knows of its family and of the key it looks for.
class SearchTraits {
public:
    virtual ~SearchTraits() = default;
    // Sign of (comparison text of the block's first entry) against the key.
    virtual int compareBlockFirst(const QByteArray& block) const = 0;
    // Sign of (comparison text of the entry) against the key.
    virtual int compareEntry(const QByteArray& entry) const = 0;
    // Sign of (first L characters of the entry's prefix text) against the key:
    // 0 when the entry starts with the key.
    virtual int comparePrefix(const QByteArray& entry) const = 0;
    // True when the entry is left out of the results in this mode.
    virtual bool leftOut(const QByteArray& entry, int32_t mode) const = 0;
    // Result lists: resized to n (contents discarded unless keep), or one
    // entry stored at index i.
    virtual void sizeLists(int32_t n, bool keep) = 0;
    virtual void store(const QByteArray& entry, int32_t i) = 0;
};

// The block at which a search for the key starts: the block before the first
// block whose first entry sorts at or after the key (block 1 when there is
// none before it); blockCount out is N. block 0 for an empty table.
bool startBlock(Reads& rd, const KeyFiles& f, const SearchTraits& t, int32_t& block,
                int32_t& blockCount);

// The search walk from the start block on: exact, prefix or from-key mode,
// up to limit results (0 = no limit). count and position as the searches
// hand them out; the lists and count keep what they held on a failed read
// or on damage found (blocks that hold no entry: Reads::blocksHoldEntries).
bool walk(Reads& rd, const KeyFiles& f, SearchTraits& t, int32_t startBlock, int32_t blockCount,
          int32_t limit, int32_t mode, int32_t& count, int32_t& position);

// Sign of a comparison result.
inline int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

}  // namespace zd::keysearch
