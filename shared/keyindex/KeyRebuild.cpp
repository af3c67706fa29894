// The key rebuilds of the four ledgers.
#include "keyindex/KeyRebuild.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_File.h"
#include "datastore/SCheck.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
#include "platform/files.h"

#include <cmath>
#include <vector>

namespace zd {

bool RebuildStopFlag = false;

using keyindex::KeySession;

namespace {

// Cached records are written out and dropped when they grow past this, so a
// rebuild of a large ledger holds a bounded amount in memory.
constexpr int64_t kCacheLimit = 64ll * 1024 * 1024;

// The family's ledger files (its ledger, its details or lines), then per
// key kind its table, mirror and block file, in the read set (set 0) or the
// write set.
std::vector<int> familySet(KeyFamily family, int set) {
    std::vector<int> list;
    for (int s : familyDataSlots(family))
        if (s != keyLayout(family).checkSlot) list.push_back(set + s);
    for (int s : familyKeySlots(family)) list.push_back(set + s);
    return list;
}

// Each opened afresh: the key files were deleted and are made anew.
bool openSet(KeyFamily family, int set) {
    for (int s : familySet(family, set))
        if (!reopenSlot(s)) return false;
    return true;
}

void closeSet(KeyFamily family, int set) {
    for (int s : familySet(family, set)) closeSlot(s);
}

void openKanri2() {
    if (FileSlot[kWriteSet + kSlotKanri] == 0) Fnc_OpenKanriFile2();
}

// The run common to every ledger: the family's lock, count, one call of
// perRecord per record with progress and stop, everything written before
// the unlock.
class Run {
public:
    Run(KeySession& s, const RebuildProgress& p)
        : s_(s), p_(p), lockRecord_(s.traits().lockRecord) {
        s_.setJournaled(false);
        s_.setDataCountCached(true);
    }
    ~Run() {
        if (locked_) {
            int16_t err = 0;
            Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], lockRecord_, err);
        }
    }

    bool lock() {
        int16_t err = 0;
        locked_ = Fnc_FileLockWait(FileSlot[kWriteSet + kSlotKanri], lockRecord_, kLedgerLockWaitMs, err);
        return locked_;
    }
    // Before the first key is written: the rebuild starts from emptied key
    // files (a mark a registration left standing has nothing left to
    // finish); its own mark stands until every record is entered, so that a
    // rebuild cut off (or stopped) is made again by the next program that
    // takes the lock.
    bool begin() {
        return markKeyRebuild(s_.traits().family, kWriteSet + kSlotKanri, allKeyKinds(s_.traits().family),
                              s_.retry());
    }

    // First number of a management record through slot 100.
    bool number(int32_t record, int index, int32_t& value) {
        QByteArray b;
        if (!readRecordBytes(kWriteSet + kSlotKanri, record, 240, b, s_.retry())) return false;
        value = getI32(b.constData() + 60 + 4 * index);
        return true;
    }

    // The number of records of the ledger in the slot (value 0 of its lock
    // record), which the ledger file must hold: a larger count would make up
    // keys for records that are not there. A file that ends inside a record
    // lost that record's end: it is not rebuilt over.
    bool ledgerCount(int ledgerSlot, int32_t& n) {
        return ledgerFileWhole(ledgerSlot) && number(lockRecord_, 0, n) &&
               countFitsFile(ledgerSlot, n, kWriteSet + kSlotKanri, ledgerCountSlack(ledgerSlot));
    }

    // The same for a ledger with details (the customers), whose keys come
    // from the ledger file alone: a count it cannot hold names the ledger
    // file when the details hold the records counted (the count is right,
    // the file lost its end), else the count.
    bool detailedCount(int32_t& n) {
        auto open = [](int s) { return FileSlot[kWriteSet + s] != 0 ? kWriteSet + s : s; };
        const int main = open(s_.traits().ledgerSlot), details = open(s_.traits().detailSlot);
        return ledgerFileWhole(main) && ledgerFileWhole(details) && number(lockRecord_, 0, n) &&
               countFitsLedger(main, n, kWriteSet + kSlotKanri, details, ledgerCountSlack(main));
    }

