// Record caches of one key update.
#include "keyindex/KeyFileCache.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace zd::keyindex {

namespace files = plat::files;

// ---------------------------------------------------------------- singles

int64_t RecordFileCache::Singles::index(int32_t n) const {
    // Finds the slot of record n by stepping on from its hashed place. 0 is a slot never used and
    // ends the search; -1 is a removed record and is passed over, as n may lie behind it. The mask
    // works because the table size is a power of two, and the loop ends because insert() keeps
    // free slots. grow() and insert() must hash in the same way.
    if (keys_.empty()) return -1;
    const size_t mask = keys_.size() - 1;
    for (size_t i = (uint32_t(n) * 2654435761u) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == n) return int64_t(i);
        if (keys_[i] == 0) return -1;
    }
}

// Rebuilds the slots in a larger table, 64 at first, then 256, 1024 and so on. The record bytes do
// not move; only their places in at_ are carried over.
void RecordFileCache::Singles::grow() {
    // Four times larger at each step: a session's records come in bursts.
    std::vector<int32_t> keys(std::max<size_t>(64, keys_.size() * 4), 0);
    std::vector<uint32_t> at(keys.size(), 0);
    const size_t mask = keys.size() - 1;
    for (size_t j = 0; j < keys_.size(); ++j) {
        // Skips free and removed slots, so the new table starts without removed marks.
        if (keys_[j] <= 0) continue;
        size_t i = (uint32_t(keys_[j]) * 2654435761u) & mask;
        while (keys[i] != 0) i = (i + 1) & mask;
        keys[i] = keys_[j];
        at[i] = at_[j];
    }
    keys_ = std::move(keys);
    at_ = std::move(at);
    // used_ counts removed slots as well as live ones; after the rebuild just the live ones are
    // left.
    used_ = live_;
}

// The pointer goes into bytes_, which insert() may move, so it must not be kept across an insert.
char* RecordFileCache::Singles::find(int32_t n) {
    const int64_t i = index(n);
    return i < 0 ? nullptr : bytes_.data() + size_t(at_[size_t(i)]) * size_t(length_);
}

// Returns the place for the record's bytes; the caller copies them in. A record already held keeps
// its place, and written can set its changed mark but not take it away, so reading a record again
// cannot lose a change.
char* RecordFileCache::Singles::insert(int32_t n, bool written) {
    if (const int64_t i = index(n); i >= 0) {
        if (written) changed_[at_[size_t(i)]] = 1;
        return bytes_.data() + size_t(at_[size_t(i)]) * size_t(length_);
    }
    // Keeps at least half the slots free: in a table of 64 the 32nd slot is still taken, the 33rd
    // makes it grow. An empty table grows here before its first use.
    if ((used_ + 1) * 2 > keys_.size()) grow();
    const size_t mask = keys_.size() - 1;
    size_t i = (uint32_t(n) * 2654435761u) & mask;
    while (keys_[i] > 0) i = (i + 1) & mask;
    // A removed slot taken over was already counted in used_. Taking it is right because index()
    // has shown that n is not further along.
    if (keys_[i] == 0) ++used_;
    keys_[i] = n;
    at_[i] = uint32_t(records_.size());
    records_.push_back(n);
    changed_.push_back(written ? 1 : 0);
    bytes_.resize(bytes_.size() + size_t(length_));
    ++live_;
    return bytes_.data() + size_t(at_[i]) * size_t(length_);
}

// Hands each record within lo to hi to f and drops it. The slot becomes -1, not 0, so that
// searches still reach records behind it. The bytes stay allocated until clear(), and the zeroed
// record number keeps them from being found again, as lo is at least 1.
template <typename F>
void RecordFileCache::Singles::takeRange(int32_t lo, int32_t hi, F&& f) {
    if (live_ == 0) return;
    for (size_t r = 0; r < records_.size(); ++r) {
        const int32_t n = records_[r];
        if (n < lo || n > hi) continue;
        f(n, bytes_.data() + r * size_t(length_), changed_[r] != 0);
        keys_[size_t(index(n))] = -1;
        records_[r] = 0;
        --live_;
    }
}

