// The search walk shared by the slip, customer, product and unit price keys.
#include "datastore/KeySearchCore.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace zd::keysearch {

namespace {

int64_t cacheKey(int slot, int32_t n) { return (int64_t(slot) << 32) | uint32_t(n); }

// Re-reads happen in the binary searches, which touch few records; a long
// scan is not kept.
constexpr int kKeptRecords = 64;

// The family whose key kinds the management record counts; -1 for none.
int familyOf(const KeyFiles& f) {
    for (KeyFamily k : kKeyFamilies) {
        const KeyLayout& l = keyLayout(k);
        if (f.kanriRecord >= l.kanriFirst && f.kanriRecord < l.kanriFirst + l.kinds) return int(k);
    }
    return -1;
}

// True when the slot's file holds bytes and every one of them is 0.
bool fileAllZero(int slot, RetryCounter& retry) {
    const int16_t no = FileSlot[slot];
    int64_t size = 0;
    if (no == 0 || plat::files::length(no, size) != 0 || size <= 0) return false;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (int64_t at = 0; at < size; at += chunk.size()) {
        const int32_t n = int32_t(std::min<int64_t>(chunk.size(), size - at));
        int32_t got = 0;
        if (retried(retry, [&] { return plat::files::getBytes(no, at, chunk.data(), n, &got); }) != 0 || got != n)
            return false;
        if (std::any_of(chunk.constData(), chunk.constData() + n, [](char c) { return c != 0; })) return false;
    }
    return true;
}

}  // namespace

bool keyFilesOf(const KeySearchTable& table, int kind, int ledgerSlot, int recNoOffset, KeyFiles& f) {
    KeySearchTableRow row;
    if (!searchTableRow(table, kind, row)) return false;
    f.tableSlot = row.ReadTableSlot;
    f.blockSlot = row.ReadBlockSlot;
    f.kanriSlot = kSlotKanri;
    f.kanriRecord = row.KanriRecNo;
    f.entryLength = row.RecordLength;
    f.ledgerSlot = ledgerSlot;
    f.recNoOffset = recNoOffset;
    return true;
}

bool keyFilesOf(const KeySearchTable& table, KeyFamily family, int kind, KeyFiles& f) {
    const KeyLayout& t = keyLayout(family);
    return knownKeyFamily(family) && keyFilesOf(table, kind, t.ledgerSlot, t.recNoOffset, f);
}

bool familyKeyFiles(KeyFamily family, int kind, KeyFiles& f) {
    if (kind < 0 || kind >= keyLayout(family).kinds) return false;
    f = familyKeyFiles(family, kind);
    return true;
}

Reads::~Reads() {
    for (const Scoped& s : scoped_) plat::files::endReadScope(s.fileNo);
}

const Reads::Scoped* Reads::scoped(int slot) {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const int16_t no = FileSlot[slot];
    for (const Scoped& s : scoped_)
        if (s.fileNo == no) return &s;
    bool mapped = false;
    if (plat::files::beginReadScope(no, &mapped) != 0) return nullptr;
    scoped_.push_back({no, mapped});
    return &scoped_.back();
}

int Reads::runBytes(int slot) {
    const Scoped* s = scoped(slot);
    return s && s->mapped ? kMappedRunBytes : kRunBytes;
}

bool Reads::record(int slot, int32_t n, int size, QByteArray& bytes) {
    return readRecordBytes(slot, n, size, bytes, retry_);
}

bool Reads::fromRun(int slot, int32_t n, int size, QByteArray& bytes, bool& present) const {
    for (const Run& r : runs_) {
        if (r.slot == slot && r.size == size && n >= r.first && n < r.first + r.count) {
            // A view of the run, which lives as long as the Reads.
            bytes = QByteArray::fromRawData(r.bytes.constData() + int64_t(n - r.first) * size, size);
            present = n - r.first < r.present;
            return true;
        }
    }
    return false;
}

