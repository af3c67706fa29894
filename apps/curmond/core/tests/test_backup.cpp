// The data and layout backup and restore commands over a registered data
// folder: a backup, a change and a restore give back every file byte for byte
// with its stamps; the questions asked; folders and sets refused before
// anything is copied; a file held open by another program; a restore or a
// backup killed in the middle and undone by the next start or run; the
// layout set's optional file.
#include "backup_fixture.h"
#include "other_program.h"
#include "curmond/core/MaintFiles.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/ui/vb.h"

#include <csignal>

namespace {

using namespace curmondtest;
using namespace curmond;
using namespace plat::ui;
using plat::testing::Channel;
using plat::testing::ChildProcess;

const QString kBackupAsk =
    "バックアップを開始します。\r\n他のプログラムの終了を確認して下さい。\r\nバックアップを開始しますか？";
const QString kOverwriteAsk = "バックアップファイルと同名ファイルが存在します。\r\nファイルを上書きしますか?";
const QString kRestoreAsk =
    "復元を行うと現在のデータは全て削除されます。\r\n他のプログラムの終了を確認して下さい。\r\n復元を開始しますか？";
const QString kRestoreFailed = "復元に失敗しました。\r\n他のプログラムを終了しているか確認後やり直してください。";
constexpr int32_t kAsk = vbYesNo + vbQuestion + vbDefaultButton2;

class BackupCommandTest : public BackupTest {
protected:
    bool backUp(BackupSet set, const QList<int16_t>& answers) { return backUp(set, answers, backup); }
    bool backUp(BackupSet set, const QList<int16_t>& answers, const QString& folder) {
        box = ScriptedBox{answers, {}, {}};
        return Fnc_BackUp(set, folder, box.fn());
    }
    bool restore(BackupSet set, const QList<int16_t>& answers) { return restore(set, answers, backup); }
    bool restore(BackupSet set, const QList<int16_t>& answers, const QString& folder) {
        box = ScriptedBox{answers, {}, {}};
        return Fnc_Restore(set, folder, box.fn());
    }
    ScriptedBox box;
};

TEST_F(BackupCommandTest, BackUpChangeRestoreGivesEveryFileBack) {
    const FolderState gen1 = folderState(data);
    const FolderState layout1 = folderState(data2);
    ASSERT_EQ(gen1.size(), 57u);

    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    EXPECT_EQ(box.shown, QStringList({kBackupAsk, "バックアップが成功しました。"}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk, vbInformation}));
    const FolderState saved = folderState(backup);
    ASSERT_EQ(saved.size(), 57u);
    for (const BackupFile& f : backupFiles(BackupSet::Data))
        EXPECT_EQ(saved.at(f.backupName), gen1.at(QFileInfo(f.dataPath).fileName())) << f.backupName.toStdString();

    writeGeneration(2);
    ASSERT_NE(folderState(data), gen1);
    ASSERT_TRUE(restore(BackupSet::Data, {vbYes}));
    EXPECT_EQ(box.shown, QStringList({kRestoreAsk, "復元が成功しました。"}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk, vbInformation}));
    EXPECT_EQ(folderState(data), gen1);
    EXPECT_TRUE(readOnlyFile(zd::Paths.Group));
    EXPECT_NE(folderState(data2), layout1);  // "Data2" is not in the data set
}

// Old access times, which any read moves: each file's stamps as the backup
// found them reach the backup, and the backup's stamps reach the restored
// file, though the restore reads the backup's management file first.
TEST_F(BackupCommandTest, OldAccessTimesAreKept) {
    oldAccess = true;
    writeGeneration(1);
    std::map<QString, FileState> stamps;
    for (const BackupFile& f : backupFiles(BackupSet::Data)) stamps[f.backupName] = stampsOf(f.dataPath);
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    for (const BackupFile& f : backupFiles(BackupSet::Data)) {
        FileState got = stampsOf(backup + "/" + f.backupName), want = stamps[f.backupName];
        // Reading the data version is the management file's last access.
        if (f.backupName == "KANRI.BAK") got.accessed = want.accessed;
        EXPECT_EQ(got, want) << f.backupName.toStdString();
        stamps[f.backupName] = stampsOf(backup + "/" + f.backupName);
    }
    writeGeneration(2);
    ASSERT_TRUE(restore(BackupSet::Data, {vbYes}));
    for (const BackupFile& f : backupFiles(BackupSet::Data))
        EXPECT_EQ(stampsOf(f.dataPath), stamps[f.backupName]) << f.backupName.toStdString();
}

