#include "keyindex/PriceWriter.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/PriceLists.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"

#include <limits>

namespace zd {

using keyindex::KeySession;

namespace {

constexpr int kKanriWrite = kWriteSet + kSlotKanri;
constexpr const KeyLayout& kPrices = keyLayout(KeyFamily::CGTanka);
constexpr int kPriceWrite = kWriteSet + kPrices.ledgerSlot;
constexpr int kKinds = kPrices.kinds;
// The ledgers' lock records, whose first numbers count the customers and the products.
constexpr int32_t kCustomerLockRecord = keyLayout(KeyFamily::Tokui).lockRecord;
constexpr int32_t kProductLockRecord = keyLayout(KeyFamily::Goods).lockRecord;

// The write set of the price files and the management file for one call,
// and the lock of their lock record. Slots the caller had open stay open.
class PriceUpdate {
public:
    PriceUpdate() {
        ownKanri_ = FileSlot[kKanriWrite] == 0;
        ownPrices_ = FileSlot[kPriceWrite] == 0;
        bool ok = true;
        if (ownKanri_) ok = Fnc_OpenKanriFile2();
        if (ok && ownPrices_) ok = Fnc_OpenC_G_TankaFile2();
        opened_ = ok;
    }
    ~PriceUpdate() {
        if (locked_) {
            int16_t err = 0;
            Fnc_FileUnLock(FileSlot[kKanriWrite], kPriceLockRecord, err);
        }
        if (ownPrices_) Fnc_CloseC_G_TankaFile2();
        if (ownKanri_) Fnc_CloseKanriFile2();
    }
    PriceUpdate(const PriceUpdate&) = delete;
    PriceUpdate& operator=(const PriceUpdate&) = delete;

    bool opened() const { return opened_; }
    bool lock() {
        int16_t err = 0;
        locked_ = Fnc_FileLockWait(FileSlot[kKanriWrite], kPriceLockRecord, kLedgerLockWaitMs, err);
        return locked_;
    }

private:
    bool ownKanri_ = false;
    bool ownPrices_ = false;
    bool opened_ = false;
    bool locked_ = false;
};

bool samePair(const CGTankaRecord& a, const CGTankaRecord& b) {
    return a.Kind == b.Kind && a.Buyer == b.Buyer && a.GoodsRecNo == b.GoodsRecNo;
}

bool namesOwnerAndProduct(const CGTankaRecord& p) {
    if (p.GoodsRecNo < 1 || p.DeleteFlag > 1) return false;
    if (p.Kind == 0) return p.Buyer >= 1;
    return p.Kind == 1 && p.Buyer >= 1 && p.Buyer <= 255;
}

// The deleted customer price that comes first in key 1 (read set), 0 when
// none: deleted entries sort after the live ones, the customers' before the
// groups'.
bool takeOverCandidate(int32_t& rec) {
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    if (!Fnc_SearchC_G_Tanka(0, 1, 2, Fnc_GetC_G_TankaKeyString(0, 1, 0, 0, 0), keys, recs, count, position, 0,
                             0, 0, 0, 1))
        return false;
    rec = count > 0 ? recs.value(0) : 0;
    return true;
}

// What the call found under the lock.
struct Target {
    int32_t n = 0;
    bool stored = false;  // record n holds a price already (rewrite or take-over)
    CGTankaRecord old;
};

class Writer {
public:
    // keys: a session on the write set, which is open and locked.
    Writer(const CGTankaRecord& price, int32_t recordNo, KeySession& keys)
        : price_(price), asked_(recordNo), keys_(keys) {}