    template <typename F>
    bool loop(int32_t n, const QString& text, F&& perRecord) {
        if (p_.setRange) p_.setRange(1, n <= 1 ? 2 : n);
        for (int32_t i = 1; i <= n; ++i) {
            if (p_.setCaption)
                p_.setCaption(text + u'(' + QString::number(rebuildPercent(i, n)) + QStringLiteral("%)"));
            if (p_.setValue) p_.setValue(i);
            if (p_.doEvents) p_.doEvents();
            if (RebuildStopFlag) break;
            if (!perRecord(i)) {
                // Nothing of a half-done record reaches the files.
                s_.discard();
                return false;
            }
            if (s_.cachedBytes() > kCacheLimit && !s_.flush(true)) return false;
        }
        return s_.flush(true);
    }

    // After the loop: the mark goes once the run entered every record.
    bool unlock() {
        int16_t err = 0;
        const bool cleared =
            RebuildStopFlag || clearKeyFlushMark(s_.traits().family, kWriteSet + kSlotKanri, s_.retry());
        const bool ok = Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], lockRecord_, err);
        locked_ = false;
        return cleared && ok;
    }

private:
    KeySession& s_;
    const RebuildProgress& p_;
    int32_t lockRecord_;
    bool locked_ = false;
};

// Days since 2000-01-01 of a billing date as the date normalisation reads it;
// false when it gives no date.
}  // namespace

bool billingDay(const QString& billing, int32_t& day) {
    const QString text = billing.section(QChar(0), 0, 0).trimmed();
    if (text.isEmpty()) return false;
    QString norm;
    if (!Fnc_CreateDateTime(text, norm, kDateKindDate, plat::vb::Date::today())) return false;
    plat::vb::Date d, base;
    if (!plat::vb::Date::fromParts(norm.mid(0, 4).toInt(), norm.mid(5, 2).toInt(),
                                   norm.mid(8, 2).toInt(), 0, 0, 0, d) ||
        !plat::vb::Date::fromParts(2000, 1, 1, 0, 0, 0, base))
        return false;
    day = int32_t(std::llround(d.serial() - base.serial()));
    return true;
}