// Gives the records in the order they were inserted, so pending() sorts them. The pointers hold
// until the next insert or clear.
void RecordFileCache::Singles::dirty(std::vector<std::pair<int32_t, const char*>>& out) const {
    for (size_t r = 0; r < records_.size(); ++r)
        if (records_[r] > 0 && changed_[r]) out.emplace_back(records_[r], bytes_.data() + r * size_t(length_));
}

void RecordFileCache::Singles::clean() { std::fill(changed_.begin(), changed_.end(), 0); }

void RecordFileCache::Singles::clear() {
    keys_.clear();
    at_.clear();
    bytes_.clear();
    records_.clear();
    changed_.clear();
    live_ = used_ = 0;
}

// ---------------------------------------------------------------- the cache

RecordFileCache::RecordFileCache(int slot, int32_t recordLength, QByteArray emptyRecord,
                                 int32_t pageRecords, bool singles)
    : slot_(slot), recordLength_(recordLength), empty_(std::move(emptyRecord)),
      pageRecords_(pageRecords), singles_(singles), single_(recordLength) {
    // An empty record of the wrong length is replaced by zeros, as it is copied at full record
    // length later.
    if (empty_.size() != recordLength_) empty_ = QByteArray(recordLength_, '\0');
}

// Looked up at each call, so a slot closed or opened again in the meantime is noticed.
int16_t RecordFileCache::fileNo() const {
    return slot_ >= 0 && slot_ < kSlotCount ? FileSlot[slot_] : 0;
}

// Asks the file for its length once; -1 stands for not yet known. The count then stays until
// written() raises it or discard() forgets it, so growth by others goes unseen in between.
bool RecordFileCache::knowCount(RetryCounter& retry) {
    if (count_ >= 0) return true;
    // The slot must hold the file, as a record access through it would need.
    if (!fileNo()) return false;
    int64_t bytes = 0;
    if (retried(retry, [&] { return files::length(fileNo(), bytes); }) != 0) return false;
    count_ = int32_t(std::min<int64_t>(recordsPresent(bytes, recordLength_), INT32_MAX));
    return true;
}

// The records in the file, without those written here and not yet flushed; extent() takes these in
// as well.
bool RecordFileCache::recordCount(int32_t& count, RetryCounter& retry) {
    if (!knowCount(retry)) return false;
    count = count_;
    return true;
}

bool RecordFileCache::extent(int32_t& count, RetryCounter& retry) {
    if (!knowCount(retry)) return false;
    count = std::max(count_, highest_);
    return true;
}

// Remembers the last page found, as accesses tend to stay on one page. Whoever changes pages_ must
// set lastIndex_ to -1, or a stale pointer would be returned.
RecordFileCache::Page* RecordFileCache::page(int32_t index) {
    if (index == lastIndex_) return lastPage_;
    auto p = pages_.find(index);
    if (p == pages_.end()) return nullptr;
    lastIndex_ = index;
    lastPage_ = &p->second;
    return lastPage_;
}

// One bit per record, 64 to a word: the record at place 70 of its page is bit 6 of word 1.
void RecordFileCache::markDirty(Page& p, int32_t n) {
    const int32_t i = n - firstOf(pageOf(n));
    p.dirty[size_t(i / 64)] |= uint64_t(1) << (i % 64);
    p.anyDirty = true;
}

// Needs count_ to be known. With 10 records in the file, asking for 4 from record 9 reads 2 and
// fills records 11 and 12 with the empty record.
bool RecordFileCache::readInto(int32_t first, int32_t records, char* out, RetryCounter& retry) {
    // What the file holds, then empty records past its end.
    int32_t present = 0;
    if (first <= count_) {
        present = std::min(records, count_ - first + 1);
        int32_t got = 0;
        if (retried(retry, [&] {
                return files::getBytes(fileNo(), int64_t(first - 1) * recordLength_, out,
                                       int32_t(int64_t(present) * recordLength_), &got);
            }) != 0)
            return false;
        // A partial last record keeps the empty record's bytes after it.
        const int32_t whole = got / recordLength_;
        if (whole < present)
            std::memcpy(out + int64_t(whole) * recordLength_ + got % recordLength_,
                        empty_.constData() + got % recordLength_, size_t(recordLength_ - got % recordLength_));
        // The record just completed counts as present; those after it are filled below.
        present = std::min(present, whole + 1);
    }
    for (int32_t i = std::max(present, 0); i < records; ++i)
        std::memcpy(out + int64_t(i) * recordLength_, empty_.constData(), size_t(recordLength_));
    return true;
}

