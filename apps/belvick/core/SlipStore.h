// What slip entry does to stored slips besides registering them: the
// call-up of a stored slip into the slip buffers, its neighbours in own slip
// number order, its deletion and the change of its own slip number. Reads go
// through the read set; the deletion and the number change write through
// the write set (slots 100 + n) under the lock of management record 4, the
// lock of every slip writer, tried for the slip writer's lock wait. No
// message box is shown here: the window words the outcome once the lock is
// released.
#pragma once

#include <QString>
#include <cstdint>

namespace belvick {

// Fills the slip buffers with stored slip recNo (header and its detail lines,
// as stored and as the edit copies) and makes it the slip on the screen
// (DenpyouRecNo). A slip that cannot be read whole, or is marked deleted,
// leaves empty buffers and DenpyouRecNo 0, so that nothing half read can be
// registered over a stored slip. False then.
bool loadStoredSlip(int32_t recNo);

// Stored slip recNo into the as-read images alone (DHeadBuff[0] and
// DMeisaiBuff[line][0]); the edit copies keep what the screen shows. False
// when it cannot be read whole.
bool readStoredImages(int32_t recNo);

// The live slip whose own slip number key is exactly key (trimmed); 0 when
// there is none. False after a failed search.
bool findSlipByOwnNo(const QString& key, int32_t& recNo);

// The live slip after (next) or before current in own slip number order,
// deleted slips passed over, across blocks; current 0 gives the first (next)
// or the last. found 0 when there is none. False after a failed read.
bool pageSlip(int32_t current, bool next, int32_t& found);

enum class SlipDeleteResult {
    Deleted,         // header, lines and the five key entries marked, the count lowered
    AlreadyDeleted,  // another program deleted it meanwhile: nothing written
    LockRefused,     // management record 4 is held: nothing written
    Failed,          // a read or write failed (a record missing: reported as damage)
    NotSynced,       // the header's sync failed (failedSyncFile names the file): the
                     // header put back, durable; the slip as it was
    MayBeDeleted,    // the same, and the header could not be put back durably: the slip
                     // deleted as every program reads it, the disk may not hold it
};
SlipDeleteResult deleteStoredSlip(int32_t recNo);

enum class OwnSlipNoChangeResult {
    Changed,           // the header and its own slip number key entry
    ChangedElsewhere,  // the stored number is no longer loadedOwnSlipNo: nothing written
    NumberTaken,       // a slip, deleted or not, has the new number: nothing written
    NotANumber,        // the new number is not 1 to 99999999 in digits: nothing written
    NotAYearMonthNumber,  // year-month numbering: not YYMM and a serial 0001-9999: nothing written
    LockRefused,
    Failed,
    NotSynced,     // as for a deletion: the header put back, the number as it was
    MayBeChanged,  // as for a deletion: the new number stands, the disk may not hold it
};
// Changed when text (trimmed) is an own slip number of the numbering kind:
// 1 to 99999999 in digits; under the year-month kinds (1 to 3) the eight
// digits of a year and month (01 to 12) and a serial 0001 to 9999. Else what
// is wrong with it.
OwnSlipNoChangeResult ownSlipNoCheck(const QString& text, int16_t kind);

// Gives slip recNo the own slip number newNumber (digits) in place of
// loadedOwnSlipNo (currency, as the dialog read it): the header's number and
// its 8-character number text, and the slip's entries in all five keys (the
// own slip number key moves it to its new place, the others carry the new
// number), under the numbering kind management record 4 holds.
OwnSlipNoChangeResult changeOwnSlipNo(int32_t recNo, int64_t loadedOwnSlipNo, const QString& newNumber);

}  // namespace belvick