namespace {

bool digitsOnly(const QString& field) {
    const QString t = field.section(QChar(0), 0, 0).trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The entries of ledger record i in the kinds of the mask (bit k: kind k),
// read through the slot.
bool enterGoods(KeySession& s, int slot, int32_t i, uint32_t kinds) {
    GoodsRecord g = Fnc_InitGoods();
    if (!readGoods(slot, i, g)) return false;
    for (int16_t k = 0; k < s.traits().kinds; ++k)
        if ((kinds >> k & 1) && !s.insertEntry(k, goodsKeyEntry(k, g, i).toBytes())) return false;
    return true;
}
bool enterTokui(KeySession& s, int slot, int32_t i, uint32_t kinds) {
    TokuiRecord t = Fnc_InitTokui();
    if (!readTokui(slot, i, t)) return false;
    for (int16_t k = 0; k < s.traits().kinds; ++k)
        if ((kinds >> k & 1) && !s.insertEntry(k, tokuiKeyEntry(k, t, i).toBytes())) return false;
    return true;
}
bool enterCGTanka(KeySession& s, int slot, int32_t i, uint32_t kinds) {
    CGTankaRecord r = Fnc_InitC_G_Tanka();
    if (!readCGTanka(slot, i, r)) return false;
    for (int16_t k = 0; k < s.traits().kinds; ++k)
        if ((kinds >> k & 1) && !s.insertEntry(k, cgTankaKeyEntry(k, r, i).toBytes())) return false;
    return true;
}
bool enterDHead(KeySession& s, const DHeadRecord& h, int32_t i, uint32_t kinds, int32_t slipDateKind) {
    for (int16_t k = 0; k < s.traits().kinds; ++k)
        if ((kinds >> k & 1) &&
            !s.insertEntry(k, dheadKeyEntry(k, h, i, s.numericSlipNo(), slipDateKind).toBytes()))
            return false;
    return true;
}

RebuildProgress& repairProgress() {
    static RebuildProgress p;
    return p;
}

QString rebuildCaption(KeyFamily f) {
    switch (f) {
    case KeyFamily::DHead: return QStringLiteral("伝票検索キー再構築中");
    case KeyFamily::Goods: return QStringLiteral("商品検索キー再構築中");
    case KeyFamily::Tokui: return QStringLiteral("得意先検索キー再構築中");
    case KeyFamily::CGTanka: return QStringLiteral("得意先商品単価の検索キー再構築中");
    }
    return QString();
}

bool headerInvalid(const DHeadRecord& h) {
    if (h.DeleteFlag > 1) return true;
    if (h.OwnSlipNo > int64_t(99999999) * 10000) return true;
    if (h.CorrectionWith > 1 || h.CorrectionWithout > 1) return true;
    if (h.Status[0] > 1 || h.Status[1] != 0 || h.Status[2] > 4) return true;
    return !digitsOnly(h.DeliveryDate) || !digitsOnly(h.OrderDate) ||
           !digitsOnly(h.ActualDeliveryDate) || !digitsOnly(h.BillingDate);
}

}  // namespace

int32_t rebuildPercent(int32_t i, int32_t n) {
    // As the caption always showed it: the quotient in double, times 100, truncated.
    return int32_t(std::trunc(double(i) / double(n) * 100.0));
}

bool Fnc_SyouhinFileOpen2() { return openSet(KeyFamily::Goods, kWriteSet); }

bool Fnc_SyouhinFileClose2() {
    closeSet(KeyFamily::Goods, kWriteSet);
    return true;
}

bool Fnc_DenpyouFileClose() {
    for (int s : familyGroupSlots(KeyFamily::DHead)) closeSlot(s);
    return true;
}

bool Fnc_DenpyouSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? rebuildCaption(KeyFamily::DHead) : text;
    Fnc_OpenDenpyoFile2();
    openKanri2();
    KanriRecord invoice;
    Fnc_ReadKanri(39, invoice, false);
    bool result = false;
    {
        KeySession s(KeyFamily::DHead);
        const KeyLayout& t = s.traits();
        Run run(s, progress);
        int32_t n = 0, ownKind = 0;
        if (run.lock() && run.ledgerCount(kWriteSet + t.ledgerSlot, n) && run.number(t.lockRecord, 3, ownKind) &&
            run.begin()) {
            // One rule with the opening of the management file: a kind outside
            // 0-3 is the running number.
            OwnSlipNoKind = normalOwnSlipKind(ownKind);
            s.setNumericSlipNo(isNumericOwnSlipKind(OwnSlipNoKind));
            keyindex::RecordFileCache scheck(kWriteSet + t.checkSlot, 4, QByteArray(4, '\0'), 1024);
            const int32_t slipDateKind = invoice.NumA[2];
            result = run.loop(n, caption, [&](int32_t i) {
                DHeadRecord h;
                if (!Fnc_ReadDHead(i, h, true)) return false;
                const bool empty = h.OwnSlipNo == 0 && h.OwnSlipNoText.section(QChar(0), 0, 0)
                                                           .trimmed()
                                                           .isEmpty();
                if (empty || headerInvalid(h)) {
                    h.DeleteFlag = 1;
                    if (!Fnc_FileRecordPad(kWriteSet + t.ledgerSlot, i) ||
                        !Fnc_WriteDHead(i, h, true))
                        return false;
                }
                int32_t day = 0;
                // A day before 2000-01-01 has no count record: it is not counted
                // (the run used to end there, leaving the later slips unindexed).
                if (billingDay(h.BillingDate, day) && day >= 0) {
                    char v[4];
                    if (!scheck.read(day + 1, v, s.retry())) return false;
                    putI32(v, getI32(v) + 1);
                    if (!scheck.write(day + 1, v, s.retry())) return false;
                }
                return enterDHead(s, h, i, allKeyKinds(KeyFamily::DHead), slipDateKind);
            });
            if (result) result = scheck.flush(s.retry(), true);
            if (result) result = run.unlock();
        }
    }
    Fnc_CloseDenpyoFile2();
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_SyouhinSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? rebuildCaption(KeyFamily::Goods) : text;
    Fnc_SyouhinFileOpen2();
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::Goods);
        const int ledger = kWriteSet + s.traits().ledgerSlot;
        Run run(s, progress);
        int32_t n = 0;
        if (run.lock() && run.ledgerCount(ledger, n) && run.begin()) {
            result = run.loop(n, caption, [&](int32_t i) { return enterGoods(s, ledger, i, allKeyKinds(KeyFamily::Goods)); });
            if (result) result = run.unlock();
        }
    }
    Fnc_SyouhinFileClose2();
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_CustomerSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? rebuildCaption(KeyFamily::Tokui) : text;
    openSet(KeyFamily::Tokui, kWriteSet);
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::Tokui);
        const int ledger = kWriteSet + s.traits().ledgerSlot;
        Run run(s, progress);
        int32_t n = 0;
        if (run.lock() && run.detailedCount(n) && run.begin()) {
            result = run.loop(n, caption, [&](int32_t i) { return enterTokui(s, ledger, i, allKeyKinds(KeyFamily::Tokui)); });
            if (result) result = run.unlock();
        }
    }
    closeSet(KeyFamily::Tokui, kWriteSet);
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_C_G_T_SearchKeyBuild(const RebuildProgress& progress) {
    Fnc_OpenC_G_TankaFile2();
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::CGTanka);
        const int ledger = kWriteSet + s.traits().ledgerSlot;
        Run run(s, progress);
        int32_t n = 0;
        if (run.lock() && run.ledgerCount(ledger, n) && run.begin()) {
            result = run.loop(n, rebuildCaption(KeyFamily::CGTanka),
                              [&](int32_t i) { return enterCGTanka(s, ledger, i, allKeyKinds(KeyFamily::CGTanka)); });
            if (result) result = run.unlock();
        }
    }
    Fnc_CloseC_G_TankaFile2();
    Fnc_CloseKanriFile2();
    return result;
}

