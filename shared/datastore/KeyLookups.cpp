// Lookups by block number over the number keys. Slip entries: key text at 2
// (25 bytes), header record number 27, deleted flag 114; slip blocks: first
// and last comparison texts at 16 and 51 (35 bytes). Customer and product
// entries: record number at 24 and 27.
#include "datastore/KeyLookups.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "platform/text.h"

namespace zd {

namespace {

using namespace keysearch;

// The number keys (kind 0).
constexpr KeyFiles kSlipNumbers = familyKeyFiles(KeyFamily::DHead, 0);
constexpr KeyFiles kCustomerNumbers = familyKeyFiles(KeyFamily::Tokui, 0);
constexpr KeyFiles kProductNumbers = familyKeyFiles(KeyFamily::Goods, 0);

// First or last entry of the first or last block, no walk.
bool ledgerFirstLast(const KeyFiles& f, bool first, int32_t& recordNo) {
    recordNo = 0;
    Reads rd;
    int32_t n = 0;
    if (!rd.blockCount(f, n)) return false;
    if (n == 0) return true;
    QByteArray b, e;
    if (!rd.block(f, first ? 1 : n, b)) return false;
    const int32_t p = first ? blockStart(b) : blockEnd(b);
    // No entry there: honest only where some block holds one or the ledger
    // counts none (a block file zeroed in place reads so).
    if (p == 0) return rd.blocksHoldEntries(f, n);
    if (!rd.entry(f, p, e) || !rd.ledgerRecord(f, e)) return false;
    recordNo = getI32(e.constData() + f.recNoOffset);
    return true;
}

QString firstPrefix(const QByteArray& b) { return fieldText(b.constData() + 16, 35).left(4); }
QString lastPrefix(const QByteArray& b) { return fieldText(b.constData() + 51, 35).left(4); }

bool prefixBlock(Reads& rd, const QString& prefix, int32_t& block, int32_t& blockCount) {
    const KeyFiles& f = kSlipNumbers;
    int32_t n = 0;
    if (!rd.blockCount(f, n)) return false;
    blockCount = n;
    if (n == 0) {
        block = 0;
        return true;
    }
    QByteArray b;
    int32_t lo = 1, hi = n, mid = 0;
    bool raised = false, equal = false;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        if (!rd.block(f, mid, b)) return false;
        const int c = compareKeyText(firstPrefix(b), prefix);
        if (c == 0) {
            equal = true;
            break;
        }
        raised = c < 0;
        if (raised) lo = mid + 1;
        else hi = mid - 1;
    }
    int32_t r = equal ? mid : (raised ? mid + 1 : mid);
    if (r != 1) --r;
    bool found = false;
    for (;;) {
        if (!rd.block(f, r, b)) return false;
        if (compareKeyText(prefix, firstPrefix(b)) < 0) {
            found = true;
            break;
        }
        if (r == 1) break;
        --r;
    }
    if (found) {
        for (;;) {
            if (!rd.block(f, r, b)) return false;
            if ((compareKeyText(firstPrefix(b), prefix) <= 0 &&
                 compareKeyText(lastPrefix(b), prefix) > 0) ||
                r >= n)
                break;
            ++r;
        }
    }
    block = r;
    return true;
}

}  // namespace

bool Fnc_GetDHeadFirstLast(int16_t first, int32_t& recordNo) {
    const KeyFiles& f = kSlipNumbers;
    recordNo = 0;
    Reads rd;
    int32_t n = 0;
    if (!rd.blockCount(f, n)) return false;
    QByteArray b, e;
    // In 64 bits: a damaged count or block ends the walk at the end of its
    // file (a read there fails), never by running past the 32-bit range.
    for (int64_t i = 1; i <= n; ++i) {
        const int32_t bn = int32_t(first != 0 ? i : int64_t(n) + 1 - i);
        if (!rd.block(f, bn, b)) return false;
        const int32_t s = blockStart(b), t = blockEnd(b);
        if (s == 0) continue;
        const int64_t count = int64_t(t) - s + 1;
        for (int64_t j = 0; j < count; ++j) {
            const int32_t p = int32_t(first != 0 ? s + j : t - j);
            if (!rd.entry(f, p, e)) return false;
            if (e[114] == '\0') {
                if (!rd.ledgerRecord(f, e)) return false;
                recordNo = getI32(e.constData() + f.recNoOffset);
                return true;
            }
        }
    }
    return rd.blocksHoldEntries(f, n);
}

bool Fnc_GetTokuiFirstLast(int16_t first, int32_t& recordNo) {
    return ledgerFirstLast(kCustomerNumbers, first != 0, recordNo);
}

bool Fnc_GetGoodsFirstLast(int16_t first, int32_t& recordNo) {
    return ledgerFirstLast(kProductNumbers, first != 0, recordNo);
}

bool Fnc_SearchDHeadPrefixBlock(const QString& prefix, int32_t& block) {
    Reads rd;
    int32_t n = 0;
    return prefixBlock(rd, prefix, block, n);
}

bool Fnc_GetLastDenpyoNo(const QString& prefix, QString& result) {
    const KeyFiles& f = kSlipNumbers;
    Reads rd;
    int32_t s = 0, n = 0;
    if (!prefixBlock(rd, prefix, s, n)) return false;
    QString found;
    QByteArray b, e;
    for (int64_t bn = s; s != 0 && bn <= n; ++bn) {
        if (!rd.block(f, int32_t(bn), b)) return false;
        const int32_t first = blockStart(b), last = blockEnd(b);
        // A block not in use has empty texts; taking them would drop the
        // number found so far.
        if (first == 0 || last == 0) continue;
        if (compareKeyText(lastPrefix(b), prefix) <= 0) {
            found = fieldText(b.constData() + 51, 35);
            continue;
        }
        for (int64_t p = first; p <= last; ++p) {
            if (!rd.entry(f, int32_t(p), e)) return false;
            const QString key = fieldText(e.constData() + 2, 25);
            if (key.startsWith(prefix)) {
                found = plat::cp932::decode(e.constData() + 2, 25);
                continue;
            }
            if (compareKeyText(key.left(4), prefix) > 0) break;
        }
        break;
    }
    result = found;
    // No number found: the next own number would start again over slips a
    // zeroed block file no longer shows.
    return !found.isEmpty() || rd.blocksHoldEntries(f, n);
}

}  // namespace zd