// Reads into a buffer first and inserts after that, so a failed read leaves no record with false
// contents in the cache.
bool RecordFileCache::readSingle(int32_t n, RetryCounter& retry) {
    char rec[256];
    std::string big;
    char* into = rec;
    if (recordLength_ > int32_t(sizeof rec)) {
        big.resize(size_t(recordLength_));
        into = big.data();
    }
    if (!readInto(n, 1, into, retry)) return false;
    std::memcpy(single_.insert(n, false), into, size_t(recordLength_));
    return true;
}

// Makes records lo to hi available, as pages or singly; an empty range succeeds with nothing read.
// Records already held are not read again, so changes to them are kept.
bool RecordFileCache::loadRange(int32_t lo, int32_t hi, RetryCounter& retry) {
    if (lo < 1 || hi < lo) return true;
    if (!knowCount(retry)) return false;
    if (singles_ && hi - lo < 2) {
        // A record or two: by themselves, without their pages.
        for (int32_t n = lo; n <= hi; ++n)
            if (!page(pageOf(n)) && !single_.find(n) && !readSingle(n, retry)) return false;
        return true;
    }
    // The pages not held yet, each stretch of them in one read.
    const int64_t pageLength = int64_t(pageRecords_) * recordLength_;
    int32_t pg = pageOf(lo);
    const int32_t lastPage = pageOf(hi);
    while (pg <= lastPage) {
        if (page(pg)) {
            ++pg;
            continue;
        }
        // Takes in the following pages that are missing too: with pages 3, 4 and 6 missing and 5
        // held, 3 and 4 come in one read and 6 in another.
        int32_t end = pg;
        while (end + 1 <= lastPage && !page(end + 1)) ++end;
        const int32_t pages = end - pg + 1;
        std::unique_ptr<char[]> stretch(new char[size_t(pages * pageLength)]);
        if (!readInto(firstOf(pg), pages * pageRecords_, stretch.get(), retry)) return false;
        // stretches_ owns the memory and the pages just point into it, so the two have to be
        // cleared together.
        char* const bytes = stretches_.emplace_back(std::move(stretch)).get();
        for (int32_t p = pg; p <= end; ++p) {
            Page pageHeld;
            pageHeld.bytes = bytes + (p - pg) * pageLength;
            // Rounded up to whole words: a page of 100 records needs 2.
            pageHeld.dirty.assign(size_t((pageRecords_ + 63) / 64), 0);
            // Records held by themselves join their page, those written as
            // written (the others hold what the file holds).
            const int32_t pf = firstOf(p);
            // Without this step a change held singly would be hidden by the older file contents,
            // since lookups try the page first. Moving the records also keeps each one in a single
            // place, which pending() relies on.
            single_.takeRange(pf, pf + pageRecords_ - 1, [&](int32_t n, const char* bytes, bool changed) {
                std::memcpy(pageHeld.bytes + int64_t(n - pf) * recordLength_, bytes, size_t(recordLength_));
                if (changed) markDirty(pageHeld, n);
            });
            pages_[p] = std::move(pageHeld);
        }
        // The remembered page may be out of date after the insertions.
        lastIndex_ = -1;
        pg = end + 1;
    }
    return true;
}

// Looks in the page, then among the single records, then loads. Null means n is below 1 or the
// read failed; a record past the file's end gives the empty record. The pointer goes into the
// cache, so copy the bytes before another load, write or eviction.
const char* RecordFileCache::peek(int32_t n, RetryCounter& retry) {
    if (n < 1) return nullptr;
    const int32_t pg = pageOf(n);
    if (Page* p = page(pg)) return p->bytes + int64_t(n - firstOf(pg)) * recordLength_;
    if (const char* s = single_.find(n)) return s;
    if (!loadRange(n, n, retry)) return nullptr;
    if (Page* p = page(pg)) return p->bytes + int64_t(n - firstOf(pg)) * recordLength_;
    return single_.find(n);
}

bool RecordFileCache::read(int32_t n, char* out, RetryCounter& retry) {
    const char* p = peek(n, retry);
    if (!p) return false;
    std::memcpy(out, p, size_t(recordLength_));
    return true;
}