bool Reads::run(int slot, int32_t lo, int32_t hi, int size) {
    // A call reads a handful of runs; past that, records go singly.
    constexpr size_t kKeptRuns = 16;
    if (lo < 1 || hi < lo || slot < 0 || slot >= kSlotCount) return true;
    if ((int64_t(hi) - lo + 1) * size > runBytes(slot) || runs_.size() >= kKeptRuns) return true;
    // A run starts at a record not held yet, and stops before one that is.
    for (const Run& r : runs_) {
        if (r.slot != slot || r.size != size) continue;
        if (lo >= r.first && lo < r.first + r.count) return true;
        if (hi >= r.first && lo < r.first) hi = std::min(hi, r.first - 1);
    }
    if (hi < lo) return true;
    const int16_t fileNo = FileSlot[slot];
    const int32_t length = plat::files::recordLengthOf(fileNo);
    scoped(slot);
    // Records are read at their packed length; a slot of shorter records
    // cannot give them in one run.
    if (length < size) return true;
    const int32_t count = hi - lo + 1;
    QByteArray raw(int64_t(count) * length, Qt::Uninitialized);
    int32_t got = 0;
    if (retried(retry_, [&] { return plat::files::getRecords(fileNo, lo, count, raw.data(), &got); }) != 0)
        return false;
    // What the file does not hold reads as zeros (a block of zeros ends a walk).
    if (got < raw.size()) std::memset(raw.data() + got, 0, size_t(raw.size() - got));
    Run r{slot, lo, count, got / length, size, {}};
    if (length == size) {
        r.bytes = std::move(raw);
    } else {
        r.bytes = QByteArray(int64_t(count) * size, Qt::Uninitialized);
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(r.bytes.data() + int64_t(i) * size, raw.constData() + int64_t(i) * length,
                        size_t(size));
    }
    runs_.push_back(std::move(r));
    return true;
}

bool Reads::blockRun(const KeyFiles& f, int32_t lo, int32_t hi) {
    return run(f.blockSlot, lo, hi, kBlockLength);
}

bool Reads::entryRun(const KeyFiles& f, int32_t lo, int32_t hi) {
    return run(f.tableSlot, lo, hi, f.entryLength);
}

bool Reads::blockCount(const KeyFiles& f, int32_t& n) {
    // A registration half-way through the family's keys is waited for (or
    // finished) before the first of them is read: no half-written key is shown.
    const int family = familyOf(f);
    if (family >= 0 && !(settled_ >> family & 1)) {
        if (!keysReadable(KeyFamily(family))) return false;
        settled_ |= 1u << family;
    }
    QByteArray b;
    if (!record(f.kanriSlot, f.kanriRecord, kKanriRegionCountOffset + 4, b)) return false;
    n = getI32(b.constData() + kKanriBlockCountOffset);
    if (n < 0) return reportDamage(f.kanriSlot);
    countedBlockSlot_ = f.blockSlot;
    counted_ = n;
    return true;
}

bool Reads::kept(QHash<int64_t, QByteArray>& cache, int slot, int32_t n, int size, QByteArray& bytes,
                 bool& present) {
    present = true;
    if (fromRun(slot, n, size, bytes, present)) return true;
    // A read from the mapping costs less than keeping the record.
    const Scoped* s = scoped(slot);
    const bool keep = !(s && s->mapped);
    const int64_t k = cacheKey(slot, n);
    if (keep) {
        auto it = cache.constFind(k);
        if (it != cache.constEnd()) {
            bytes = *it;
            return true;
        }
    }
    int32_t got = 0;
    if (!readRecordBytes(slot, n, size, bytes, retry_, &got)) return false;
    present = got == size;
    if (keep && present && cache.size() < kKeptRecords) cache.insert(k, bytes);
    return true;
}

