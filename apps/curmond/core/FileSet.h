// A set of files of one folder replaced all at once: afterwards the folder
// holds either every file as it was or every file of the new set, also when
// a file cannot be moved or the program ends in the middle.
//
//  1. The new files are copied into the work folder "REPLACE.TMP" inside the
//     folder (the same file system, so that a rename moves them), each
//     compared with its source, then given its stamps and attributes; the
//     caller's check of the staged set may stop it there.
//  2. The journal is written in the work folder and moved into the folder as
//     "REPLACE.JNL": from then on the replacement is under way.
//  3. File by file, the file in place moves into the work folder as
//     "<name>.OLD" and the new one moves into its place.
//  4. Deleting the journal completes the replacement; the work folder is
//     emptied and removed after.
// A move that fails in step 3 moves every file back. A journal found later
// means the program ended in steps 2-3: recoverFileSet moves the files back
// in the same way. A work folder without a journal is only left over.
//
// Journal, text lines in code page 932 with CRLF: "ZDRJ 1", one line per
// file of the set in order, and "." last. A file's line is "+" when a file
// stood there before step 3 ("-" when none did), "N" when a new file goes
// there ("-" when the file is only taken away), a space and its name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace curmond {

inline const QString kFileSetJournal = QStringLiteral("REPLACE.JNL");
inline const QString kFileSetWork = QStringLiteral("REPLACE.TMP");

struct FileSetEntry {
    QString source;  // the new file; empty: the file in place is taken away
    QString name;    // its name in the folder
    // This program's open of the source that holds record locks in it (0
    // none): the copy's check reads the source through it.
    int16_t sourceOpen = 0;
};

// The steps a replacement reports: ordinal is the entry's place in the set
// from 1. Stage comes before the copy of an entry, Copied after it and
// before the copy is compared with its source, Out before the file in place
// moves away, In before the new one moves in, Committed after the journal
// was deleted (ordinal 0).
enum class FileSetStep { Stage, Copied, Out, In, Committed };
using FileSetProgress = std::function<void(FileSetStep step, int ordinal)>;

enum class FileSetResult {
    Done,        // every file of the set is in place
    Unchanged,   // a copy, a check or the journal failed; nothing in the folder changed
    Held,        // a file in place is held open by a program; nothing changed
    RolledBack,  // a move failed; every file is back as it was
    Stuck,       // moving the files back failed; the journal stays for recoverFileSet
};

// The file that stopped a replacement, and what was found.
struct FileSetFault {
    enum class Cause {
        None,     // nothing known (the journal or the work folder failed)
        Held,     // a program holds the file open, or part of it locked
        Changed,  // the file changed while it was copied
        Failed,   // its copy failed with the run-time error `error`
        Refused,  // the check of the staged set refused it (no file named here)
    };
    Cause cause = Cause::None;
    QString file;  // its path
    int16_t error = 0;
};

// Whether the new set, staged whole in the work folder under the entries'
// names, may go in: False stops the replacement before anything in the
// folder changes.
using FileSetCheck = std::function<bool(const QString& work)>;

// Replaces the files of folder by the set. fault receives the file that
// stopped it and why (Unchanged, Held, RolledBack). staged, when given, sees
// the copies after step 1 (Unchanged, cause Refused, when it says no). A
// journal of an unfinished replacement in the folder must be recovered
// first (Unchanged otherwise).
FileSetResult replaceFileSet(const QString& folder, const QList<FileSetEntry>& set,
                             const FileSetProgress& progress = {}, FileSetFault* fault = nullptr,
                             const FileSetCheck& staged = {});

enum class FileSetRecovery {
    Clean,       // no replacement was under way
    RolledBack,  // an unfinished one was undone: the files are as they were before it
    Failed,      // a file could not be moved back (held open) or the journal is unreadable
};

// Undoes a replacement a program left unfinished in folder, and removes a
// work folder left over. Running it again after Failed goes on from there.
FileSetRecovery recoverFileSet(const QString& folder);

// True when a journal of an unfinished replacement lies in folder.
bool fileSetPending(const QString& folder);

// The first of the paths that a program of the suite holds open; empty when
// none is.
QString firstHeldFile(const QStringList& paths);

}  // namespace curmond