// On failure ok is false and the result is zero bytes of record length.
QByteArray RecordFileCache::read(int32_t n, RetryCounter& retry, bool& ok) {
    QByteArray out(recordLength_, '\0');
    ok = read(n, out.data(), retry);
    return out;
}

// Changes the cache alone; the file gets the record at a flush. Without single records the whole
// page is loaded first, so that its other records are right too.
bool RecordFileCache::write(int32_t n, const char* data, RetryCounter& retry) {
    if (n < 1) return false;
    const int32_t pg = pageOf(n);
    Page* p = page(pg);
    if (!p) {
        if (singles_) {
            // Written by itself: its page need not be read.
            std::memcpy(single_.insert(n, true), data, size_t(recordLength_));
            highest_ = std::max(highest_, n);
            return true;
        }
        if (!loadRange(firstOf(pg), firstOf(pg) + pageRecords_ - 1, retry)) return false;
        p = page(pg);
        if (!p) return false;
    }
    std::memcpy(p->bytes + int64_t(n - firstOf(pg)) * recordLength_, data, size_t(recordLength_));
    markDirty(*p, n);
    // Lets extent() count a record written past the end before it is in the file.
    highest_ = std::max(highest_, n);
    return true;
}

// Copies records lo to hi one place up, overwriting hi + 1; lo keeps its old contents for the
// caller to replace. Working from the top down keeps a record from being overwritten before it is
// copied.
bool RecordFileCache::moveUp(int32_t lo, int32_t hi, RetryCounter& retry) {
    if (lo < 1 || hi < lo) return true;
    // Page by page from the top: a page's own records in one move, its first
    // one from the end of the page below.
    bool held = true;
    for (int32_t pg = pageOf(lo); pg <= pageOf(hi + 1) && held; ++pg) held = page(pg) != nullptr;
    // If one of the pages is not held, the records go one by one through read() and write(), which
    // load what they need.
    if (!held) {
        std::vector<char> rec(static_cast<size_t>(recordLength_));
        for (int32_t r = hi; r >= lo; --r)
            if (!read(r, rec.data(), retry) || !write(r + 1, rec.data(), retry)) return false;
        return true;
    }
    const size_t length = size_t(recordLength_);
    for (int32_t pg = pageOf(hi + 1); pg >= pageOf(lo + 1); --pg) {
        Page& p = *page(pg);
        const int32_t first = firstOf(pg);
        // The targets within this page. With pages of 4 starting at 1 and 5, lo = 3 and hi = 6:
        // the upper page moves 5-6 to 6-7 and takes 4 into 5, then the lower one moves 3 to 4.
        const int32_t a = std::max(lo + 1, first), b = std::min(hi + 1, first + pageRecords_ - 1);
        char* base = p.bytes;
        const int32_t from = std::max(a - 1, first);  // the lowest source within this page
        std::memmove(base + size_t(from + 1 - first) * length, base + size_t(from - first) * length,
                     size_t(b - from) * length);
        if (from == a) std::memcpy(base, page(pg - 1)->bytes + size_t(pageRecords_ - 1) * length, length);
        for (int32_t n = a; n <= b; ++n) markDirty(p, n);
    }
    highest_ = std::max(highest_, hi + 1);
    return true;
}

