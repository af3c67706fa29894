// The start-up check: settings file, data folder, data version, the paths
// and the "Data2" folder, and the messages handed back in their order.
#include "datastore_fixture.h"

#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"

#include <QFileInfo>

using namespace zdtest;

namespace {

// The check under test works on process-wide state (zd::Paths, zd::FileSlot, the program folder),
// so both ends of a test reset it. The program folder starts out empty: each test lays down the
// settings file and the management file it needs, and a missing one is a case of its own.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        zd::closeAllFiles();
        zd::Paths = zd::SystemPaths();
        program = dir.path() + "/prog";
        ASSERT_TRUE(QDir().mkpath(program));
        zd::setProgramFolder(program);
    }
    // Runs before dir is destroyed, so every slot is closed by the time the temporary folder is
    // deleted. The program folder and the paths are cleared too, as they would otherwise name a
    // folder that is gone.
    void TearDown() override {
        zd::closeAllFiles();
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
    }
    // Takes the whole line, not just a folder, so that a case can also write a section without the
    // FOLDER key ("OTHER=1").
    void ini(const QString& folderLine) {
        writeFile(program + "/ZidideV5.INI", ("[FILE]\r\n" + folderLine + "\r\n").toUtf8());
    }
    QTemporaryDir dir;
    QString program;
    QList<zd::ShownMessage> messages;
};

const zd::ShownMessage kRegisterFirst{zd::kMsgRegisterFirst, zd::MsgIcon::Exclamation};
// The text is spelled out here instead of taken from a constant, so a change of the wording shows
// up as a failed comparison.
const zd::ShownMessage kWrongVersion{
    QStringLiteral("管理台帳登録を先に行って下さい。\r\nデータのバージョンが違います。"),
    zd::MsgIcon::None};