TEST_F(BackupCommandTest, QuestionsBeforeABackup) {
    // A name of the layout set is not one of the data set's.
    writeFile(backup + "/KANRI2.BAK", "layout");
    EXPECT_FALSE(backUp(BackupSet::Data, {vbNo}));
    EXPECT_EQ(box.shown, QStringList({kBackupAsk}));

    writeFile(backup + "/DHEAD.BAK", "older");
    EXPECT_FALSE(backUp(BackupSet::Data, {vbNo}));
    EXPECT_EQ(box.shown, QStringList({kOverwriteAsk}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk}));
    EXPECT_FALSE(backUp(BackupSet::Data, {vbYes, vbNo}));
    EXPECT_EQ(box.shown, QStringList({kOverwriteAsk, kBackupAsk}));
    EXPECT_EQ(folderState(backup).size(), 2u);
    EXPECT_EQ(readFile(backup + "/DHEAD.BAK"), "older");
}

TEST_F(BackupCommandTest, FolderTexts) {
    writeFile(dir.path() + "/plain", "a file");
    const struct {
        QString text;
        bool accepted;
    } cases[] = {
        {backup, true},          {backup + "/", true},           {backup + "\\", true},
        {"  " + backup + " ", true}, {dir.path() + "/plain", false}, {"none", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_FALSE(backUp(BackupSet::Data, {vbNo, vbNo}, c.text));
        if (c.accepted) {
            EXPECT_EQ(box.shown.last(), kBackupAsk);
        } else {
            EXPECT_EQ(box.shown, QStringList({"バックアップ先フォルダを指定して下さい。"}));
            EXPECT_EQ(box.styles, QList<int32_t>({vbExclamation}));
        }
        EXPECT_FALSE(restore(BackupSet::Data, {}, c.text));
        EXPECT_EQ(box.shown, QStringList({c.accepted ? "復元もとデータが不正です。" : "復元もとフォルダを指定して下さい。"}));
    }
}

// A folder typed but not there yet is made when the user says so; a text
// that names no place to make one is refused as before.
TEST_F(BackupCommandTest, AFolderNotMadeYetIsMadeOnTheUsersWord) {
    const QString fresh = dir.path() + "/new/backup";
    const QString ask = "バックアップ先フォルダがありません。\r\n" + fresh + "\r\nフォルダを作成しますか？";
    EXPECT_FALSE(backUp(BackupSet::Data, {vbNo}, fresh));
    EXPECT_EQ(box.shown, QStringList({ask}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk}));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/new"));

    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes, vbYes}, " " + fresh + " "));
    EXPECT_EQ(box.shown, QStringList({ask, kBackupAsk, "バックアップが成功しました。"}));
    EXPECT_EQ(folderState(fresh).size(), 57u);
    EXPECT_EQ(readFile(fresh + "/DHEAD.BAK"), readFile(zd::Paths.DHead));

    const QString layout = dir.path() + "/layout";
    EXPECT_FALSE(backUp(BackupSet::Layout, {vbNo}, layout));
    EXPECT_EQ(box.shown,
              QStringList({"レイアウトのバックアップ先フォルダがありません。\r\n" + layout + "\r\nフォルダを作成しますか？"}));

    // Under a file no folder can be made: said, and nothing copied.
    writeFile(dir.path() + "/plain", "a file");
    const QString underFile = dir.path() + "/plain/backup";
    EXPECT_FALSE(backUp(BackupSet::Data, {vbYes}, underFile));
    EXPECT_EQ(box.shown, QStringList({"バックアップ先フォルダがありません。\r\n" + underFile +
                                          "\r\nフォルダを作成しますか？",
                                      "フォルダを作成できませんでした。\r\n" + underFile}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk, vbCritical}));
    EXPECT_EQ(readFile(dir.path() + "/plain"), "a file");
}

