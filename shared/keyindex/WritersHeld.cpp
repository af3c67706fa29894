/*
 * Takes the writers' locks in one fixed order, then settles key family after key family while
 * those locks are held. A failure at any step goes back through release(), which works from
 * locked_ and openedKanri_ and so undoes just what this object did.
 */
#include "keyindex/WritersHeld.h"

#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyCheckpoint.h"
#include "keyindex/KeySession.h"
#include "platform/errors.h"

namespace zd::keyindex {

namespace {

constexpr int kKanriWrite = kWriteSet + kSlotKanri;

// A family's keys whole on the disk and its mark cleared, its lock held here:
// what another program left half-way finished as its next holder would.
bool settleHeld(KeyFamily family) {
    std::vector<int> opened;
    if (!openFamilyWriteSet(family, opened)) return false;
    bool ok = false;
    {
        // The inner block ends the session before closeSlots() closes the slots opened for it.
        KeySession s(family, true);
        RetryCounter retry;
        ok = s.recover() && checkpointKeyJournal(family, kKanriWrite, retry);
    }
    closeSlots(opened);
    return ok;
}

}  // namespace

std::vector<int32_t> writerLockRecords() {
    std::vector<int32_t> records;
    for (KeyFamily f : {KeyFamily::DHead, KeyFamily::Tokui, KeyFamily::Goods, KeyFamily::CGTanka})
        records.push_back(keyLayout(f).lockRecord);
    records.push_back(kGroupLockRecord);
    return records;
}

WritersHeld::~WritersHeld() { release(); }

// Gives 0 while no lock is held, even if the slot itself is open.
int16_t WritersHeld::heldOpen() const { return locked_.empty() ? int16_t(0) : FileSlot[kKanriWrite]; }

WritersHeld::Result WritersHeld::hold() {
    release();
    busy_ = 0;
    // A slot the caller already had open leaves openedKanri_ false, so release() does not close
    // it.
    if (FileSlot[kKanriWrite] == 0) {
        if (!openSlot(kKanriWrite)) return Result::Failed;
        openedKanri_ = true;
    }
    for (int32_t record : writerLockRecords()) {
        int16_t err = 0;
        if (!Fnc_FileLockWait(FileSlot[kKanriWrite], record, kLedgerLockWaitMs, err)) {
            // Only a denied lock counts as busy; any other error is Failed, with busy_ left at 0.
            const bool busy = err == plat::kErrPermissionDenied;
            release();
            if (!busy) return Result::Failed;
            busy_ = record;
            return Result::Busy;
        }
        // Recorded only once taken: if the third lock fails, release() unlocks the second, then
        // the first.
        locked_.push_back(record);
    }
    for (KeyFamily f : kKeyFamilies) {
        if (!settleHeld(f)) {
            release();
            return Result::Failed;
        }
    }
    return Result::Held;
}

void WritersHeld::release() {
    const int16_t kanri = FileSlot[kKanriWrite];
    for (auto it = locked_.rbegin(); it != locked_.rend(); ++it) {
        int16_t err = 0;
        Fnc_FileUnLock(kanri, *it, err);
    }
    locked_.clear();
    if (openedKanri_) closeSlot(kKanriWrite);
    openedKanri_ = false;
}

}  // namespace zd::keyindex
