// The comma-separated import into the product or the customer ledger.
//
// A run reads the whole file first (CsvImport.h): a file that cannot be
// read, is no text, or has no line that can be stored changes nothing. Then,
// when asked, the ledger is emptied as the data initialisation empties it.
// Then every good line is stored as a new record through the ledger's write
// set (keyindex/LedgerWriteSet.h), which enters it into every key of the
// ledger with the record, all under the ledger's lock record (3 products, 2
// customers), held from the first line to the last: no other program adds
// a record meanwhile, and a run that stops, fails or is stopped leaves
// whole records, each in every key. Records joined from several lines over
// quoted line breaks, and records that are not stored, are listed with
// their lines at the end.
#pragma once

#include "curmond/core/Curmond.h"
#include "curmond/core/CsvImport.h"
#include "datastore/Kanri.h"
#include "keyindex/LedgerWriteSet.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace curmond {

struct ImportRequest {
    int kind = kImportGoods;  // kImportGoods, kImportTokui
    QString fileText;         // the path as typed
    bool initialise = false;  // empty the ledger first
    bool autoNumber = false;  // numbers given from 1 on, the first free ones
    bool skipFirst = false;   // the first line holds column titles
};

// Where a run shows its progress; any member may be empty. step lets the
// window events run once per line and returns false when the user stopped
// the run.
struct ImportProgress {
    std::function<void(const QString& caption)> setCaption;
    std::function<void(int32_t min, int32_t max)> setRange;
    std::function<void(int32_t value)> setValue;
    std::function<bool()> step;
};

struct LeftOutLine {
    int32_t lineNo;
    QString reason;
    int32_t lastLine = 0;  // of a record joined from lines lineNo to lastLine; 0 one line
    bool operator==(const LeftOutLine&) const = default;
};

// A record stored from lines lineNo to lastLine.
struct JoinedRecord {
    int32_t lineNo;
    int32_t lastLine;
    bool operator==(const JoinedRecord&) const = default;
};

struct ImportOutcome {
    int32_t stored = 0;
    QList<JoinedRecord> joined;
    QList<LeftOutLine> leftOut;
    bool stopped = false;  // by the user, between two lines
    bool markNotUtf8 = false;  // read as code page 932 after a UTF-8 mark
    bool declined = false;     // the clerk said いいえ to a question before any write
};

// How one line's write ended.
enum class ImportWrite {
    Stored,
    NumberTaken,  // without automatic numbering: another record has the number
    NoNumber,     // automatic numbering found no free number below 100000000
    Failed,       // a read or write failed, or a file is damaged: the run ends
    NotSynced,    // a sync failed and the write was taken back: the run ends
    MayBeStored,  // a sync failed and could not be taken back: the record may
                  // stand under line.number; the run ends
};

// The write set of a run: the ledger's data and key files and the
// management file in the write slots, its lock record held while it lives.
// The read set of the ledger must be open (the number search reads it).
class LedgerImportWriter {
public:
    // settings: management record 24 (the digit counts of the numbers).
    LedgerImportWriter(int kind, const zd::KanriRecord& settings);
    // False when a file does not open, or (lockRefused) the lock is held
    // by another program.
    bool open();
    bool lockRefused() const { return lockRefused_; }

    const zd::keyindex::LedgerTraits& ledger() const { return set_.ledger(); }
    // The number of the last line with automatic numbering (0 at the start).
    int32_t running = 0;

private:
    friend ImportWrite writeImportLine(LedgerImportWriter&, ImportLine&, bool);
    zd::keyindex::LedgerWriteSet set_;
    zd::KanriRecord settings_;
    bool lockRefused_ = false;
};

// The writers of one line: stores it as a new record of the ledger in every
// key. With automatic numbering the running number is raised past every
// number taken, padded as management record 24 says; the line's number
// becomes the one stored. Both are the one writer on their ledger.
ImportWrite writeImportLine(LedgerImportWriter& writer, ImportLine& line, bool autoNumber);
ImportWrite Fnc_SyouhinWrite(LedgerImportWriter& writer, ImportLine& line, bool autoNumber);
ImportWrite Fnc_CustomerWrite(LedgerImportWriter& writer, ImportLine& line, bool autoNumber);

// The run (confirmation excluded): its failure messages are shown through
// msgBox; True when it went through (also when stopped by the user).
bool Fnc_InportData(const ImportRequest& request, const MsgBoxFn& msgBox, const ImportProgress& progress,
                    ImportOutcome& outcome);

// The command: the question, the run, and its closing message with the
// records joined and the lines left out. True when the run went through.
bool runImport(const ImportRequest& request, const MsgBoxFn& msgBox, const ImportProgress& progress);

// The closing message of a run that went through.
QString importResultText(const ImportOutcome& outcome);

}  // namespace curmond
