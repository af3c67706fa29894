// Record caches of one key update.
#include "keyindex/KeyFileCache.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace zd::keyindex {

namespace files = plat::files;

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

bool RecordFileCache::readSingle(int32_t n, RetryCounter& retry) {
    Single s{std::string(empty_.constData(), size_t(recordLength_)), false};
    if (n <= count_) {
        for (;;) {
            const int16_t err =
                files::getBytes(fileNo(), int64_t(n - 1) * recordLength_, s.bytes.data(), recordLength_);
            if (!err) break;
            if (!retry.again(err)) return false;
        }
    }
    single_[n] = std::move(s);
    return true;
}

bool RecordFileCache::loadRange(int32_t lo, int32_t hi, RetryCounter& retry) {
    if (lo < 1 || hi < lo) return true;
    if (!knowCount(retry)) return false;
    if (singles_ && hi - lo < 2) {
        // A record or two: by themselves, without their pages.
        for (int32_t n = lo; n <= hi; ++n)
            if (!pages_.count(pageOf(n)) && !single_.count(n) && !readSingle(n, retry)) return false;
        return true;
    }
    // The pages not held yet, each stretch of them in one read.
    int32_t pg = pageOf(lo);
    const int32_t lastPage = pageOf(hi);
    while (pg <= lastPage) {
        if (pages_.count(pg)) {
            ++pg;
            continue;
        }
        int32_t end = pg;
        while (end + 1 <= lastPage && !pages_.count(end + 1)) ++end;
        const int32_t first = firstOf(pg);
        const int32_t records = (end - pg + 1) * pageRecords_;
        QByteArray span(int64_t(records) * recordLength_, Qt::Uninitialized);
        for (int32_t i = 0; i < records; ++i)
            std::memcpy(span.data() + int64_t(i) * recordLength_, empty_.constData(), size_t(recordLength_));
        if (first <= count_) {
            const int64_t wanted = std::min<int64_t>(span.size(), (int64_t(count_) - first + 1) * recordLength_);
            for (;;) {
                const int16_t err = files::getBytes(fileNo(), int64_t(first - 1) * recordLength_,
                                                    span.data(), int32_t(wanted));
                if (!err) break;
                if (!retry.again(err)) return false;
            }
        }
        for (int32_t p = pg; p <= end; ++p) {
            Page page;
            page.bytes = span.mid(int64_t(p - pg) * pageRecords_ * recordLength_,
                                  int64_t(pageRecords_) * recordLength_);
            page.dirty.assign(size_t(pageRecords_), false);
            // Records held by themselves join their page; changed ones win
            // over what the file held.
            const int32_t pf = firstOf(p);
            auto it = single_.lower_bound(pf);
            while (it != single_.end() && it->first < pf + pageRecords_) {
                if (it->second.dirty) {
                    std::memcpy(page.bytes.data() + int64_t(it->first - pf) * recordLength_,
                                it->second.bytes.data(), size_t(recordLength_));
                    page.dirty[size_t(it->first - pf)] = true;
                    page.anyDirty = true;
                }
                it = single_.erase(it);
            }
            pages_[p] = std::move(page);
            singlesPerPage_.erase(p);
        }
        pg = end + 1;
    }
    return true;
}

