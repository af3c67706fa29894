// Record caches of one key update.
#include "keyindex/KeyFileCache.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace zd::keyindex {

namespace files = plat::files;

namespace {

// Past this many records written by themselves, a page is cheaper read once
// (the writes stay those of the records changed).
constexpr int kReadPageAfter = 8;

}  // namespace

RecordFileCache::RecordFileCache(int slot, int32_t recordLength, QByteArray emptyRecord,
                                 int32_t pageRecords, bool singles)
    : slot_(slot), recordLength_(recordLength), empty_(std::move(emptyRecord)),
      pageRecords_(pageRecords), singles_(singles) {
    if (empty_.size() != recordLength_) empty_ = QByteArray(recordLength_, '\0');
}

int16_t RecordFileCache::fileNo() const {
    return slot_ >= 0 && slot_ < kSlotCount ? FileSlot[slot_] : 0;
}

bool RecordFileCache::knowCount(RetryCounter& retry) {
    if (count_ >= 0) return true;
    // The slot must hold the file, as a record access through it would need.
    if (!fileNo()) return false;
    int64_t bytes = 0;
    for (;;) {
        const int16_t err = files::length(fileNo(), bytes);
        if (!err) break;
        if (!retry.again(err)) return false;
    }
    count_ = int32_t(std::min<int64_t>(recordsPresent(bytes, recordLength_), INT32_MAX));
    return true;
}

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

char* RecordFileCache::pageBytes(int32_t page) {
    if (page == lastPage_) return lastBytes_;
    auto p = pages_.find(page);
    if (p == pages_.end()) return nullptr;
    lastPage_ = page;
    lastBytes_ = p->second.data();
    return lastBytes_;
}

bool RecordFileCache::readInto(int32_t first, int32_t records, char* out, RetryCounter& retry) {
    // What the file holds, then empty records past its end.
    int32_t present = 0;
    if (first <= count_) {
        present = std::min(records, count_ - first + 1);
        int32_t got = 0;
        for (;;) {
            const int16_t err = files::getBytes(fileNo(), int64_t(first - 1) * recordLength_, out,
                                                int32_t(int64_t(present) * recordLength_), &got);
            if (!err) break;
            if (!retry.again(err)) return false;
        }
        // A partial last record keeps the empty record's bytes after it.
        const int32_t whole = got / recordLength_;
        if (whole < present)
            std::memcpy(out + int64_t(whole) * recordLength_ + got % recordLength_,
                        empty_.constData() + got % recordLength_, size_t(recordLength_ - got % recordLength_));
        present = std::min(present, whole + 1);
    }
    for (int32_t i = std::max(present, 0); i < records; ++i)
        std::memcpy(out + int64_t(i) * recordLength_, empty_.constData(), size_t(recordLength_));
    return true;
}

bool RecordFileCache::readSingle(int32_t n, RetryCounter& retry) {
    std::string rec(size_t(recordLength_), '\0');
    if (!readInto(n, 1, rec.data(), retry)) return false;
    single_[n] = std::move(rec);
    return true;
}

bool RecordFileCache::loadRange(int32_t lo, int32_t hi, RetryCounter& retry) {
    if (lo < 1 || hi < lo) return true;
    if (!knowCount(retry)) return false;
    if (singles_ && hi - lo < 2) {
        // A record or two: by themselves, without their pages.
        for (int32_t n = lo; n <= hi; ++n)
            if (!pageBytes(pageOf(n)) && !single_.count(n) && !readSingle(n, retry)) return false;
        return true;
    }
    // The pages not held yet, each stretch of them in one read.
    const int64_t pageBytesLength = int64_t(pageRecords_) * recordLength_;
    int32_t pg = pageOf(lo);
    const int32_t lastPage = pageOf(hi);
    while (pg <= lastPage) {
        if (pageBytes(pg)) {
            ++pg;
            continue;
        }
        int32_t end = pg;
        while (end + 1 <= lastPage && !pageBytes(end + 1)) ++end;
        const int32_t pages = end - pg + 1;
        scratch_.resize(size_t(pages * pageBytesLength));
        if (!readInto(firstOf(pg), pages * pageRecords_, scratch_.data(), retry)) return false;
        for (int32_t p = pg; p <= end; ++p) {
            QByteArray bytes(scratch_.data() + (p - pg) * pageBytesLength, qsizetype(pageBytesLength));
            // Records held by themselves join their page; those written win
            // over what the file held (the others hold the same).
            const int32_t pf = firstOf(p);
            auto it = single_.lower_bound(pf);
            while (it != single_.end() && it->first < pf + pageRecords_) {
                std::memcpy(bytes.data() + int64_t(it->first - pf) * recordLength_, it->second.data(),
                            size_t(recordLength_));
                it = single_.erase(it);
            }
            pages_[p] = std::move(bytes);
            singlesPerPage_.erase(p);
        }
        lastPage_ = -1;
        pg = end + 1;
    }
    return true;
}

