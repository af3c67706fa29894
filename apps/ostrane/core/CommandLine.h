// Ostrane's command line and its batch run. "/F:" names an import settings
// file, "/D:" a data file or a folder whose files are all read, "/P:" (may be
// left out) the printer-setting pattern 0 to 10; "/?" asks for the usage
// text. Options are found in any letter case and any order; a value with
// spaces is given in double quotes; values, paths above all, are kept as
// given, letter case and spaces included. The batch run loads the settings
// file and its layouts, reads every slip of the data and prints it on the
// settings' slip kind through the slip print engine, then ends: nothing is
// registered and no settings are saved.
#pragma once

#include "ostrane/core/ReadEngine.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ostrane {

struct CommandLine {
    QString CommandText;      // the command line as worked on
    QString CmdSettingsFile;  // "/F:"
    QString CmdDataPath;      // "/D:"
    QString CmdPattern;       // "/P:", "0" when absent
    bool Wrong = false;       // the usage text is due: "/?", "/F:" or "/D:" missing, a value without its end

    // Both values given: a batch run (else the program starts normally).
    bool batch() const { return !Wrong && !CmdSettingsFile.isEmpty() && !CmdDataPath.isEmpty(); }
};

// Fnc_GetCommand over the command line as one text (a batch file's line).
CommandLine Fnc_GetCommand(const QString& commandText);
// The same over the program's arguments as the system splits them: a single
// argument is the whole line; several are joined, a value holding spaces
// quoted again.
CommandLine Fnc_GetCommand(const QStringList& arguments);

// The usage text, for the program's file name without extension.
QString commandUsageText(const QString& programName);

// The pattern of "/P:": a number from 0 to 10, else 0.
int16_t commandPattern(const QString& value);

struct BatchIo {
    QString programName = QStringLiteral("Ostrane");
    // Shows the usage text (the program's message box).
    std::function<void(const QString&)> usage;
    // Says what went wrong (the program writes it to standard error).
    std::function<void(const QString&)> error;
    // Says what is no problem of the run (the program writes it to standard
    // error as well): where a print to the PDF printer went, a file read as
    // UTF-8.
    std::function<void(const QString&)> note;
    // The engine's hooks for the run (event pump, captions); its notices
    // go to error, each once.
    ReadHooks hooks;
};

// Exit statuses of a batch run.
constexpr int kBatchNone = -1;        // no batch: the program starts normally
constexpr int kBatchDone = 0;         // every file read and every slip printed
constexpr int kBatchUsage = 1;        // a wrong command line; the usage text was shown
constexpr int kBatchProblems = 2;     // a file or slip that could not be read or printed, named by error

// The batch start, for the program's start-up once the data files are open
// and the previous settings and layouts are loaded into state: parses the
// arguments, and for a batch loads the settings file (named by error when it
// is missing; its keys then keep their defaults, as a settings file that
// cannot be read does), its layouts and the print settings of its slip kind
// and pattern, reads and prints every file and returns the exit status.
int runBatch(const QStringList& arguments, LayOutState& state, const BatchIo& io);

}  // namespace ostrane
