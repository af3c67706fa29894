// Starting a program of a menu item: its command line taken apart into the
// program file and its arguments (no shell is involved), the program file
// found as it is installed here, and the menu suffixes that may name menu
// files.
//
// The suite's programs live together in the program folder under lower-case
// names without ".exe" (belvick); a menu file names them as on Windows
// ("Belvick.exe", "C:\ZIDIDE\BELVICK.EXE /F:A"). A program name ending in
// ".exe" (any case) is looked for under its lower-case name without ".exe"
// in the same folder first, then under the name as written.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace menu {

struct CommandLine {
    QString program;      // the program path as written (separators made "/")
    QStringList arguments;
};

// The program is the quoted text when the line begins with a double quote;
// else the text up to and including the first ".EXE" (any case) that ends
// the line or stands before a blank; else the text up to the first blank.
// The rest is split at blanks into arguments, a double-quoted argument kept
// whole without its quotes.
CommandLine splitCommandLine(const QString& commandLine);

// The name a program path has here: for a name ending in ".exe" its
// lower-case name without ".exe" in the same folder, else the path itself.
QString installedName(const QString& program);

// The file that the program path stands for here (see above); empty when
// none of its names is a file.
QString installedProgram(const QString& program);

// The window styles a program can be started with: 0, 1, 2, 3, 4 and 6.
bool isWindowStyle(int16_t style);

// A menu suffix from the command line or from a "MENU" item may name only
// menu files of the program folder: no "/" or "\" and no "..".
bool isPlainMenuSuffix(const QString& suffix);

enum class StartResult {
    Started,
    NoProgram,  // the program file is not there
    Failed,     // an unknown window style, an empty command, or the start failed
};

// Starts the command line's program with its arguments, without waiting
// (plat::ui::startProgram), its main window to open in the window style.
// programFile: the file started, or the one that was not there.
StartResult startCommand(const QString& commandLine, int16_t windowStyle, QString* programFile = nullptr);

}  // namespace menu
