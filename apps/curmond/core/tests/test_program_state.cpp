// What Curmond reads at start-up and the gate of its menu commands, and the
// rules of the own slip number and invoice date dialogs.
#include "curmond/core/OwnSlipNo.h"
#include "curmond_fixture.h"
#include "platform/ui/vb.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;

class ProgramStateTest : public ProgramFolderTest {};

TEST_F(ProgramStateTest, FirstStartWithoutSettingsFile) {
    const curmond::CommonIni c = curmond::Fnc_ReadCommonINI();
    EXPECT_TRUE(c.folderText.isEmpty());
    EXPECT_TRUE(c.hideDataInit);
    EXPECT_TRUE(curmond::Gbl.KanriFileName.isEmpty());
    EXPECT_TRUE(curmond::Fnc_ReadKeyInfo());
    EXPECT_EQ(zd::FKeySet.KeyCode[4], 118);  // F7 registers
    EXPECT_EQ(zd::FKeySet.KeyCode[9], 27);

    ScriptedBox box;
    EXPECT_FALSE(curmond::Fnc_CheckKanriFile(box.fn()));
    EXPECT_EQ(box.shown, QStringList({"データ用フォルダを入力し、<登録>を先に行って下さい。"}));
    EXPECT_EQ(box.styles, QList<int32_t>({vbExclamation}));
}

TEST_F(ProgramStateTest, DataInitialisationEntryHiddenByCleate) {
    struct Case {
        const char* line;
        bool hidden;
    } cases[] = {
        {"CLEATE=ON\r\n", true}, {"CLEATE=on\r\n", true}, {"CLEATE=1\r\n", true},
        {"CLEATE=-1\r\n", true}, {"CLEATE=0\r\n", false}, {"CLEATE=YES\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeIni(QString("FOLDER=") + dir.path() + "/d\r\n" + c.line);
        EXPECT_EQ(curmond::Fnc_ReadCommonINI().hideDataInit, c.hidden);
    }
}

// An empty FOLDER leaves the box empty but points at "Data" beside the program.
TEST_F(ProgramStateTest, EmptyFolderKeyMeansDataBesideTheProgram) {
    writeIni("FOLDER=\r\n");
    const curmond::CommonIni c = curmond::Fnc_ReadCommonINI();
    EXPECT_TRUE(c.folderText.isEmpty());
    EXPECT_EQ(curmond::Gbl.KanriFileName, program + "/Data/KANRI.KMB");
}

TEST_F(ProgramStateTest, NamesComeFromRecordOne) {
    const QString data = dir.path() + "/d";
    ASSERT_TRUE(QDir().mkpath(data));
    QByteArray kanri(24 * 256, '\0');
    put(kanri, 0, QByteArray("  Alpha  ") + QByteArray(11, ' ') + QByteArray("Beta") +
                      QByteArray(1, '\0') + "junk");
    writeFile(data + "/KANRI.KMB", kanri);
    writeIni("FOLDER=" + data + "\r\n");
    const curmond::CommonIni c = curmond::Fnc_ReadCommonINI();
    EXPECT_EQ(c.folderText, data);
    EXPECT_EQ(c.names[0], "Alpha");
    EXPECT_EQ(c.names[1], "Beta");
    EXPECT_EQ(c.names[2], "");
}

// The menu gate: version 3 passes; another version, or a registered folder
// without a management file, gives the version message.
TEST_F(ProgramStateTest, MenuGateChecksTheDataVersion) {
    const QString data = dir.path() + "/d";
    ASSERT_TRUE(QDir().mkpath(data));
    writeIni("FOLDER=" + data + "\r\n");
    const QString versionText = "データのバージョンが違います。\r\nデータ用フォルダを変更し、<登録>を先に行って下さい。";
    {
        ScriptedBox box;
        EXPECT_FALSE(curmond::Fnc_CheckKanriFile(box.fn()));
        EXPECT_EQ(box.shown, QStringList({versionText}));
    }
    for (int version : {2, 3}) {
        QByteArray kanri(24 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = char(version);
        writeFile(data + "/KANRI.KMB", kanri);
        ScriptedBox box;
        EXPECT_EQ(curmond::Fnc_CheckKanriFile(box.fn()), version == 3);
        EXPECT_EQ(box.shown.size(), version == 3 ? 0 : 1);
    }
}

TEST(OwnSlipNo, StartBoxFollowsTheKind) {
    EXPECT_EQ(curmond::startBoxRule(0).maxLength, 8);
    EXPECT_EQ(curmond::startBoxRule(0).rangeText, "(1～99999999)");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(curmond::startBoxRule(k).maxLength, 4);
        EXPECT_EQ(curmond::startBoxRule(k).rangeText, "(1～9999)");
    }
    struct Case {
        int kind;
        const char* text;
        const char* after;
    } cases[] = {
        {2, "12345", "1"}, {2, "abc", "1"}, {1, "", "1"}, {3, "0", "1"},
        {3, "25", "25"}, {1, "9999", "9999"}, {1, "10000", "1"}, {0, "12345", "12345"},
        {0, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(curmond::startTextOnKind(c.kind, c.text), c.after);
    }
}

TEST(OwnSlipNo, AcceptedStartNumber) {
    struct Case {
        int kind;
        const char* text;
        int32_t start;
    } cases[] = {
        {0, "", 1}, {0, "99999999", 99999999}, {0, "0", 1}, {0, "100000000", 1},
        {0, "x1", 1}, {3, "25", 25}, {3, "10000", 1}, {1, "9999", 9999},
        {0, "99999999999999", 1},
        // Each kind by its own range: what kind 0 takes the others refuse.
        {0, "10000", 10000}, {0, "1e4", 10000}, {1, "10000", 1}, {2, "1e4", 1},
        {3, "99999999", 1}, {2, "9999", 9999}, {1, "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(curmond::acceptedStartNumber(c.kind, c.text), c.start);
    }
}

TEST(InvoiceDate, StoredValueToOption) {
    EXPECT_EQ(curmond::invoiceDateOption(0), 0);
    EXPECT_EQ(curmond::invoiceDateOption(1), 1);
    EXPECT_EQ(curmond::invoiceDateOption(2), 2);
    EXPECT_EQ(curmond::invoiceDateOption(7), 0);
    EXPECT_EQ(curmond::invoiceDateOption(-1), 0);
}

}  // namespace
