/*
 * Locates the management file through "ZidideV5.INI" and keeps its path in Gbl.KanriFileName, with
 * a copy in zd::Paths.Kanri for the datastore layer. Fnc_CheckKanriFile, Fnc_ReadCommonINI and
 * Fnc_ReadKeyInfo begin by refreshing that path through Fnc_SetKanriFileName, so a folder
 * registered meanwhile takes effect at the next call. The two readers then open the shared
 * management slot, read and close it again. dataVersionAt stands apart: it takes a path of its own
 * and a free file number, and leaves the shared slot and Gbl alone.
 */
#include "curmond/core/Curmond.h"

#include "datastore/CutNullStr.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

ProgramState Gbl;

namespace {

bool endsWithSeparator(const QString& s) {
    return !s.isEmpty() && (s.back() == u'/' || s.back() == u'\\');
}

// A folder that happens to carry the INI name does not count as the file.
bool iniExists() {
    bool isFile = false;
    return zd::Fnc_IsPathExist(iniFilePath(), isFile) && isFile;
}

void closeSlot0() {
    int16_t err = 0;
    zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
}

bool openSlot0() {
    int16_t err = 0;
    return zd::Fnc_FileOpenRandom(Gbl.KanriFileName, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper,
                                  3, 4, zd::kKanriRecordLength, err);
}

}  // namespace

QString iniFilePath() { return zd::Fnc_PathCombine(zd::programFolder(), "ZidideV5.INI"); }

QString registeredFolderText() {
    QString folder;
    zd::Fnc_ReadIniString(iniFilePath(), "FILE", "FOLDER", folder);
    return plat::vb::Trim(folder);
}

// Either kind of separator at the end is accepted: "C:\Data" gains a "/", while "C:\Data\" is used
// as it is. An empty text would give "/KANRI.KMB", so Fnc_SetKanriFileName puts in the default
// folder before it calls this.
QString kanriPathOf(const QString& folderText) {
    QString folder = folderText;
    if (!endsWithSeparator(folder)) folder += u'/';
    return folder + "KANRI.KMB";
}

bool Fnc_SetKanriFileName() {
    if (!iniExists()) {
        // Both copies of the path are emptied together, so neither keeps naming a file from an
        // earlier call.
        Gbl.KanriFileName.clear();
        zd::Paths.Kanri.clear();
        return false;
    }
    QString folder = registeredFolderText();
    if (folder.isEmpty()) folder = zd::Fnc_PathCombine(zd::programFolder(), "Data");
    Gbl.KanriFileName = kanriPathOf(folder);
    zd::Paths.IniFile = iniFilePath();
    zd::Paths.Kanri = Gbl.KanriFileName;
    return true;
}

QString kanriDamageText(const QString& kanriPath) {
    zd::DamageCause cause = zd::DamageCause::Value;
    if (!zd::managementFileDamaged(kanriPath, cause)) return QString();
    return zd::damageMessage(plat::fs::fileName(plat::fs::native(kanriPath)), cause);
}

bool Fnc_CheckKanriFile(const MsgBoxFn& msgBox, bool damagedPasses) {
    // The result is not needed here, because a missing INI shows as the empty path tested next.
    Fnc_SetKanriFileName();
    if (Gbl.KanriFileName.trimmed().isEmpty()) {
        msgBox(QStringLiteral("データ用フォルダを入力し、<登録>を先に行って下さい。"), vbExclamation);
        return false;
    }
    // Starts at 0, which is not the current version, so a read that leaves it untouched ends in
    // the refusal below.
    int32_t version = 0;
    zd::Fnc_GetDataVersion(version);
    // The version is compared first; damage is looked for only when it differs. damagedPasses
    // therefore lets a damaged file through, but an intact file of another version is still
    // refused.
    if (version == zd::kDataVersion) return true;
    if (const QString damaged = kanriDamageText(Gbl.KanriFileName); !damaged.isEmpty()) {
        if (damagedPasses) return true;
        msgBox(damaged, vbExclamation);
        return false;
    }
    msgBox(QStringLiteral("データのバージョンが違います。") + kCrLf +
               QStringLiteral("データ用フォルダを変更し、<登録>を先に行って下さい。"),
           vbOKOnly);
    return false;
}