void setKeyRepairProgress(const RebuildProgress& progress) { repairProgress() = progress; }

bool rebuildKeyKinds(KeyFamily family, uint32_t kinds, bool journalDamaged) {
    struct Finish {
        ~Finish() {
            if (repairProgress().finished) repairProgress().finished();
        }
    } finish;
    if (!knownKeyFamily(family)) return false;
    const keyindex::FamilyTraits& t = keyindex::FamilyTraits::of(family);
    const int kanri = kWriteSet + kSlotKanri;
    RetryCounter retry;
    // The ledger through the write set when it is open there; a count it
    // cannot hold is damage, found before anything is emptied.
    const int read = t.ledgerSlot;
    const int ledger = FileSlot[kWriteSet + read] != 0 ? kWriteSet + read : read;
    KeySession s(family);
    Run run(s, repairProgress());
    int32_t n = 0;
    if (t.detailSlot >= 0 ? !run.detailedCount(n) : !run.ledgerCount(ledger, n)) return false;
    // Its mark before the first file is emptied, cleared after the last
    // record is entered.
    if (!markKeyRebuild(family, kanri, kinds, retry)) return false;
    // Emptied files and zero counts, as the rebuild dialog prepares them.
    for (int k = 0; k < t.kinds; ++k) {
        if (!(kinds >> k & 1)) continue;
        for (int slot : {t.tableSlot + k, t.mirrorSlot + k, t.blockSlot + k}) {
            const int16_t no = FileSlot[kWriteSet + slot];
            if (!no) return false;
            if (retried(retry, [&] { return plat::files::setLength(no, 0); }) != 0) return false;
        }
        QByteArray counts;
        if (!readRecordBytes(kanri, t.kanriFirst + k, 240, counts, retry)) return false;
        putI32(counts.data() + 60, 0);
        putI32(counts.data() + 64, 0);
        if (!writeRecordBytes(kanri, t.kanriFirst + k, counts, retry)) return false;
    }
    std::function<bool(int32_t)> enter;
    KanriRecord invoice;
    switch (family) {
    case KeyFamily::DHead: {
        int32_t ownKind = 0;
        if (!run.number(t.lockRecord, 3, ownKind) || !Fnc_ReadKanri(39, invoice, false)) return false;
        s.setNumericSlipNo(isNumericOwnSlipKind(normalOwnSlipKind(ownKind)));
        enter = [&](int32_t i) {
            DHeadRecord h;
            return readRecord(ledger, i, h, s.retry()) && enterDHead(s, h, i, kinds, invoice.NumA[2]);
        };
        break;
    }
    case KeyFamily::Goods: enter = [&](int32_t i) { return enterGoods(s, ledger, i, kinds); }; break;
    case KeyFamily::Tokui: enter = [&](int32_t i) { return enterTokui(s, ledger, i, kinds); }; break;
    case KeyFamily::CGTanka: enter = [&](int32_t i) { return enterCGTanka(s, ledger, i, kinds); }; break;
    }
    RebuildStopFlag = false;
    if (repairProgress().repairing) repairProgress().repairing(family, journalDamaged);
    return run.loop(n, rebuildCaption(family), enter) && !RebuildStopFlag &&
           clearKeyFlushMark(family, kanri, retry);
}

}  // namespace zd
