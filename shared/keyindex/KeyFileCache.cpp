// Record caches of one key update, written back in ascending runs.
#include "keyindex/KeyFileCache.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zd::keyindex {

namespace files = plat::files;

namespace {

// Changed records at most this far apart (bytes) go out in one patched run
// (measured: mirror values of a key update at 100,000 records).
constexpr int32_t kPatchGap = 16384;
// More changed records than this of a file read singly go out in runs.
constexpr int32_t kSlotWrites = 8;

// Second openings kept from one key update to the next, one per slot: an
// opening costs as much as a dozen record reads. One is used only while its
// slot holds the open it was made for, and is closed as soon as that open
// closes, so that it never holds a file its program has let go of (and may
// delete or replace).
struct KeptOpening {
    int16_t fileNo;
    uint64_t id;
    int16_t slotNo;
    uint64_t slotId;
};

std::mutex g_keptMutex;
std::unordered_map<int, KeptOpening> g_kept;

void closeIfStill(int16_t fileNo, uint64_t id) {
    if (files::openId(fileNo) == id) files::close(fileNo);
}

void onClose(int16_t fileNo, uint64_t id) {
    std::vector<std::pair<int16_t, uint64_t>> served;
    {
        std::lock_guard lk(g_keptMutex);
        for (auto it = g_kept.begin(); it != g_kept.end();) {
            const KeptOpening& k = it->second;
            if (k.slotNo == fileNo && k.slotId == id) {
                served.emplace_back(k.fileNo, k.id);
                it = g_kept.erase(it);
            } else if (k.fileNo == fileNo && k.id == id) {
                it = g_kept.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& [no, openId] : served) closeIfStill(no, openId);
}

// The kept opening of the slot's file, opened when there is none for the
// slot's current open.
bool keptOpening(int slot, RetryCounter& retry, int16_t& fileNo, uint64_t& id) {
    static std::once_flag listening;
    std::call_once(listening, [] { files::addCloseListener(onClose); });
    const int16_t slotNo = FileSlot[slot];
    const uint64_t slotId = files::openId(slotNo);
    if (slotId == 0) return false;
    std::optional<KeptOpening> stale;
    {
        std::lock_guard lk(g_keptMutex);
        auto it = g_kept.find(slot);
        if (it != g_kept.end()) {
            const KeptOpening& k = it->second;
            if (k.slotNo == slotNo && k.slotId == slotId && files::openId(k.fileNo) == k.id) {
                fileNo = k.fileNo;
                id = k.id;
                return true;
            }
            stale = k;
            g_kept.erase(it);
        }
    }
    if (stale) closeIfStill(stale->fileNo, stale->id);
    const QString path = slotPath(slot);
    if (path.isEmpty()) return false;
    const int16_t no = files::freeFile(true);
    if (!no) return false;
    for (;;) {
        const int16_t err = files::open(path, no, files::Mode::Binary, files::kAccessReadWrite,
                                        files::kShareAll);
        if (!err) break;
        if (!retry.again(err)) return false;
    }
    fileNo = no;
    id = files::openId(no);
    std::lock_guard lk(g_keptMutex);
    g_kept[slot] = KeptOpening{no, id, slotNo, slotId};
    return true;
}

// Records in the open file, as padding counts them (a partial last record
// of a tenth or more counts).
bool recordsIn(int16_t fileNo, int32_t recordLength, RetryCounter& retry, int32_t& count) {
    int64_t bytes = 0;
    for (;;) {
        const int16_t err = files::length(fileNo, bytes);
        if (!err) break;
        if (!retry.again(err)) return false;
    }
    count = int32_t(std::min<int64_t>(recordsPresent(bytes, recordLength), INT32_MAX));
    return true;
}

}  // namespace

RecordFileCache::RecordFileCache(int slot, int32_t recordLength, QByteArray emptyRecord,
                                 int32_t pageRecords, bool bySlot)
    : slot_(slot), recordLength_(recordLength), empty_(std::move(emptyRecord)),
      pageRecords_(pageRecords), bySlot_(bySlot) {
    if (empty_.size() != recordLength_) empty_ = QByteArray(recordLength_, '\0');
}

RecordFileCache::~RecordFileCache() = default;

bool RecordFileCache::open(RetryCounter& retry) {
    // Still the opening taken before (its slot has not closed meanwhile).
    if (fileNo_ && files::openId(fileNo_) == openId_) return true;
    fileNo_ = 0;
    // The slot must hold the file, as a record access through it would need.
    if (slot_ < 0 || slot_ >= kSlotCount || FileSlot[slot_] == 0) return false;
    int16_t no = 0;
    if (!keptOpening(slot_, retry, no, openId_)) return false;
    fileNo_ = no;
    return recordsIn(fileNo_, recordLength_, retry, count_);
}

bool RecordFileCache::knowCount(RetryCounter& retry) {
    if (count_ >= 0) return true;
    if (!bySlot_ || fileNo_) return open(retry);
    if (slot_ < 0 || slot_ >= kSlotCount || FileSlot[slot_] == 0) return false;
    // Single records go through the slot only when it holds this file with
    // this record length; otherwise everything goes through the second opening.
    if (files::recordLengthOf(FileSlot[slot_]) != recordLength_) {
        bySlot_ = false;
        return open(retry);
    }
    return recordsIn(FileSlot[slot_], recordLength_, retry, count_);
}

bool RecordFileCache::readSingle(int32_t n, RetryCounter& retry) {
    std::string rec(empty_.constData(), size_t(recordLength_));
    if (n <= count_) {
        for (;;) {
            const int16_t err = files::get(FileSlot[slot_], n, rec.data(), recordLength_);
            if (!err) break;
            if (!retry.again(err)) return false;
        }
    }
    singles_[n] = std::move(rec);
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

bool RecordFileCache::load(int32_t page, RetryCounter& retry) {
    if (pages_.count(page)) return true;
    return loadRange(firstOf(page), firstOf(page), retry);
}

bool RecordFileCache::loadRange(int32_t lo, int32_t hi, RetryCounter& retry) {
    if (lo < 1 || hi < lo) return true;
    if (bySlot_ && !fileNo_ && hi - lo < 2) {
        // A record or two: through the slot, without the second opening.
        if (!knowCount(retry)) return false;
        if (bySlot_) {
            for (int32_t n = lo; n <= hi; ++n)
                if (!blind_.count(n) && !singles_.count(n) && !readSingle(n, retry)) return false;
            return true;
        }
    }
    if (!open(retry)) return false;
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
            std::memcpy(span.data() + int64_t(i) * recordLength_, empty_.constData(),
                        size_t(recordLength_));
        if (first <= count_) {
            const int64_t pos = int64_t(first - 1) * recordLength_ + 1;
            for (;;) {
                const int16_t err = files::get(fileNo_, pos, span.data(), int32_t(span.size()));
                if (!err) break;
                if (!retry.again(err)) return false;
            }
        }
        for (int32_t p = pg; p <= end; ++p) {
            Page page;
            page.bytes = span.mid(int64_t(p - pg) * pageRecords_ * recordLength_,
                                  int64_t(pageRecords_) * recordLength_);
            auto& stored = pages_[p] = std::move(page);
            // Writes made before the page was read win over what the file held.
            const int32_t pf = firstOf(p);
            auto it = blind_.lower_bound(pf);
            while (it != blind_.end() && it->first < pf + pageRecords_) {
                std::memcpy(stored.bytes.data() + (it->first - pf) * recordLength_,
                            it->second.data(), size_t(recordLength_));
                markDirty(stored, it->first);
                it = blind_.erase(it);
            }
            blindPerPage_.erase(p);
        }
        pg = end + 1;
    }
    return true;
}

void RecordFileCache::markDirty(Page& p, int32_t n) {
    if (p.dirtyLo == 0 || n < p.dirtyLo) p.dirtyLo = n;
    if (n > p.dirtyHi) p.dirtyHi = n;
}

const char* RecordFileCache::peek(int32_t n, RetryCounter& retry) {
    if (n < 1) return nullptr;
    auto b = blind_.find(n);
    if (b != blind_.end()) return b->second.data();
    const int32_t page = pageOf(n);
    auto p = pages_.find(page);
    if (p != pages_.end()) return p->second.bytes.constData() + (n - firstOf(page)) * recordLength_;
    if (bySlot_) {
        auto s = singles_.find(n);
        if (s != singles_.end()) return s->second.data();
        if (!fileNo_) {
            if (!loadRange(n, n, retry)) return nullptr;
            s = singles_.find(n);
            if (s != singles_.end()) return s->second.data();
        }
    }
    if (!load(page, retry)) return nullptr;
    return pages_[page].bytes.constData() + (n - firstOf(page)) * recordLength_;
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
    highest_ = std::max(highest_, n);
    if (bySlot_ && !pages_.count(pageOf(n))) return writeBlind(n, data, retry);
    const int32_t page = pageOf(n);
    if (!load(page, retry)) return false;
    Page& p = pages_[page];
    std::memcpy(p.bytes.data() + (n - firstOf(page)) * recordLength_, data, size_t(recordLength_));
    markDirty(p, n);
    return true;
}

bool RecordFileCache::writeBlind(int32_t n, const char* data, RetryCounter& retry) {
    // Past this many writes a page is cheaper read once than patched run by run.
    constexpr int kReadPageAfter = 8;
    if (n < 1) return false;
    highest_ = std::max(highest_, n);
    const int32_t page = pageOf(n);
    if (bySlot_ && !pages_.count(page)) {
        // Kept apart; flush decides how they go out.
        singles_.erase(n);
        blind_[n].assign(data, size_t(recordLength_));
        return true;
    }
    if (!pages_.count(page)) {
        if (++blindPerPage_[page] < kReadPageAfter) {
            blind_[n].assign(data, size_t(recordLength_));
            return true;
        }
        if (!load(page, retry)) return false;
    }
    Page& p = pages_[page];
    std::memcpy(p.bytes.data() + (n - firstOf(page)) * recordLength_, data, size_t(recordLength_));
    markDirty(p, n);
    return true;
}

bool RecordFileCache::flushBySlot(RetryCounter& retry) {
    for (const auto& [n, data] : blind_) {
        for (;;) {
            const int16_t err = files::put(FileSlot[slot_], n, data.data(), recordLength_);
            if (!err) break;
            if (!retry.again(err)) return false;
        }
    }
    count_ = std::max(count_, blind_.rbegin()->first);
    for (auto& [n, data] : blind_) singles_[n] = std::move(data);
    blind_.clear();
    return true;
}

bool RecordFileCache::flush(RetryCounter& retry, bool evict) {
    int32_t maxDirty = 0;
    bool dirtyPages = false;
    for (const auto& [idx, p] : pages_) {
        maxDirty = std::max(maxDirty, p.dirtyHi);
        dirtyPages = dirtyPages || p.dirtyLo;
    }
    if (!blind_.empty()) maxDirty = std::max(maxDirty, blind_.rbegin()->first);
    if (maxDirty > 0 && bySlot_ && !dirtyPages && int32_t(blind_.size()) <= kSlotWrites) {
        // A few records: each through the slot, when none lies beyond a gap
        // at the end of the file that padding would have to fill.
        if (!knowCount(retry)) return false;
        bool hole = false;
        for (int32_t n = count_ + 1; n < maxDirty && !hole; ++n) hole = !blind_.count(n);
        if (bySlot_ && !hole) {
            if (!flushBySlot(retry)) return false;
            maxDirty = 0;
        }
    }
    if (maxDirty > 0) {
        if (!open(retry)) return false;
        // Records between the end of the file and the highest one written are
        // written too: the changed ones as changed, the others as padding.
        if (maxDirty > count_) {
            for (int32_t pg = pageOf(count_ + 1); pg <= pageOf(maxDirty); ++pg) {
                if (!load(pg, retry)) return false;
                Page& p = pages_[pg];
                const int32_t lo = std::max(count_ + 1, firstOf(pg));
                const int32_t hi = std::min(maxDirty, firstOf(pg) + pageRecords_ - 1);
                if (lo <= hi) {
                    markDirty(p, lo);
                    markDirty(p, hi);
                }
            }
        }
        std::vector<int32_t> order;
        order.reserve(pages_.size());
        for (const auto& [idx, p] : pages_)
            if (p.dirtyLo) order.push_back(idx);
        std::sort(order.begin(), order.end());
        auto put = [&](int32_t first, const char* data, int32_t records) {
            const int64_t pos = int64_t(first - 1) * recordLength_ + 1;
            for (;;) {
                const int16_t err = files::put(fileNo_, pos, data, records * recordLength_);
                if (!err) return true;
                if (!retry.again(err)) return false;
            }
        };
        // Changed ranges of pages that meet go out as one run.
        QByteArray run;
        int32_t runFirst = 0, runNext = 0;
        auto flushRun = [&] {
            if (run.isEmpty()) return true;
            const bool ok = put(runFirst, run.constData(), int32_t(run.size() / recordLength_));
            run.clear();
            return ok;
        };
        for (int32_t idx : order) {
            Page& p = pages_[idx];
            if (p.dirtyLo != runNext && !flushRun()) return false;
            if (run.isEmpty()) runFirst = p.dirtyLo;
            run.append(p.bytes.constData() + (p.dirtyLo - firstOf(idx)) * recordLength_,
                       (p.dirtyHi - p.dirtyLo + 1) * recordLength_);
            runNext = p.dirtyHi + 1;
            p.dirtyLo = p.dirtyHi = 0;
        }
        if (!flushRun()) return false;
        // Blind writes lie inside the file (the pages above are written by now).
        // Writes close together are patched into one read and one write of
        // the stretch between them: a call costs more than reading some
        // kilobytes more. The others go by themselves, neighbours in one run.
        const int32_t gap = std::max<int32_t>(1, kPatchGap / recordLength_);
        auto it = blind_.begin();
        while (it != blind_.end()) {
            auto end = it;
            int32_t last = it->first;
            int64_t writes = 0;
            while (end != blind_.end() && end->first - last <= gap) {
                last = end->first;
                ++end;
                ++writes;
            }
            const int32_t first = it->first;
            QByteArray span;
            if (writes >= 3) {
                const int32_t records = last - first + 1;
                span.resize(records * recordLength_);
                for (;;) {
                    const int16_t err = files::get(fileNo_, int64_t(first - 1) * recordLength_ + 1,
                                                   span.data(), int32_t(span.size()));
                    if (!err) break;
                    if (!retry.again(err)) return false;
                }
                for (auto w = it; w != end; ++w)
                    std::memcpy(span.data() + (w->first - first) * recordLength_,
                                w->second.data(), size_t(recordLength_));
                if (!put(first, span.constData(), records)) return false;
            } else {
                for (auto w = it; w != end; ++w) {
                    if (w->first != runNext && !flushRun()) return false;
                    if (run.isEmpty()) runFirst = w->first;
                    run.append(w->second.data(), qsizetype(w->second.size()));
                    runNext = w->first + 1;
                }
                if (!flushRun()) return false;
            }
            it = end;
        }
        if (bySlot_)
            for (auto& [n, data] : blind_) singles_[n] = std::move(data);
        blind_.clear();
        blindPerPage_.clear();
        count_ = std::max(count_, maxDirty);
    }
    if (evict) {
        pages_.clear();
        singles_.clear();
    }
    return true;
}

void RecordFileCache::discard() {
    pages_.clear();
    singles_.clear();
    blind_.clear();
    blindPerPage_.clear();
    fileNo_ = 0;  // the opening itself stays kept for its slot
    count_ = -1;
    highest_ = 0;
}

int64_t RecordFileCache::cachedBytes() const {
    return int64_t(pages_.size()) * pageRecords_ * recordLength_ +
           int64_t(blind_.size() + singles_.size()) * recordLength_;
}

}  // namespace zd::keyindex
