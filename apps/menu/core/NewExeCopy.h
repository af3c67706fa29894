// Newer program files from a distribution folder (NewProgramDir), copied
// into the started program's folder before it starts: every file of the
// program's base name (NewProgramKind 0) or the program file alone, when the
// distribution's file is later than the installed one or, unless
// NewProgramNotFileCopy, when the program folder lacks it.
//
// The programs copied are started next, so a distribution folder, or a file
// of it, that users other than its owner may write is refused and nothing is
// copied. The copies are made whole under temporary names in the program
// folder first and only then renamed over the installed files, so a failure
// leaves no program half copied; the copies keep the distribution's last
// write times, as the Windows copy does, so that the next start compares
// like with like.
#pragma once

#include "menu/core/MenuSettings.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace menu {

enum class NewExeCopyResult {
    Copied,        // the run ended normally (with or without files to copy)
    NothingToDo,   // no command line or no distribution folder
    Failed,        // a folder missing, a copy or a rename failed
    UnsafeSource,  // the distribution folder or a file of it is writable by others
};

// What the run did, for a message and for tests.
struct NewExeCopyReport {
    NewExeCopyResult result = NewExeCopyResult::NothingToDo;
    QStringList copied;   // target paths
    QString unsafePath;   // the folder or file refused
};

// True when the run ended normally.
bool Fnc_NewExeChkAndCopy(const QString& commandLine, const MenuSettings& settings,
                          NewExeCopyReport* report = nullptr);

// Compares a time of two files: kind 0 creation, 1 last access, 2 last
// write; result -1 when the first is earlier, 0 when equal, 1 when later
// (left unchanged for another kind). True when both files could be opened.
bool Fnc_CompareFileTime(const QString& first, const QString& second, int16_t kind, int16_t& result);

}  // namespace menu
