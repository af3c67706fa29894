#include "curmond/core/Registration.h"

#include "curmond/core/KanriDefaults.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QUuid>

namespace curmond {

using namespace plat::ui;
using zd::closeSlot;
using zd::openSlot;

namespace {

const QString kFailed = QStringLiteral("登録に失敗しました。");

// The 256 groups, each under the group write lock. False at the first group
// not written.
bool writeDefaultGroups(const MsgBoxFn& msgBox) {
    if (!zd::Fnc_OpenGroupFile())
        msgBox(QStringLiteral("グループファイルがオープンできません。"), vbCritical);
    bool ok = true;
    for (int32_t n = 0; n < zd::kGroupCount && ok; ++n)
        ok = zd::Fnc_WriteGroup(n, zd::defaultGroupRecord(n), false);
    zd::Fnc_CloseGroupFile();
    return ok;
}

// Puts the factory records in place of the empty management file at once:
// written into a file of their own first, then copied over the empty one.
bool putDefaultKanri(const QString& kanriPath) {
    const QString temp = plat::fs::tempFolder() + "curmond-" +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + ".KMB";
    const QByteArray image = defaultKanriImage(Gbl.DenpyouNoKind, Gbl.DenpyouNoStart);
    const int16_t n = plat::files::freeFile(true);
    if (n == 0) return false;
    if (plat::files::open(temp, n, plat::files::Mode::Binary, plat::files::kAccessWrite,
                          plat::files::kShareDenyBoth) != 0)
        return false;
    const bool written = plat::files::put(n, 1, image.constData(), int32_t(image.size())) == 0;
    const bool closed = plat::files::close(n) == 0;
    bool copied = false;
    if (written && closed) {
        // Another program may look at the empty file for a moment and refuse it.
        zd::RetryCounter retry;
        copied = zd::retried(retry, [&] { return plat::fs::copyFile(temp, kanriPath, false); }) == 0;
    }
    plat::fs::removeFile(temp);
    return copied;
}

// Names into record 1 under its lock; everything else of the record stays.
bool writeNames(const std::array<QString, 3>& names) {
    int16_t err = 0;
    const int16_t file = zd::FileSlot[zd::kSlotKanri];
    if (!zd::Fnc_FileLock(file, 1, err)) return false;
    zd::KanriRecord r;
    bool ok = zd::Fnc_ReadKanri(1, r, false);
    if (ok) {
        for (int i = 0; i < 3; ++i) r.Texts[i] = plat::vb::RTrim(names[i]);
        ok = zd::writeRecord(zd::kSlotKanri, 1, r);
    }
    zd::Fnc_FileUnLock(file, 1, err);
    return ok;
}

// "Data2" under the program folder and its three files, created empty.
void makeData2() {
    const QString data2 = zd::Fnc_PathCombine(zd::programFolder(), "Data2");
    bool isFile = false;
    int16_t status = 0;
    if (!zd::Fnc_IsPathExist(data2, isFile)) zd::Fnc_CreateFolder(data2, status);
    zd::Fnc_SetSystemPath(true);
    if (openSlot(zd::kSlotKanri2) && openSlot(zd::kSlotSPrint)) openSlot(zd::kSlotSPrint2);
    closeSlot(zd::kSlotSPrint2);
    closeSlot(zd::kSlotSPrint);
    closeSlot(zd::kSlotKanri2);
}

}  // namespace

bool isNewDataFolder(const QString& folderText) {
    const QString folder = plat::vb::Trim(folderText);
    return folder.isEmpty() || plat::fs::fileSize(kanriPathOf(folder)) <= 0;
}

bool Fnc_KanriWrite(const RegistrationInput& input, const MsgBoxFn& msgBox) {
    const QString folder = plat::vb::Trim(input.folderText);
    if (folder.isEmpty()) {
        msgBox(QStringLiteral("データ用フォルダを指定してください。"), vbExclamation);
        return false;
    }

    bool isFile = false;
    if (!zd::Fnc_IsPathExist(folder, isFile)) {
        const QString ask = QStringLiteral("指定フォルダが存在しません。") + kCrLf +
                            QStringLiteral("フォルダを作成します。") + kCrLf +
                            QStringLiteral("よろしいですか？");
        if (msgBox(ask, vbYesNo + vbQuestion) != vbYes) {
            msgBox(QStringLiteral("フォルダを指定してください。"), vbExclamation);
            return false;
        }
        int16_t status = 0;
        if (!zd::Fnc_CreateFolder(folder, status)) {
            msgBox(QStringLiteral("フォルダの作成に失敗しました。"), vbCritical);
            return false;
        }
    } else if (isFile) {
        msgBox(QStringLiteral("ファイルが存在します。") + kCrLf +
                   QStringLiteral("フォルダを指定してください。"),
               vbExclamation);
        return false;
    }

    if (!zd::Fnc_WriteIniString(iniFilePath(), "FILE", "FOLDER", folder)) {
        msgBox(kFailed, vbCritical);
        return false;
    }

    Gbl.KanriFileName = kanriPathOf(folder);
    zd::Paths.IniFile = iniFilePath();
    zd::Paths.Kanri = Gbl.KanriFileName;
    zd::Paths.DataFolder = Gbl.KanriFileName.left(Gbl.KanriFileName.size() - 9);

    // Opening creates a missing file; its length tells new from existing.
    if (!openSlot(zd::kSlotKanri)) {
        msgBox(kFailed, vbCritical);
        return false;
    }
    int64_t length = 0;
    plat::files::length(zd::FileSlot[zd::kSlotKanri], length);

    bool ok = true;
    if (length == 0) {
        closeSlot(zd::kSlotKanri);
        zd::Paths.Group = zd::Paths.DataFolder + "GROUP.KMB";
        ok = writeDefaultGroups(msgBox) && putDefaultKanri(Gbl.KanriFileName);
        if (!ok) {
            msgBox(kFailed, vbCritical);
            return false;
        }
        if (!openSlot(zd::kSlotKanri)) {
            msgBox(kFailed, vbCritical);
            return false;
        }
    }

    const bool namesStored = writeNames(input.names);
    closeSlot(zd::kSlotKanri);
    makeData2();
    if (!namesStored) {
        msgBox(kFailed, vbCritical);
        return false;
    }
    return true;
}

bool registerCommand(const RegistrationInput& input, const MsgBoxFn& msgBox,
                     const OwnSlipDialog& showOwnSlipDialog) {
    const QString folder = plat::vb::Trim(input.folderText);
    if (folder.isEmpty()) return Fnc_KanriWrite(input, msgBox);

    // Registering writes a new management file where there is none or an
    // empty one: beside slips or ledgers that lost theirs it would count
    // none of them, so that the next writes went over them.
    const QString kanri = kanriPathOf(folder);
    if (const int64_t size = plat::fs::fileSize(kanri);
        size <= 0 && zd::ledgersHoldRecords(kanri)) {
        msgBox(zd::damageMessage(plat::fs::fileName(plat::fs::native(kanri)),
                                 size < 0 ? zd::DamageCause::Missing : zd::DamageCause::Emptied),
               vbExclamation);
        return false;
    }
    // Judged by the folder being registered, not the one registered before.
    if (isNewDataFolder(folder)) {
        const int16_t kindBefore = Gbl.DenpyouNoKind;
        const int32_t startBefore = Gbl.DenpyouNoStart;
        do {
            // Every showing starts from 0; the box of the dialog starts empty.
            Gbl.DenpyouNoStart = 0;
            if (showOwnSlipDialog && !showOwnSlipDialog()) {
                Gbl.DenpyouNoKind = kindBefore;
                Gbl.DenpyouNoStart = startBefore;
                return false;
            }
        } while (!Fnc_DenpyouNoKindMsg(msgBox));
    } else if (dataVersionAt(kanriPathOf(folder)) != zd::kDataVersion) {
        if (const QString damaged = kanriDamageText(kanriPathOf(folder)); !damaged.isEmpty())
            msgBox(damaged, vbExclamation);
        else
            msgBox(QStringLiteral("データのバージョンが違います。") + kCrLf + QStringLiteral("登録できません。"),
                   vbOKOnly);
        return false;
    }

    const QString ask = QStringLiteral("登録します。") + kCrLf + QStringLiteral("よろしいですか？");
    if (msgBox(ask, vbYesNo + vbQuestion) != vbYes) return false;
    if (!Fnc_KanriWrite(input, msgBox)) return false;
    msgBox(QStringLiteral("登録しました。") + kCrLf + QStringLiteral("データ用フォルダ：") + folder, vbInformation);
    return true;
}

}  // namespace curmond