const char* RecordFileCache::peek(int32_t n, RetryCounter& retry) {
    if (n < 1) return nullptr;
    const int32_t page = pageOf(n);
    if (const char* b = pageBytes(page)) return b + int64_t(n - firstOf(page)) * recordLength_;
    auto s = single_.find(n);
    if (s != single_.end()) return s->second.data();
    if (!loadRange(n, n, retry)) return nullptr;
    if (const char* b = pageBytes(page)) return b + int64_t(n - firstOf(page)) * recordLength_;
    s = single_.find(n);
    return s != single_.end() ? s->second.data() : nullptr;
}

bool RecordFileCache::read(int32_t n, char* out, RetryCounter& retry) {
    const char* p = peek(n, retry);
    if (!p) return false;
    std::memcpy(out, p, size_t(recordLength_));
    return true;
}

QByteArray RecordFileCache::read(int32_t n, RetryCounter& retry, bool& ok) {
    QByteArray out(recordLength_, '\0');
    ok = read(n, out.data(), retry);
    return out;
}

bool RecordFileCache::write(int32_t n, const char* data, RetryCounter& retry) {
    if (n < 1) return false;
    const int32_t page = pageOf(n);
    char* b = pageBytes(page);
    if (!b) {
        if (singles_ && ++singlesPerPage_[page] < kReadPageAfter) {
            // Written by itself: its page need not be read.
            single_[n].assign(data, size_t(recordLength_));
            highest_ = std::max(highest_, n);
            dirty_.push_back(n);
            return true;
        }
        if (!loadRange(firstOf(page), firstOf(page) + pageRecords_ - 1, retry)) return false;
        b = pageBytes(page);
        if (!b) return false;
    }
    std::memcpy(b + int64_t(n - firstOf(page)) * recordLength_, data, size_t(recordLength_));
    highest_ = std::max(highest_, n);
    dirty_.push_back(n);
    return true;
}

bool RecordFileCache::pending(std::vector<FlushWrite>& out, RetryCounter& retry) {
    pendingTop_ = 0;
    owned_.clear();
    if (dirty_.empty()) return true;
    if (!knowCount(retry)) return false;
    std::sort(dirty_.begin(), dirty_.end());
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    pendingTop_ = dirty_.back();
    // Where record n's bytes are held, and whether in a page.
    auto bytesOf = [&](int32_t n, bool& inPage) -> const char* {
        const int32_t page = pageOf(n);
        inPage = false;
        if (const char* b = pageBytes(page)) {
            inPage = true;
            return b + int64_t(n - firstOf(page)) * recordLength_;
        }
        auto s = single_.find(n);
        return s != single_.end() ? s->second.data() : empty_.constData();
    };
    size_t i = 0;
    while (i < dirty_.size()) {
        // A run of adjacent records. Past the end of the file every record up
        // to the highest one written belongs to it, those not written as
        // padding.
        const int32_t start = dirty_[i] > count_ ? count_ + 1 : dirty_[i];
        size_t j = i;
        while (j + 1 < dirty_.size() && (dirty_[j + 1] == dirty_[j] + 1 || dirty_[j] >= count_)) ++j;
        const int32_t last = dirty_[j];
        const int32_t length = int32_t(int64_t(last - start + 1) * recordLength_);
        bool inPage = false;
        const char* first = bytesOf(start, inPage);
        if (start == dirty_[i] && (last == start || (inPage && pageOf(start) == pageOf(last)))) {
            // The run lies in one piece of the cache: written from there.
            out.push_back({slot_, int64_t(start - 1) * recordLength_, first, length});
            i = j + 1;
            continue;
        }
        std::string& bytes = owned_.emplace_back(size_t(length), '\0');
        char* at = bytes.data();
        for (int32_t n = start; n <= last; ++n, at += recordLength_) {
            const bool changed = i <= j && dirty_[i] == n;
            std::memcpy(at, changed ? bytesOf(n, inPage) : empty_.constData(), size_t(recordLength_));
            if (changed) ++i;
        }
        out.push_back({slot_, int64_t(start - 1) * recordLength_, bytes.data(), length});
    }
    return true;
}

void RecordFileCache::written(bool evict) {
    dirty_.clear();
    owned_.clear();
    if (count_ >= 0) count_ = std::max(count_, pendingTop_);
    pendingTop_ = 0;
    if (evict) {
        pages_.clear();
        single_.clear();
        singlesPerPage_.clear();
        lastPage_ = -1;
    }
}

bool RecordFileCache::flush(RetryCounter& retry, bool evict) {
    std::vector<FlushWrite> writes;
    if (!pending(writes, retry)) return false;
    for (const FlushWrite& w : writes) {
        const files::Span s{w.offset, w.data, w.length};
        for (;;) {
            const int16_t err = files::putSpans(fileNo(), &s, 1);
            if (!err) break;
            if (!retry.again(err)) return false;
        }
    }
    written(evict);
    return true;
}

void RecordFileCache::discard() {
    owned_.clear();
    pages_.clear();
    single_.clear();
    singlesPerPage_.clear();
    dirty_.clear();
    lastPage_ = -1;
    count_ = -1;
    highest_ = 0;
    pendingTop_ = 0;
}

int64_t RecordFileCache::cachedBytes() const {
    return (int64_t(pages_.size()) * pageRecords_ + int64_t(single_.size())) * recordLength_;
}

}  // namespace zd::keyindex
