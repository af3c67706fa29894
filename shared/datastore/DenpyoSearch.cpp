// The slip selection: a walk over one slip key table (DHEADS1-5.KMB, 160-byte
// entries, read set) from the from-value to the to-value. Entries are read as
// stored bytes: key text 2 (25), header record 27, own slip number 31 (value
// x 10000), deleted flag 114, the header's status bytes from 115 (0 printed,
// 1 line count, 3 origin). Every read of one search, the group filter's
// header and customer reads included, shares one retry counter.
#include "datastore/DenpyoSearch.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRangeWalk.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchTable.h"

namespace zd {

namespace {

using zd::keysearch::KeyFiles;
using zd::keysearch::Reads;
using zd::keysearch::Visit;

constexpr int kKeyText = 2;
constexpr int kRecNo = 27;
constexpr int kOwnSlipNo = 31;
constexpr int kDeleted = 114;
constexpr int kPrinted = 115;
constexpr int kLines = 116;
constexpr int kOrigin = 118;

bool slipKeyFiles(int16_t kind, KeyFiles& f) {
    if (kind < 0 || kind > 4 || !zd::keysearch::keyFilesOf(zd::DHeadSearchTable, kind, -1, 0, f)) return false;
    return f.entryLength >= zd::DHeadKeyEntry::kLength;
}

enum class Group { Match, NoMatch, Failed };

// The group filter with its reads through rd, so that a search counts its
// retries once. A header or customer that cannot be read is Failed.
// Only the header's customer record (32-bit at 9) and the customer's group
// (32-bit at 80) are read.
Group groupMatch(Reads& rd, int32_t headerRecNo, int16_t group, int16_t groupZero) {
    if (groupZero == 0 && group == 0) return Group::Match;
    QByteArray bytes;
    if (!rd.record(zd::kSlotDHead, headerRecNo, 13, bytes)) return Group::Failed;
    const int32_t customer = zd::getI32(bytes.constData() + 9);
    if (customer == 0) return group == 0 ? Group::Match : Group::NoMatch;
    if (!rd.record(zd::kSlotTokui, customer, 84, bytes)) return Group::Failed;
    return zd::getI32(bytes.constData() + 80) == int32_t(group) ? Group::Match : Group::NoMatch;
}

// The comparison rule of one search and its entry test.
class Walk {
public:
    Walk(int16_t kind, const QString& from, const QString& to, QList<int32_t>& found, int32_t& count,
         int64_t& lines, int16_t issueMode, int16_t group, int16_t groupZero, uint8_t origin)
        : kind_(kind),
          numeric_(kind == 0 && zd::isNumericOwnSlipKind(zd::OwnSlipNoKind)),
          low_(zd::keyNumberValue(from)),
          high_(zd::keyNumberValue(to)),
          fromKey_(from),
          toKey_(to),
          found_(found),
          count_(count),
          lines_(lines),
          issueMode_(issueMode),
          group_(group),
          groupZero_(groupZero),
          origin_(origin) {
        if (kind == 2 || kind == 3) {
            for (QString* k : {&fromKey_, &toKey_}) k->remove(u'/').remove(u'-');
        }
        keyNumber_ = zd::keyNumberValue(fromKey_);
    }

    const QString& fromKey() const { return fromKey_; }

    // The entry sorts before the from key.
    bool below(const QByteArray& e) const { return compareFrom(e) < 0; }

    int compareFrom(const QByteArray& e) const {
        if (numeric_) {
            const int64_t v = zd::keyNumberValue(zd::fieldText(e.constData() + kKeyText, 25));
            return v < keyNumber_ ? -1 : (v > keyNumber_ ? 1 : 0);
        }
        return zd::compareKeyText(text(e), fromKey_);
    }

    // An entry at or after the from key: past the range, or taken when it
    // passes the filters.
    Visit test(Reads& rd, const QByteArray& e) {
        const char* p = e.constData();
        if (numeric_) {
            const int64_t n = zd::getI64(p + kOwnSlipNo);
            if (n < low_ || n > high_) return Visit::Stop;
        } else {
            const QString t = text(e);
            if (zd::compareKeyText(fromKey_, t) > 0 || zd::compareKeyText(t, toKey_) > 0) return Visit::Stop;
        }
        if (p[kDeleted] != 0) return Visit::Next;
        const uint8_t printed = uint8_t(p[kPrinted]), origin = uint8_t(p[kOrigin]);
        if (issueMode_ == 0 && printed != 0) return Visit::Next;
        if (issueMode_ == 1 && printed != 1) return Visit::Next;
        if (origin_ == 1 && origin != 0) return Visit::Next;
        if (origin_ == 2 && origin != 1) return Visit::Next;
        const int32_t recNo = zd::getI32(p + kRecNo);
        switch (groupMatch(rd, recNo, group_, groupZero_)) {
            case Group::Failed: return Visit::Failed;
            case Group::NoMatch: return Visit::Next;
            case Group::Match: break;
        }
        found_.append(recNo);
        ++count_;
        lines_ += uint8_t(p[kLines]);
        return Visit::Next;
    }

private:
    QString text(const QByteArray& e) const {
        if (kind_ != 4) return zd::fieldText(e.constData() + kKeyText, 25);
        zd::DHeadKeyEntry entry;
        zd::DHeadKeyEntry::fromBytes(e, entry);
        return zd::Fnc_GetDHeadKeyString(kind_, entry, 1);
    }

    int16_t kind_;
    bool numeric_;
    int64_t low_, high_, keyNumber_ = 0;
    QString fromKey_, toKey_;
    QList<int32_t>& found_;
    int32_t& count_;
    int64_t& lines_;
    int16_t issueMode_, group_, groupZero_;
    uint8_t origin_;
};

}  // namespace

bool Fnc_DenpyoSearch(int16_t keyKind, const QString& from, const QString& to, QList<int32_t>& found,
                      int32_t& count, int16_t issueMode, int64_t& totalLines, int16_t group, int16_t groupZero,
                      uint8_t origin) {
    count = 0;
    totalLines = 0;
    found.clear();
    Walk w(keyKind, from, to, found, count, totalLines, issueMode, group, groupZero, origin);
    KeyFiles f;
    if (!slipKeyFiles(keyKind, f)) return false;
    int32_t start = 0;
    if (!zd::Fnc_SearchDHeadKeyBlock(keyKind, w.fromKey(), start)) return false;
    if (start == 0) return true;

    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    return zd::keysearch::walkFrom(
        rd, f, start, blocks, [&](const QByteArray& e) { return w.below(e); },
        [&](const QByteArray& e) { return w.test(rd, e); });
}

bool Fnc_IsGroupMatch(int32_t headerRecNo, int16_t group, int16_t groupZero) {
    Reads rd;
    return groupMatch(rd, headerRecNo, group, groupZero) == Group::Match;
}

bool Fnc_DenpyoSearch(int16_t keyKind, const QString& from, const QString& to, QList<int32_t>& found,
                      int32_t& count, int16_t issueMode, int16_t group, int16_t groupZero, uint8_t origin) {
    int64_t lines = 0;
    return Fnc_DenpyoSearch(keyKind, from, to, found, count, issueMode, lines, group, groupZero, origin);
}

}  // namespace zd
