// Customer key entries: key text 4 (20 bytes), customer record number 24.
// Fifth slip key entries: key text 2 (25 bytes, the customer record number
// in ten digits), slip header record number 27, deleted mark 114, status
// bytes 115-124, billing date text 125 (10 bytes: "00" and YYYYMMDD).
#include "elvaro/core/SeikyuSelect.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchCore.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Tokui.h"

#include <QDate>

namespace elvaro {

namespace {

using zd::keysearch::KeyFiles;
using zd::keysearch::Reads;

constexpr int16_t kSlipKeyOfCustomer = 4;

bool filesOf(const zd::KeySearchTable& table, int kind, int ledgerSlot, int recNoOffset, KeyFiles& f) {
    zd::KeySearchTableRow row;
    if (!zd::searchTableRow(table, kind, row)) return false;
    f.tableSlot = row.ReadTableSlot;
    f.blockSlot = row.ReadBlockSlot;
    f.kanriSlot = zd::kSlotKanri;
    f.kanriRecord = row.KanriRecNo;
    f.entryLength = row.RecordLength;
    f.ledgerSlot = ledgerSlot;
    f.recNoOffset = recNoOffset;
    return true;
}

QString customerKey(const QByteArray& e) { return zd::fieldText(e.constData() + 4, 20); }
int32_t customerOf(const QByteArray& e) { return zd::getI32(e.constData() + 24); }

// The slip comparison text: key text, a blank, billing date text.
QString slipKey(const QByteArray& e) {
    return zd::fieldText(e.constData() + 2, 25) + u' ' + zd::fieldText(e.constData() + 125, 10);
}

void append(QList<int32_t>& list, int32_t& count, int32_t value) {
    list.resize(count + 1);
    list[count] = value;
    ++count;
}

enum class Step { Take, Skip, Stop };

// From the start block on: in the block where the search lands, from the
// first entry at or after the key (its last entry is read first in the
// start block: a block that ends before the key is passed); in every later
// block from its first entry. classify says what an entry is to the search;
// take collects one (False ends the walk as failed).
template <typename Lower, typename Classify, typename Take>
bool walk(Reads& rd, const KeyFiles& f, int32_t start, int32_t blocks, Lower lower, Classify classify, Take take) {
    bool found = false;
    QByteArray blk, e;
    for (int64_t b = start; b <= blocks; ++b) {
        if (!rd.block(f, int32_t(b), blk)) return false;
        const int32_t first = zd::keysearch::blockStart(blk), last = zd::keysearch::blockEnd(blk);
        if (first == 0 || last == 0 || last < first) continue;
        int64_t from = first;
        if (!found) {
            if (b == start) {
                if (!rd.entry(f, last, e)) return false;
                if (lower(e) < 0) continue;
            }
            found = true;
            int64_t lo = first, hi = last;
            while (lo <= hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (!rd.entry(f, int32_t(mid), e)) return false;
                if (lower(e) < 0) lo = mid + 1;
                else hi = mid - 1;
            }
            from = lo;
        }
        for (int64_t q = from; q <= last; ++q) {
            if (!rd.entry(f, int32_t(q), e)) return false;
            const Step s = classify(e);
            if (s == Step::Stop) return true;
            if (s == Step::Take && !take(e)) return false;
        }
    }
    return true;
}

enum class Group { Passes, Fails, Unread };

Group groupOf(int32_t recNo, int16_t group, int16_t groupSwitch) {
    if (groupSwitch == 0 && group == 0) return Group::Passes;
    if (recNo == 0) return group == 0 ? Group::Passes : Group::Fails;
    zd::TokuiRecord t;
    if (!zd::Fnc_ReadTokui(recNo, t)) return Group::Unread;
    return t.GroupNo == group ? Group::Passes : Group::Fails;
}

// A typed date as a day; invalid when it is no date.
QDate dayOf(QString text) {
    text.remove(u'/');
    text.remove(u'-');
    QString normal;
    if (!zd::Fnc_CreateDateTime(text, normal, zd::kDateKindDate) || normal.isEmpty()) return QDate();
    return QDate::fromString(normal, QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

bool Fnc_IsTokuiGroup(int32_t recNo, int16_t group, int16_t groupSwitch) {
    return groupOf(recNo, group, groupSwitch) == Group::Passes;
}

bool Fnc_GetTokuisakiList(int16_t mode, const QString& lower, const QString& upper, QList<int32_t>& list,
                          int32_t& count, int16_t group, int16_t groupSwitch) {
    count = 0;
    if (mode < -2 || mode > 3) return false;
    const int16_t kind = mode == -1 ? 0 : mode == -2 ? 1 : mode;
    KeyFiles f;
    if (!filesOf(zd::TokuiSearchTable, kind, zd::kSlotTokui, 24, f)) return false;
    Reads rd;
    // A customer whose record cannot be read is no customer of another
    // group: the list would leave out an invoice unseen.
    auto take = [&](const QByteArray& e) {
        if (!rd.ledgerRecord(f, e)) return false;
        const int32_t recNo = customerOf(e);
        const Group g = groupOf(recNo, group, groupSwitch);
        if (g == Group::Unread) return false;
        if (g == Group::Passes) append(list, count, recNo);
        return true;
    };

    int32_t blocks = 0;
    if (mode < 0) {
        if (!rd.blockCount(f, blocks)) return false;
        QByteArray blk, e;
        for (int64_t b = 1; b <= blocks; ++b) {
            if (!rd.block(f, int32_t(b), blk)) return false;
            const int32_t first = zd::keysearch::blockStart(blk), last = zd::keysearch::blockEnd(blk);
            if (first == 0 || last == 0) continue;
            for (int64_t q = first; q <= last; ++q)
                if (!rd.entry(f, int32_t(q), e) || !take(e)) return false;
        }
        return true;
    }

    int32_t start = 0;
    if (!zd::Fnc_SearchTokuiKeyBlock(kind, lower, start)) return false;
    if (start == 0) return true;
    if (!rd.blockCount(f, blocks)) return false;
    // An empty upper bound sets no limit: "up to nothing" would list no one.
    const bool bounded = !upper.isEmpty();
    return walk(
        rd, f, start, blocks, [&](const QByteArray& e) { return zd::compareKeyText(customerKey(e), lower); },
        [&](const QByteArray& e) {
            const QString k = customerKey(e);
            if (zd::compareKeyText(k, lower) < 0) return Step::Skip;
            if (bounded && zd::compareKeyText(k, upper) > 0) return Step::Stop;
            return Step::Take;
        },
        take);
}

bool Fnc_GetSeikyuDenpyoList(int32_t recNo, const QString& firstDate, QList<int32_t>& list, int32_t& count,
                             plat::vb::Currency& flagSum, const QString& lastDate) {
    count = 0;
    flagSum = plat::vb::Currency();
    const QDate from = dayOf(firstDate);
    if (!from.isValid()) return false;
    const QDate to = lastDate.isEmpty() ? from : dayOf(lastDate);
    if (!to.isValid()) return false;
    const int64_t days = from.daysTo(to) + 1;
    if (days <= 0) return true;

    KeyFiles f;
    if (!filesOf(zd::DHeadSearchTable, kSlipKeyOfCustomer, zd::kSlotDHead, 27, f)) return false;
    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    const QString customer = QStringLiteral("%1").arg(recNo, 10, 10, QChar(u'0'));
    for (int64_t d = 0; d < days; ++d) {
        const QString text =
            customer + u' ' + (QStringLiteral("0000000000") + from.addDays(d).toString(QStringLiteral("yyyyMMdd"))).right(10);
        int32_t start = 0;
        if (!zd::Fnc_SearchDHeadKeyBlock(kSlipKeyOfCustomer, text, start)) return false;
        if (start == 0) continue;
        auto order = [&](const QByteArray& e) { return zd::compareKeyText(slipKey(e), text); };
        const bool ok = walk(
            rd, f, start, blocks, order,
            [&](const QByteArray& e) {
                const int c = order(e);
                if (c < 0) return Step::Skip;
                if (c > 0) return Step::Stop;
                return e[114] != '\0' ? Step::Skip : Step::Take;
            },
            [&](const QByteArray& e) {
                if (!rd.ledgerRecord(f, e)) return false;
                append(list, count, zd::getI32(e.constData() + 27));
                flagSum = flagSum + plat::vb::Currency::fromInteger(uint8_t(e[116]));
                return true;
            });
        if (!ok) return false;
    }
    return true;
}

}  // namespace elvaro
