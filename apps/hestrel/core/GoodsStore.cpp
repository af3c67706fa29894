/*
 * Stores products, changes their numbers and steps through them in number order. Both writers
 * follow one path: a GoodsUpdate opens the write set and takes the lock, findGoodsNo tests the
 * number, a KeySession collects the key changes, and the record is written before the session is
 * flushed. The number test and the paging go through the read set. The lock must be held from the
 * number test to the flush, or two programs could give out the same number or the same new record.
 */
#include "hestrel/core/GoodsStore.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/RecordIO.h"
#include "helpers/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/KeySession.h"
#include "platform/text.h"
#include "platform/vbrt.h"

namespace hestrel {

using zd::FileSlot;
using zd::GoodsRecord;
using zd::KeyFamily;
using zd::keyindex::KeySession;

namespace {

constexpr int kKanriWrite = zd::kWriteSet + zd::kSlotKanri;
constexpr int kGoodsWrite = zd::kWriteSet + zd::kSlotGoods;
constexpr int kKinds = 5;

// The write set of the product files and the management file for one
// update, under the lock of management record 3. Slots the caller already
// had open are used and left open; the others are closed at the end.
class GoodsUpdate {
public:
    // Ownership is noted before anything is opened, as a slot looks the same afterwards whoever
    // opened it. The product files aren't tried when the management file fails.
    GoodsUpdate() {
        ownKanri_ = FileSlot[kKanriWrite] == 0;
        ownGoods_ = FileSlot[kGoodsWrite] == 0;
        bool ok = true;
        if (ownKanri_) ok = zd::Fnc_OpenKanriFile2();
        if (ok && ownGoods_) ok = zd::Fnc_SyouhinFileOpen2();
        opened_ = ok;
    }
    // The lock goes first because releasing it needs the management file's handle, which may be
    // closed two lines later.
    ~GoodsUpdate() {
        unlock();
        if (ownGoods_) zd::Fnc_SyouhinFileClose2();
        if (ownKanri_) zd::Fnc_CloseKanriFile2();
    }
    // A copy would release the lock and close the slots a second time.
    GoodsUpdate(const GoodsUpdate&) = delete;
    GoodsUpdate& operator=(const GoodsUpdate&) = delete;