// A set with a file missing, a folder under a name or a management file of
// another data version is refused before any question, and nothing changes.
TEST_F(BackupCommandTest, BadSetsAreRefusedFirst) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    writeGeneration(2);
    const FolderState gen2 = folderState(data);
    const struct {
        const char* what;
        std::function<void()> spoil, mend;
    } cases[] = {
        {"missing", [&] { QFile::rename(backup + "/TOKUIS3S.BAK", backup + "/T.tmp"); },
         [&] { QFile::rename(backup + "/T.tmp", backup + "/TOKUIS3S.BAK"); }},
        {"folder", [&] {
             QFile::rename(backup + "/SCHECK.BAK", backup + "/S.tmp");
             QDir().mkpath(backup + "/SCHECK.BAK");
         },
         [&] {
             QDir().rmdir(backup + "/SCHECK.BAK");
             QFile::rename(backup + "/S.tmp", backup + "/SCHECK.BAK");
         }},
        {"version", [&] {
             QByteArray k = readFile(backup + "/KANRI.BAK");
             k[23 * 256 + 140 + 97] = 2;
             writeFile(backup + "/KANRI.BAK", k);
         },
         [&] {
             QByteArray k = readFile(backup + "/KANRI.BAK");
             k[23 * 256 + 140 + 97] = 3;
             writeFile(backup + "/KANRI.BAK", k);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_FALSE(restore(BackupSet::Data, {vbYes}));
        EXPECT_EQ(box.shown, QStringList({"復元もとデータが不正です。"}));
        EXPECT_EQ(box.styles, QList<int32_t>({vbCritical}));
        EXPECT_EQ(folderState(data), gen2);
        c.mend();
    }
    EXPECT_TRUE(restore(BackupSet::Data, {vbYes}));
}

// Another program holds a data file open: the restore says so after the
// question and changes nothing.
TEST_F(BackupCommandTest, AFileHeldOpenRefusesTheRestore) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    writeGeneration(2);
    const FolderState gen2 = folderState(data);
    ChildProcess other([&](Channel& ch) {
        const int16_t no = plat::files::freeFile(true);
        if (plat::files::open(zd::Paths.DHeadKeyMirror[2], no, plat::files::Mode::Random, 3, 4, 160) != 0) return 1;
        ch.send('o');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'o');
    EXPECT_FALSE(restore(BackupSet::Data, {vbYes}));
    EXPECT_EQ(box.shown, QStringList({kRestoreAsk,
                                      "「DHEADS3M.KMB」を他のプログラムが使用しているため、復元できません。\r\n"
                                      "他のプログラムを終了しているか確認後やり直してください。"}));
    EXPECT_EQ(box.styles.last(), vbCritical);
    other.channel().send('x');
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(folderState(data), gen2);
}

// A backup or restore that meets a file another program is writing says
// which file and what was found, and leaves both folders as they were: a
// record of KANRI.KMB held by another program (a print run's claim) refuses
// its copy's check; a file written between its copy and the check is said
// to have changed, with the advice to end the other programs and run again.
TEST_F(BackupCommandTest, AFileInUseOrWrittenWhileCopiedIsNamed) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    writeGeneration(2);
    // A folder print runs have used: records 44 and 45 there.
    writeFile(zd::Paths.Kanri, readFile(zd::Paths.Kanri).leftJustified(45 * 256, '\0'));
    const FolderState saved = folderState(backup);
    const FolderState gen2 = folderState(data);
    auto writtenAt = [](const QString& path) {
        CopyProgress p;
        p.step = [path](FileSetStep s, int n) {
            if (s == FileSetStep::Copied && n == 32) writeFile(path, readFile(path) + "one more slip");
        };
        return p;
    };
    const struct {
        const char* what;
        bool restore;
        int32_t heldRecord;  // of KANRI.KMB by another program, 0 none
        QString written;     // the file written while copied
        QString said;
    } cases[] = {
        {"a backup during a print run", false, 44, {},
         "「KANRI.KMB」を他のプログラムが使用しているため、バックアップできません。\r\n"
         "他のプログラムを終了しているか確認後やり直してください。"},
        {"a backup during a registration", false, 0, "DHEAD.KMB",
         "「DHEAD.KMB」がコピーの途中で他のプログラムに書き換えられたため、バックアップできませんでした。\r\n"
         "他のプログラムを終了してから、もう一度バックアップして下さい。"},
        {"a restore from a set being written", true, 0, "DHEAD.BAK",
         "「DHEAD.BAK」がコピーの途中で他のプログラムに書き換えられたため、復元できませんでした。\r\n"
         "他のプログラムを終了してから、もう一度復元して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ChildProcess> other;
        if (c.heldRecord) other = otherProgram(zd::Paths.Kanri, c.heldRecord);
        const QString writtenPath = (c.restore ? backup : data) + "/" + c.written;
        const QByteArray written = c.written.isEmpty() ? QByteArray() : readFile(writtenPath);
        const FileState stamps = c.written.isEmpty() ? FileState{} : stampsOf(writtenPath);
        const CopyProgress progress = c.written.isEmpty() ? CopyProgress{} : writtenAt(writtenPath);
        box = ScriptedBox{{vbYes, vbYes}, {}, {}};
        EXPECT_FALSE(c.restore ? Fnc_Restore(BackupSet::Data, backup, box.fn(), progress)
                               : Fnc_BackUp(BackupSet::Data, backup, box.fn(), progress));
        if (other) release(*other);
        EXPECT_EQ(box.shown.value(box.shown.size() - 1), c.said);
        EXPECT_EQ(box.styles.value(box.styles.size() - 1), vbCritical);
        if (!c.written.isEmpty()) {
            writeFile(writtenPath, written);
            setTimes(writtenPath, stamps.accessed, stamps.written);
        }
        EXPECT_EQ(folderState(backup), saved);
        EXPECT_EQ(folderState(data), gen2);
    }
}

// A management file zeroed or cut is named as damaged by the backup, which
// copies nothing over the backup set, and is mended by the restore, which
// the damage does not keep from running.
TEST_F(BackupCommandTest, ADamagedManagementFileIsRefusedByTheBackupAndMendedByTheRestore) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    const FolderState gen1 = folderState(data);
    const FolderState saved = folderState(backup);
    const QByteArray kanri = readFile(zd::Paths.Kanri);
    const struct {
        const char* what;
        QByteArray bytes;
        zd::DamageCause cause;
    } cases[] = {
        {"zeroed", QByteArray(kanri.size(), '\0'), zd::DamageCause::Zeroed},
        {"cut", kanri.left(5000), zd::DamageCause::Cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(zd::Paths.Kanri, c.bytes);
        EXPECT_FALSE(backUp(BackupSet::Data, {vbYes, vbYes}));
        EXPECT_EQ(box.shown, QStringList({zd::damageMessage("KANRI.KMB", c.cause)}));
        EXPECT_EQ(box.styles, QList<int32_t>({vbExclamation}));
        EXPECT_EQ(folderState(backup), saved);

        EXPECT_TRUE(restore(BackupSet::Data, {vbYes}));
        EXPECT_EQ(box.shown, QStringList({kRestoreAsk, "復元が成功しました。"}));
        EXPECT_EQ(folderState(data), gen1);
    }
}

// Runs a command in another process that is killed at the step.
void killedAt(const std::function<void(const CopyProgress&)>& run, FileSetStep step, int ordinal) {
    ChildProcess child([&](Channel&) {
        CopyProgress p;
        p.step = [&](FileSetStep s, int n) {
            if (s == step && n == ordinal) std::raise(SIGKILL);
        };
        run(p);
        return 0;
    });
    ASSERT_EQ(child.wait(), 128 + SIGKILL);
}

// The restore is killed half-way through putting the files in place; the
// next start of the program puts the data folder back as it was before.
TEST_F(BackupCommandTest, ARestoreKilledHalfWayIsUndoneAtTheNextStart) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    const FolderState gen1 = folderState(data);
    writeGeneration(2);
    const FolderState gen2 = folderState(data);
    killedAt([&](const CopyProgress& p) { Fnc_Restore(BackupSet::Data, backup, ScriptedBox{{vbYes}, {}, {}}.fn(), p); },
             FileSetStep::In, 30);
    EXPECT_EQ(readFile(zd::Paths.Goods), gen1.at("GOODS.KMB").bytes);  // a mix of two generations
    EXPECT_EQ(readFile(zd::Paths.Group), gen2.at("GROUP.KMB").bytes);

    ScriptedBox start;
    EXPECT_TRUE(recoverUnfinishedCopies(start.fn()));
    EXPECT_EQ(start.shown, QStringList({"前回中断されたバックアップまたは復元を取り消し、それ以前のファイルに戻しました。\r\n" +
                                        plat::fs::native(zd::Paths.DataFolder)}));
    EXPECT_EQ(folderState(data), gen2);
    ScriptedBox again;
    EXPECT_TRUE(recoverUnfinishedCopies(again.fn()));
    EXPECT_TRUE(again.shown.isEmpty());
}