// A management file that lost its contents is named as damaged, with what
// was found: zeroed, ended before its data version, or empty beside slips,
// lines, customers or products. One that is missing, or empty in a folder
// without data, is a folder not registered yet; one with another version
// byte among its settings is of another generation.
TEST_F(StartupTest, CheckTable) {
    struct Case {
        const char* name;
        const char* folderLine;  // nullptr: no settings file
        int version;             // -1: no management file
        bool ok;
        QList<zd::ShownMessage> shown;
        int keep = -1;           // bytes of the management file kept, -1 all
        const char* ledger = nullptr;  // a file of the folder given that many bytes
        int ledgerBytes = 0;
    };
    const zd::ShownMessage zeroed{u"データフォルダのファイル「KANRI.KMB」が壊れています(中身が全て0になっています)。\r\n"
                                  u"バックアップから元に戻して下さい。"_qs,
                                  zd::MsgIcon::Exclamation};
    const zd::ShownMessage cut{u"データフォルダのファイル「KANRI.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
                               u"バックアップから元に戻して下さい。"_qs,
                               zd::MsgIcon::Exclamation};
    const zd::ShownMessage emptied{u"データフォルダのファイル「KANRI.KMB」が壊れています(長さが0バイトになっています)。\r\n"
                                   u"バックアップから元に戻して下さい。"_qs,
                                   zd::MsgIcon::Exclamation};
    // Record 24 starts at byte 23 * 256 = 5888. With 237 bytes of it the file has 6125 bytes and
    // counts as cut; one byte more, 6126, and the data version can be read, although the record is
    // still short of its 256 bytes. The ledger rows show what counts as data: 102 bytes of
    // TOKUI.KMB or 167 of GOODS.KMB are enough, less than a full 256-byte record, while an empty
    // DHEAD.KMB or a filled C_G_TANKA.KMB is not. A missing management file beside a customer is
    // reported like an emptied one.
    const Case cases[] = {
        {"no settings file", nullptr, 3, false, {kRegisterFirst}},
        {"empty FOLDER", "FOLDER=", 3, true, {}},
        {"blank FOLDER", "FOLDER=   ", 3, true, {}},
        {"no FOLDER key", "OTHER=1", 3, true, {}},
        {"data version 2", "FOLDER=", 2, false, {kWrongVersion}},
        {"data version 3", "FOLDER=", 3, true, {}},
        {"no management file", "FOLDER=", -1, false, {kWrongVersion}},
        {"an empty management file", "FOLDER=", 3, false, {kWrongVersion}, 0},
        {"a zeroed management file", "FOLDER=", 0, false, {zeroed}},
        {"cut before record 24", "FOLDER=", 3, false, {cut}, 10 * 256},
        {"cut just before the data version", "FOLDER=", 3, false, {cut}, 23 * 256 + 237},
        {"cut just after the data version", "FOLDER=", 3, true, {}, 23 * 256 + 238},
        {"an empty management file beside a slip header", "FOLDER=", 3, false, {emptied}, 0, "DHEAD.KMB", 768},
        {"an empty management file beside a slip line", "FOLDER=", 3, false, {emptied}, 0, "DMEISAI.KMB", 256},
        {"an empty management file beside a customer", "FOLDER=", 3, false, {emptied}, 0, "TOKUI.KMB", 102},
        {"an empty management file beside a product", "FOLDER=", 3, false, {emptied}, 0, "GOODS.KMB", 167},
        {"no management file beside a customer", "FOLDER=", -1, false, {emptied}, -1, "TOKUI.KMB", 256},
        {"an empty management file beside empty slip headers", "FOLDER=", 3, false, {kWrongVersion}, 0,
         "DHEAD.KMB", 0},
        {"an empty management file beside unit prices", "FOLDER=", 3, false, {kWrongVersion}, 0,
         "C_G_TANKA.KMB", 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole program folder, since a "Data2" made by an earlier passing case, or its
        // ledger file, would falsify the checks of this one.
        QDir(program).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(program + "/Data"));
        if (c.folderLine) ini(c.folderLine);
        if (c.ledger) writeFile(program + "/Data/" + c.ledger, QByteArray(c.ledgerBytes, '\x01'));
        // A version of -1 writes no file at all, while keep 0 writes one of zero bytes; the two
        // are separate cases. Any other keep cuts the built file to that many bytes.
        if (c.version >= 0)
            writeFile(program + "/Data/KANRI.KMB",
                      c.keep < 0 ? kanriWithVersion(c.version) : kanriWithVersion(c.version).left(c.keep));
        // Without this the product path set by an earlier passing case would still be there, and
        // the test for empty data paths would fail on the next refused one.
        zd::Paths = zd::SystemPaths();
        messages.clear();
        EXPECT_EQ(zd::Fnc_SetSystemPath(false, messages), c.ok);
        EXPECT_EQ(messages, c.shown);
        // Expected in every case, even without a settings file: the help path does not depend on
        // the outcome of the check.
        EXPECT_EQ(zd::Paths.HelpFile, program + "/HELP/HELP.HTM");
        // The check needs the management file only for its own reading and must give slot 0 back,
        // passed or not.
        EXPECT_EQ(zd::FileSlot[0], 0);
        // Data paths and "Data2" only after a passed check.
        EXPECT_EQ(zd::Paths.Goods.isEmpty(), !c.ok);
        EXPECT_EQ(QFileInfo(program + "/Data2").isDir(), c.ok);
        // An empty, a blank and an absent FOLDER all lead to "Data" below the program folder. The
        // path is set even when the version check then fails.
        if (c.folderLine) {
            EXPECT_EQ(zd::Paths.DataFolder, program + "/Data/");
        }
        // A missing file has thus become an empty one by the next start, which is why both must
        // lead to the same message.
        if (c.version < 0 || c.keep == 0) {  // the check leaves an empty management file behind
            EXPECT_EQ(QFileInfo(program + "/Data/KANRI.KMB").size(), 0);
        }
    }
}

// The data folder lies outside the program folder here, so a path built on the wrong one of the
// two cannot match.
TEST_F(StartupTest, PathsOfAPassedCheck) {
    const QString data = dir.path() + "/share/data";
    ASSERT_TRUE(QDir().mkpath(data));
    writeFile(data + "/KANRI.KMB", kanriWithVersion(3));
    ini("FOLDER=" + data);
    // Emptied first, so that the 5 tables and the 10 found below must come from this call and not
    // from an earlier test.
    zd::DHeadSearchTable.clear();
    zd::SleepTime = 0;
    ASSERT_TRUE(zd::Fnc_SetSystemPath(false, messages));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(zd::DHeadSearchTable.size(), 5);  // the per-key tables are built
    EXPECT_EQ(zd::SleepTime, 10);
    const QString d = data + "/";
    const QString d2 = program + "/Data2/";
    EXPECT_EQ(zd::Paths.IniFile, program + "/ZidideV5.INI");
    EXPECT_EQ(zd::Paths.DataFolder, d);
    EXPECT_EQ(zd::Paths.Kanri, d + "KANRI.KMB");
    EXPECT_EQ(zd::Paths.Kanri2, d2 + "KANRI2.KMB");
    EXPECT_EQ(zd::Paths.SPrint3, d2 + "SPRINT3.KMB");
    EXPECT_EQ(zd::Paths.Picking, d2 + "PICKING.KMB");
    // The lists count from 0 and the file names from 1: index 4 is GOODSS5M.KMB. value() gives an
    // empty text beyond the end, so a list that is too short fails the comparison instead of
    // stopping the run.
    EXPECT_EQ(zd::Paths.GoodsKeyMirror.value(4), d + "GOODSS5M.KMB");
    EXPECT_EQ(zd::Paths.TokuiKeyBlock.value(3), d + "TOKUIS4S.KMB");
    EXPECT_EQ(zd::Paths.DHeadKey.size(), 5);
    EXPECT_EQ(zd::Paths.SCheck, d + "SCHECK.KMB");
    EXPECT_EQ(zd::Paths.CGTankaKeyBlock.value(1), d + "C_G_TANKA2S.KMB");
    // Slot 141 is slot 41 of the write set and names the same file; slot 101 has no file and gives
    // an empty path.
    EXPECT_EQ(zd::slotPath(141), d + "DHEADS3M.KMB");
    EXPECT_EQ(zd::slotPath(101), QString());

    // A folder that ends in a separator keeps it single.
    ini("FOLDER=" + d);
    ASSERT_TRUE(zd::Fnc_SetSystemPath(false, messages));
    EXPECT_EQ(zd::Paths.DataFolder, d);
}

