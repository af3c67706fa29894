#include "curmond/core/BackUp.h"

#include "curmond/core/MaintFiles.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "keyindex/DataSetCheck.h"
#include "keyindex/KeyCheckpoint.h"
#include "keyindex/WritersHeld.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace curmond {

using namespace plat::ui;

namespace {

// The texts of a set's commands.
struct Texts {
    QString backupFolderMissing, backupFolderNotMade, backupDone, backupFailed;
    QString restoreFolderMissing, restoreInvalid, restoreAskFirstLine, restoreDone, restoreFailed;
};

const Texts& textsOf(BackupSet set) {
    static const Texts data{
        QStringLiteral("バックアップ先フォルダを指定して下さい。"),
        QStringLiteral("バックアップ先フォルダがありません。"),
        QStringLiteral("バックアップが成功しました。"),
        QStringLiteral("バックアップに失敗しました。"),
        QStringLiteral("復元もとフォルダを指定して下さい。"),
        QStringLiteral("復元もとデータが不正です。"),
        QStringLiteral("復元を行うと現在のデータは全て削除されます。"),
        QStringLiteral("復元が成功しました。"),
        QStringLiteral("復元に失敗しました。"),
    };
    static const Texts layout{
        QStringLiteral("レイアウトのバックアップ先フォルダを指定して下さい。"),
        QStringLiteral("レイアウトのバックアップ先フォルダがありません。"),
        QStringLiteral("レイアウトのバックアップが成功しました。"),
        QStringLiteral("レイアウトのバックアップに失敗しました。"),
        QStringLiteral("レイアウトの復元もとフォルダを指定して下さい。"),
        QStringLiteral("レイアウトの復元もとデータが不正です。"),
        QStringLiteral("レイアウトの復元を行うと現在のレイアウトデータは全て削除されます。"),
        QStringLiteral("レイアウトの復元が成功しました。"),
        QStringLiteral("レイアウトの復元に失敗しました。"),
    };
    return set == BackupSet::Data ? data : layout;
}

const QString kEndOthers = QStringLiteral("他のプログラムの終了を確認して下さい。");
const QString kRetryAfterOthers = QStringLiteral("他のプログラムを終了しているか確認後やり直してください。");
const QString kNotMovedBack = QStringLiteral("元に戻せなかったファイルがあります。");
const QString kRunAgain = QStringLiteral("他のプログラムを終了してから、もう一度実行して下さい。");

constexpr int32_t kAsk = vbYesNo + vbQuestion + vbDefaultButton2;

QString fileNameOf(const QString& path) {
    const QString p = plat::fs::native(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString backupNameOf(const QString& dataPath) {
    QString name = fileNameOf(dataPath);
    if (name.endsWith(QStringLiteral(".KMB"), Qt::CaseInsensitive)) name.chop(4);
    return name + QStringLiteral(".BAK");
}

void add(QList<BackupFile>& list, const QString& path, bool required = true) {
    list.append({path, backupNameOf(path), required});
}
void add(QList<BackupFile>& list, const QStringList& paths) {
    for (const QString& p : paths) add(list, p);
}

// The folder a text names, with one separator at its end; empty when the
// text names no folder (missing, or a file).
QString chosenFolder(const QString& folderText) {
    const QString t = plat::vb::Trim(folderText);
    if (t.isEmpty() || !zd::Fnc_IsFileExist(t)) return QString();
    QString f = plat::fs::native(t);
    if (!f.endsWith(u'/')) f += u'/';
    return f;
}

// The data version of a backup's management file. Reading it must not move
// the file's last access time: the restored file takes that time.
int32_t backupDataVersion(const QString& kanriBackup) {
    QDateTime accessed;
    const bool known = Fnc_GetFileTime(kanriBackup, kFileTimeLastAccess, accessed);
    const int32_t version = dataVersionAt(kanriBackup);
    QDateTime after;
    if (known && Fnc_GetFileTime(kanriBackup, kFileTimeLastAccess, after) && after != accessed)
        Fnc_SetFileTime(kanriBackup, kFileTimeLastAccess, accessed);
    return version;
}

bool isFileAt(const QString& path) {
    bool file = false;
    return plat::fs::exists(path, &file) && file;
}

// The paths of the registered data folder, refreshed before every run. A
// management file cut or zeroed passes for the restore that mends it.
bool refreshPaths(const MsgBoxFn& msgBox, bool forRestore = false) {
    if (!Fnc_CheckKanriFile(msgBox, forRestore)) return false;
    return (forRestore ? zd::setPathsForRestore() : zd::Fnc_SetSystemPath(true)) && !zd::Paths.DataFolder.isEmpty() &&
           !zd::Paths.Kanri2.isEmpty();
}

// Shows the bar for the run and hides it however the run ends.
class BarShown {
public:
    BarShown(const CopyProgress& p, int maximum) : p_(p) {
        if (p_.begin) p_.begin(maximum);
    }
    ~BarShown() {
        if (p_.end) p_.end();
    }
    BarShown(const BarShown&) = delete;
    BarShown& operator=(const BarShown&) = delete;

private:
    const CopyProgress& p_;
};

// What a run-time error of a copy says of its cause; empty when it says nothing.
QString copyErrorText(int16_t error) {
    switch (error) {
    case plat::kErrNone: return QString();
    case plat::kErrFileNotFound:
    case plat::kErrPathNotFound: return QStringLiteral("ファイルが見つかりません。");
    case plat::kErrDiskFull: return QStringLiteral("ディスクの空き容量が足りません。");
    case plat::kErrPathFileAccess: return QStringLiteral("ファイルまたはフォルダへのアクセスが許可されていません。");
    case plat::kErrDeviceIO: return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    default: return QStringLiteral("(エラー番号 %1)").arg(error);
    }
}

// The file that stopped a backup or restore (action), what was found and
// what to do; empty when nothing is known of it.
QString faultText(const FileSetFault& fault, const QString& action) {
    const QString file = QStringLiteral("「") + fileNameOf(fault.file) + QStringLiteral("」");
    switch (fault.cause) {
    case FileSetFault::Cause::None:
    case FileSetFault::Cause::Refused: break;
    case FileSetFault::Cause::Held:
        return file + QStringLiteral("を他のプログラムが使用しているため、") + action + QStringLiteral("できません。") +
               kCrLf + kRetryAfterOthers;
    case FileSetFault::Cause::Changed:
        return file + QStringLiteral("がコピーの途中で他のプログラムに書き換えられたため、") + action +
               QStringLiteral("できませんでした。") + kCrLf + QStringLiteral("他のプログラムを終了してから、もう一度") +
               action + QStringLiteral("して下さい。");
    case FileSetFault::Cause::Failed: {
        const QString why = copyErrorText(fault.error);
        return file + QStringLiteral("をコピーできなかったため、") + action + QStringLiteral("できませんでした。") +
               (why.isEmpty() ? QString() : kCrLf + why);
    }
    }
    return QString();
}

// The keys of the data folder whole on the disk, with no batch standing,
// before its files are replaced: a restored set is not replayed over. Said
// when it cannot be done.
bool keysSettled(BackupSet set, const QString& action, const QString& failed, const MsgBoxFn& msgBox) {
    if (set != BackupSet::Data) return true;
    switch (zd::keyindex::settleAllKeys()) {
    case zd::keyindex::KeysSettled::Done: return true;
    case zd::keyindex::KeysSettled::Busy:
        msgBox(failed + kCrLf + zd::othersWritingText(QStringLiteral("データ"), action), vbExclamation);
        return false;
    case zd::keyindex::KeysSettled::Failed: break;
    }
    msgBox(failed + kCrLf + kRetryAfterOthers, vbCritical);
    return false;
}

}  // namespace

QString writerOf(int32_t lockRecord) {
    zd::KeyFamily f{};
    if (zd::familyOfLockRecord(lockRecord, f)) return QString::fromUtf16(zd::keyLayout(f).word);
    if (lockRecord == zd::kGroupLockRecord) return QStringLiteral("グループ");
    return QStringLiteral("データ");
}

namespace {

// Every writer of the data folder held off for the copy of the data set, so
// that the backup is one state of the folder (keyindex/WritersHeld.h). Said
// when it cannot be done.
bool writersHeld(zd::keyindex::WritersHeld& writers, const QString& failed, const MsgBoxFn& msgBox) {
    using Result = zd::keyindex::WritersHeld::Result;
    switch (writers.hold()) {
    case Result::Held: return true;
    case Result::Busy:
        msgBox(failed + kCrLf + zd::othersWritingText(writerOf(writers.busyRecord()), QStringLiteral("バックアップ")),
               vbExclamation);
        return false;
    case Result::Failed: break;
    }
    msgBox(failed + kCrLf + kRetryAfterOthers, vbCritical);
    return false;
}

// The data set staged in work for a restore, checked as a whole: empty when
// it holds together, else what to show. Its files keep their last access
// times, which the restored files take.
QString stagedSetRefusal(const QString& work, const QString& failed) {
    const QString folder = plat::fs::native(work) + u'/';
    auto staged = [&](int slot) { return folder + fileNameOf(zd::slotPath(slot)); };
    QList<QPair<QString, QDateTime>> accessed;
    for (const BackupFile& f : backupFiles(BackupSet::Data)) {
        const QString path = folder + fileNameOf(f.dataPath);
        QDateTime at;
        if (Fnc_GetFileTime(path, kFileTimeLastAccess, at)) accessed.append({path, at});
    }
    const zd::keyindex::DataSetCheck c =
        zd::keyindex::checkDataSet({staged, [](int slot) { return backupNameOf(zd::slotPath(slot)); }});
    for (const auto& [path, at] : accessed) {
        QDateTime now;
        if (Fnc_GetFileTime(path, kFileTimeLastAccess, now) && now != at) Fnc_SetFileTime(path, kFileTimeLastAccess, at);
    }
    switch (c.state) {
    case zd::keyindex::DataSetCheck::State::Holds: return QString();
    case zd::keyindex::DataSetCheck::State::Disagrees:
        return QStringLiteral("「") + c.file + QStringLiteral("」がバックアップの他のファイルと合っていないため、復元できません。") +
               kCrLf + c.what + kCrLf + QStringLiteral("別のバックアップから復元して下さい。");
    case zd::keyindex::DataSetCheck::State::Unreadable: break;
    }
    return failed + kCrLf + c.what;
}

}  // namespace

QList<BackupFile> backupFiles(BackupSet set) {
    const zd::SystemPaths& p = zd::Paths;
    QList<BackupFile> list;
    if (set == BackupSet::Layout) {
        add(list, p.Kanri2);
        add(list, p.SPrint);
        add(list, p.SPrint2);
        add(list, p.SPrint3, false);
        return list;
    }
    add(list, p.Kanri);
    add(list, p.Goods);
    add(list, p.GoodsKey);
    add(list, p.GoodsKeyMirror);
    add(list, p.GoodsKeyBlock);
    add(list, p.Tokui);
    add(list, p.Tokui2);
    add(list, p.TokuiKey);
    add(list, p.TokuiKeyMirror);
    add(list, p.TokuiKeyBlock);
    add(list, p.DHead);
    add(list, p.DMeisai);
    add(list, p.DHeadKey);
    add(list, p.DHeadKeyMirror);
    add(list, p.DHeadKeyBlock);
    add(list, p.SCheck);
    add(list, p.Group);
    add(list, p.CGTanka);
    add(list, p.CGTankaKey);
    add(list, p.CGTankaKeyMirror);
    add(list, p.CGTankaKeyBlock);
    return list;
}

QString dataFolderOf(BackupSet set) {
    if (set == BackupSet::Data) return plat::fs::native(zd::Paths.DataFolder);
    const QString kanri2 = plat::fs::native(zd::Paths.Kanri2);
    return kanri2.left(kanri2.lastIndexOf(u'/') + 1);
}

bool recoverUnfinishedCopy(const QString& folder, const MsgBoxFn& msgBox) {
    switch (recoverFileSet(folder)) {
    case FileSetRecovery::Clean: return true;
    case FileSetRecovery::RolledBack:
        msgBox(QStringLiteral("前回中断されたバックアップまたは復元を取り消し、それ以前のファイルに戻しました。") +
                   kCrLf + plat::fs::native(folder),
               vbInformation);
        return true;
    case FileSetRecovery::Failed: break;
    }
    msgBox(QStringLiteral("前回中断されたバックアップまたは復元を取り消せませんでした。") + kCrLf +
               plat::fs::native(folder) + kCrLf + kNotMovedBack + kCrLf + kRunAgain,
           vbCritical);
    return false;
}

bool recoverUnfinishedCopies(const MsgBoxFn& msgBox) {
    bool ok = true;
    if (Fnc_SetKanriFileName()) {
        const QString kanri = plat::fs::native(Gbl.KanriFileName);
        const QString data = kanri.left(kanri.lastIndexOf(u'/') + 1);
        bool file = false;
        if (plat::fs::exists(data, &file) && !file) ok = recoverUnfinishedCopy(data, msgBox);
    }
    const QString data2 = zd::Fnc_PathCombine(zd::programFolder(), QStringLiteral("Data2"));
    bool file = false;
    if (plat::fs::exists(data2, &file) && !file) ok = recoverUnfinishedCopy(data2, msgBox) && ok;
    return ok;
}

bool Fnc_BackUp(BackupSet set, const QString& folderText, const MsgBoxFn& msgBox,
                const CopyProgress& progress) {
    const Texts& t = textsOf(set);
    QString folder = chosenFolder(folderText);
    const QString typed = plat::fs::native(plat::vb::Trim(folderText));
    if (folder.isEmpty() && plat::fs::isAbsolute(typed) && !plat::fs::exists(typed)) {
        // A folder typed but not made yet is made on the user's word.
        if (msgBox(t.backupFolderNotMade + kCrLf + typed + kCrLf + QStringLiteral("フォルダを作成しますか？"), kAsk) !=
            vbYes)
            return false;
        if (!plat::fs::makePath(typed)) {
            msgBox(QStringLiteral("フォルダを作成できませんでした。") + kCrLf + typed, vbCritical);
            return false;
        }
        folder = chosenFolder(folderText);
    }
    if (folder.isEmpty()) {
        msgBox(t.backupFolderMissing, vbExclamation);
        return false;
    }
    if (!refreshPaths(msgBox)) return false;
    if (!recoverUnfinishedCopy(folder, msgBox)) return false;

    const QList<BackupFile> files = backupFiles(set);
    bool anyThere = false;
    for (const BackupFile& f : files) anyThere = anyThere || plat::fs::exists(folder + f.backupName);
    if (anyThere &&
        msgBox(QStringLiteral("バックアップファイルと同名ファイルが存在します。") + kCrLf +
                   QStringLiteral("ファイルを上書きしますか?"),
               kAsk) != vbYes)
        return false;
    if (msgBox(QStringLiteral("バックアップを開始します。") + kCrLf + kEndOthers + kCrLf +
                   QStringLiteral("バックアップを開始しますか？"),
               kAsk) != vbYes)
        return false;

    QList<FileSetEntry> entries;
    bool complete = true;
    for (const BackupFile& f : files) {
        if (isFileAt(f.dataPath))
            entries.append({f.dataPath, f.backupName});
        else if (f.required)
            complete = false;
        else
            entries.append({QString(), f.backupName});  // an older copy must not pass for this one
    }
    // No writer between the first file's copy and the last one's: the set is
    // one state of the folder, its keys whole.
    zd::keyindex::WritersHeld writers;
    if (complete && set == BackupSet::Data) {
        if (!writersHeld(writers, t.backupFailed, msgBox)) return false;
        for (FileSetEntry& e : entries)
            if (e.source == zd::Paths.Kanri) e.sourceOpen = writers.heldOpen();
    }
    FileSetResult result = FileSetResult::Unchanged;
    FileSetFault fault;
    {
        BarShown bar(progress, int(files.size()));
        if (complete) result = replaceFileSet(folder, entries, progress.step, &fault);
        // The writers go on before the user reads the result.
        writers.release();
    }
    const QString found = faultText(fault, QStringLiteral("バックアップ"));
    switch (result) {
    case FileSetResult::Done: msgBox(t.backupDone, vbInformation); return true;
    case FileSetResult::Stuck: msgBox(t.backupFailed + kCrLf + kNotMovedBack + kCrLf + kRunAgain, vbCritical); break;
    default: msgBox(found.isEmpty() ? t.backupFailed : found, vbCritical); break;
    }
    return false;
}

bool Fnc_Restore(BackupSet set, const QString& folderText, const MsgBoxFn& msgBox,
                 const CopyProgress& progress) {
    const Texts& t = textsOf(set);
    const QString folder = chosenFolder(folderText);
    if (folder.isEmpty()) {
        msgBox(t.restoreFolderMissing, vbExclamation);
        return false;
    }
    if (!refreshPaths(msgBox, set == BackupSet::Data)) return false;
    // A backup that ended in the middle is put back to the set it replaced.
    if (!recoverUnfinishedCopy(folder, msgBox)) return false;

    const QList<BackupFile> files = backupFiles(set);
    QList<FileSetEntry> entries;
    QStringList replaced;
    bool valid = true;
    for (const BackupFile& f : files) {
        const QString source = folder + f.backupName;
        if (isFileAt(source)) {
            entries.append({source, fileNameOf(f.dataPath)});
            replaced << f.dataPath;
        } else if (f.required) {
            valid = false;
        }
    }
    // A set of another data version would leave a data folder no program accepts.
    if (valid && set == BackupSet::Data && backupDataVersion(folder + QStringLiteral("KANRI.BAK")) != zd::kDataVersion)
        valid = false;
    if (!valid) {
        msgBox(t.restoreInvalid, vbCritical);
        return false;
    }
    if (msgBox(t.restoreAskFirstLine + kCrLf + kEndOthers + kCrLf + QStringLiteral("復元を開始しますか？"), kAsk) !=
        vbYes)
        return false;

    const QString target = dataFolderOf(set);
    if (!recoverUnfinishedCopy(target, msgBox)) return false;
    const QString held = firstHeldFile(replaced);
    if (!held.isEmpty()) {
        msgBox(faultText({FileSetFault::Cause::Held, held, 0}, QStringLiteral("復元")), vbCritical);
        return false;
    }
    if (!keysSettled(set, QStringLiteral("復元"), t.restoreFailed, msgBox)) return false;
    FileSetResult result = FileSetResult::Unchanged;
    FileSetFault fault;
    QString refusal;
    // Nothing is replaced by a data set whose counts, records and keys do
    // not agree.
    const FileSetCheck holdsTogether = [&](const QString& work) {
        refusal = stagedSetRefusal(work, t.restoreFailed);
        return refusal.isEmpty();
    };
    {
        BarShown bar(progress, int(files.size()));
        result = replaceFileSet(target, entries, progress.step, &fault,
                                set == BackupSet::Data ? holdsTogether : FileSetCheck());
    }
    if (!refusal.isEmpty()) {
        msgBox(refusal, vbCritical);
        return false;
    }
    const QString found = faultText(fault, QStringLiteral("復元"));
    switch (result) {
    case FileSetResult::Done: msgBox(t.restoreDone, vbInformation); return true;
    case FileSetResult::Stuck:
        msgBox(t.restoreFailed + kCrLf + kNotMovedBack + kCrLf + kRunAgain, vbCritical);
        break;
    default:
        msgBox(found.isEmpty() ? t.restoreFailed + kCrLf + kRetryAfterOthers : found, vbCritical);
        break;
    }
    return false;
}

}  // namespace curmond
