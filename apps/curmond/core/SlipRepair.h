// The two repairs of the slip files that the slip key rebuild may run first:
// own slip numbers that two slips share get new ones, and detail-line
// records that two slips name are split so that each slip has its own, with
// a report of the split lines in a text file on the desktop. Both open and
// close their own files and hold the lock of management record 4 while they
// write.
#pragma once

#include "curmond/core/Curmond.h"
#include "keyindex/KeyRebuild.h"

#include <QString>
#include <cstdint>

namespace curmond {

// Gives every slip whose own slip number equals the slip before it (in own
// slip number order) a number no slip holds. Under own slip number kind 0
// slips are compared, and renumbered, by the own slip number itself, since
// the number key is built from it; under kinds 1-3 by the number text. The
// number and its text are both rewritten, so the header stays as the slip
// writer forms it and the rebuild that follows indexes the new number.
// True when it ran to its end (also with nothing found or a refused lock);
// False after a failed step.
bool Fnc_DenpyouNoDuplicateRepair(const zd::RebuildProgress& progress);

// Block of the own slip number key (or another slip key kind) whose records
// hold the table position; setFlag reads through the write set.
bool Fnc_GetDHeadKeyBlockOfPos(int16_t kind, int32_t position, int32_t& block, int16_t setFlag);

// True when a slip header, deleted or not, holds this own slip number (the
// own slip number key searched for exactly the text).
bool Fnc_IsDenpyouNoUsed(const QString& ownSlipNoText);

// The report file of a run started at the given time: the desktop folder,
// "YYYYMMDDHHNNSS" and "_連動明細の伝票.txt".
QString linkReportPath(const QString& desktopFolder, const QString& stamp);

// Splits every detail record named by more than one slip line: the first
// line naming it keeps it, every other line gets a copy appended to the
// detail file. Writes the report; stops between two records when
// zd::RebuildStopFlag is set. True when it ran to its end; False when the
// report could not be made (after its message), the lock was refused, or a
// step failed.
bool Fnc_MeisaiLinkRepair(const zd::RebuildProgress& progress, const MsgBoxFn& msgBox);

}  // namespace curmond
