// The print run's note: until a run's marks are made it keeps where its
// document went (the PDF file, or the printer) and which slips that
// document holds not yet marked, so that a run killed between its output
// and its marks is finished or told by the next holder of the claim (the
// next run, or Dastrel's start): where the PDF file stands whole under its
// name, as the note keeps its length and checksum, its slips are marked;
// where the document went to a printer the clerk is asked whether they
// printed (No first: they print again); the run's own part file is
// removed. The run removes its note at its end.
//
// The note is the file PRINTRUN.NOTE of the data folder (always that name,
// never one read from a file), written whole with one write over the last
// one, the file never cut (and synced before a document is handed over),
// so that what stands up to its first END line is one note or the other:
// UTF-8 lines ending in LF,
//   ZDPRINTRUN 2
//   RUN <tag>                   16 hex digits the run drew at random
//   PART <path>                 the part file of the PDF job under way
//   PDF <length> <sha256> <path> the file the ended document took (or is
//                               about to), with its bytes' length and SHA-256
//   PRINTER <name>              the printer the ended document was handed to
//   SLIP <record> <own number>  a slip of that document not yet marked
//   END
// (RUN first and always; PART, PDF and PRINTER at most once each.)
//
// The next holder takes nothing from the note on trust: it removes only a
// part file right in the folder this computer's PDF printer writes into,
// named with the note's tag (the run's part files carry it:
// plat::print::setJobWatch); it marks a PDF file's slips only when the file
// stands there with the length and checksum noted, and only slips still
// unprinted under the own slip number noted. Anything else the note names
// is left as it stands and named. A note it cannot read is renamed aside;
// something else at the note's name (a folder, a link) is named and left,
// and no run prints until it is taken away.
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
inline const QString kRunNoteFile = QStringLiteral("PRINTRUN.NOTE");
// The name an earlier build gave it, whose notes this one does not read.
inline const QString kOldRunNoteFile = QStringLiteral("PRINTRUN.JNL");

struct NotedSlip {
    int32_t record = 0;  // slip header record
    QString number;      // its own slip number as the screens show it
    bool operator==(const NotedSlip&) const = default;
};

struct RunNote {
    QString tag;
    QString part;
    QString pdf;
    int64_t pdfLength = 0;
    QByteArray pdfSha256;  // lower-case hex
    QString printer;
    QList<NotedSlip> slips;
    bool operator==(const RunNote&) const = default;
};

// A new run's tag: 16 hex digits at random.
QString newRunTag();

QByteArray encodeRunNote(const RunNote& note);
// False for bytes that are no whole note.
bool decodeRunNote(const QByteArray& bytes, RunNote& note);

// The note file of the data folder.
class RunNoteFile {
public:
    RunNoteFile();
    QString path() const { return path_; }
    // durable: on the disk, name and all, before it returns.
    bool write(const RunNote& note, bool durable);
    // False when there is no regular file there or it holds no whole note.
    bool read(RunNote& note) const;
    // Removes the note, a regular file only.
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

// What finishing the last run came to: done (its note acted on and
// removed, or renamed aside unread), its marks waited in vain for another
// program writing the slips (the note kept for the next holder), or the
// note's name is held by something no run may write over (a folder, a
// link, a note that could not be renamed aside): no run prints until it is
// taken away. Waiting and Blocked are said through the hooks.
enum class LastRun { Done, Waiting, Blocked };

// Acts on the note the last run left, if any, while the caller holds the
// claim: says what it did and asks what it must through the hooks.
LastRun finishLastRun(const PrintClaim& claim, PrintRunHooks& hooks);

// At Dastrel's start: the same, only when a note is there and no run holds
// the claim (taken without waiting, and given back).
void finishLastRunAtStart(PrintRunHooks& hooks);

}  // namespace dastrel