    PriceWriteResult run(int32_t& written) {
        QByteArray control;
        if (!readRecordBytes(kKanriWrite, kPriceLockRecord, 240, control, keys_.retry()))
            return PriceWriteResult::Failed;
        count_ = getI32(control.constData() + 60);
        if (count_ < 0) return damaged(kSlotKanri);
        if (count_ > slotRecordCount(kPriceWrite)) return damaged(kPrices.ledgerSlot);
        // A price belongs to a product and a customer of the ledgers: with
        // their count damaged, no number can be told to be one of them. A
        // count held by its writer just now is not looked at.
        for (const int32_t ledger : {kProductLockRecord, kCustomerLockRecord}) {
            if (ledger == kCustomerLockRecord && price_.Kind != 0) continue;
            QByteArray counted;
            RetryCounter once;
            if (readRecordBytes(kKanriWrite, ledger, 64, counted, once) && getI32(counted.constData() + 60) < 0)
                return damaged(kSlotKanri);
        }

        Target t;
        const PriceWriteResult chosen = choose(t);
        if (chosen != PriceWriteResult::Written) return chosen;
        const PriceWriteResult keyed = enterKeys(t);
        if (keyed != PriceWriteResult::Written) {
            keys_.discard();
            return keyed;
        }

        // The intent before the first write; the price durable before the
        // count takes it in, the count durable before it is reported.
        if (!keys_.beginIntent(IntentKind::PriceWrite, {t.n})) {
            keys_.discard();
            return keys_.beginFailedAtSync() ? PriceWriteResult::NotSynced : PriceWriteResult::Failed;
        }
        // A stored record is read at once: a failed sync puts it back as
        // its file held it. A new one lies past the count until the count
        // takes it in.
        QByteArray before;
        if (t.stored && !readRecordBytes(kPriceWrite, t.n, CGTankaRecord::kSize, before, keys_.retry())) {
            keys_.discard();
            return PriceWriteResult::Failed;
        }
        keyindex::IntentScope intent(keys_);
        RetryCounter& retry = keys_.retry();
        if (!Fnc_FileRecordPad(kPriceWrite, t.n) || !writeRecord(kPriceWrite, t.n, price_, retry))
            return PriceWriteResult::Failed;
        bool mayBe = false;
        if (!syncSlots({kPriceWrite})) {
            if (!t.stored) return PriceWriteResult::NotSynced;
            if (writeRecordBytes(kPriceWrite, t.n, before, retry) && syncSlots({kPriceWrite}))
                return PriceWriteResult::NotSynced;
            if (!writeRecord(kPriceWrite, t.n, price_, retry)) return PriceWriteResult::Failed;
            mayBe = true;
        }
        if (!t.stored) {
            const QByteArray uncounted = control;
            putI32(control.data() + 60, t.n);
            if (!writeRecordBytes(kKanriWrite, kPriceLockRecord, control, retry)) return PriceWriteResult::Failed;
            if (!syncSlots({kKanriWrite})) {
                // The count as it was, durable: the record is no one's.
                if (!writeRecordBytes(kKanriWrite, kPriceLockRecord, uncounted, retry)) mayBe = true;
                else if (syncSlots({kKanriWrite})) return PriceWriteResult::NotSynced;
                else if (!writeRecordBytes(kKanriWrite, kPriceLockRecord, control, retry))
                    return PriceWriteResult::NotSynced;
                else mayBe = true;
            }
        }
        if (!intent.flush() && !mayBe) return PriceWriteResult::Failed;
        written = t.n;
        return mayBe ? PriceWriteResult::MayBeWritten : PriceWriteResult::Written;
    }

private:
    PriceWriteResult damaged(int slot) {
        reportDamage(slot);
        return PriceWriteResult::Damaged;
    }

    // Record m as the price file holds it; a number past the count is a key
    // table naming a record that was never handed out.
    PriceWriteResult readStored(int32_t m, CGTankaRecord& r) {
        if (m < 1 || m > count_) return damaged(kPrices.tableSlot);
        if (!readRecord(kPriceWrite, m, r, keys_.retry())) return PriceWriteResult::Failed;
        return PriceWriteResult::Written;
    }

