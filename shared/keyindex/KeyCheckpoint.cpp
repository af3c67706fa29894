/*
 * Brings each family's keys to a settled state under its lock. settleAllKeys() opens the family's
 * files, takes the lock, recovers and checkpoints, then unlocks and closes before the next family;
 * the first failure ends it, with earlier families already settled.
 */
#include "keyindex/KeyCheckpoint.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeySession.h"
#include "platform/errors.h"

namespace zd::keyindex {

bool openFamilyWriteSet(KeyFamily family, std::vector<int>& opened) {
    opened.clear();
    if (!knownKeyFamily(family)) return false;
    // The ledger, the management file, the ledger's other files (a
    // customer's details, a slip's lines and billing-date counts, which
    // follow its records too), the keys.
    const std::vector<int> data = familyDataSlots(family);
    std::vector<int> wanted{kWriteSet + data.front(), kWriteSet + kSlotKanri};
    for (size_t i = 1; i < data.size(); ++i) wanted.push_back(kWriteSet + data[i]);
    for (int s : familyKeySlots(family)) wanted.push_back(kWriteSet + s);
    for (int s : wanted) {
        // A slot already open belongs to someone else; it is left out of opened, so closeSlots()
        // will not close it for them.
        if (FileSlot[s] != 0) continue;
        if (!openSlot(s)) {
            closeSlots(opened);
            opened.clear();
            return false;
        }
        opened.push_back(s);
    }
    return true;
}

void closeSlots(const std::vector<int>& opened) {
    for (int s : opened) closeSlot(s);
}

KeysSettled settleAllKeys() {
    for (KeyFamily f : kKeyFamilies) {
        std::vector<int> opened;
        if (!openFamilyWriteSet(f, opened)) return KeysSettled::Failed;
        const int16_t kanri = FileSlot[kWriteSet + kSlotKanri];
        const int32_t lock = keyLockRecord(f);
        int16_t err = 0;
        if (!Fnc_FileLockWait(kanri, lock, kLedgerLockWaitMs, err)) {
            closeSlots(opened);
            // Nothing is locked here, so closing the opened slots is enough.
            return err == plat::kErrPermissionDenied ? KeysSettled::Busy : KeysSettled::Failed;
        }
        // The inner scope ends the session before the lock is given up and its files are closed.
        bool ok = false;
        {
            KeySession s(f, true);
            RetryCounter retry;
            ok = s.recover() && checkpointKeyJournal(f, kWriteSet + kSlotKanri, retry);
        }
        // Runs whether or not the checkpoint succeeded, so a failure leaves no lock behind.
        Fnc_FileUnLock(kanri, lock, err);
        closeSlots(opened);
        if (!ok) return KeysSettled::Failed;
    }
    return KeysSettled::Done;
}

}  // namespace zd::keyindex
