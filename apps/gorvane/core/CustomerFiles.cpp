/*
 * Stores customers, changes their numbers and steps through them in number order. Both writers
 * work through a CustomerWrite, which opens the write set and holds the customer lock: they check
 * the number, write the ledger data, then bring the keys up to date in a KeySession and release
 * the lock only after its flush. The number check searches the read set, so that must be open for
 * the writers too. Paging takes no lock and goes from the customer's mirror entry to its block,
 * then to the neighbouring key entry.
 */
#include "gorvane/core/CustomerFiles.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "gorvane/core/CustomerLedger.h"
#include "helpers/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "keyindex/KeySession.h"

namespace gorvane {

using namespace zd;

namespace {

constexpr int32_t kCustomerLock = 2;  // management record of the customer count and lock
// Added to a slot of the read set, this gives the slot of the same file in the write set.
constexpr int kW = kWriteSet;

// Two ledger files and three files for each of the four key kinds make 14 slots, 118 to 131.
QList<int> writeSetSlots() {
    QList<int> set{kW + kSlotTokui, kW + kSlotTokui2};
    for (int k = 0; k < 4; ++k)
        set << kW + kSlotTokuiKey + k << kW + kSlotTokuiKeyMirror + k << kW + kSlotTokuiKeyBlock + k;
    return set;
}

// The write set and slot 100 for one writer call, with its lock; everything
// is closed and the lock released when it ends.
class CustomerWrite {
public:
    CustomerWrite() {
        opened_ = openCustomerWriteSet();
        // The management file is opened even if the write set failed, since the call stands before
        // the &&. A failure of either shows up in lock().
        opened_ = Fnc_OpenKanriFile2() && opened_;
    }
    // Runs on every early return of a writer. The lock goes first, because releasing it needs the
    // management file still open.
    ~CustomerWrite() {
        unlock();
        closeCustomerWriteSet();
        Fnc_CloseKanriFile2();
    }
    bool lock() {
        if (!opened_) return false;
        int16_t err = 0;
        locked_ = Fnc_FileLock(FileSlot[kW + kSlotKanri], kCustomerLock, err);
        return locked_;
    }
    bool unlock() {
        if (!locked_) return true;
        int16_t err = 0;
        // Cleared before the call, so the destructor does not try a second release after an
        // explicit one, even a failed one.
        locked_ = false;
        return Fnc_FileUnLock(FileSlot[kW + kSlotKanri], kCustomerLock, err);
    }

private:
    bool opened_ = false;
    bool locked_ = false;
};

bool readI32(int slot, int32_t n, int32_t& value, RetryCounter& retry) {
    QByteArray b;
    if (!readRecordBytes(slot, n, 4, b, retry)) return false;
    value = getI32(b.constData());
    return true;
}

}  // namespace

bool openCustomerWriteSet() {
    for (int s : writeSetSlots()) {
        // A slot already open is kept. After a failure the files opened so far stay open until
        // closeCustomerWriteSet.
        if (FileSlot[s] != 0) continue;
        int16_t err = 0;
        if (!Fnc_FileOpenRandom(slotPath(s), FileSlot[s], kRangeUpper, 3, 4, fileRecordLength(s), err))
            return false;
    }
    return true;
}

bool closeCustomerWriteSet() {
    for (int s : writeSetSlots()) {
        int16_t err = 0;
        if (FileSlot[s] != 0) Fnc_FileCloseNo(FileSlot[s], err);
    }
    return true;
}

bool numberHeldByOther(const QString& number, int32_t recNo, bool& held) {
    QList<QString> keys, display;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    // Equal keys may repeat: a few hits tell another customer from this one.
    if (!Fnc_SearchTokui(0, 10, 0, number, keys, display, recs, count, position, 0)) return false;
    // For a new customer recNo is 0, which no stored record has, so any hit counts as held. A
    // customer's own number does not.
    held = false;
    for (int i = 0; i < count && i < recs.size(); ++i)
        if (recs[i] != recNo) held = true;
    return true;
}

bool customerCount(int32_t& count) {
    KanriRecord k;
    if (!Fnc_ReadKanri(kCustomerLock, k, false)) return false;
    count = k.NumA[0];
    return true;
}

WriteResult writeCustomer(const TokuiRecord& customer, const Tokui2Record& details, int32_t& recNo) {
    CustomerWrite files;
    if (!files.lock()) return WriteResult::LockRefused;

    // The number is checked here, under the lock, where no other program
    // can give it away between the check and the write.
    bool held = false;
    if (!numberHeldByOther(cutTrim(customer.TokuiNo), recNo, held)) return WriteResult::Failed;
    if (held) return WriteResult::NumberTaken;

    RetryCounter retry;
    KanriRecord count;
    // The count is read under the lock, so two programs cannot give out the same record number.
    // With a count of 57 the new customer becomes record 58 and 58 is stored.
    if (!readRecord(kW + kSlotKanri, kCustomerLock, count, retry)) return WriteResult::Failed;
    const bool isNew = recNo == 0;
    int32_t r = recNo;
    // The old record must be read before it is overwritten: its key texts are needed to replace
    // the existing entries. For a new customer it stays unused.
    TokuiRecord old = Fnc_InitTokui();
    if (isNew) {
        r = count.NumA[0] + 1;
        count.NumA[0] = r;
    } else if (!readRecord(kW + kSlotTokui, r, old, retry)) {
        return WriteResult::Failed;
    }
    // The count is stored before the records, so after a later failure r stays used up and the
    // next new customer gets r + 1.
    if (!writeRecord(kW + kSlotKanri, kCustomerLock, count, retry)) return WriteResult::Failed;
    if (!Fnc_FileRecordPad(kW + kSlotTokui, r) || !writeRecord(kW + kSlotTokui, r, customer, retry))
        return WriteResult::Failed;
    if (!Fnc_FileRecordPad(kW + kSlotTokui2, r) || !writeRecord(kW + kSlotTokui2, r, details, retry))
        return WriteResult::Failed;

    // One session gathers the entries of all four kinds until the flush. If one fails, they are
    // discarded, but the records written above remain.
    keyindex::KeySession keys(KeyFamily::Tokui, true);
    for (int16_t k = 0; k < 4; ++k) {
        const QByteArray entry = tokuiKeyEntry(k, customer, r).toBytes();
        // The mirror gives the position of record r in key table k. A new customer skips that
        // read, so p stays 0 and the entry is inserted; an existing one with, say, position 12 has
        // its entry rewritten.
        int32_t p = 0;
        if (!isNew && !keys.readMirror(k, r, p)) return WriteResult::Failed;
        // A stored customer without an entry (a damaged key) gets one.
        const bool ok = p == 0 ? keys.insertEntry(k, entry)
                               : keys.rewriteEntry(k, entry, storedKeyText(k, old));
        if (!ok) {
            keys.discard();
            return WriteResult::Failed;
        }
    }
    if (!keys.flush(true)) return WriteResult::Failed;
    // Released here rather than left to the destructor, which could not report a failure.
    if (!files.unlock()) return WriteResult::Failed;
    // Set only on success: after Failed, a new customer's recNo is still 0 in the caller.
    recNo = r;
    return WriteResult::Written;
}

ChangeResult changeCustomerNo(int32_t recNo, const QString& shownNumber, const QString& newNumber) {
    const QString number = newNumber.trimmed();
    const QString shown = cutTrim(shownNumber);
    // Early answers without the lock.
    bool held = false;
    if (!numberHeldByOther(number, recNo, held)) return ChangeResult::Failed;
    if (held) return ChangeResult::NumberTaken;
    TokuiRecord t = Fnc_InitTokui();
    if (!Fnc_ReadTokui(recNo, t)) return ChangeResult::Failed;
    if (cutTrim(t.TokuiNo) != shown) return ChangeResult::ChangedElsewhere;

    CustomerWrite files;
    if (!files.lock()) return ChangeResult::Failed;
    RetryCounter retry;
    // The record is read afresh under the lock, since it may have changed since the early check.
    // The write below then keeps what another program stored in its other fields.
    t = Fnc_InitTokui();
    if (!readRecord(kW + kSlotTokui, recNo, t, retry)) return ChangeResult::Failed;
    if (cutTrim(t.TokuiNo) != shown) return ChangeResult::ChangedElsewhere;
    if (!numberHeldByOther(number, recNo, held)) return ChangeResult::Failed;
    if (held) return ChangeResult::NumberTaken;

    t.TokuiNo = number;
    if (!Fnc_FileRecordPad(kW + kSlotTokui, recNo) || !writeRecord(kW + kSlotTokui, recNo, t, retry))
        return ChangeResult::Failed;
    keyindex::KeySession keys(KeyFamily::Tokui, true);
    const QByteArray entry = tokuiKeyEntry(0, t, recNo).toBytes();
    int32_t p = 0;
    if (!keys.readMirror(0, recNo, p)) return ChangeResult::Failed;
    // The number shown serves as the old key text; the check under the lock has just found it
    // equal to the stored one.
    const bool ok = p == 0 ? keys.insertEntry(0, entry) : keys.rewriteEntry(0, entry, shown);
    if (!ok) {
        keys.discard();
        return ChangeResult::Failed;
    }
    if (!keys.flush(true) || !files.unlock()) return ChangeResult::Failed;
    return ChangeResult::Done;
}

bool pageCustomer(int32_t current, bool next, int32_t& found) {
    found = 0;
    if (current == 0) return Fnc_GetTokuiFirstLast(next ? 1 : 0, found);

    RetryCounter retry;
    int32_t p = 0;
    if (!readI32(kSlotTokuiKeyMirror, current, p, retry)) return false;
    if (p <= 0) return true;  // the customer has no entry: nowhere to go from
    // Block b is the one that holds position p; the number of blocks comes from management record
    // 30.
    int32_t b = 0;
    if (!Fnc_GetTokuiEntryBlockNo(0, p, b, false) || b == 0) return false;
    KanriRecord control;
    if (!readRecord(kSlotKanri, 30, control, retry)) return false;
    const int32_t blocks = control.NumA[0];

    QByteArray block;
    if (!readRecordBytes(kSlotTokuiKeyBlock, b, 256, block, retry)) return false;
    const int32_t start = keyindex::blockStartOf(block);
    const int32_t end = keyindex::blockEndOf(block);
    // If the block covers positions 41 to 55, the customer after 50 is at 51, but after 55 the
    // start of the next block is read from its own record, not taken as 56. Past the last block
    // found stays 0 and the result is true, as this is no failure.
    if (next) {
        if (p >= end) {
            if (b >= blocks) return true;
            if (!readRecordBytes(kSlotTokuiKeyBlock, b + 1, 256, block, retry)) return false;
            p = keyindex::blockStartOf(block);
        } else {
            ++p;
        }
    } else {
        // The mirror image: from the first position of a block to the end of the block before, and
        // nothing before block 1.
        if (p <= start) {
            if (b <= 1) return true;
            if (!readRecordBytes(kSlotTokuiKeyBlock, b - 1, 256, block, retry)) return false;
            p = keyindex::blockEndOf(block);
        } else {
            --p;
        }
    }
    // The neighbour's position is turned back into a customer record number through its key entry.
    QByteArray entry;
    if (!readRecordBytes(kSlotTokuiKey, p, TokuiKeyEntry::kLength, entry, retry)) return false;
    TokuiKeyEntry e;
    if (!TokuiKeyEntry::fromBytes(entry, e)) return false;
    found = e.RecNo;
    return true;
}

}  // namespace gorvane