int32_t dataVersionAt(const QString& kanriPath) {
    // Tested before the open, so a missing or empty file never reaches it.
    if (plat::fs::fileSize(kanriPath) <= 0) return 0;
    const int16_t n = plat::files::freeFile(true);
    if (n == 0) return 0;
    if (plat::files::open(kanriPath, n, plat::files::Mode::Random, plat::files::kAccessRead,
                          plat::files::kShareAll, zd::kKanriRecordLength) != 0)
        return 0;
    QByteArray rec(zd::KanriRecord::kSize, '\0');
    zd::RetryCounter retry;
    // Record 24 holds the version at byte 237 (140 + 97), the byte Fnc_KanriConvert sets to 3.
    const int16_t rc = zd::retried(retry, [&] { return plat::files::get(n, 24, rec.data(), int32_t(rec.size())); });
    plat::files::close(n);
    // The cast keeps a byte above 127 positive: 0xC8 gives 200, not -56.
    return rc == 0 ? uint8_t(rec[140 + 97]) : 0;
}

CommonIni Fnc_ReadCommonINI() {
    CommonIni out;
    // Set before the INI is looked for, so the help path is there even when this returns early
    // with the defaults.
    Gbl.HelpFile = zd::Fnc_PathCombine(zd::programFolder(), "HELP/HELP.HTM");
    if (!iniExists()) return out;

    QString folder;
    // The text goes out as the INI holds it, while the path built next uses the trimmed form from
    // registeredFolderText.
    if (zd::Fnc_ReadIniString(iniFilePath(), "FILE", "FOLDER", folder)) out.folderText = folder;
    Fnc_SetKanriFileName();
    openSlot0();
    zd::KanriRecord r;
    zd::Fnc_ReadKanri(1, r, false);
    for (int i = 0; i < 3; ++i) out.names[i] = zd::Fnc_CutNullStr(r.Texts[i], 1);
    closeSlot0();

    QString cleate;
    zd::Fnc_ReadIniString(iniFilePath(), "FILE", "CLEATE", cleate);
    const QString v = cleate.trimmed().toUpper();
    // Once the INI exists this replaces the default of true: " on " hides the command after
    // trimming and upper-casing, and an empty or other value shows it.
    out.hideDataInit = v == "ON" || v == "1" || v == "-1";
    return out;
}

// False means that a management file is registered but its key record could not be read; the
// defaults are then in place. Without a registered path the result is true, also with the
// defaults.
bool Fnc_ReadKeyInfo() {
    Fnc_SetKanriFileName();
    bool ok = true;
    if (!Gbl.KanriFileName.trimmed().isEmpty()) {
        openSlot0();
        ok = zd::Fnc_ReadFKeySetting(zd::FKeySet);
        // A management file that cannot be read leaves no key at all; the
        // screens still need their commands.
        if (!ok) zd::Fnc_SetFKeyDefault(zd::FKeySet);
    } else {
        zd::FKeySet = zd::Fnc_InitFKeySetting();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
    }
    closeSlot0();
    return ok;
}

// A kind outside 0 to 3 gives an empty word, which leaves a gap in the sentence
// Fnc_DenpyouNoKindMsg builds.
QString denpyouNoKindWord(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("連番");
    case 1: return QStringLiteral("入力年月");
    case 2: return QStringLiteral("発注日年月");
    case 3: return QStringLiteral("納品日年月");
    default: return QString();
    }
}

bool Fnc_DenpyouNoKindMsg(const MsgBoxFn& msgBox) {
    const QString prompt = QStringLiteral("自社伝票№の自動割り振りは、") +
                           denpyouNoKindWord(Gbl.DenpyouNoKind) + QStringLiteral("で行います。") +
                           kCrLf + QStringLiteral("よろしいですか？");
    // The second button, No, is the default, so pressing Enter does not confirm.
    return msgBox(prompt, vbYesNo + vbDefaultButton2) == vbYes;
}

}  // namespace curmond