TEST_F(StartupTest, SilentCalls) {
    // No settings file: True, and the data paths stay as they were.
    zd::Paths.Goods = "kept";
    // The same missing settings file is refused with a message when the first argument is false.
    // The marker put into Goods shows that this way out neither clears nor rebuilds the data
    // paths.
    EXPECT_TRUE(zd::Fnc_SetSystemPath(true, messages));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(zd::Paths.Goods, "kept");
    EXPECT_EQ(zd::SleepTime, 10);
    // A wrong version: False without a message.
    ASSERT_TRUE(QDir().mkpath(program + "/Data"));
    writeFile(program + "/Data/KANRI.KMB", kanriWithVersion(2));
    ini("FOLDER=");
    // Only the missing settings file is forgiven in a silent call; a wrong data version still
    // fails it.
    EXPECT_FALSE(zd::Fnc_SetSystemPath(true, messages));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StartupTest, SettingsFileMustBeAFile) {
    // A folder bearing the settings file's name must count as no settings file, so testing that
    // the name exists is not enough.
    ASSERT_TRUE(QDir().mkpath(program + "/ZidideV5.INI"));
    EXPECT_FALSE(zd::Fnc_SetSystemPath(false, messages));
    EXPECT_EQ(messages, QList<zd::ShownMessage>{kRegisterFirst});
}

TEST_F(StartupTest, DataVersionKeepsAnOpenManagementFile) {
    ASSERT_TRUE(QDir().mkpath(program + "/Data"));
    writeFile(program + "/Data/KANRI.KMB", kanriWithVersion(3));
    zd::Paths.Kanri = program + "/Data/KANRI.KMB";
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[0], zd::kRangeUpper, 3, 4,
                                       256, err));
    const int16_t open = zd::FileSlot[0];
    int32_t version = -1;
    EXPECT_TRUE(zd::Fnc_GetDataVersion(version));
    EXPECT_EQ(version, 3);
    // The number alone would also match if the slot still held a number whose file had been
    // closed, so the next check asks whether it is open.
    EXPECT_EQ(zd::FileSlot[0], open);
    EXPECT_TRUE(zd::Fnc_IsFileOpen(open));
}

// Exactly one separator ends up at the joint: one of two is dropped, a missing one is added as
// "/". Backslashes count as separators and are kept as they are. Two empty parts still give "/".
TEST(PathCombine, Table) {
    struct Case { const char* folder; const char* name; const char* joined; };
    const Case cases[] = {
        {"/a/", "/b", "/a/b"}, {"/a", "b", "/a/b"},   {"/a/", "b", "/a/b"},
        {"/a", "/b", "/a/b"},  {"C:\\A\\", "\\B", "C:\\A\\B"}, {"", "", "/"},
        {"/", "Data", "/Data"},
    };
    for (const Case& c : cases) EXPECT_EQ(zd::Fnc_PathCombine(c.folder, c.name), c.joined) << c.folder;
}

TEST(SystemInit, SwitchesBarCodesOn) {
    zd::BarCodePrint = 0;
    EXPECT_TRUE(zd::Fnc_SystemInit());
    // The switch is -1, not 1, so code comparing it with 1 would take it for off.
    EXPECT_EQ(zd::BarCodePrint, -1);
}

}  // namespace