// Collects the changed records as few, ascending writes, but writes nothing itself. The pointers
// in out lead into the cache or owned_, so the cache must stay untouched until the writes are done
// and written() is called.
bool RecordFileCache::pending(std::vector<FlushWrite>& out, RetryCounter& retry) {
    pendingTop_ = 0;
    owned_.clear();
    // The records written, in ascending order, with where their bytes are
    // and whether they lie in a page.
    struct Changed {
        int32_t n;
        const char* bytes;
        bool inPage;
    };
    std::vector<Changed> changed;
    std::vector<int32_t> dirtyPages;
    for (const auto& [idx, p] : pages_)
        if (p.anyDirty) dirtyPages.push_back(idx);
    std::sort(dirtyPages.begin(), dirtyPages.end());
    std::vector<std::pair<int32_t, const char*>> singles;
    single_.dirty(singles);
    std::sort(singles.begin(), singles.end());
    size_t s = 0;
    for (int32_t idx : dirtyPages) {
        const Page& p = pages_[idx];
        const int32_t first = firstOf(idx);
        for (size_t w = 0; w < p.dirty.size(); ++w) {
            // Visits the set bits from the lowest up, clearing each in turn, which gives ascending
            // record numbers.
            for (uint64_t bits = p.dirty[w]; bits; bits &= bits - 1) {
                const int32_t n = first + int32_t(w * 64) + __builtin_ctzll(bits);
                // Merges in the single records that come before n, so that changed stays in order
                // across both sources.
                for (; s < singles.size() && singles[s].first < n; ++s)
                    changed.push_back({singles[s].first, singles[s].second, false});
                changed.push_back({n, p.bytes + int64_t(n - first) * recordLength_, true});
            }
        }
    }
    for (; s < singles.size(); ++s) changed.push_back({singles[s].first, singles[s].second, false});
    if (changed.empty()) return true;
    if (!knowCount(retry)) return false;
    // Kept for written(), which raises the record count to it.
    pendingTop_ = changed.back().n;
    size_t i = 0;
    while (i < changed.size()) {
        // A run of adjacent records. Past the end of the file every record up
        // to the highest one written belongs to it, those not written as
        // padding.
        const int32_t start = changed[i].n > count_ ? count_ + 1 : changed[i].n;
        size_t j = i;
        while (j + 1 < changed.size() && (changed[j + 1].n == changed[j].n + 1 || changed[j].n >= count_)) ++j;
        const int32_t last = changed[j].n;
        const int32_t length = int32_t(int64_t(last - start + 1) * recordLength_);
        // Within one page the bytes lie side by side, and a record skipped past the file's end is
        // there already as an empty one. Single records are not sure to be adjacent, so a run of
        // several is gathered below.
        if (start == changed[i].n &&
            (i == j || (changed[i].inPage && changed[j].inPage && pageOf(start) == pageOf(last)))) {
            // The run lies in one piece of the cache: written from there.
            out.push_back({slot_, int64_t(start - 1) * recordLength_, changed[i].bytes, length});
            i = j + 1;
            continue;
        }
        std::string& bytes = owned_.emplace_back(size_t(length), '\0');
        char* at = bytes.data();
        for (int32_t n = start; n <= last; ++n, at += recordLength_) {
            // i moves on past each changed record and ends at j + 1, the start of the next run;
            // the test against j keeps it within this one.
            const bool isChanged = i <= j && changed[i].n == n;
            std::memcpy(at, isChanged ? changed[i].bytes : empty_.constData(), size_t(recordLength_));
            if (isChanged) ++i;
        }
        out.push_back({slot_, int64_t(start - 1) * recordLength_, bytes.data(), length});
    }
    return true;
}

// To be called after the writes from pending() have succeeded, as it drops the change marks.
// Without evict the records stay cached as unchanged; with it the memory is freed, but the count
// is kept.
void RecordFileCache::written(bool evict) {
    for (auto& [idx, p] : pages_) {
        if (!p.anyDirty) continue;
        std::fill(p.dirty.begin(), p.dirty.end(), 0);
        p.anyDirty = false;
    }
    single_.clean();
    owned_.clear();
    if (count_ >= 0) count_ = std::max(count_, pendingTop_);
    pendingTop_ = 0;
    if (evict) {
        pages_.clear();
        stretches_.clear();
        single_.clear();
        lastIndex_ = -1;
    }
}

// If a write fails, the change marks stay, so a later flush writes all the collected records
// again, those that got through included.
bool RecordFileCache::flush(RetryCounter& retry, bool evict) {
    std::vector<FlushWrite> writes;
    if (!pending(writes, retry)) return false;
    for (const FlushWrite& w : writes) {
        const files::Span s{w.offset, w.data, w.length};
        if (retried(retry, [&] { return files::putSpans(fileNo(), &s, 1); }) != 0) return false;
    }
    written(evict);
    return true;
}

// Drops changes not yet flushed along with everything read, and forgets the count, so the next
// access asks the file anew.
void RecordFileCache::discard() {
    owned_.clear();
    pages_.clear();
    stretches_.clear();
    single_.clear();
    lastIndex_ = -1;
    count_ = -1;
    highest_ = 0;
    pendingTop_ = 0;
}

// Counts whole pages, however few of their records were used.
int64_t RecordFileCache::cachedBytes() const {
    return (int64_t(pages_.size()) * pageRecords_ + int64_t(single_.size())) * recordLength_;
}

}  // namespace zd::keyindex