// A backup killed half-way over an older set leaves that set whole: the
// restore from the folder first undoes the backup, then restores the older
// set.
TEST_F(BackupCommandTest, ABackupKilledHalfWayLeavesTheOlderSet) {
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    const FolderState gen1 = folderState(data);
    const FolderState saved = folderState(backup);
    writeGeneration(2);
    killedAt([&](const CopyProgress& p) {
        Fnc_BackUp(BackupSet::Data, backup, ScriptedBox{{vbYes, vbYes}, {}, {}}.fn(), p);
    }, FileSetStep::Out, 20);
    ASSERT_TRUE(restore(BackupSet::Data, {vbOK, vbYes}));
    ASSERT_EQ(box.shown.size(), 3);
    EXPECT_TRUE(box.shown[0].startsWith("前回中断されたバックアップまたは復元を取り消し"));
    EXPECT_EQ(box.shown[1], kRestoreAsk);
    EXPECT_EQ(folderState(backup), saved);
    EXPECT_EQ(folderState(data), gen1);
}

// Without SPRINT3.KMB the layout backup still succeeds and an older
// SPRINT3.BAK goes, so that its restore leaves SPRINT3.KMB alone.
TEST_F(BackupCommandTest, LayoutSetWithoutItsOptionalFile) {
    writeFile(backup + "/SPRINT3.BAK", "from an older backup");
    QFile::remove(zd::Paths.SPrint3);
    const FolderState layout1 = folderState(data2);
    ASSERT_TRUE(backUp(BackupSet::Layout, {vbYes, vbYes}));
    EXPECT_EQ(box.shown, QStringList({kOverwriteAsk, kBackupAsk, "レイアウトのバックアップが成功しました。"}));
    EXPECT_EQ(folderState(backup).size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(backup + "/SPRINT3.BAK"));

    writeGeneration(2);
    const FileState sprint3Now = folderState(data2).at("SPRINT3.KMB");
    ASSERT_TRUE(restore(BackupSet::Layout, {vbYes}));
    EXPECT_EQ(box.shown, QStringList({"レイアウトの復元を行うと現在のレイアウトデータは全て削除されます。\r\n"
                                      "他のプログラムの終了を確認して下さい。\r\n復元を開始しますか？",
                                      "レイアウトの復元が成功しました。"}));
    FolderState got = folderState(data2);
    EXPECT_EQ(got.at("SPRINT3.KMB"), sprint3Now);
    got.erase("SPRINT3.KMB");
    EXPECT_EQ(got, layout1);

    QFile::remove(backup + "/SPRINT.BAK");
    EXPECT_FALSE(restore(BackupSet::Layout, {vbYes}));
    EXPECT_EQ(box.shown, QStringList({"レイアウトの復元もとデータが不正です。"}));
}