bool Reads::block(const KeyFiles& f, int32_t b, QByteArray& bytes) {
    bool present = true;
    if (!kept(blocks_, f.blockSlot, b, kBlockLength, bytes, present)) return false;
    // Blocks past the count may be missing; the count's own are in the file.
    if (!present && f.blockSlot == countedBlockSlot_ && b <= counted_) return reportDamage(f.kanriSlot);
    const int32_t first = blockStart(bytes), last = blockEnd(bytes);
    if (first != 0 && last != 0 && last >= first) {
        if (first < 1) return reportDamage(f.blockSlot);
        inUse_.set(size_t(f.blockSlot));
    }
    return true;
}

bool Reads::blocksHoldEntries(const KeyFiles& f, int32_t blocks) {
    if (blocks <= 0 || inUse_.test(size_t(f.blockSlot))) return true;
    const int family = familyOf(f);
    if (family < 0) return true;
    // Free blocks may stand among those counted: one in use is enough. A
    // count beyond the block file ends the scan there, as it ends a walk.
    const int32_t perRun = std::max(1, runBytes(f.blockSlot) / kBlockLength);
    QByteArray b;
    for (int64_t i = 1; i <= blocks; ++i) {
        if ((i - 1) % perRun == 0 && !blockRun(f, int32_t(i), int32_t(std::min<int64_t>(blocks, i + perRun - 1))))
            return false;
        if (!block(f, int32_t(i), b)) return false;
        if (inUse_.test(size_t(f.blockSlot))) return true;
    }
    // The ledger's count through the write slot when it is open: a
    // registration of this program holds the lock record there.
    const int kanri = FileSlot[kWriteSet + kSlotKanri] != 0 ? kWriteSet + kSlotKanri : kSlotKanri;
    if (!record(kanri, keyLayout(KeyFamily(family)).lockRecord, kKanriBlockCountOffset + 4, b)) return false;
    if (getI32(b.constData() + kKanriBlockCountOffset) <= 0) return true;
    return reportDamage(f.blockSlot, fileAllZero(f.blockSlot, retry_) ? DamageCause::Zeroed : DamageCause::Value);
}

bool Reads::entryAt(const KeyFiles& f, int32_t rec, QByteArray& bytes, bool& present) {
    return kept(entries_, f.tableSlot, rec, f.entryLength, bytes, present);
}

bool Reads::entry(const KeyFiles& f, int32_t rec, QByteArray& bytes) {
    // Every entry read so is one a block names: it must be there, and name
    // a record. One naming none is no entry the keys are written with (a
    // table zeroed in place reads so); its blank key would have the search
    // find nothing where the blocks count entries.
    bool present = true;
    if (!entryAt(f, rec, bytes, present)) return false;
    if (!present) return reportDamage(f.blockSlot);
    if (f.kanriRecord != recNoOfRecord_) {
        const int family = familyOf(f);
        recNoOfRecord_ = f.kanriRecord;
        recNoOffset_ = family >= 0 && keyLayout(KeyFamily(family)).entryLength == f.entryLength
                           ? keyLayout(KeyFamily(family)).recNoOffset
                           : -1;
    }
    if (recNoOffset_ >= 0 && getI32(bytes.constData() + recNoOffset_) == 0) return reportDamage(f.tableSlot);
    return true;
}

bool Reads::ledgerRecord(const KeyFiles& f, const QByteArray& e) {
    if (f.ledgerSlot < 0) return true;
    if (ledger_.slot() != f.ledgerSlot) ledger_ = SlotRecords(f.ledgerSlot);
    return ledger_.recordFits(getI32(e.constData() + f.recNoOffset), f.tableSlot);
}

int32_t blockStart(const QByteArray& block) { return getI32(block.constData() + kBlockStartOffset); }
int32_t blockEnd(const QByteArray& block) { return getI32(block.constData() + kBlockEndOffset); }