    bool opened() const { return opened_; }
    bool lock() {
        int16_t err = 0;
        locked_ = zd::Fnc_FileLock(FileSlot[kKanriWrite], kGoodsLockRecord, err);
        return locked_;
    }
    // Does nothing without a held lock, so the destructor can call it after a refused lock or an
    // earlier unlock.
    void unlock() {
        if (!locked_) return;
        int16_t err = 0;
        zd::Fnc_FileUnLock(FileSlot[kKanriWrite], kGoodsLockRecord, err);
        locked_ = false;
    }
    zd::RetryCounter& retry() { return retry_; }

private:
    bool ownKanri_ = false;
    bool ownGoods_ = false;
    bool opened_ = false;
    bool locked_ = false;
    zd::RetryCounter retry_;
};

// The trimmed key text of kind k of a product record, as its entry holds it.
QString keyTextOf(int16_t kind, const GoodsRecord& product) {
    // Record number 0 will do, as only the key text of the entry is used.
    return zd::fieldText(zd::goodsKeyEntry(kind, product, 0).KeyText);
}

// True when product rec has a live entry in key table k.
bool hasEntry(KeySession& s, int kind, int32_t rec, bool& has) {
    // The return value tells whether the reads worked, and has carries the answer. The mirror
    // gives the entry's position by record number; a position below 1 means no entry.
    int32_t pos = 0;
    if (!s.readMirror(kind, rec, pos)) return false;
    has = false;
    if (pos < 1) return true;
    QByteArray e;
    if (!s.readEntry(kind, pos, e)) return false;
    // The entry must name the same record; a mirror position that leads to another product's entry
    // counts as none.
    has = zd::getI32(e.constData() + zd::keyLayout(KeyFamily::Goods).recNoOffset) == rec;
    return true;
}

// Enters product rec into key table k; with previous (the stored record)
// the entry is rewritten in place or moved. A stored product that lost its
// entry is entered anew rather than refused.
bool enterKey(KeySession& s, int16_t kind, const GoodsRecord& product, int32_t rec,
              const GoodsRecord* previous) {
    const QByteArray e = zd::goodsKeyEntry(kind, product, rec).toBytes();
    bool has = false;
    if (previous && !hasEntry(s, kind, rec, has)) return false;
    // The old key text comes from the previous record, since the new entry no longer shows where
    // the product stood.
    if (previous && has) return s.rewriteEntry(kind, e, keyTextOf(kind, *previous));
    return s.insertEntry(kind, e);
}

}  // namespace

QString storedGoodsNo(const QString& number) {
    return zd::fieldText(plat::cp932::fixedField(number, 8));
}

bool findGoodsNo(const QString& number, int32_t except, int32_t& hits, int32_t& firstRecordNo) {
    hits = 0;
    firstRecordNo = 0;
    const QString key = storedGoodsNo(number);
    QList<QString> keys, names, specs;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    // From the key on: equal keys may repeat, and the product itself may be
    // the first of them.
    if (!zd::Fnc_SearchGoods(0, 20, 2, key, keys, names, specs, recs, count, position))
        return false;
    for (int32_t i = 0; i < count && i < keys.size(); ++i) {
        // Equal keys stand together in key order, so the first different key ends the run. With
        // except 7 and equal keys at records 7 and 12, hits becomes 1 and firstRecordNo 12.
        if (keys[i] != key) break;
        if (recs[i] == except) continue;
        if (hits++ == 0) firstRecordNo = recs[i];
    }
    return true;
}

bool readGoodsCount(int32_t& count) {
    zd::KanriRecord r;
    if (!zd::Fnc_ReadKanri(kGoodsLockRecord, r, false)) return false;
    count = r.NumA[0];
    return true;
}

StoreResult storeGoods(const GoodsRecord& buffer, int32_t current, int32_t& recordNo) {
    GoodsUpdate u;
    if (!u.opened()) return StoreResult::Failed;
    if (!u.lock()) return StoreResult::LockRefused;

    zd::KanriRecord control;
    // Read only after the lock is held, so the count can't be raised by another program before it
    // is used. With 41 products stored, a new one becomes record 42.
    if (!zd::readRecord(kKanriWrite, kGoodsLockRecord, control, u.retry())) return StoreResult::Failed;
    const bool isNew = current == 0;
    const int32_t n = isNew ? control.NumA[0] + 1 : current;
    if (n < 1) return StoreResult::Failed;
    // Needed for the old key texts, so it has to be read before the buffer replaces it on file.
    GoodsRecord previous;
    if (!isNew && !zd::readRecord(kGoodsWrite, n, previous, u.retry())) return StoreResult::Failed;

    // The number is free when no other product has it now, with the lock held.
    int32_t hits = 0, first = 0;
    // An existing product may keep its own number, so its record is left out. For a new one
    // nothing is left out, as records count from 1.
    if (!findGoodsNo(buffer.GoodsNo, isNew ? 0 : n, hits, first)) return StoreResult::Failed;
    if (hits > 0) return StoreResult::NumberTaken;

    KeySession keys(KeyFamily::Goods, true);
    for (int16_t k = 0; k < kKinds; ++k) {
        if (!enterKey(keys, k, buffer, n, isNew ? nullptr : &previous)) {
            keys.discard();
            return StoreResult::Failed;
        }
    }
    if (isNew) {
        control.NumA[0] = n;
        if (!zd::writeRecord(kKanriWrite, kGoodsLockRecord, control, u.retry())) {
            keys.discard();
            return StoreResult::Failed;
        }
    }
    // The chain stops at the first failure, so the key tables are flushed only once the record
    // itself has been written.
    if (!zd::Fnc_FileRecordPad(kGoodsWrite, n) || !zd::writeRecord(kGoodsWrite, n, buffer, u.retry()) ||
        !keys.flush(true)) {
        keys.discard();
        return StoreResult::Failed;
    }
    // Set on success only; after any other result the caller's variable is unchanged.
    recordNo = n;
    return StoreResult::Written;
}

// A refused lock gives Failed here, not a result of its own as in storeGoods. The new number is
// tested before the old one, so NumberTaken wins when both would apply.
ChangeResult changeGoodsNo(int32_t n, const QString& oldNo, const QString& newNo) {
    if (n < 1) return ChangeResult::Failed;
    const QString number = plat::vb::Trim(newNo);
    GoodsUpdate u;
    if (!u.opened() || !u.lock()) return ChangeResult::Failed;

    int32_t hits = 0, first = 0;
    // No record is left out, so a product's own present number also counts as taken.
    if (!findGoodsNo(number, 0, hits, first)) return ChangeResult::Failed;
    if (hits > 0) return ChangeResult::NumberTaken;

    GoodsRecord r;
    if (!zd::readRecord(kGoodsWrite, n, r, u.retry())) return ChangeResult::Failed;
    const QString stored = zd::fieldText(plat::cp932::fixedField(r.GoodsNo, 8));
    if (stored != plat::vb::Trim(oldNo)) return ChangeResult::ChangedMeanwhile;
    // Copied before the number is replaced, because enterKey needs the old key text to find the
    // entry.
    const GoodsRecord before = r;
    r.GoodsNo = number;

    KeySession keys(KeyFamily::Goods, true);
    if (!enterKey(keys, 0, r, n, &before)) {
        keys.discard();
        return ChangeResult::Failed;
    }
    if (!zd::Fnc_FileRecordPad(kGoodsWrite, n) || !zd::writeRecord(kGoodsWrite, n, r, u.retry()) ||
        !keys.flush(true)) {
        keys.discard();
        return ChangeResult::Failed;
    }
    return ChangeResult::Changed;
}

bool neighbourGoods(int32_t current, bool next, int32_t& recordNo) {
    recordNo = 0;
    // Without a current product, -1 asks for the first product and 0 for the last.
    if (current <= 0) return zd::Fnc_GetGoodsFirstLast(next ? -1 : 0, recordNo);

    zd::RetryCounter retry;
    QByteArray bytes;
    // The mirror turns the record number into the product's position in the number key. From here
    // on, true with recordNo 0 means there is no neighbour, and false means a read failed.
    if (!zd::readRecordBytes(zd::kSlotGoodsKeyMirror, current, 4, bytes, retry)) return false;
    int32_t p = zd::getI32(bytes.constData());
    if (p < 1) return true;
    int32_t b = 0;
    if (!zd::Fnc_GetGoodsEntryBlockNo(0, p, b, false)) return false;
    if (b < 1) return true;
    zd::KanriRecord control;
    // The first number of management record 25 is the count of blocks, needed to recognise the
    // last one.
    if (!zd::Fnc_ReadKanri(25, control, false)) return false;
    const int32_t blocks = control.NumA[0];

    auto readBlock = [&](int32_t j, zd::GoodsKeyBlock& blk) {
        QByteArray raw;
        return zd::readRecordBytes(zd::kSlotGoodsKeyBlock, j, zd::GoodsKeyBlock::kLength, raw, retry) &&
               zd::GoodsKeyBlock::fromBytes(raw, blk);
    };
    zd::GoodsKeyBlock blk;
    if (!readBlock(b, blk)) return false;
    // Inside a block the neighbour is one position away; at its edge it is the near end of the
    // adjoining block. If one block covers 11 to 18 and the next starts at 21, the product after
    // 17 is at 18 and the one after 18 at 21. Adding 1 throughout would land on positions that
    // belong to no block.
    if (next) {
        if (p == blk.EndRec) {
            if (b >= blocks) return true;
            if (!readBlock(b + 1, blk)) return false;
            p = blk.StartRec;
        } else {
            ++p;
        }
    } else {
        if (p == blk.StartRec) {
            if (b <= 1) return true;
            if (!readBlock(b - 1, blk)) return false;
            p = blk.EndRec;
        } else {
            --p;
        }
    }
    if (p < 1) return true;
    if (!zd::readRecordBytes(zd::kSlotGoodsKey, p, zd::GoodsKeyEntry::kLength, bytes, retry)) return false;
    zd::GoodsKeyEntry e;
    if (!zd::GoodsKeyEntry::fromBytes(bytes, e)) return false;
    recordNo = e.RecNo;
    return true;
}

}  // namespace hestrel
