// Where the data files are: the program folder, its settings file
// "ZidideV5.INI", the data folder named there (or "Data" beside the program),
// the per-computer folder "Data2", the path of every data file, and the
// start-up check of the data version. Messages are handed back, not shown.
#pragma once

#include "datastore/DataDamage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zd {

// The paths set by Fnc_SetSystemPath; key families are lists in key order.
struct SystemPaths {
    QString HelpFile;
    QString IniFile;
    QString DataFolder;  // ends with a separator
    QString Kanri;
    QString Kanri2, SPrint, SPrint2, SPrint3, Picking;  // in "Data2"
    QString Goods;
    QStringList GoodsKey, GoodsKeyMirror, GoodsKeyBlock;  // 5 each
    QString Tokui, Tokui2;
    QStringList TokuiKey, TokuiKeyMirror, TokuiKeyBlock;  // 4 each
    QString DHead, DMeisai;
    QStringList DHeadKey, DHeadKeyMirror, DHeadKeyBlock;  // 5 each
    QString SCheck;
    QString Group;
    QString CGTanka;
    QStringList CGTankaKey, CGTankaKeyMirror, CGTankaKeyBlock;  // 2 each
};
extern SystemPaths Paths;

// The accepted data version: byte 97 of management record 24.
constexpr int32_t kDataVersion = 3;

// Shared 16-bit switch: True (-1) while bar codes may be printed.
extern int16_t BarCodePrint;

// A message for the window layer to show, with its icon.
enum class MsgIcon { None, Exclamation, Critical };
struct ShownMessage {
    QString text;
    MsgIcon icon = MsgIcon::None;
    bool operator==(const ShownMessage&) const = default;
};

inline const QString kMsgRegisterFirst = QStringLiteral("管理台帳登録を先に行って下さい。");
inline const QString kMsgVersionDiffers = QStringLiteral("データのバージョンが違います。");

// The folder of the running program, without a trailing separator unless it
// is the root. A test may put another folder in its place (empty: the real one).
QString programFolder();
void setProgramFolder(const QString& folder);

// Finds the data folder, checks the data version and sets every path. False
// when the program must not go on; messages then holds what to show (nothing
// when silent). Silent and without a settings file: True, no data path set.
bool Fnc_SetSystemPath(bool silent, QList<ShownMessage>& messages);
bool Fnc_SetSystemPath(bool silent);

// The data version of the management file (0 when it cannot be read); opens
// slot 0 for the check and closes it again unless it was open. True.
bool Fnc_GetDataVersion(int32_t& version);

// Whether the management file at path, whose data version did not read as
// this system's, is damaged rather than unregistered or of another
// generation: it ends before the data version (Cut), every byte of it is 0
// (Zeroed), or it is empty while the slip headers, slip lines, customers or
// products beside it hold records (Emptied). False for a missing file, an
// empty one in a folder without data (not registered yet) and one that
// holds other data. The first line of the start-up check's message says so
// when it is (datastore/DataDamage.h).
bool managementFileDamaged(const QString& path, DamageCause& cause);

// Whether the slip headers, slip lines, customers or products beside the
// management file at kanriPath hold a record: then a management file that
// is empty or gone lost their counts, and is not one never registered.
bool ledgersHoldRecords(const QString& kanriPath);

// As Fnc_SetSystemPath(true), and the paths are set also when the management
// file is damaged (managementFileDamaged), for the restore that mends it.
bool setPathsForRestore();

// Folder and name joined with one separator ('/' is inserted; '/' and '\'
// both count as one already there).
QString Fnc_PathCombine(const QString& folder, const QString& name);

// Switches bar-code printing on. True.
bool Fnc_SystemInit();

}  // namespace zd
