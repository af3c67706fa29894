// The backup sets and their two commands, apart from the window. The data
// set is the 57 data and key files of the data folder, the layout set the
// four layout and print-settings files of "Data2"; a backup is a plain
// folder of byte copies named with the base name and ".BAK", keeping the
// files' last access and last write times and their attributes.
//
// Both commands replace their whole set at once (FileSet.h): a backup or
// restore that fails, or a program that ends in the middle of one, leaves
// the backup folder or the data folder with the files of one generation.
//
// A data backup holds every writer off while it copies (the lock records
// of every registration, keyindex/WritersHeld.h), so that its set is one
// state of the folder with its keys whole; a writer that holds one past the
// wait refuses the backup, named by what it writes. A data restore checks
// the set it copied in as a whole (its counts against its records against
// its keys, keyindex/DataSetCheck.h) before any file of the data folder is
// replaced, and refuses a set that does not hold together, naming the file
// and what does not agree.
#pragma once

#include "curmond/core/Curmond.h"
#include "curmond/core/FileSet.h"

#include <QList>
#include <QString>
#include <functional>

namespace curmond {

enum class BackupSet { Data, Layout };

struct BackupFile {
    QString dataPath;    // in the data folder or "Data2"
    QString backupName;  // "KANRI.BAK"
    bool required = true;  // for a restore, and for a backup
};

// The files of a set in copy order, from the paths Fnc_SetSystemPath set.
QList<BackupFile> backupFiles(BackupSet set);
// The folder the set's data files lie in.
QString dataFolderOf(BackupSet set);

// What the writer that holds a lock record writes, as the backup's refusal
// names it: a family's word, the groups, else "データ".
QString writerOf(int32_t lockRecord);

// The progress of a command's copy run: begin(maximum) shows the bar from 0,
// every step of the replacement goes to step (Stage n: the bar's value n),
// end() hides the bar, however the command ends.
struct CopyProgress {
    std::function<void(int maximum)> begin;
    FileSetProgress step;
    std::function<void()> end;
};

// The commands from the folder text as typed. True when the whole set was
// copied; every outcome is shown through msgBox.
bool Fnc_BackUp(BackupSet set, const QString& folderText, const MsgBoxFn& msgBox,
                const CopyProgress& progress = {});
bool Fnc_Restore(BackupSet set, const QString& folderText, const MsgBoxFn& msgBox,
                 const CopyProgress& progress = {});

// Undoes a backup or restore a program left unfinished in folder, saying so
// when it did. False, with the message shown, when it could not.
bool recoverUnfinishedCopy(const QString& folder, const MsgBoxFn& msgBox);

// The same for the data folder and "Data2" of the registered paths, at
// start-up.
bool recoverUnfinishedCopies(const MsgBoxFn& msgBox);

}  // namespace curmond
