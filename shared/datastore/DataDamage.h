// Damage found in the data folder: a count, length or record number read
// from a file that cannot be right for the file's real size. The reader that
// finds it refuses to go on (nothing is written on top of it) and reports the
// file here; the window layer shows one message per file and process, in the
// same words wherever it was found.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zd {

// "データフォルダのファイル「TOKUI.KMB」が壊れています。" and what to do.
QString damageMessage(const QString& fileName);

// Records damage in the slot's file (the file name is taken from its path).
// The first report of a file in this process goes to the damage handler; the
// later ones are only counted. Always False, so a reader can return it.
bool reportDamage(int slot);
bool reportDamageOf(const QString& fileName);

// Who shows the message (the window layer sets a message box here; without
// one the report is only kept). An empty function removes it.
void setDamageHandler(std::function<void(const QString& message)> handler);

// Files reported so far, in order of first report.
QStringList damagedFiles();
// Forgets the reports (after a rebuild or a restore, and between tests).
void clearDamageReports();

// Record count of the slot's open file from its real length, a last record
// shorter than its slot included (writers write packed bytes only); 0 when
// no file is open there or its record length is unknown.
int64_t slotRecordCount(int slot);

// True when n is a record number that exists in the slot's file (1 .. count).
bool recordInFile(int slot, int64_t n);

}  // namespace zd
