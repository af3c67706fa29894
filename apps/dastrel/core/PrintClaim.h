// The claim of a print run on the data folder: one run at a time, on this
// computer or another that shares the folder, so that two runs never take
// the same unprinted slips. A run holds it from before its search until its
// marks are durable.
//
// The claim is a record lock of management record 44 of KANRI.KMB (slot 0),
// held for the run; management record 45 holds a note of who runs it, for
// the message of a run refused. No program of the suite uses records 44 and
// 45: a new management file holds records 1 to 39, records 40 to 43 are the
// lock records and key counts of groups and unit prices, and bytes 240-255
// of records 2, 3, 4 and 41 carry the key journal's marks. The lock lies in
// the lock area of the file, not in its bytes; the note is written whole
// while the lock is held, and read by whoever finds the lock taken. A note
// outlives its run (a run killed leaves it): who runs means something only
// while record 44 is locked. The run's note file (PrintRunNote.h) has a
// name of its own, never read from the record.
//
// Note, 256 bytes: "ZDPC", the process id (i32 at 4), the start as
// "YYYY/MM/DD HH:MM:SS" (19 bytes at 8), 5 zero bytes, the computer name
// (64 bytes at 32), the program's file name (64 bytes at 96), 64 blanks at
// 160 (where an earlier build named its note file; not read), code page 932
// texts padded with spaces; the rest zero.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace dastrel {

constexpr int32_t kClaimLockRecord = 44;
constexpr int32_t kClaimNoteRecord = 45;

struct ClaimNote {
    int32_t processId = 0;
    QString started;   // "YYYY/MM/DD HH:MM:SS"
    QString computer;
    QString program;
};

QByteArray encodeClaimNote(const ClaimNote& note);
// False for bytes that are no note (never written, or damaged).
bool decodeClaimNote(const QByteArray& bytes, ClaimNote& note);
// Record 45 as it stands (read set), whoever holds the claim.
bool readClaimNote(ClaimNote& note);

class PrintClaim {
public:
    PrintClaim() = default;
    ~PrintClaim();
    PrintClaim(const PrintClaim&) = delete;
    PrintClaim& operator=(const PrintClaim&) = delete;

    // Takes the claim, waiting for a run under way as every lock wait
    // waits (or, without wait, trying once), and writes the note. False when the claim is held elsewhere
    // or the management file refused it: refusal() then says which.
    bool take(bool wait = true);
    QString refusal() const { return refusal_; }

private:
    bool held_ = false;
    QString refusal_;
};

}  // namespace dastrel
