// Every writer of the data folder held off while a step copies the data set
// as a whole (a backup), so that the copy is one state of the folder: the
// lock records that every registration takes first, all at once, through
// the management file's write slot 100 (writerLockRecords: each ledger
// family's, whose first number is the ledger's count, and the groups').
// Each lock is waited for as a writer waits for it. Under the locks every
// family's keys are made whole on the disk and its mark cleared
// (keyindex/KeyCheckpoint.h), since the copy takes no journal: a batch this
// program or another left standing is finished first. A writer that comes meanwhile waits, as it waits for
// another writer, and goes on once the locks are released.
//
// The locks bind every other open of KANRI.KMB, this program's own too:
// whatever reads the held records while the locks are held reads them
// through heldOpen().
#pragma once

#include <cstdint>
#include <vector>

namespace zd::keyindex {

// The lock records, in the order they are taken: the slips', the
// customers', the products' and the unit prices' (each its family's, as
// datastore/KeyRecords.h: keyLayout has it), then the groups'.
std::vector<int32_t> writerLockRecords();

class WritersHeld {
public:
    enum class Result {
        Held,    // every lock taken and the keys settled
        Busy,    // another program held busyRecord() past the wait: it writes
        Failed,  // a file could not be opened, read or synced
    };

    WritersHeld() = default;
    // Releases the locks and closes what hold() opened.
    ~WritersHeld();
    WritersHeld(const WritersHeld&) = delete;
    WritersHeld& operator=(const WritersHeld&) = delete;

    // Takes the locks and settles the keys. Anything but Held leaves no lock
    // taken.
    Result hold();
    void release();

    // The lock record another program held (after Busy).
    int32_t busyRecord() const { return busy_; }
    // The file number of the open of KANRI.KMB that holds the locks (0 when
    // none is held).
    int16_t heldOpen() const;

private:
    std::vector<int32_t> locked_;
    bool openedKanri_ = false;
    int32_t busy_ = 0;
};

}  // namespace zd::keyindex
