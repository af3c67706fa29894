/*
 * Finds the next free own slip number, either from a running sequence folded into 1 to
 * kOwnSlipNoMax or as a four-digit year-month prefix followed by a four-digit serial. Both ways
 * read the texts of slip key 0 in key order, a page at a time, and step over each number that a
 * key or the caller's alsoTaken set holds. The prefix way takes its prefix from ownSlipPrefix,
 * whose empty result ends as NoDate. The number comes back as digits and as an integer x 10000.
 */
#include "slipwriter/SlipNumbering.h"

#include "datastore/CutNullStr.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchTable.h"

#include <QList>
#include <limits>

namespace zd {

namespace {

constexpr int32_t kPage = 32;
constexpr int kLastSerial = 9999;

// Key texts of slip key 0 from `from` on in key order, deleted slips
// included; at most kPage of them.
bool keysFrom(const QString& from, int32_t mode, int32_t limit, QList<QString>& texts) {
    // The key search depends on this table, so it is filled on first use.
    if (DHeadSearchTable.size() < 5) Fnc_SetDHeadSearchTable();
    QList<QString> names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!Fnc_SearchDHead(0, limit, mode, from, texts, numbers, names, stores, slipNos, orders,
                         deliveries, actuals, records, count, position, 0))
        return false;
    // Callers take a list shorter than kPage as the end of the keys, so it must hold exactly the
    // count found.
    texts = texts.mid(0, count);
    for (QString& t : texts) t = Fnc_CutNullStr(t, 1);
    return true;
}

// Only ASCII 0 to 9 count, full-width digits do not; an empty text is refused.
bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Zero padding keeps text order equal to number order, which the walk in firstFreeSerial relies
// on.
QString serialText(const QString& prefix, int serial) {
    return prefix + QString::number(serial).rightJustified(4, u'0');
}

// The lowest serial from `from` to 9999 that no key of this prefix holds;
// 0 when every one is taken.
bool firstFreeSerial(const QString& prefix, int from, int& serial) {
    // With serials 0001, 0002 and 0004 in use and from 1, cand moves to 3 and key 0004, being
    // greater, proves 3 free.
    int cand = from;
    while (cand <= kLastSerial) {
        QList<QString> texts;
        if (!keysFrom(serialText(prefix, cand), 2, kPage, texts)) return false;
        bool found = false;
        for (const QString& t : texts) {
            const int c = compareKeyText(t, serialText(prefix, cand));
            // A second key with a serial already passed compares lower and is skipped.
            if (c < 0) continue;
            if (c > 0) {
                found = true;
                break;
            }
            if (++cand > kLastSerial) break;
        }
        // A short page means no keys follow, so cand is free; a full page without a gap is read on
        // from cand.
        if (found || texts.size() < kPage) break;
    }
    serial = cand <= kLastSerial ? cand : 0;
    return true;
}

// The highest well-formed serial of the prefix, read from every key of it.
bool highestSerial(const QString& prefix, int& serial) {
    QList<QString> texts;
    if (!keysFrom(prefix, 1, 0, texts)) return false;
    serial = 0;
    for (const QString& t : texts)
        if (t.size() == 8 && t.startsWith(prefix) && isDigits(t)) serial = qMax(serial, t.right(4).toInt());
    return true;
}

}  // namespace

bool Fnc_CheckDenpyouNoMax(int32_t LngPara_SeqNo, int64_t& CurPara_DenpyoNo) {
    // Repeated subtraction instead of a remainder keeps kOwnSlipNoMax itself, where a remainder
    // would give 0.
    int64_t v = LngPara_SeqNo;
    while (v > kOwnSlipNoMax) v -= kOwnSlipNoMax;
    CurPara_DenpyoNo = v * 10000;
    return true;
}

// May 2024 gives "2405", from today or from the header's order or delivery date; another kind, a
// non-digit text or a month outside 1 to 12 gives an empty text.
QString ownSlipPrefix(int16_t kind, const DHeadRecord& header, const plat::vb::Date& today) {
    QString p;
    if (kind == 1) p = QString::asprintf("%04d%02d", today.year(), today.month()).right(4);
    else if (kind == 2) p = Fnc_CutNullStr(header.OrderDate, 0).mid(2, 4);
    else if (kind == 3) p = Fnc_CutNullStr(header.DeliveryDate, 0).mid(2, 4);
    if (p.size() != 4 || !isDigits(p)) return QString();
    const int month = p.right(2).toInt();
    return month >= 1 && month <= 12 ? p : QString();
}

