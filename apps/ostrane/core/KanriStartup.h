// What Ostrane does for the data folder before its start-up checks: the
// folder "DATA" beside the program with a management file KANRI.KMB (256-byte
// records) filled with default settings records when it is empty, the
// folder named in the program settings file (section "FILE", key "FOLDER"),
// the per-computer folder "Data2" with its management file filled when
// empty. A management file that holds anything is never written.
#pragma once

#include "datastore/Kanri.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace ostrane {

inline const QString kMsgFolderNotCreated = QStringLiteral("フォルダの作成に失敗しました。");
inline const QString kMsgRegisterFailed = QStringLiteral("登録に失敗しました。");

// Fnc_ClearKanriBuff: a blank record: three texts of 20 spaces, every number
// and byte 0. True.
bool Fnc_ClearKanriBuff(zd::KanriRecord& buffer);

// Fnc_SetDefaultKanriBuff: the blank record with the default bytes of
// record (5 and 6 the item move order, 7 character kinds, 22 input method
// modes, 24 input and registration behaviour); other records blank. True.
bool Fnc_SetDefaultKanriBuff(int32_t record, zd::KanriRecord& buffer);

// The records an empty management file receives, in writing order, each as
// its 256-byte slot: 1, 4, 5, 6, 7, 12, 13, 14, 15, 16, 22, 23, 24.
QList<QPair<int32_t, QByteArray>> defaultKanriRecords();

// The default data folder: the program folder's entry named "DATA" in any
// case where there is one, else "Data" beside the program, the folder the
// path set-up takes when "ZidideV5.INI" names none.
QString defaultDataFolder();

// What is said when the empty management file at kanriPath could not be
// filled: another program held it for the whole wait, or a write failed.
QString kanriHeldAtStartText(const QString& kanriPath);
QString kanriDefaultsFailedText(const QString& kanriPath);

// Fnc_KanriWrite. A management file that holds anything is not locked and
// not written. An empty one is filled only under a lock of the whole file,
// waited for up to the writers' wait, and only when it is still empty once
// the lock is held: a program that creates the file at the same moment is
// never written over. A failure to create the folder or to write the
// settings key (the two texts above), a lock not had or a default record not
// written (the texts of kanriHeldAtStartText, kanriDefaultsFailedText) is
// said through critical and ends with False.
bool Fnc_KanriWrite(const std::function<void(const QString&)>& critical);

}  // namespace ostrane