// Both sets in one folder: each command sees only its own names.
TEST_F(BackupCommandTest, BothSetsShareAFolder) {
    ASSERT_TRUE(backUp(BackupSet::Layout, {vbYes}));
    ASSERT_TRUE(backUp(BackupSet::Data, {vbYes}));
    EXPECT_EQ(box.shown.first(), kBackupAsk);
    EXPECT_EQ(folderState(backup).size(), 61u);
    const FolderState gen1 = folderState(data);
    writeGeneration(2);
    ASSERT_TRUE(restore(BackupSet::Data, {vbYes}));
    EXPECT_EQ(folderState(data), gen1);
}

}  // namespace

namespace {

using namespace curmond;
using namespace plat::ui;
using curmondtest::ScriptedBox;

// Registrations one at a time leave their keys' checkpoint standing (their
// writes in the customers' journal): a backup then holds no batch whose
// journal it lacks, and the set it restores is read with nothing to replay
// or rebuild.
class BackupOfAStandingBatch : public curmondtest::DataTest {
protected:
    static QByteArray customerMark(const QString& kanri) { return zdtest::readFile(kanri).mid(256 + 240, 16); }
    static bool addCustomer(const QString& no) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = no;
        t.CompanyName = QStringLiteral("得意先") + no;
        int32_t rec = 0;
        return zd::keyindex::writeCustomer(t, zd::Fnc_InitTokui2(), rec) == zd::keyindex::WriteResult::Written;
    }
    static QStringList customers() {
        QList<QString> keys, shown;
        QList<int32_t> recs;
        int32_t n = 0, pos = 0;
        if (!zd::Fnc_SearchTokui(0, 0, 2, QString(), keys, shown, recs, n, pos, 0)) return {"search failed"};
        return QStringList(keys.mid(0, n));
    }
};