bool startBlock(Reads& rd, const KeyFiles& f, const SearchTraits& t, int32_t& block,
                int32_t& blockCount) {
    int32_t n = 0;
    if (!rd.blockCount(f, n)) return false;
    blockCount = n;
    if (n == 0) {
        block = 0;
        return true;
    }
    // The first block whose first entry sorts at or after the key (N + 1 when
    // none does). Where several blocks begin with the key, its entries can
    // reach back into the block before the first of them.
    QByteArray b;
    int32_t lo = 1, hi = n;
    bool ranged = false;
    const int blockRun = rd.runBytes(f.blockSlot);
    while (lo <= hi) {
        // The rest of the range, with the block before it that the walk
        // starts from and the one after, in one run once it is short.
        if (!ranged && (int64_t(hi) - lo + 3) * kBlockLength <= blockRun) {
            if (!rd.blockRun(f, std::max(1, lo - 1), hi < n ? hi + 1 : n)) return false;
            ranged = true;
        }
        const int32_t mid = lo + (hi - lo) / 2;
        if (!rd.block(f, mid, b)) return false;
        if (t.compareBlockFirst(b) < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    int32_t r = lo;
    if (r != 1) --r;
    block = r;
    return true;
}

namespace {

// The result lists of one walk. An entry whose data record lies outside
// its ledger is no result: the walk ends as after a failed read.
class Taker {
public:
    Taker(Reads& rd, const KeyFiles& f, SearchTraits& t, int32_t limit, int32_t& count)
        : rd_(rd), f_(f), t_(t), limit_(limit), count_(count) {}
    // Appends one entry. False when the lists are full (the walk ends) or
    // the entry is damaged (failed() tells).
    bool take(const QByteArray& e) {
        if (full()) return false;
        if (!rd_.ledgerRecord(f_, e)) {
            failed_ = true;
            return false;
        }
        if (limit_ == 0) t_.sizeLists(count_ + 1, true);
        t_.store(e, count_);
        ++count_;
        return true;
    }
    bool full() const { return limit_ > 0 && count_ >= limit_; }
    bool failed() const { return failed_; }
    // The one result of an exact search; False when the entry is damaged.
    bool only(const QByteArray& e) {
        if (!rd_.ledgerRecord(f_, e)) return false;
        count_ = 1;
        if (limit_ == 0) t_.sizeLists(1, false);
        t_.store(e, 0);
        return true;
    }

private:
    Reads& rd_;
    const KeyFiles& f_;
    SearchTraits& t_;
    int32_t limit_;
    int32_t& count_;
    bool failed_ = false;
};

// Before entry p of a list is read: the entries from p on that the list can
// still take, up to the block's last, in one run.
bool readAhead(Reads& rd, const KeyFiles& f, int32_t p, int32_t last, int32_t limit,
               int32_t count) {
    int64_t hi = std::min<int64_t>(last, int64_t(p) + rd.runBytes(f.tableSlot) / f.entryLength - 1);
    if (limit > 0) hi = std::min<int64_t>(hi, int64_t(p) + std::max(0, limit - count));
    if (hi <= p) return true;
    return rd.entryRun(f, p, int32_t(hi));
}

}  // namespace

namespace {

bool walkBlocks(Reads& rd, const KeyFiles& f, SearchTraits& t, int32_t s, int32_t n, int32_t limit,
                int32_t mode, int32_t& count, int32_t& position) {
    if (s <= 0) return true;
    if (limit > 0) t.sizeLists(limit, false);
    Taker taker(rd, f, t, limit, count);
    bool found = false;
    QByteArray blk, e;
    // Counters in 64 bits: a damaged count ends the walk at the end of its
    // file, never by running past the 32-bit range.
    for (int64_t b = s; b <= n; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = blockStart(blk), last = blockEnd(blk);
        if (first == 0 || last == 0) break;
        if (last < first) continue;
        const int32_t m = int32_t(int64_t(last) - first + 1);

        if (found) {
            // A later block: entry by entry from its first; a list reads on
            // in runs.
            for (int64_t q = first; q <= last; ++q) {
                const int32_t p = int32_t(q);
                if (mode != kExact && !readAhead(rd, f, p, last, limit, count)) return false;
                if (!rd.entry(f, p, e)) return false;
                if (mode == kExact) {
                    const int c = t.compareEntry(e);
                    if (c == 0 && !t.leftOut(e, mode)) return taker.only(e);
                    if (c > 0) return true;
                } else if (mode == kPrefix) {
                    const int c = t.comparePrefix(e);
                    if (c == 0) {
                        if (!t.leftOut(e, mode) && !taker.take(e)) return !taker.failed();
                    } else if (c > 0) {
                        return true;
                    }
                } else if (t.compareEntry(e) >= 0 && !t.leftOut(e, mode)) {
                    if (!taker.take(e)) return !taker.failed();
                }
                if (taker.full()) return true;
            }
            continue;
        }

        // The block where the search lands: only the start block may end
        // before the key, then the next block is searched the same way. A
        // block short enough is read whole, its last entry with the rest.
        const int entryRun = rd.runBytes(f.tableSlot);
        if (int64_t(m) * f.entryLength <= entryRun && !rd.entryRun(f, first, last))
            return false;
        if (b == s) {
            if (!rd.entry(f, last, e)) return false;
            if (t.compareEntry(e) < 0) continue;
        }
        found = true;
        // The first entry of the block that sorts at or after the key (m + 1
        // when none does): the first equal entry when there is one.
        int32_t lo = 1, hi = m;
        bool ranged = false;
        while (lo <= hi) {
            // The rest of the range and the entry after it in one run once it
            // is short (the search ends on the entry after the range).
            if (!ranged && (int64_t(hi) - lo + 2) * f.entryLength <= entryRun) {
                const int32_t to = int32_t(std::min<int64_t>(last, int64_t(first) + hi));
                if (!rd.entryRun(f, first + lo - 1, to)) return false;
                ranged = true;
            }
            const int32_t mid = lo + (hi - lo) / 2;
            if (!rd.entry(f, first + mid - 1, e)) return false;
            if (t.compareEntry(e) < 0) lo = mid + 1;
            else hi = mid - 1;
        }
        const int32_t mid = lo;
        bool hit = false;
        if (mid <= m) {
            if (!rd.entry(f, first + mid - 1, e)) return false;
            hit = t.compareEntry(e) == 0;
        }

        if (mode == kExact) {
            if (!hit) continue;
            position = first + mid - 1;
            if (!rd.entry(f, position, e)) return false;
            bool live = !t.leftOut(e, mode);
            for (int64_t p = mid + 1; !live && p <= m; ++p) {
                const int32_t r = int32_t(first + p - 1);
                if (!rd.entry(f, r, e)) return false;
                if (t.compareEntry(e) != 0) break;
                position = r;
                live = !t.leftOut(e, mode);
            }
            if (live) return taker.only(e);
            // Every equal entry here is left out: a live one may follow in
            // the next block, which the scan of later blocks looks at.
            continue;
        }
        if (mid > m) continue;
        if (mode == kPrefix) {
            if (!rd.entry(f, first + mid - 1, e)) return false;
            if (t.comparePrefix(e) != 0) continue;
        }
        position = first + mid - 1;
        for (int64_t q = first + int64_t(mid) - 1; q <= last; ++q) {
            const int32_t p = int32_t(q);
            if (!readAhead(rd, f, p, last, limit, count)) return false;
            if (!rd.entry(f, p, e)) return false;
            if (mode == kPrefix && t.comparePrefix(e) != 0) break;
            if (!t.leftOut(e, mode) && !taker.take(e)) return !taker.failed();
            if (taker.full()) return true;
        }
    }
    return true;
}

}  // namespace

bool walk(Reads& rd, const KeyFiles& f, SearchTraits& t, int32_t s, int32_t n, int32_t limit,
          int32_t mode, int32_t& count, int32_t& position) {
    // Counted blocks none of which is in use are asked about before nothing
    // found is believed.
    return walkBlocks(rd, f, t, s, n, limit, mode, count, position) && rd.blocksHoldEntries(f, n);
}

}  // namespace zd::keysearch
