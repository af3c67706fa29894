// Registration of a data folder: the new management file and group file
// against images made by hand from the record tables, an existing folder
// where only the names change, the failures, and a registration broken off
// half way that the next one completes.
#include "curmond/core/KanriDefaults.h"
#include "curmond/core/Registration.h"
#include "curmond_fixture.h"
#include "golden.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "platform/profile.h"
#include "platform/ui/vb.h"

#include <QProcess>

namespace {

using namespace curmondtest;
using namespace plat::ui;

class RegistrationTest : public ProgramFolderTest {
protected:
    curmond::RegistrationInput input(const QString& folder) {
        curmond::RegistrationInput in;
        in.folderText = folder;
        in.names = {"ABC商事  ", "  DEF", ""};
        return in;
    }
    // A folder with data: management file of version 3 with record 1's item
    // states and record 4 set, and a group file.
    void makeExistingData(const QString& folder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QByteArray kanri(39 * 256, '\0');
        put(kanri, 0, QByteArray("OLD1                OLD2                OLD3                "));
        kanri[140 + 7] = 1;                  // an item state of record 1
        le(kanri, 3 * 256 + 60 + 12, 2, 4);  // record 4: own slip number kind 2
        kanri[23 * 256 + 140 + 97] = 3;
        writeFile(folder + "/KANRI.KMB", kanri);
        writeFile(folder + "/GROUP.KMB", QByteArray(256 * 512, char(0x41)));
    }
    ScriptedBox box;
};

// The registration without a window (curmond_register) answers its own
// questions Yes and prints what it decided, one line each, never the
// question: a new folder, then the same folder again.
TEST_F(RegistrationTest, TheCommandLineRegistrationPrintsWhatItDecided) {
    const QString tool = QStringLiteral(CURMOND_REGISTER);
    const QString programFolder = dir.path() + "/tool";
    const QString folder = programFolder + "/Data";
    ASSERT_TRUE(QDir().mkpath(programFolder));
    auto runTool = [&](QStringList& lines) {
        QProcess p;
        p.start(tool, {programFolder, folder, "ABC商事"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        lines = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    };
    QStringList first, again;
    runTool(first);
    EXPECT_EQ(first, QStringList({"自社伝票№の自動割り振りは、連番で行います。", "登録します。",
                                  "指定フォルダが存在しません。 フォルダを作成します。",
                                  "登録しました。 データ用フォルダ：" + folder}));
    EXPECT_GT(QFileInfo(folder + "/KANRI.KMB").size(), 0);
    runTool(again);
    EXPECT_EQ(again, QStringList({"登録します。", "登録しました。 データ用フォルダ：" + folder}));
}

// A folder that does not exist yet, kind 3 from 25 chosen in the dialog.
TEST_F(RegistrationTest, NewFolderGetsTheFactoryFiles) {
    const QString folder = dir.path() + "/DATA";
    int dialogs = 0;
    box.answers = {vbYes /* kind */, vbYes /* register */, vbYes /* create folder */};
    ASSERT_TRUE(curmond::registerCommand(input(folder), box.fn(), [&] {
        ++dialogs;
        curmond::Gbl.DenpyouNoKind = 3;
        curmond::Gbl.DenpyouNoStart = 24;
        return true;
    }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(box.shown,
              QStringList({"自社伝票№の自動割り振りは、納品日年月で行います。\r\nよろしいですか？",
                           "登録します。\r\nよろしいですか？",
                           "指定フォルダが存在しません。\r\nフォルダを作成します。\r\nよろしいですか？",
                           "登録しました。\r\nデータ用フォルダ：" + folder}));
    EXPECT_EQ(box.styles.value(0), vbYesNo + vbDefaultButton2);
    EXPECT_EQ(box.styles.value(3), vbInformation);

    EXPECT_EQ(plat::profile::readString(ini(), "FILE", "FOLDER"), folder);

    QByteArray names = blankSlot();
    put(names, 0, QByteArray::fromHex("4142438fa48e96") + "             ");  // ABC商事
    put(names, 20, QByteArray("  DEF"));
    ASSERT_NO_FATAL_FAILURE(expectNewFolderFiles(folder, 3, 24, names));

    for (const char* f : {"KANRI2.KMB", "SPRINT.KMB", "SPRINT2.KMB"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(QFile::exists(program + "/Data2/" + f));
        EXPECT_EQ(QFile(program + "/Data2/" + f).size(), 0);
    }
    EXPECT_EQ(curmond::Gbl.KanriFileName, folder + "/KANRI.KMB");
    for (int s = 0; s < zd::kSlotCount; ++s) EXPECT_EQ(zd::FileSlot[s], 0) << s;
}

// Kind 0 with the start the dialog leaves by default, and a path typed with
// a trailing separator, which is stored as typed.
TEST_F(RegistrationTest, KindZeroAndATrailingSeparator) {
    const QString folder = dir.path() + "/D2/";
    ASSERT_TRUE(QDir().mkpath(folder));
    box.answers = {vbYes, vbYes};
    ASSERT_TRUE(curmond::registerCommand(input(folder), box.fn(), [] { return true; }));
    EXPECT_EQ(plat::profile::readString(ini(), "FILE", "FOLDER"), folder);
    const QByteArray kanri = readFile(folder + "KANRI.KMB");
    EXPECT_EQ(slotOf(kanri, 4).toHex(), expectedRecords(0, 0)[4].toHex());
}

TEST_F(RegistrationTest, NoToTheKindShowsTheDialogAgain) {
    const QString folder = dir.path() + "/D3";
    ASSERT_TRUE(QDir().mkpath(folder));
    int dialogs = 0;
    box.answers = {vbNo, vbNo, vbYes, vbNo /* register */};
    // The start is 0 at every showing: a showing closed by its close box
    // after an earlier one chose a start leaves 0, as the empty box said.
    QList<int32_t> startsShown;
    EXPECT_FALSE(curmond::registerCommand(input(folder), box.fn(), [&] {
        ++dialogs;
        startsShown << curmond::Gbl.DenpyouNoStart;
        if (dialogs == 1) curmond::Gbl.DenpyouNoStart = 24;
        return true;
    }));
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(startsShown, QList<int32_t>({0, 0, 0}));
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_FALSE(QFile::exists(folder + "/KANRI.KMB"));
}

// The dialog left without a choice, at its first showing or after a kind
// was declined: nothing is asked further and nothing is stored, and the
// program keeps the kind and start it held before the command.
TEST_F(RegistrationTest, TheDialogLeftWithoutAChoiceStoresNothing) {
    const QString folder = dir.path() + "/D4";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int leftAt : {1, 2}) {
        SCOPED_TRACE(leftAt);
        curmond::Gbl.DenpyouNoKind = 2;
        curmond::Gbl.DenpyouNoStart = 7;
        int dialogs = 0;
        ScriptedBox b;
        b.answers = {vbNo};
        EXPECT_FALSE(curmond::registerCommand(input(folder), b.fn(), [&] {
            if (++dialogs == leftAt) return false;
            curmond::Gbl.DenpyouNoKind = 3;
            curmond::Gbl.DenpyouNoStart = 24;
            return true;
        }));
        EXPECT_EQ(dialogs, leftAt);
        EXPECT_EQ(b.shown.size(), leftAt - 1);  // the declined kind only
        EXPECT_EQ(curmond::Gbl.DenpyouNoKind, 2);
        EXPECT_EQ(curmond::Gbl.DenpyouNoStart, 7);
        EXPECT_FALSE(QFile::exists(ini()));
        EXPECT_FALSE(QFile::exists(folder + "/KANRI.KMB"));
        EXPECT_FALSE(QFile::exists(folder + "/GROUP.KMB"));
    }
}

// Only the names of record 1 change; its item states, record 4 and the
// group file stay. No own slip number dialog for a folder with data.
TEST_F(RegistrationTest, ExistingFolderChangesOnlyTheNames) {
    const QString folder = dir.path() + "/OLD";
    makeExistingData(folder);
    const QByteArray kanriBefore = readFile(folder + "/KANRI.KMB");
    const QByteArray groupBefore = readFile(folder + "/GROUP.KMB");
    box.answers = {vbYes};
    ASSERT_TRUE(curmond::registerCommand(input(folder), box.fn(), [] {
        ADD_FAILURE();
        return true;
    }));
    EXPECT_EQ(box.shown, QStringList({"登録します。\r\nよろしいですか？", "登録しました。\r\nデータ用フォルダ：" + folder}));

    QByteArray expected = kanriBefore;
    put(expected, 0, QByteArray::fromHex("4142438fa48e96") + "             " + "  DEF" +
                         QByteArray(15, ' ') + QByteArray(20, ' '));
    EXPECT_EQ(readFile(folder + "/KANRI.KMB").toHex(), expected.toHex());
    EXPECT_EQ(readFile(folder + "/GROUP.KMB"), groupBefore);
}

// An empty management file is filled as a new one.
TEST_F(RegistrationTest, AnEmptyManagementFileCountsAsNew) {
    const QString folder = dir.path() + "/E";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/KANRI.KMB", QByteArray());
    int dialogs = 0;
    box.answers = {vbYes, vbYes};
    ASSERT_TRUE(curmond::registerCommand(input(folder), box.fn(), [&] { return ++dialogs > 0; }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(readFile(folder + "/KANRI.KMB").size(), 39 * 256);
    EXPECT_EQ(readFile(folder + "/GROUP.KMB").size(), 256 * 512);
}

// The typed folder decides, not the one registered before: a new folder
// typed while a folder with data is registered gets the own slip number
// dialog, and an old folder of another version is refused though the
// registered one is fine.
TEST_F(RegistrationTest, TheTypedFolderIsJudgedNotTheRegisteredOne) {
    const QString registered = dir.path() + "/REG";
    makeExistingData(registered);
    writeIni("FOLDER=" + registered + "\r\n");
    curmond::Fnc_SetKanriFileName();

    const QString fresh = dir.path() + "/NEW";
    ASSERT_TRUE(QDir().mkpath(fresh));
    int dialogs = 0;
    box.answers = {vbYes, vbYes};
    ASSERT_TRUE(curmond::registerCommand(input(fresh), box.fn(), [&] {
        ++dialogs;
        curmond::Gbl.DenpyouNoKind = 1;
        return true;
    }));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(slotOf(readFile(fresh + "/KANRI.KMB"), 4).toHex(), expectedRecords(1, 0)[4].toHex());

    const QString other = dir.path() + "/V2";
    ASSERT_TRUE(QDir().mkpath(other));
    QByteArray v2(24 * 256, '\0');
    v2[23 * 256 + 140 + 97] = 2;
    writeFile(other + "/KANRI.KMB", v2);
    box.shown.clear();
    EXPECT_FALSE(curmond::registerCommand(input(other), box.fn(), [] { return true; }));
    EXPECT_EQ(box.shown, QStringList({"データのバージョンが違います。\r\n登録できません。"}));
    EXPECT_EQ(plat::profile::readString(ini(), "FILE", "FOLDER"), fresh);
    EXPECT_EQ(readFile(other + "/KANRI.KMB"), v2);
}

TEST_F(RegistrationTest, RefusalsWriteNothing) {
    const QString aFile = dir.path() + "/afile";
    writeFile(aFile, "x");
    struct Case {
        QString folder;
        QList<int16_t> answers;
        QString lastMessage;
    } cases[] = {
        {"   ", {}, "データ用フォルダを指定してください。"},
        {dir.path() + "/missing", {vbNo}, "フォルダを指定してください。"},
        {aFile, {}, "ファイルが存在します。\r\nフォルダを指定してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ScriptedBox b;
        b.answers = c.answers;
        EXPECT_FALSE(curmond::Fnc_KanriWrite(input(c.folder), b.fn()));
        EXPECT_EQ(b.shown.value(b.shown.size() - 1), c.lastMessage);
        EXPECT_FALSE(QFile::exists(ini()));
        EXPECT_FALSE(QFile::exists(dir.path() + "/missing"));
    }
}

// Another program holds the group write lock: the registration says it
// failed, the management file stays empty, and the next registration, once
// the lock is gone, creates everything.
TEST_F(RegistrationTest, ABrokenOffRegistrationIsCompletedByTheNext) {
    const QString folder = dir.path() + "/HALF";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/KANRI.KMB", QByteArray());
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(folder + "/KANRI.KMB", holder, zd::kRangeLower, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 40, err));

    box.answers = {vbYes, vbYes};
    EXPECT_FALSE(curmond::registerCommand(input(folder), box.fn(), [] { return true; }));
    EXPECT_EQ(box.shown.last(), "登録に失敗しました。");
    EXPECT_EQ(QFile(folder + "/KANRI.KMB").size(), 0);

    zd::Fnc_FileUnLock(holder, 40, err);
    zd::Fnc_FileCloseNo(holder, err);
    box.answers = {vbYes, vbYes};
    EXPECT_TRUE(curmond::registerCommand(input(folder), box.fn(), [] { return true; }));
    EXPECT_EQ(readFile(folder + "/KANRI.KMB").size(), 39 * 256);
    EXPECT_EQ(readFile(folder + "/GROUP.KMB").mid(255 * 512), expectedGroup("255" + kGroupWord));
}

// Record 1 held by another program: the names are not stored, and the
// registration says so instead of passing for done.
TEST_F(RegistrationTest, NamesNotStoredIsAFailure) {
    const QString folder = dir.path() + "/OLD";
    makeExistingData(folder);
    const QByteArray before = readFile(folder + "/KANRI.KMB");
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(folder + "/KANRI.KMB", holder, zd::kRangeLower, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 1, err));
    ScriptedBox b;
    EXPECT_FALSE(curmond::Fnc_KanriWrite(input(folder), b.fn()));
    EXPECT_EQ(b.shown, QStringList({"登録に失敗しました。"}));
    EXPECT_EQ(readFile(folder + "/KANRI.KMB"), before);
    zd::Fnc_FileUnLock(holder, 1, err);
    zd::Fnc_FileCloseNo(holder, err);
}

}  // namespace

// A folder whose slips or ledgers hold records but whose management file is
// empty or gone lost its counts: registering it would write counts of none
// over them, so it is refused as damage and nothing is written.
TEST_F(RegistrationTest, AFolderWithDataButNoManagementFileIsDamageNotNew) {
    struct Case {
        const char* ledger;
        int recordLength;
        bool kanriThere;
        const char* found;
    } cases[] = {
        {"DHEAD.KMB", 4096, true, "(長さが0バイトになっています)"},
        {"DMEISAI.KMB", 4096, false, "(ファイルがありません)"},
        {"TOKUI.KMB", 4096, true, "(長さが0バイトになっています)"},
        {"GOODS.KMB", 4096, false, "(ファイルがありません)"},
    };
    const QString before = plat::profile::readString(ini(), "FILE", "FOLDER");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger);
        const QString folder = dir.path() + "/LOST" + QString::number(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + "/" + c.ledger, QByteArray(c.recordLength, 'A'));
        if (c.kanriThere) writeFile(folder + "/KANRI.KMB", QByteArray());
        box.shown.clear();
        box.answers = {vbYes, vbYes, vbYes};
        int dialogs = 0;
        EXPECT_FALSE(curmond::registerCommand(input(folder), box.fn(), [&] { return ++dialogs > 0; }));
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(box.shown, QStringList({QStringLiteral("データフォルダのファイル「KANRI.KMB」が壊れています") +
                                          QString::fromUtf8(c.found) +
                                          QStringLiteral("。\r\nバックアップから元に戻して下さい。")}));
        EXPECT_EQ(QFileInfo(folder + "/KANRI.KMB").exists(), c.kanriThere);
        if (c.kanriThere) {
            EXPECT_EQ(QFileInfo(folder + "/KANRI.KMB").size(), 0);
        }
        EXPECT_EQ(plat::profile::readString(ini(), "FILE", "FOLDER"), before);
        EXPECT_FALSE(QFileInfo::exists(folder + "/GROUP.KMB"));
    }
}