TEST_F(BackupOfAStandingBatch, TheBackupHoldsNoStandingBatchAndTheRestoreRebuildsNothing) {
    const QString backup = dir.path() + "/backup";
    ASSERT_TRUE(QDir().mkpath(backup) && QDir().mkpath(program + "/Data2"));
    ASSERT_TRUE(zd::Fnc_SetSystemPath(true));
    // Every file of the data set, the ledgers empty.
    ASSERT_TRUE(zd::openSlot(zd::kSlotKanri) && zd::Fnc_OpenTokuiFile() && zd::Fnc_OpenGoodsFile() &&
                zd::Fnc_OpenDenpyoFile() && zd::Fnc_OpenC_G_TankaFile());
    writeFile(zd::Paths.Group, QByteArray());
    ASSERT_TRUE(addCustomer("C1") && addCustomer("C2"));
    ASSERT_NE(customerMark(data + "/KANRI.KMB"), QByteArray(16, '\0')) << "the batch stands";

    ScriptedBox box{{vbYes}, {}, {}};
    ASSERT_TRUE(Fnc_BackUp(BackupSet::Data, backup, box.fn())) << box.shown.join("\n").toStdString();
    EXPECT_EQ(customerMark(backup + "/KANRI.BAK"), QByteArray(16, '\0'));
    EXPECT_EQ(customerMark(data + "/KANRI.KMB"), QByteArray(16, '\0'));

    // Another customer, its batch standing again, then the backup restored.
    ASSERT_TRUE(addCustomer("C3"));
    zd::closeAllFiles();
    box = ScriptedBox{{vbYes}, {}, {}};
    ASSERT_TRUE(Fnc_Restore(BackupSet::Data, backup, box.fn())) << box.shown.join("\n").toStdString();
    EXPECT_EQ(customerMark(data + "/KANRI.KMB"), QByteArray(16, '\0'));

    QStringList captions;
    zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}, {}});
    ASSERT_TRUE(zd::openSlot(zd::kSlotKanri) && zd::Fnc_OpenTokuiFile());
    const QStringList found = customers();
    ASSERT_TRUE(addCustomer("C4"));
    zd::setKeyRepairProgress({});
    EXPECT_EQ(found.size(), 2) << found.join(",").toStdString();
    EXPECT_EQ(captions, QStringList()) << "nothing rebuilt";
    EXPECT_EQ(customers().size(), 3);
    EXPECT_EQ(zd::damagedFiles(), QStringList());
    zd::closeAllFiles();
}

}  // namespace