// seq is the last sequence used; it and the two outputs change only on Ok. From 7 with keys 8, 9
// and 11 in use, the walk stops at 11 and gives 10.
NumberingStatus nextSequenceNumber(int32_t& seq, int64_t& ownSlipNo, QString& ownSlipNoText,
                                   const QSet<QString>& alsoTaken) {
    int64_t s = int64_t(seq) + 1;
    // A sequence past the 32-bit range or below 1 (a damaged record) starts
    // again at 1; numbers in use are stepped over below.
    if (s > std::numeric_limits<int32_t>::max() || s < 1) s = 1;
    // Counts numbers stepped over across all pages, which ends the search once the whole range has
    // been tried.
    int64_t steps = 0;
    for (;;) {
        int64_t raw = 0;
        Fnc_CheckDenpyouNoMax(int32_t(s), raw);
        int64_t n = raw / 10000;
        QList<QString> texts;
        if (!keysFrom(QString::number(n), 2, kPage, texts)) return NumberingStatus::ReadFailed;
        // On a short page the number after its last key is free; on a full page only a gap proves
        // it.
        bool free = texts.size() < kPage, wrapped = false;
        for (const QString& t : texts) {
            const int64_t v = keyNumberValue(t);
            if (v < n * 10000) continue;
            if (v > n * 10000) {
                free = true;
                break;
            }
            if (++steps >= kOwnSlipNoMax) return NumberingStatus::Exhausted;
            if (++s > std::numeric_limits<int32_t>::max()) s = 1;
            Fnc_CheckDenpyouNoMax(int32_t(s), raw);
            // After wrapping, the rest of this page lies above the new number and would falsely
            // show a gap, so the keys are read again from there.
            if (raw / 10000 != n + 1) {  // the number went round to 1
                wrapped = true;
                break;
            }
            n = raw / 10000;
        }
        if (free && !wrapped && alsoTaken.contains(QString::number(n))) {
            if (++steps >= kOwnSlipNoMax) return NumberingStatus::Exhausted;
            if (++s > std::numeric_limits<int32_t>::max()) s = 1;
            continue;
        }
        if (free && !wrapped) {
            // The unfolded sequence is returned, so it can be larger than the slip number.
            seq = int32_t(s);
            ownSlipNo = n * 10000;
            ownSlipNoText = QString::number(n);
            return NumberingStatus::Ok;
        }
    }
}

NumberingStatus nextPrefixNumber(const QString& prefix, int64_t& ownSlipNo, QString& ownSlipNoText,
                                 const QSet<QString>& alsoTaken) {
    if (prefix.size() != 4) return NumberingStatus::NoDate;
    QString last;
    if (!Fnc_GetLastDenpyoNo(prefix, last)) return NumberingStatus::ReadFailed;
    last = Fnc_CutNullStr(last, 1);
    // Stays 0 when the prefix has no number yet, so the first serial tried is 1.
    int highest = 0;
    // The lookup may answer with a number of an earlier month: none of this one.
    if (last.size() == 8 && last.startsWith(prefix) && isDigits(last)) highest = last.right(4).toInt();
    else if (last.startsWith(prefix) && !highestSerial(prefix, highest))
        return NumberingStatus::ReadFailed;
    for (const QString& t : alsoTaken)
        if (t.size() == 8 && t.startsWith(prefix) && isDigits(t)) highest = qMax(highest, t.right(4).toInt());
    // The lowest serial from `from` on that neither the key nor alsoTaken holds.
    auto freeFrom = [&](int from, int& serial) {
        // serial is the free serial just refused because alsoTaken holds it, so the search resumes
        // behind it.
        for (int c = from; c <= kLastSerial; c = serial + 1) {
            if (!firstFreeSerial(prefix, c, serial)) return false;
            if (serial == 0 || !alsoTaken.contains(serialText(prefix, serial))) return true;
        }
        serial = 0;
        return true;
    };
    int serial = 0;
    // False means a failed read, while serial 0 means none is free; at 9999 this step is skipped
    // and serial stays 0.
    if (highest < kLastSerial && !freeFrom(highest + 1, serial)) return NumberingStatus::ReadFailed;
    // After 9999 the month starts again from the lowest serial not in use.
    if (serial == 0 && !freeFrom(1, serial)) return NumberingStatus::ReadFailed;
    if (serial == 0) return NumberingStatus::Exhausted;
    ownSlipNoText = serialText(prefix, serial);
    ownSlipNo = ownSlipNoText.toLongLong() * 10000;
    return NumberingStatus::Ok;
}

}  // namespace zd
