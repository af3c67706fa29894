// Every family's keys made whole on the disk and its mark cleared, whoever
// left a batch standing: for a step that copies or replaces the data files
// (a backup, a restore, an initialisation, a key rebuild), so that a copy
// never holds a standing batch (a batch's journal is not part of it) and a
// replaced file set leaves none behind to be replayed over it.
#pragma once

#include "datastore/KeyRecords.h"

#include <vector>

namespace zd::keyindex {

enum class KeysSettled {
    Done,    // every family checkpointed (or clean)
    Busy,    // another program held a family's lock past the wait: it writes
    Failed,  // a file could not be opened, read or synced
};

// Each family in turn: its lock taken, waiting as writers wait; a
// registration another program left half-way finished (or its kinds
// rebuilt) as the next holder would; then the checkpoint.
KeysSettled settleAllKeys();

// The write-set slots a holder of the family's lock reads and writes (the
// ledger, every key file, the management file; for the slips their lines
// and the billing-date counts), opened where they are not open; `opened`
// gets those opened here, for closeSlots. False when one cannot be opened
// (the others opened here are closed again).
bool openFamilyWriteSet(KeyFamily family, std::vector<int>& opened);
void closeSlots(const std::vector<int>& opened);

}  // namespace zd::keyindex
