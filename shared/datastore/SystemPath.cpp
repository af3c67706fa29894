/*
 * Works out where the program's files lie and decides whether the data found there may be used.
 * Both set-up calls first read the settings file for the data folder, then read the data version
 * from the management file, and fill in the remaining paths only when that version is accepted.
 * The results go into the shared Paths, and the order matters because the version check opens the
 * management file through Paths.Kanri. When the version differs, the file's size and contents tell
 * a damaged file from one of another generation, which words the message at start-up and lets a
 * restore go on.
 */
#include "datastore/SystemPath.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <algorithm>

namespace zd {

SystemPaths Paths;
int16_t BarCodePrint = 0;

namespace {

QString& programFolderOverride() {
    // An empty text means that no other folder was put in place. A change takes effect at the next
    // programFolder call, but Paths keeps its old values until the set-up runs again.
    static QString f;
    return f;
}

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

bool endsWithSeparator(const QString& s) { return !s.isEmpty() && isSeparator(s.back()); }

QStringList family(const QString& folder, const QString& stem, int keys, const QString& suffix) {
    QStringList list;
    // File numbers start at 1 while list indexes start at 0: stem "GOODSS" with suffix "M" gives
    // GOODSS1M.KMB at index 0.
    for (int k = 1; k <= keys; ++k) list << folder + stem + QString::number(k) + suffix + ".KMB";
    return list;
}

// The number of files comes from the key layout, so the path lists keep in step with the key
// kinds.
int kinds(KeyFamily family) { return keyLayout(family).kinds; }

// d must end with a separator, since the file names are appended as they are; readDataFolder sees
// to that.
void setDataFolderPaths(const QString& d) {
    Paths.Goods = d + "GOODS.KMB";
    Paths.GoodsKey = family(d, "GOODSS", kinds(KeyFamily::Goods), "");
    Paths.GoodsKeyMirror = family(d, "GOODSS", kinds(KeyFamily::Goods), "M");
    Paths.GoodsKeyBlock = family(d, "GOODSS", kinds(KeyFamily::Goods), "S");
    Paths.Tokui = d + "TOKUI.KMB";
    Paths.Tokui2 = d + "TOKUI2.KMB";
    Paths.TokuiKey = family(d, "TOKUIS", kinds(KeyFamily::Tokui), "");
    Paths.TokuiKeyMirror = family(d, "TOKUIS", kinds(KeyFamily::Tokui), "M");
    Paths.TokuiKeyBlock = family(d, "TOKUIS", kinds(KeyFamily::Tokui), "S");
    Paths.DHead = d + "DHEAD.KMB";
    Paths.DMeisai = d + "DMEISAI.KMB";
    Paths.DHeadKey = family(d, "DHEADS", kinds(KeyFamily::DHead), "");
    Paths.DHeadKeyMirror = family(d, "DHEADS", kinds(KeyFamily::DHead), "M");
    Paths.DHeadKeyBlock = family(d, "DHEADS", kinds(KeyFamily::DHead), "S");
    Paths.SCheck = d + "SCHECK.KMB";
    Paths.Group = d + "GROUP.KMB";
    Paths.CGTanka = d + "C_G_TANKA.KMB";
    Paths.CGTankaKey = family(d, "C_G_TANKA", kinds(KeyFamily::CGTanka), "");
    Paths.CGTankaKeyMirror = family(d, "C_G_TANKA", kinds(KeyFamily::CGTanka), "M");
    Paths.CGTankaKeyBlock = family(d, "C_G_TANKA", kinds(KeyFamily::CGTanka), "S");
}

// Steps 9 and 10 of every successful path set-up.
bool finishStartupState() {
    // Also reached without a settings file, when this set-up has filled in no data file path.
    Fnc_SearchTableInit();
    Fnc_SetSleepTime();
    return true;
}

}  // namespace

QString programFolder() {
    const QString& o = programFolderOverride();
    return o.isEmpty() ? plat::fs::programFolder() : o;
}

void setProgramFolder(const QString& folder) { programFolderOverride() = folder; }

QString Fnc_PathCombine(const QString& folder, const QString& name) {
    // One separator is kept where both sides bring one: "a/" with "/b" gives "a/b", as do "a" with
    // "b" and "a" with "/b".
    const bool folderEnds = endsWithSeparator(folder);
    const bool nameBegins = !name.isEmpty() && isSeparator(name.front());
    if (folderEnds && nameBegins) return folder + name.mid(1);
    if (folderEnds || nameBegins) return folder + name;
    return folder + u'/' + name;
}

namespace {

// Where the data version sits in the management file: byte 97 of the
// numbers of record 24.
constexpr int64_t kVersionOffset = int64_t(23) * kKanriRecordLength + 140 + 97;

// True when every byte of the file could be read and is 0.
bool allZero(const QString& path) {
    const int16_t no = plat::files::freeFile(true);
    if (no == 0 || plat::files::open(path, no, plat::files::Mode::Binary, plat::files::kAccessRead,
                                     plat::files::kShareAll) != 0)
        return false;
    int64_t size = 0;
    // A file of length 0 would pass as all zero, so managementFileDamaged deals with empty files
    // before it calls this.
    bool zero = plat::files::length(no, size) == 0;
    QByteArray chunk(64 * 1024, '\0');
    for (int64_t at = 0; zero && at < size; at += chunk.size()) {
        const int32_t n = int32_t(std::min<int64_t>(chunk.size(), size - at));
        int32_t got = 0;
        // File positions count from 1, hence at + 1. A failed or short read ends the loop with
        // false, so a file that cannot be read in full is not reported as zeroed.
        zero = plat::files::get(no, at + 1, chunk.data(), n, &got) == 0 && got == n &&
               std::all_of(chunk.constBegin(), chunk.constBegin() + n, [](char c) { return c == 0; });
    }
    plat::files::close(no);
    return zero;
}

}  // namespace

bool ledgersHoldRecords(const QString& kanriPath) {
    // Only the file name is cut off, so the folder keeps its separator and the ledger names can be
    // appended directly.
    const QString folder = kanriPath.left(kanriPath.size() - plat::fs::fileName(kanriPath).size());
    const std::pair<const char*, int> ledgers[] = {
        {"DHEAD.KMB", kSlotDHead}, {"DMEISAI.KMB", kSlotDMeisai}, {"TOKUI.KMB", kSlotTokui}, {"GOODS.KMB", kSlotGoods}};
    return std::any_of(std::begin(ledgers), std::end(ledgers), [&](const auto& l) {
        return recordsPresent(plat::fs::fileSize(folder + l.first), fileRecordLength(l.second)) > 0;
    });
}

namespace {

// The settings file's data folder, and the management file's path in it.
// False when there is no settings file.
bool readDataFolder(const QString& program) {
    Paths.IniFile = Fnc_PathCombine(program, "ZidideV5.INI");
    bool isFile = false;
    // A folder that bears the settings file's name does not count as one.
    if (!Fnc_IsPathExist(Paths.IniFile, isFile) || !isFile) return false;
    QString folder;
    Fnc_ReadIniString(Paths.IniFile, "FILE", "FOLDER", folder);
    folder = folder.trimmed();
    if (folder.isEmpty()) folder = Fnc_PathCombine(program, "Data");
    // The separator is needed by every name appended later: a setting of "D:/zd" becomes "D:/zd/",
    // and the management file "D:/zd/KANRI.KMB".
    if (!endsWithSeparator(folder)) folder += u'/';
    Paths.DataFolder = folder;
    Paths.Kanri = folder + "KANRI.KMB";
    return true;
}

// Steps 6 to 10: the paths of "Data2" and of the data folder's files.
bool setFilePaths(const QString& program) {
    const QString data2 = Fnc_PathCombine(program, "Data2");
    Paths.Kanri2 = data2 + "/KANRI2.KMB";
    Paths.SPrint = data2 + "/SPRINT.KMB";
    Paths.SPrint2 = data2 + "/SPRINT2.KMB";
    Paths.SPrint3 = data2 + "/SPRINT3.KMB";
    bool data2IsFile = false;
    // Data2 lies beside the program, not in the data folder, and is made on first use. The set-up
    // goes on whatever status comes back.
    if (!Fnc_IsPathExist(data2, data2IsFile)) {
        int16_t status = 0;
        Fnc_CreateFolder(data2, status);
    }
    setDataFolderPaths(Paths.DataFolder);
    Paths.Picking = data2 + "/PICKING.KMB";
    return finishStartupState();
}

}  // namespace

bool managementFileDamaged(const QString& path, DamageCause& cause) {
    const int64_t size = plat::fs::fileSize(path);
    // The order of these tests matters. An empty file is damaged only if ledgers beside it hold
    // records; otherwise the next test lets it pass as not registered, together with a missing
    // file. cause is written only when the answer is true.
    if (size == 0 && ledgersHoldRecords(path)) {
        cause = DamageCause::Emptied;
        return true;
    }
    if (size <= 0) return false;
    // The offset counts from 0, so a file of exactly that size ends just before the version byte.
    // A short file of zeros is therefore reported as Cut, not Zeroed.
    if (size <= kVersionOffset) {
        cause = DamageCause::Cut;
        return true;
    }
    if (!allZero(path)) return false;
    cause = DamageCause::Zeroed;
    return true;
}

bool Fnc_SetSystemPath(bool silent, QList<ShownMessage>& messages) {
    const QString program = programFolder();
    Paths.HelpFile = Fnc_PathCombine(program, "/HELP/HELP.HTM");
    if (!readDataFolder(program)) {
        if (silent) return finishStartupState();
        messages.append({kMsgRegisterFirst, MsgIcon::Exclamation});
        return false;
    }
    int32_t version = 0;
    // The return value says nothing about success; a version that could not be read arrives as 0
    // and so differs from kDataVersion.
    Fnc_GetDataVersion(version);
    if (version != kDataVersion) {
        if (silent) return false;
        DamageCause cause = DamageCause::Value;
        // Not a folder to register: the file that is there lost its contents.
        if (managementFileDamaged(Paths.Kanri, cause))
            messages.append({damageMessage(plat::fs::fileName(Paths.Kanri), cause), MsgIcon::Exclamation});
        else
            messages.append({kMsgRegisterFirst + "\r\n" + kMsgVersionDiffers, MsgIcon::None});
        return false;
    }
    return setFilePaths(program);
}

bool setPathsForRestore() {
    const QString program = programFolder();
    Paths.HelpFile = Fnc_PathCombine(program, "/HELP/HELP.HTM");
    if (!readDataFolder(program)) return finishStartupState();
    int32_t version = 0;
    Fnc_GetDataVersion(version);
    DamageCause cause = DamageCause::Value;
    // The damage test runs only when the version differs. An undamaged file of another generation
    // is still refused, and the data file paths are then not set.
    if (version != kDataVersion && !managementFileDamaged(Paths.Kanri, cause)) return false;
    return setFilePaths(program);
}

bool Fnc_SetSystemPath(bool silent) {
    QList<ShownMessage> ignored;
    return Fnc_SetSystemPath(silent, ignored);
}

bool Fnc_GetDataVersion(int32_t& version) {
    version = 0;
    // A management file that is already open is used as it is and left open; only a slot opened
    // here is closed again.
    const bool wasOpen = Fnc_IsFileOpen(FileSlot[kSlotKanri]);
    if (!wasOpen) {
        int16_t err = 0;
        Fnc_FileOpenRandom(Paths.Kanri, FileSlot[kSlotKanri], kRangeUpper, 3, 4, kKanriRecordLength, err);
    }
    KanriRecord r;
    if (Fnc_ReadKanri(24, r, false)) version = r.Bytes[97];
    if (!wasOpen) {
        int16_t err = 0;
        Fnc_FileCloseNo(FileSlot[kSlotKanri], err);
        // Clearing the slot leaves no old file number behind that could later belong to another
        // file.
        FileSlot[kSlotKanri] = 0;
    }
    return true;
}

bool Fnc_SystemInit() {
    BarCodePrint = -1;
    return true;
}

}  // namespace zd
