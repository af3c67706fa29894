#include "datastore/KeyRangeWalk.h"

#include <algorithm>

namespace zd::keysearch {

namespace {

// Before entry p of a scan is read: the rest of the block from p in one run
// (nothing when p is already held).
bool readAhead(Reads& rd, const KeyFiles& f, int32_t p, int32_t last) {
    const int64_t hi = std::min<int64_t>(last, int64_t(p) + rd.runBytes(f.tableSlot) / f.entryLength - 1);
    return hi <= p || rd.entryRun(f, p, int32_t(hi));
}

// Entries from .. last of a block, each below the key passed over.
bool scan(Reads& rd, const KeyFiles& f, int64_t from, int32_t last, const EntryBelow& below,
          const EntryVisit& visit, bool& stopped) {
    QByteArray e;
    for (int64_t q = from; q <= last; ++q) {
        const int32_t p = int32_t(q);
        if (!readAhead(rd, f, p, last) || !rd.entry(f, p, e)) return false;
        if (below && below(e)) continue;
        switch (visit(e)) {
            case Visit::Next: break;
            case Visit::Stop: stopped = true; return true;
            case Visit::Failed: return false;
        }
    }
    return true;
}

}  // namespace

bool walkFrom(Reads& rd, const KeyFiles& f, int32_t start, int32_t blocks, const EntryBelow& below,
              const EntryVisit& visit) {
    if (start <= 0) return true;
    bool positioned = false, stopped = false;
    QByteArray blk, e;
    // 64-bit counters: a damaged count ends at the end of the block file.
    for (int64_t b = start; b <= blocks && !stopped; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = blockStart(blk), last = blockEnd(blk);
        if (first == 0 || last == 0 || last < first) continue;
        int64_t from = first;
        if (!positioned) {
            // The start block may end before the key: the range begins in a later one.
            if (b == start) {
                if (!rd.entry(f, last, e)) return false;
                if (below(e)) continue;
            }
            int64_t lo = first, hi = last;
            while (lo <= hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (!rd.entry(f, int32_t(mid), e)) return false;
                if (below(e)) lo = mid + 1;
                else hi = mid - 1;
            }
            positioned = true;
            from = lo;
        }
        if (!scan(rd, f, from, last, below, visit, stopped)) return false;
    }
    return rd.blocksHoldEntries(f, blocks);
}

bool walkAll(Reads& rd, const KeyFiles& f, const EntryVisit& visit) {
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    bool stopped = false;
    QByteArray blk;
    for (int64_t b = 1; b <= blocks && !stopped; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = blockStart(blk), last = blockEnd(blk);
        if (first == 0 || last == 0 || last < first) continue;
        if (!scan(rd, f, first, last, nullptr, visit, stopped)) return false;
    }
    return rd.blocksHoldEntries(f, blocks);
}

}  // namespace zd::keysearch