const char* RecordFileCache::peek(int32_t n, RetryCounter& retry) {
    if (n < 1) return nullptr;
    const int32_t page = pageOf(n);
    auto p = pages_.find(page);
    if (p != pages_.end()) return p->second.bytes.constData() + int64_t(n - firstOf(page)) * recordLength_;
    auto s = single_.find(n);
    if (s != single_.end()) return s->second.bytes.data();
    if (!loadRange(n, n, retry)) return nullptr;
    p = pages_.find(page);
    if (p != pages_.end()) return p->second.bytes.constData() + int64_t(n - firstOf(page)) * recordLength_;
    s = single_.find(n);
    return s != single_.end() ? s->second.bytes.data() : nullptr;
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
    if (!pages_.count(page)) {
        // Past this many records written by themselves, a page is cheaper
        // read once (the writes stay those of the records changed).
        constexpr int kReadPageAfter = 8;
        if (singles_ && ++singlesPerPage_[page] < kReadPageAfter) {
            // Written by itself: its page need not be read.
            highest_ = std::max(highest_, n);
            Single& s = single_[n];
            s.bytes.assign(data, size_t(recordLength_));
            s.dirty = true;
            return true;
        }
        if (!loadRange(firstOf(page), firstOf(page) + pageRecords_ - 1, retry)) return false;
    }
    highest_ = std::max(highest_, n);
    Page& p = pages_[page];
    std::memcpy(p.bytes.data() + int64_t(n - firstOf(page)) * recordLength_, data, size_t(recordLength_));
    p.dirty[size_t(n - firstOf(page))] = true;
    p.anyDirty = true;
    return true;
}

bool RecordFileCache::pending(std::vector<FlushWrite>& out, RetryCounter& retry) {
    // The changed records in ascending order.
    std::vector<std::pair<int32_t, const char*>> changed;
    for (const auto& [idx, p] : pages_) {
        if (!p.anyDirty) continue;
        for (int32_t i = 0; i < pageRecords_; ++i)
            if (p.dirty[size_t(i)]) changed.emplace_back(firstOf(idx) + i, p.bytes.constData() + int64_t(i) * recordLength_);
    }
    for (const auto& [n, s] : single_)
        if (s.dirty) changed.emplace_back(n, s.bytes.data());
    pendingTop_ = 0;
    if (changed.empty()) return true;
    if (!knowCount(retry)) return false;
    std::sort(changed.begin(), changed.end());
    pendingTop_ = changed.back().first;
    size_t i = 0;
    while (i < changed.size()) {
        // A run of adjacent records. Past the end of the file every record up
        // to the highest one written belongs to it, those not written as
        // padding.
        const int32_t start = changed[i].first > count_ ? count_ + 1 : changed[i].first;
        size_t j = i;
        int32_t last = changed[i].first;
        while (j + 1 < changed.size() && (changed[j + 1].first == last + 1 || last >= count_)) last = changed[++j].first;
        QByteArray bytes(qsizetype(last - start + 1) * recordLength_, Qt::Uninitialized);
        char* at = bytes.data();
        for (int32_t n = start; n <= last; ++n, at += recordLength_) {
            const bool isChanged = i <= j && changed[i].first == n;
            std::memcpy(at, isChanged ? changed[i].second : empty_.constData(), size_t(recordLength_));
            if (isChanged) ++i;
        }
        out.push_back({slot_, int64_t(start - 1) * recordLength_, std::move(bytes)});
    }
    return true;
}

void RecordFileCache::written(bool evict) {
    for (auto& [idx, p] : pages_) {
        if (!p.anyDirty) continue;
        std::fill(p.dirty.begin(), p.dirty.end(), false);
        p.anyDirty = false;
    }
    for (auto& [n, s] : single_) s.dirty = false;
    if (count_ >= 0) count_ = std::max(count_, pendingTop_);
    pendingTop_ = 0;
    if (evict) {
        pages_.clear();
        single_.clear();
        singlesPerPage_.clear();
    }
}

bool RecordFileCache::flush(RetryCounter& retry, bool evict) {
    std::vector<FlushWrite> writes;
    if (!pending(writes, retry)) return false;
    for (const FlushWrite& w : writes) {
        const files::Span s{w.offset, w.bytes.constData(), int32_t(w.bytes.size())};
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
    pages_.clear();
    single_.clear();
    singlesPerPage_.clear();
    count_ = -1;
    highest_ = 0;
    pendingTop_ = 0;
}

int64_t RecordFileCache::cachedBytes() const {
    return int64_t(pages_.size()) * pageRecords_ * recordLength_ + int64_t(single_.size()) * recordLength_;
}

}  // namespace zd::keyindex
