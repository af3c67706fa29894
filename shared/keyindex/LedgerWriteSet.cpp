// The write set of the customer and product ledgers: one write, one number
// change and one paging for both, with each ledger's records and keys from
// its traits.
#include "keyindex/LedgerWriteSet.h"

#include "datastore/CutNullStr.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <limits>
#include <optional>

namespace zd::keyindex {

namespace {

constexpr int kKanriWrite = kWriteSet + kSlotKanri;
// Equal keys may repeat in a damaged key: a few hits tell another record
// from the one itself.
constexpr int32_t kNumberHits = 20;

template <typename R>
R unpacked(const QByteArray& bytes) {
    R r;
    decode(RecordBytes(bytes, R::kSize), r);
    return r;
}

QString numberText(const QString& number, int bytes) {
    return fieldText(plat::cp932::fixedField(number, bytes));
}

// The number field of record type R, as stored and replaced.
template <typename R, QString R::*number>
QString numberOf(const QByteArray& record) {
    return numberText(unpacked<R>(record).*number, 8);
}
template <typename R, QString R::*number>
QByteArray withNumber(const QByteArray& record, const QString& n) {
    R r = unpacked<R>(record);
    r.*number = n;
    return packed(r);
}

// ---------------------------------------------------------------- customers

QByteArray customerEntry(int kind, const QByteArray& record, int32_t recNo) {
    return tokuiKeyEntry(int16_t(kind), unpacked<TokuiRecord>(record), recNo).toBytes();
}

// Kinds 0 to 2 the field cut and trimmed; kind 3 the group in three digits,
// a blank and the trimmed import code, not trimmed as a whole: with an
// empty import code it ends in the blank, so such an entry is entered anew.
QString customerStoredKeyText(int kind, const QByteArray& record) {
    const TokuiRecord t = unpacked<TokuiRecord>(record);
    switch (kind) {
    case 0: return Fnc_CutNullStr(t.TokuiNo, 1);
    case 1: return Fnc_CutNullStr(t.CompanyName, 1);
    case 2: return Fnc_CutNullStr(t.StoreName, 1);
    case 3:
        return QStringLiteral("%1").arg(t.GroupNo, 3, 10, QLatin1Char('0')) + QLatin1Char(' ') +
               Fnc_CutNullStr(t.DataImportCode, 1);
    default: return QString();
    }
}

bool searchCustomerNumbers(const QString& key, int32_t limit, QList<QString>& keys, QList<int32_t>& recs,
                           int32_t& count) {
    QList<QString> display;
    int32_t position = 0;
    return Fnc_SearchTokui(0, limit, 2, key, keys, display, recs, count, position, 0);
}

bool customerFirstLast(bool first, int32_t& rec) { return Fnc_GetTokuiFirstLast(first ? 1 : 0, rec); }

// ---------------------------------------------------------------- products

QByteArray productEntry(int kind, const QByteArray& record, int32_t recNo) {
    return goodsKeyEntry(int16_t(kind), unpacked<GoodsRecord>(record), recNo).toBytes();
}

QString productStoredKeyText(int kind, const QByteArray& record) {
    return fieldText(goodsKeyEntry(int16_t(kind), unpacked<GoodsRecord>(record), 0).KeyText);
}

bool searchProductNumbers(const QString& key, int32_t limit, QList<QString>& keys, QList<int32_t>& recs,
                          int32_t& count) {
    QList<QString> names, specs;
    int32_t position = 0;
    return Fnc_SearchGoods(0, limit, 2, key, keys, names, specs, recs, count, position);
}

bool productFirstLast(bool first, int32_t& rec) { return Fnc_GetGoodsFirstLast(first ? -1 : 0, rec); }

// ---------------------------------------------------------------- checks

enum class Mirror { None, Entry, Damaged, Unread };

// The record's entry as its mirror value names it. 0 is a record not (yet)
// entered; any other value must name a used table record (not in the
// first hundred, inside the file) whose entry carries the record.
Mirror mirrorOf(KeySession& keys, int kind, int32_t rec) {
    const FamilyTraits& f = keys.traits();
    int32_t pos = 0;
    if (!keys.readMirror(kind, rec, pos)) return Mirror::Unread;
    if (pos == 0) return Mirror::None;
    const int mirrorSlot = kWriteSet + f.mirrorSlot + kind;
    if (pos < regionStart(1) || !recordInFile(kWriteSet + f.tableSlot + kind, pos)) {
        reportDamage(mirrorSlot);
        return Mirror::Damaged;
    }
    QByteArray entry;
    bool present = false;
    if (!keys.recordEntry(kind, rec, pos, entry, present)) return Mirror::Unread;
    if (!present) {
        reportDamage(mirrorSlot);
        return Mirror::Damaged;
    }
    return Mirror::Entry;
}

}  // namespace

const LedgerTraits& customerLedger() {
    static constexpr const KeyLayout& f = keyLayout(KeyFamily::Tokui);
    static const LedgerTraits t{.family = f.family,
                                .word = QString::fromUtf16(f.word),
                                .dataSlots = {f.ledgerSlot, f.detailSlot},
                                .recordSizes = {TokuiRecord::kSize, Tokui2Record::kSize},
                                .numberBytes = 8,
                                .padOnByte = 60,
                                .padDigitsByte = 61,
                                .imeRecord = 10,
                                .kindRecord = 11,
                                .keyEntry = customerEntry,
                                .storedKeyText = customerStoredKeyText,
                                .numberOf = numberOf<TokuiRecord, &TokuiRecord::TokuiNo>,
                                .withNumber = withNumber<TokuiRecord, &TokuiRecord::TokuiNo>,
                                .searchNumbers = searchCustomerNumbers,
                                .firstLast = customerFirstLast};
    return t;
}

const LedgerTraits& productLedger() {
    static constexpr const KeyLayout& f = keyLayout(KeyFamily::Goods);
    static const LedgerTraits t{.family = f.family,
                                .word = QString::fromUtf16(f.word),
                                .dataSlots = {f.ledgerSlot},
                                .recordSizes = {GoodsRecord::kSize},
                                .numberBytes = 8,
                                .padOnByte = 62,
                                .padDigitsByte = 63,
                                .imeRecord = 8,
                                .kindRecord = 9,
                                .keyEntry = productEntry,
                                .storedKeyText = productStoredKeyText,
                                .numberOf = numberOf<GoodsRecord, &GoodsRecord::GoodsNo>,
                                .withNumber = withNumber<GoodsRecord, &GoodsRecord::GoodsNo>,
                                .searchNumbers = searchProductNumbers,
                                .firstLast = productFirstLast};
    return t;
}

// ---------------------------------------------------------------- the write set

LedgerWriteSet::LedgerWriteSet(const LedgerTraits& ledger) : t_(ledger) {}

LedgerWriteSet::~LedgerWriteSet() {
    unlock();
    close();
}

bool LedgerWriteSet::open() {
    const FamilyTraits& f = FamilyTraits::of(t_.family);
    QList<int> wanted;
    for (int s : t_.dataSlots) wanted << kWriteSet + s;
    for (int k = 0; k < f.kinds; ++k)
        wanted << kWriteSet + f.tableSlot + k << kWriteSet + f.mirrorSlot + k << kWriteSet + f.blockSlot + k;
    wanted << kKanriWrite;
    for (int s : wanted) {
        if (FileSlot[s] != 0) continue;
        if (!openSlot(s)) return false;
        opened_ << s;
    }
    open_ = true;
    return true;
}

void LedgerWriteSet::close() {
    for (int s : opened_) closeSlot(s);
    opened_.clear();
    open_ = false;
}

bool LedgerWriteSet::lock() {
    if (!open_) return false;
    if (locked_) return true;
    int16_t err = 0;
    locked_ = Fnc_FileLockWait(FileSlot[kKanriWrite], t_.lockRecord(), kLedgerLockWaitMs, err);
    return locked_;
}

void LedgerWriteSet::unlock() {
    if (!locked_) return;
    int16_t err = 0;
    Fnc_FileUnLock(FileSlot[kKanriWrite], t_.lockRecord(), err);
    locked_ = false;
}

bool LedgerWriteSet::putBack(int32_t recNo, const QList<QByteArray>& stored, int count, RetryCounter& retry) {
    QList<int> written;
    for (int i = 0; i < count && i < stored.size(); ++i) {
        const int slot = kWriteSet + t_.dataSlots[i];
        if (!writeRecordBytes(slot, recNo, stored[i], retry)) return false;
        written << slot;
    }
    for (int slot : written)
        if (!syncSlots({slot})) return false;
    return true;
}

bool LedgerWriteSet::countOk(const KanriRecord& control, int32_t& count) {
    count = control.NumA[0];
    // Every data file of the ledger holds the records counted. Earlier
    // versions raised the count before they wrote the records, so a write
    // that stopped between the two leaves a file one short of it.
    for (int s : t_.dataSlots)
        if (FileSlot[kWriteSet + s] == 0) return false;
    const int32_t slack = keyLayout(t_.family).countSlack;
    if (t_.dataSlots.size() == 1) return countFitsFile(kWriteSet + t_.dataSlots[0], count, kKanriWrite, slack);
    return ledgerCountFitsFiles({kWriteSet + t_.dataSlots[0], kWriteSet + t_.dataSlots[1]}, count, kKanriWrite, slack);
}

WriteResult LedgerWriteSet::write(const QList<QByteArray>& records, int32_t& recNo) {
    if (!locked_ || records.size() != t_.dataSlots.size()) return WriteResult::Failed;
    for (int i = 0; i < records.size(); ++i)
        if (records[i].size() != t_.recordSizes[i]) return WriteResult::Failed;

    // A key flush another program left unfinished is put right first: the
    // number check below reads the keys.
    KeySession keys(t_.family, true);
    if (!keys.recover()) return WriteResult::Failed;

    RetryCounter retry;
    KanriRecord control;
    if (!readRecord(kKanriWrite, t_.lockRecord(), control, retry)) return WriteResult::Failed;
    int32_t count = 0;
    if (!countOk(control, count)) return WriteResult::Damaged;
    const bool isNew = recNo == 0;
    int32_t r = recNo;
    if (isNew) {
        const int64_t next = int64_t(count) + 1;
        if (next > std::numeric_limits<int32_t>::max()) {
            reportDamage(kKanriWrite);
            return WriteResult::Damaged;
        }
        r = int32_t(next);
    } else if (r < 1 || r > count) {
        return WriteResult::Failed;
    }
    // The stored records of a rewrite, as their files hold them: what a
    // failed sync puts back.
    QList<QByteArray> stored;
    for (int i = 0; i < records.size() && !isNew; ++i) {
        QByteArray bytes;
        if (!readRecordBytes(kWriteSet + t_.dataSlots[i], r, t_.recordSizes[i], bytes, retry)) return WriteResult::Failed;
        stored << bytes;
    }
    const QByteArray previous = isNew ? QByteArray() : stored.first();

    // The number is free when no other record has it now, with the lock held.
    bool held = false;
    if (!numberHeldByOther(t_, t_.numberOf(records.first()), isNew ? 0 : r, held))
        return WriteResult::Failed;
    if (held) return WriteResult::NumberTaken;

    const int kinds = keys.traits().kinds;
    QList<bool> entered;
    for (int k = 0; k < kinds; ++k) {
        const Mirror m = isNew ? Mirror::None : mirrorOf(keys, k, r);
        if (m == Mirror::Damaged) return WriteResult::Damaged;
        if (m == Mirror::Unread) return WriteResult::Failed;
        entered << (m == Mirror::Entry);
    }
    // Every key step in memory first: one that fails leaves the files as they were.
    for (int k = 0; k < kinds; ++k) {
        const QByteArray e = t_.keyEntry(k, records.first(), r);
        const bool ok = entered[k] ? keys.rewriteEntry(k, e, t_.storedKeyText(k, previous))
                                   : keys.insertEntry(k, e);
        if (!ok) {
            keys.discard();
            return WriteResult::Failed;
        }
    }
    // The intent before the first write; the records durable before the
    // count takes a new one in, the count durable before it is reported.
    if (!keys.beginIntent(IntentKind::LedgerWrite, {r})) {
        keys.discard();
        return keys.beginFailedAtSync() ? WriteResult::NotSynced : WriteResult::Failed;
    }
    IntentScope intent(keys);
    // A new record lies past the count until the count takes it in: a
    // failed sync before leaves nothing any program reads. A rewrite's
    // records are read at once: a failed sync puts back those written,
    // durable.
    bool mayBe = false;
    int written = 0;
    for (int i = 0; i < records.size() && !mayBe; ++i) {
        const int slot = kWriteSet + t_.dataSlots[i];
        if (!Fnc_FileRecordPad(slot, r) || !writeRecordBytes(slot, r, records[i], retry)) return WriteResult::Failed;
        ++written;
        if (syncSlots({slot})) continue;
        if (isNew || putBack(r, stored, written, retry)) return WriteResult::NotSynced;
        // Not durable either: the new records stand, all of them.
        for (int j = 0; j < records.size(); ++j)
            if (!writeRecordBytes(kWriteSet + t_.dataSlots[j], r, records[j], retry)) return WriteResult::Failed;
        mayBe = true;
    }
    if (isNew) {
        KanriRecord counted = control;
        counted.NumA[0] = r;
        if (!writeRecord(kKanriWrite, t_.lockRecord(), counted, retry)) return WriteResult::Failed;
        if (!syncSlots({kKanriWrite})) {
            // The count as it was, durable: the record is no one's.
            if (!writeRecord(kKanriWrite, t_.lockRecord(), control, retry)) mayBe = true;
            else if (syncSlots({kKanriWrite})) return WriteResult::NotSynced;
            else if (!writeRecord(kKanriWrite, t_.lockRecord(), counted, retry)) return WriteResult::NotSynced;
            else mayBe = true;
        }
    }
    if (!intent.flush() && !mayBe) return WriteResult::Failed;
    recNo = r;
    return mayBe ? WriteResult::MayBeWritten : WriteResult::Written;
}

ChangeResult LedgerWriteSet::changeNumber(int32_t recNo, const QString& shownNumber,
                                          const QString& newNumber) {
    if (recNo < 1) return ChangeResult::Failed;
    const QString number = storedNumber(t_, newNumber);
    const QString shown = storedNumber(t_, shownNumber);
    const int size = t_.recordSizes.first();
    // Early answers without the lock; the decisive ones come under it.
    auto refusal = [&](int slot, QByteArray& record) -> std::optional<ChangeResult> {
        RetryCounter retry;
        bool held = false;
        // The search waits for a program writing the ledger; one that holds
        // its lock past the wait is a refused lock.
        if (!numberHeldByOther(t_, number, recNo, held))
            return kanriRecordHeldElsewhere(t_.lockRecord()) ? ChangeResult::LockRefused : ChangeResult::Failed;
        if (held) return ChangeResult::NumberTaken;
        if (!readRecordBytes(slot, recNo, size, record, retry)) return ChangeResult::Failed;
        if (t_.numberOf(record) != shown) return ChangeResult::ChangedMeanwhile;
        return std::nullopt;
    };
    QByteArray record;
    if (auto r = refusal(t_.dataSlots.first(), record)) return *r;
    if (!lock()) return ChangeResult::LockRefused;
    KeySession keys(t_.family, true);
    if (!keys.recover()) return ChangeResult::Failed;
    const int mainSlot = kWriteSet + t_.dataSlots.first();
    if (auto r = refusal(mainSlot, record)) return *r;

    RetryCounter retry;
    KanriRecord control;
    int32_t count = 0;
    if (!readRecord(kKanriWrite, t_.lockRecord(), control, retry)) return ChangeResult::Failed;
    if (!countOk(control, count)) return ChangeResult::Damaged;
    if (recNo > count) return ChangeResult::Failed;

    const Mirror m = mirrorOf(keys, 0, recNo);
    if (m == Mirror::Damaged) return ChangeResult::Damaged;
    if (m == Mirror::Unread) return ChangeResult::Failed;
    const QByteArray changed = t_.withNumber(record, number);
    const QByteArray e = t_.keyEntry(0, changed, recNo);
    const bool ok = m == Mirror::Entry ? keys.rewriteEntry(0, e, t_.storedKeyText(0, record))
                                       : keys.insertEntry(0, e);
    if (!ok || !keys.beginIntent(IntentKind::LedgerNumber, {recNo})) {
        keys.discard();
        return ok && keys.beginFailedAtSync() ? ChangeResult::NotSynced : ChangeResult::Failed;
    }
    IntentScope intent(keys);
    if (!Fnc_FileRecordPad(mainSlot, recNo) || !writeRecordBytes(mainSlot, recNo, changed, retry))
        return ChangeResult::Failed;
    bool mayBe = false;
    if (!syncSlots({mainSlot})) {
        // The stored number back, durable; else the new one stands.
        if (putBack(recNo, {record}, 1, retry)) return ChangeResult::NotSynced;
        if (!writeRecordBytes(mainSlot, recNo, changed, retry)) return ChangeResult::Failed;
        mayBe = true;
    }
    if (!intent.flush()) return mayBe ? ChangeResult::MayBeChanged : ChangeResult::Failed;
    return mayBe ? ChangeResult::MayBeChanged : ChangeResult::Changed;
}

// ---------------------------------------------------------------- one call each

WriteResult writeLedger(const LedgerTraits& ledger, const QList<QByteArray>& records, int32_t& recNo) {
    LedgerWriteSet set(ledger);
    if (!set.open()) return WriteResult::Failed;
    if (!set.lock()) return WriteResult::LockRefused;
    return set.write(records, recNo);
}

WriteResult writeCustomer(const TokuiRecord& customer, const Tokui2Record& details, int32_t& recNo) {
    return writeLedger(customerLedger(), {packed(customer), packed(details)}, recNo);
}

WriteResult writeProduct(const GoodsRecord& product, int32_t& recNo) {
    return writeLedger(productLedger(), {packed(product)}, recNo);
}

ChangeResult changeLedgerNumber(const LedgerTraits& ledger, int32_t recNo, const QString& shownNumber,
                                const QString& newNumber) {
    LedgerWriteSet set(ledger);
    if (!set.open()) return ChangeResult::Failed;
    return set.changeNumber(recNo, shownNumber, newNumber);
}

// ---------------------------------------------------------------- reads

bool pageLedger(const LedgerTraits& ledger, int32_t current, bool next, int32_t& found) {
    found = 0;
    if (current <= 0) return ledger.firstLast(next, found);

    KeySession keys(ledger.family, false);
    int32_t p = 0;
    if (!keys.readMirror(0, current, p)) return false;
    if (p < 1) return true;  // the record has no entry: nowhere to go from
    int32_t b = 0;
    if (!keys.entryBlockNo(0, p, b)) return false;
    if (b < 1) return true;
    int32_t blocks = 0, regions = 0;
    QByteArray block;
    if (!keys.counts(0, blocks, regions) || !keys.readBlock(0, b, block)) return false;
    if (next) {
        if (p >= blockEndOf(block)) {
            if (b >= blocks) return true;
            if (!keys.readBlock(0, b + 1, block)) return false;
            p = blockStartOf(block);
        } else {
            ++p;
        }
    } else {
        if (p <= blockStartOf(block)) {
            if (b <= 1) return true;
            if (!keys.readBlock(0, b - 1, block)) return false;
            p = blockEndOf(block);
        } else {
            --p;
        }
    }
    if (p < 1) return true;
    QByteArray entry;
    if (!keys.readEntry(0, p, entry)) return false;
    found = getI32(entry.constData() + keyLayout(ledger.family).recNoOffset);
    return true;
}

bool ledgerCount(const LedgerTraits& ledger, int32_t& count) {
    KanriRecord k;
    if (!Fnc_ReadKanri(ledger.lockRecord(), k, false)) return false;
    count = k.NumA[0];
    return true;
}

QString storedNumber(const LedgerTraits& ledger, const QString& number) {
    return numberText(number, ledger.numberBytes);
}

bool numberHeldByOther(const LedgerTraits& ledger, const QString& number, int32_t except, bool& held) {
    const QString key = storedNumber(ledger, number);
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0;
    // From the key on: the record itself may be the first of equal keys.
    if (!ledger.searchNumbers(key, kNumberHits, keys, recs, count)) return false;
    held = false;
    for (int i = 0; i < count && i < keys.size() && i < recs.size() && keys[i] == key; ++i)
        if (recs[i] != except) held = true;
    return true;
}

QString paddedNumber(const LedgerTraits& ledger, const KanriRecord& settings, const QString& number) {
    if (settings.Bytes[size_t(ledger.padOnByte)] != 1) return number;
    return padNumber(number, settings.Bytes[size_t(ledger.padDigitsByte)]);
}

QString padNumber(const QString& number, int digits) {
    const QString t = plat::vb::Trim(number);
    if (t.isEmpty() || t.size() >= digits) return t;
    return QString(digits - t.size(), QLatin1Char('0')) + t;
}

}  // namespace zd::keyindex
