// The print run's note: until a run's marks are made it keeps where its
// document went (the PDF file, or the printer) and which slips that
// document holds not yet marked, so that a run killed between its output
// and its marks is finished or told by the next holder of the claim (the
// next run, or Dastrel's start): where the named PDF file stands whole
// under its name its slips are marked, where the document went to a
// printer the clerk is asked whether they printed (No first: they print
// again), and the part file of a PDF job cut off is removed. The run
// removes its note at its end.
//
// The note is the file of the data folder that the claim's note in
// management record 45 names (PrintClaim.h), written whole with one write
// over the last one, the file never cut (and synced before a document is
// handed over), so that what stands up to its first END line is one note
// or the other: UTF-8 lines ending in LF,
//   ZDPRINTRUN 1
//   PART <path>                 the part file of the PDF job under way
//   PDF <path>                  the file the ended document took (or is about to)
//   PRINTER <name>              the printer the ended document was handed to
//   SLIP <record> <own number>  a slip of that document not yet marked
//   END
// (PART, PDF and PRINTER at most once each.)
#pragma once

#include "dastrel/core/PrintRun.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dastrel {

class PrintClaim;

// The note file's name in the data folder.
inline const QString kRunNoteFile = QStringLiteral("PRINTRUN.JNL");

struct NotedSlip {
    int32_t record = 0;  // slip header record
    QString number;      // its own slip number as the screens show it
    bool operator==(const NotedSlip&) const = default;
};

struct RunNote {
    QString part;
    QString pdf;
    QString printer;
    QList<NotedSlip> slips;
    bool operator==(const RunNote&) const = default;
};

QByteArray encodeRunNote(const RunNote& note);
// False for bytes that are no whole note.
bool decodeRunNote(const QByteArray& bytes, RunNote& note);

// A note file of the data folder, by its name there.
class RunNoteFile {
public:
    explicit RunNoteFile(const QString& name);
    QString path() const { return path_; }
    // durable: on the disk, name and all, before it returns.
    bool write(const RunNote& note, bool durable);
    // False when there is no regular file there or it holds no whole note.
    bool read(RunNote& note) const;
    bool exists() const;
    void remove();

private:
    QString path_;
    bool named_ = false;  // the file's name synced in its folder
};

// Marks the slips printed, kMaxIntentRecords (64) with one journaled
// write: unmarked, the own numbers of those not marked, in order. False
// when a mark waited in vain for another program writing the slips (the
// rest not tried, and so unmarked).
bool markSlips(const QList<NotedSlip>& slips, QStringList& unmarked);

// What finishing the last run came to: done (its note removed), or its
// marks waited in vain for another program writing the slips (the note
// kept for the next holder; said through the hooks).
enum class LastRun { Done, Waiting };

// Acts on the note of the last run that took the claim, which the caller
// holds now: says what it did and asks what it must through the hooks.
LastRun finishLastRun(const PrintClaim& claim, PrintRunHooks& hooks);

// At Dastrel's start: the same, only when no run holds the claim (taken
// without waiting, and given back).
void finishLastRunAtStart(PrintRunHooks& hooks);

}  // namespace dastrel
