// The key flush of a ledger family made safe against a program that ends in
// the middle of it. Before its first write to a key file the flush writes
// every write it is about to make into the family's journal, a file of this
// suite alone in the data folder ("DHEADS.JNL" slips, "GOODSS.JNL" products,
// "TOKUIS.JNL" customers, "C_G_TANKA.JNL" unit prices), and then an intent
// mark into bytes 240-255 of the family's lock record in KANRI.KMB (record 4,
// 3, 2 or 41). No program of the suite uses those bytes: a management record
// is 240 bytes packed at the start of its 256-byte record, and every writer
// writes only those 240 bytes, so readers that do not know the mark never
// see it. After its last write the flush puts back the bytes the mark
// replaced, so that a finished flush leaves the management file as it was.
//
// The next holder of the lock finds a mark left standing and makes the
// journal's writes again, so the keys end as the interrupted flush meant
// them. A journal that does not belong to the mark, or a lock record changed
// since (a program that knows no mark has written), leaves the kinds the
// mark names to be rebuilt from their ledger.
//
// Journal, little-endian: "ZDKJ", version 1 (u32), stamp (u64, new at every
// flush: the mark's serial is its low half, and a program that keeps key
// records across its lock sessions compares it), kinds (u32), write count
// (u32), payload bytes (u32), a checksum of the header (with this field 0)
// and the payload (u64), the 16 bytes the mark replaced, the lock
// record's 240 bytes as the flush found them; then per write its first-set
// slot (u16), 0 (u16), length (u32), byte offset (u64) and bytes.
// Mark, 16 bytes: "ZK", version 1, kinds (u8, bit k = key kind k), serial
// (u32), FNV-1a 32 check of the eight bytes before it (u32), 0 (u32).
#pragma once

#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace zd {

// One write of a flush: length bytes from data at a byte offset of the file
// in a slot (a write-set slot, or the read-set slot of the same file). The
// bytes belong to whoever made the write.
struct FlushWrite {
    int slot;
    int64_t offset;
    const char* data;
    int32_t length;
};

// The family's lock record and journal file.
int32_t keyLockRecord(KeyFamily family);
QString keyJournalPath(KeyFamily family);

// One flush's journal and mark, through the management file in kanriSlot
// (100 or 0), whose lock record the caller holds locked.
class KeyFlushJournal {
public:
    KeyFlushJournal(KeyFamily family, int kanriSlot) : family_(family), kanriSlot_(kanriSlot) {}

    // Writes the journal of the writes under a new stamp, then the mark
    // naming the kinds. False, with no mark set, when a write fails.
    bool begin(uint32_t kinds, const std::vector<FlushWrite>& writes, RetryCounter& retry);
    // Puts back the bytes the mark replaced.
    bool end(RetryCounter& retry);
    uint64_t stamp() const { return stamp_; }

private:
    KeyFamily family_;
    int kanriSlot_;
    QByteArray replaced_;
    uint64_t stamp_ = 0;
    bool marked_ = false;
};

enum class KeyFlushState {
    Clean,     // no mark
    Replayed,  // a flush that did not end was made again; the mark is gone
    Rebuild,   // a mark without its journal: `kinds` are to be rebuilt, then the mark cleared
    Failed,    // a read or write failed; nothing may be written
};

// For the holder of the family's lock before it writes any key: finds a
// mark left standing and replays its journal. The writes go through the
// write-set slot of each file when it is open, else its read-set slot.
KeyFlushState recoverKeyFlush(KeyFamily family, int kanriSlot, uint32_t& kinds, RetryCounter& retry);

// Takes a mark away without replaying (the kinds were rebuilt, or the key
// files emptied for a rebuild).
bool clearKeyFlushMark(KeyFamily family, int kanriSlot, RetryCounter& retry);

// The stamp of the family's last flush (0 when there is no journal).
bool keyFlushStamp(KeyFamily family, uint64_t& stamp, RetryCounter& retry);

// A new stamp for key records written outside a flush (an empty journal).
bool renewKeyFlushStamp(KeyFamily family, RetryCounter& retry);

}  // namespace zd