    PriceWriteResult choose(Target& t) {
        int32_t live = 0;
        if (!findUnitPrice(price_.Kind, price_.Buyer, price_.GoodsRecNo, live)) return PriceWriteResult::Failed;
        if (live != 0) {
            const PriceWriteResult r = readStored(live, t.old);
            if (r != PriceWriteResult::Written) return r;
            // The entry of a live price that its record does not hold.
            if (t.old.DeleteFlag != 0 || !samePair(t.old, price_)) return damaged(kPrices.tableSlot);
        }
        if (asked_ != 0 && asked_ != live) return PriceWriteResult::Changed;
        if (price_.DeleteFlag == 1 && live == 0) return PriceWriteResult::Changed;
        if (live != 0) {
            t.n = live;
            t.stored = true;
            return PriceWriteResult::Written;
        }
        // Only the deleted prices of customers are taken over.
        int32_t reuse = 0;
        if (!takeOverCandidate(reuse)) return PriceWriteResult::Failed;
        if (reuse != 0) {
            const PriceWriteResult r = readStored(reuse, t.old);
            if (r != PriceWriteResult::Written) return r;
            if (t.old.DeleteFlag != 1 || t.old.Kind != 0) return damaged(kPrices.tableSlot);
            t.n = reuse;
            t.stored = true;
            return PriceWriteResult::Written;
        }
        if (count_ == std::numeric_limits<int32_t>::max()) return PriceWriteResult::Failed;
        t.n = count_ + 1;
        return PriceWriteResult::Written;
    }

    // Both keys in the engine's memory: a new record's entries inserted, a
    // stored one's rewritten in place or moved to their new place.
    PriceWriteResult enterKeys(const Target& t) {
        for (int16_t k = 0; k < kKinds; ++k) {
            const QByteArray e = cgTankaKeyEntry(k, price_, t.n).toBytes();
            if (!t.stored) {
                if (!keys_.insertEntry(k, e)) return PriceWriteResult::Failed;
                continue;
            }
            const QByteArray oldEntry = cgTankaKeyEntry(k, t.old, t.n).toBytes();
            const QString oldText = keys_.entryText(k, oldEntry.constData());
            int32_t pos = 0;
            QByteArray storedEntry;
            bool present = false;
            if (!keys_.recordEntry(k, t.n, pos, storedEntry, present)) return PriceWriteResult::Failed;
            // Every price record has its entry, with its record's key text.
            if (!present || keys_.entryText(k, storedEntry.constData()) != oldText)
                return damaged(kPrices.tableSlot + k);
            if (!keys_.rewriteEntry(k, e, oldText)) return PriceWriteResult::Failed;
        }
        return PriceWriteResult::Written;
    }

    const CGTankaRecord& price_;
    const int32_t asked_;
    KeySession& keys_;
    int32_t count_ = 0;
};

}  // namespace

PriceWriteResult writeUnitPrice(const CGTankaRecord& price, int32_t& recordNo) {
    if (!namesOwnerAndProduct(price) || recordNo < 0 || (price.DeleteFlag == 1 && recordNo == 0))
        return PriceWriteResult::Refused;
    PriceUpdate u;
    if (!u.opened()) return PriceWriteResult::Failed;
    if (!u.lock()) return PriceWriteResult::LockRefused;
    KeySession keys(KeyFamily::CGTanka, true);
    // The pair's price is looked up through the read set before the session
    // reads a key: a flush another program left unfinished is put right first.
    if (!keys.recover()) return PriceWriteResult::Failed;
    int32_t written = 0;
    const PriceWriteResult r = Writer(price, recordNo, keys).run(written);
    if (r == PriceWriteResult::Written || r == PriceWriteResult::MayBeWritten) recordNo = written;
    return r;
}

bool Fnc_C_G_TWriteData(const CGTankaRecord& price, int32_t& recordNo) {
    return writeUnitPrice(price, recordNo) == PriceWriteResult::Written;
}

}  // namespace zd
