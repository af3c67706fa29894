// Customer key entries: key text 4 (20 bytes), customer record number 24.
// Fifth slip key entries: key text 2 (25 bytes, the customer record number
// in ten digits), slip header record number 27, deleted mark 114, status
// bytes 115-124, billing date text 125 (10 bytes: "00" and YYYYMMDD).
#include "datastore/SeikyuSelect.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRangeWalk.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Tokui.h"
#include "platform/clock.h"

namespace zd {

namespace {

using zd::keysearch::KeyFiles;
using zd::keysearch::Reads;
using zd::keysearch::Visit;

// Kinds count from 0, so 4 names the fifth slip key.
constexpr int16_t kSlipKeyOfCustomer = 4;

QString customerKey(const QByteArray& e) { return zd::fieldText(e.constData() + 4, 20); }
int32_t customerOf(const QByteArray& e) { return zd::getI32(e.constData() + 24); }

// The slip comparison text: key text, a blank, billing date text.
QString slipKey(const QByteArray& e) {
    // The slip date is left out, so all slips of one customer and billing day compare equal to
    // that day's search text in Fnc_GetSeikyuDenpyoList.
    return zd::fieldText(e.constData() + 2, 25) + u' ' + zd::fieldText(e.constData() + 125, 10);
}

void append(QList<int32_t>& list, int32_t& count, int32_t value) {
    // Sizing to count + 1 also drops what the caller left in the list: with count 0 and five old
    // numbers, the first addition leaves one element.
    list.resize(count + 1);
    list[count] = value;
    ++count;
}

enum class Group { Passes, Fails, Unread };

// The filter is off only when switch and group are both 0, and then no record is read; switch 0
// with group 3 still filters. Customer 0 is decided before the read, by the group alone.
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
    // An unreadable customer counts as not passing here; Fnc_GetTokuisakiList calls groupOf itself
    // to tell the two apart.
    return groupOf(recNo, group, groupSwitch) == Group::Passes;
}

bool Fnc_GetTokuisakiList(int16_t mode, const QString& lower, const QString& upper, QList<int32_t>& list,
                          int32_t& count, int16_t group, int16_t groupSwitch) {
    count = 0;
    if (mode < -2 || mode > 3) return false;
    // -1 walks kind 0 and -2 walks kind 1 from end to end, without looking at the bounds; 0 to 3
    // are the kind itself.
    const int16_t kind = mode == -1 ? 0 : mode == -2 ? 1 : mode;
    KeyFiles f;
    if (!zd::keysearch::keyFilesOf(zd::TokuiSearchTable, zd::KeyFamily::Tokui, kind, f)) return false;
    Reads rd;
    // A customer whose record cannot be read is no customer of another
    // group: the list would leave out an invoice unseen.
    auto take = [&](const QByteArray& e) {
        if (!rd.ledgerRecord(f, e)) return Visit::Failed;
        const int32_t recNo = customerOf(e);
        const Group g = groupOf(recNo, group, groupSwitch);
        if (g == Group::Unread) return Visit::Failed;
        if (g == Group::Passes) append(list, count, recNo);
        return Visit::Next;
    };
    if (mode < 0) return zd::keysearch::walkAll(rd, f, take);

    int32_t start = 0;
    if (!zd::Fnc_SearchTokuiKeyBlock(kind, lower, start)) return false;
    // No start block means no key to list, which is an empty result and not a failure.
    if (start == 0) return true;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    // An empty upper bound sets no limit: "up to nothing" would list no one.
    const bool bounded = !upper.isEmpty();
    // The walk begins at a block whose first entries may still lie below lower, so these are
    // passed over. Keys come in order, so the first one above upper ends the walk. They compare as
    // texts: with lower "10" and upper "20", "100" is listed and "200" ends it.
    return zd::keysearch::walkFrom(
        rd, f, start, blocks, [&](const QByteArray& e) { return zd::compareKeyText(customerKey(e), lower) < 0; },
        [&](const QByteArray& e) {
            if (bounded && zd::compareKeyText(customerKey(e), upper) > 0) return Visit::Stop;
            return take(e);
        });
}

bool Fnc_GetSeikyuDenpyoList(int32_t recNo, const QString& firstDate, QList<int32_t>& list, int32_t& count,
                             plat::vb::Currency& flagSum, const QString& lastDate) {
    count = 0;
    flagSum = plat::vb::Currency();
    const QDate from = dayOf(firstDate);
    if (!from.isValid()) return false;
    const QDate to = lastDate.isEmpty() ? from : dayOf(lastDate);
    if (!to.isValid()) return false;
    // Both ends count: 1 May to 3 May gives 3 days, one day alone gives 1, and a last date before
    // the first gives 0 or less.
    const int64_t days = from.daysTo(to) + 1;
    if (days <= 0) return true;

    KeyFiles f;
    if (!zd::keysearch::keyFilesOf(zd::DHeadSearchTable, zd::KeyFamily::DHead, kSlipKeyOfCustomer, f)) return false;
    Reads rd;
    int32_t blocks = 0;
    if (!rd.blockCount(f, blocks)) return false;
    const QString customer = QStringLiteral("%1").arg(recNo, 10, 10, QChar(u'0'));
    // One search for each day, in rising order, gives the list its order by billing date. A day
    // without a start block is skipped and the later days are still searched.
    for (int64_t d = 0; d < days; ++d) {
        // For customer 42 and 1 May 2024 the text is "0000000042 0020240501", the form slipKey
        // builds from an entry.
        const QString text =
            customer + u' ' + (QStringLiteral("0000000000") + from.addDays(d).toString(QStringLiteral("yyyyMMdd"))).right(10);
        int32_t start = 0;
        if (!zd::Fnc_SearchDHeadKeyBlock(kSlipKeyOfCustomer, text, start)) return false;
        if (start == 0) continue;
        const bool ok = zd::keysearch::walkFrom(
            rd, f, start, blocks, [&](const QByteArray& e) { return zd::compareKeyText(slipKey(e), text) < 0; },
            [&](const QByteArray& e) {
                if (zd::compareKeyText(slipKey(e), text) > 0) return Visit::Stop;
                if (e[114] != '\0') return Visit::Next;
                if (!rd.ledgerRecord(f, e)) return Visit::Failed;
                append(list, count, zd::getI32(e.constData() + 27));
                // The byte is taken as unsigned, so 200 adds 200 and not -56.
                flagSum = flagSum + plat::vb::Currency::fromInteger(uint8_t(e[116]));
                return Visit::Next;
            });
        if (!ok) return false;
    }
    return true;
}

}  // namespace zd
