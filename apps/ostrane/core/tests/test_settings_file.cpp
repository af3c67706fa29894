/*
 * Checks how import settings are read from INI-style files, written back and applied together with
 * the layouts they name. Most tests write a small file into the fixture's program folder, run one
 * read or write function on a state, and compare the result with literal values or a second state.
 * The starting state is usually filled with non-default values, so a field that a read leaves
 * alone can be told from one it sets back to its default. Writing is checked through the raw keys
 * in the file as well as by reading back, because the key names, their order and the layout folder
 * path are part of the format.
 */
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/SettingsFile.h"
#include "ostrane_fixture.h"
#include "platform/fs.h"
#include "platform/profile.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace ostrane;
using namespace ostest;

namespace {

// Shared helpers for the tests below. busyState() builds a new state on each call, so a test can
// alter one copy and still call it again for the untouched reference.
class SettingsFileTest : public ProgramFolderTest {
protected:
    // A settings file of the given lines, in code page 932 with CRLF.
    QString writeIni(const QString& name, const QStringList& lines) {
        const QString file = path(name);
        // The join puts CRLF only between lines, so one more is added to end the last line.
        writeFile(file, sjis(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return file;
    }

    // Settings in force that differ from every default.
    static LayOutState busyState() {
        LayOutState s;
        s.setStandard();
        LayOutFileHeader& h = s.ReadSetting;
        h.PrintDenpyou = 4;
        h.FileKind = 1;
        h.LayOutNo = 1;
        h.SkipLine = 9;
        h.SkipByte = 9;
        h.TeiseiGoukeiKind = 9;
        h.Hasuu = 9;
        h.CsvDataCheck = 9;
        h.DummyDataCheck = -1;
        h.RecordSize = 9;
        h.CrLfKind = 9;
        h.MeisaiYohaku = -1;
        h.MeisaiYohakuText[0].set(QStringLiteral("old"));
        h.MeisaiYohakuText[1].set(QStringLiteral("old"));
        h.OverFlow = -1;
        h.GenTankaDecimals = 9;
        h.SuuryouDecimals = 9;
        h.GroupNo = 9;
        h.CustomerItem = 9;
        h.GoodsItem = 9;
        h.GetMarkOnOff = 9;
        h.StateGetMark = 9;
        h.Mark.set(QStringLiteral("ZZ"));
        // The version lies outside ReadSetting, so comparing the headers does not cover it and
        // tests must check it separately.
        s.DLayoutVersion = 9;
        return s;
    }
};

}  // namespace

// Only GroupNo is in the file. The expected header starts from busyState(), so fields that are not
// settings keys must come through unchanged, while each absent key must fall to its default
// instead of keeping a value such as 9.
TEST_F(SettingsFileTest, MissingKeysTakeTheirDefaultsNotThePreviousValues) {
    const QString file = writeIni("only.PZN", {"[取込情報]", "GroupNo=5"});
    LayOutState s = busyState();
    ASSERT_TRUE(Fnc_ReadLayoutInfo(s, file));
    LayOutFileHeader expected = busyState().ReadSetting;
    expected.PrintDenpyou = expected.FileKind = expected.LayOutNo = expected.SkipLine = expected.SkipByte = 0;
    expected.TeiseiGoukeiKind = 0;
    // The default here is 1, not 0, so a missing key and a stored 0 give different results.
    expected.Hasuu = 1;
    expected.CsvDataCheck = 0;
    expected.DummyDataCheck = expected.RecordSize = expected.CrLfKind = expected.MeisaiYohaku = 0;
    expected.MeisaiYohakuText[0].set(QString());
    expected.MeisaiYohakuText[1].set(QString());
    expected.OverFlow = expected.GenTankaDecimals = expected.SuuryouDecimals = 0;
    expected.GroupNo = 5;
    expected.CustomerItem = expected.GoodsItem = expected.GetMarkOnOff = 0;
    expected.StateGetMark = 0;
    expected.Mark.set(QString());
    EXPECT_EQ(s.ReadSetting, expected);
    EXPECT_EQ(s.DLayoutVersion, 0);

    // A file that does not exist counts as a successful read with no keys: the call returns true
    // and the old values 9 give way to the defaults.
    LayOutState none = busyState();
    ASSERT_TRUE(Fnc_ReadLayoutInfo(none, path("missing.PZN")));
    EXPECT_EQ(none.ReadSetting.Hasuu, 1);
    EXPECT_EQ(none.ReadSetting.GroupNo, 0);
}

// One key per case, read over a busy state. A value that is no number or lies outside the
// setting's accepted range still lets the read succeed and gives the default: 印刷伝票=7 gives 0, and
// 端数処理=x gives 1.
TEST_F(SettingsFileTest, ValueRules) {
    using H = LayOutFileHeader;
    struct Case {
        const char* section;
        const char* line;
        // The getters widen to int64_t so that fields of different integer widths fit one table.
        std::function<int64_t(const H&)> field;
        int64_t expected;
    };
    // Turns a text comparison into 1 or 0 for the same table; "ABC" has to come back padded with
    // 22 spaces to 25 characters.
    auto text0 = [](const H& h) { return int64_t(h.MeisaiYohakuText[0].text() == QStringLiteral("ABC").leftJustified(25)); };
    // Fractions are rounded before the range check, with halves going to the even neighbour: 2.5
    // gives 2 and 254.5 gives 254, but 255.5 becomes 256, which is past 255 and so gives 0. For
    // the yes/no settings "True" and non-zero numbers are stored as -1, and other text as 0.
    const std::vector<Case> cases{
        {"レイアウト情報", "印刷伝票=7", [](const H& h) { return h.PrintDenpyou; }, 0},
        {"レイアウト情報", "印刷伝票=3", [](const H& h) { return h.PrintDenpyou; }, 3},
        {"レイアウト情報", "印刷伝票=abc", [](const H& h) { return h.PrintDenpyou; }, 0},
        {"レイアウト情報", "ファイル形式=2", [](const H& h) { return h.FileKind; }, 0},
        {"レイアウト情報", "レイアウト№=1", [](const H& h) { return h.LayOutNo; }, 1},
        {"レイアウト情報", "スキップ行=-5", [](const H& h) { return h.SkipLine; }, -5},
        {"レイアウト情報", "スキップバイト=100000", [](const H& h) { return h.SkipByte; }, 100000},
        {"レイアウト情報", "端数処理=0", [](const H& h) { return h.Hasuu; }, 0},
        {"レイアウト情報", "端数処理=x", [](const H& h) { return h.Hasuu; }, 1},
        {"レイアウト情報", "訂正合計数の計算種類=2.5", [](const H& h) { return h.TeiseiGoukeiKind; }, 2},
        {"レイアウト情報", "Dummyデータ確認=True", [](const H& h) { return h.DummyDataCheck; }, -1},
        {"レイアウト情報", "Dummyデータ確認=1", [](const H& h) { return h.DummyDataCheck; }, -1},
        {"レイアウト情報", "Dummyデータ確認=yes", [](const H& h) { return h.DummyDataCheck; }, 0},
        {"レイアウト情報", "レコードサイズ=5", [](const H& h) { return h.RecordSize; }, 5},
        {"レイアウト情報", "明細空白行の設定=0", [](const H& h) { return h.MeisaiYohaku; }, 0},
        {"レイアウト情報", "明細空白行の設定=", [](const H& h) { return h.MeisaiYohaku; }, 0},
        {"レイアウト情報", "明細空白行の設定=-1", [](const H& h) { return h.MeisaiYohaku; }, -1},
        {"レイアウト情報", "明細空白行の設定=abc", [](const H& h) { return h.MeisaiYohaku; }, 0},
        {"レイアウト情報", "明細空白行①=ABC", text0, 1},
        {"レイアウト情報", "オーバーフロー処理=-1", [](const H& h) { return h.OverFlow; }, -1},
        {"取込情報", "GroupNo=300", [](const H& h) { return h.GroupNo; }, 0},
        {"取込情報", "GroupNo=255", [](const H& h) { return h.GroupNo; }, 255},
        {"取込情報", "GroupNo=-1", [](const H& h) { return h.GroupNo; }, 0},
        {"取込情報", "GroupNo=255.5", [](const H& h) { return h.GroupNo; }, 0},
        {"取込情報", "GroupNo=254.5", [](const H& h) { return h.GroupNo; }, 254},
        {"取込情報", "CustomerItem=256", [](const H& h) { return h.CustomerItem; }, 0},
        {"取込情報", "GoodsItem=9", [](const H& h) { return h.GoodsItem; }, 9},
        {"取込情報", "GetMarkOnOff=1", [](const H& h) { return h.GetMarkOnOff; }, 1},
        {"取込情報", "StateGetMark=-20", [](const H& h) { return h.StateGetMark; }, -20},
    };
    for (const Case& c : cases) {
        const QString file = writeIni("rule.PZN", {QStringLiteral("[%1]").arg(QString::fromUtf8(c.section)),
                                                   QString::fromUtf8(c.line)});
        // A new state for each case, so no result carries over from the case before.
        LayOutState s = busyState();
        EXPECT_TRUE(Fnc_ReadLayoutInfo(s, file)) << c.line;
        EXPECT_EQ(c.field(s.ReadSetting), c.expected) << c.line;
    }
}

TEST_F(SettingsFileTest, TextsAreCutOrPaddedByCharacters) {
    const QString file = writeIni("texts.PZN", {"[レイアウト情報]", "明細空白行②=あいうえおかきくけこさしすせそ",
                                                "[取込情報]", "Mark=ABC"});
    LayOutState s = busyState();
    ASSERT_TRUE(Fnc_ReadLayoutInfo(s, file));
    // The mark holds two bytes: "ABC" loses its last letter, while one full-width character, as in
    // the second file, fills it alone.
    EXPECT_EQ(s.ReadSetting.Mark.bytes(), QByteArray("AB"));
    // 15 full-width characters fill the 25 bytes with 12 of them and a space.
    EXPECT_EQ(s.ReadSetting.MeisaiYohakuText[1].bytes(),
              sjis(QStringLiteral("あいうえおかきくけこさし ")));

    const QString kanji = writeIni("kanji.PZN", {"[取込情報]", "Mark=済"});
    ASSERT_TRUE(Fnc_ReadLayoutInfo(s, kanji));
    EXPECT_EQ(s.ReadSetting.Mark.bytes(), sjis(QStringLiteral("済")));
}

// A number that does not fit the integer type of its setting makes the whole read fail, unlike one
// that is merely out of range: GroupNo=300 reads as 0 with success, but StateGetMark=32768, one
// past the 16-bit maximum, returns false.
TEST_F(SettingsFileTest, ANumberTooLargeForItsSettingChangesNothing) {
    const char* const badLines[][2] = {
        {"レイアウト情報", "原単価小数点=40000"},
        {"レイアウト情報", "レコードサイズ=70000"},
        {"レイアウト情報", "スキップ行=3000000000"},
        {"レイアウト情報", "DLayoutVersion=99999"},
        {"取込情報", "StateGetMark=32768"},
    };
    for (const auto& bad : badLines) {
        // Good keys before and after the bad one.
        QStringList lines{"[レイアウト情報]", "印刷伝票=2", "ファイル形式=1", "[取込情報]", "Mark=XY"};
        // The bad key has to land in its own section. Index 4 is just after the [取込情報] heading and
        // before Mark; index 3 is just before that heading, at the end of the first section.
        lines.insert(QString::fromUtf8(bad[0]) == kSectionImport ? 4 : 3, QString::fromUtf8(bad[1]));
        const QString file = writeIni("bad.PZN", lines);
        LayOutState s = busyState();
        EXPECT_FALSE(Fnc_ReadLayoutInfo(s, file)) << bad[1];
        // 印刷伝票=2 is valid and stands before the bad key, yet the old 4 must remain: values may
        // reach the state only once the whole file has been accepted.
        EXPECT_EQ(s.ReadSetting, busyState().ReadSetting) << bad[1];
        EXPECT_EQ(s.DLayoutVersion, 9) << bad[1];
    }
}

TEST_F(SettingsFileTest, WrittenSettingsReadBack) {
    LayOutState s = busyState();
    s.ReadSetting.PrintDenpyou = 2;
    s.ReadSetting.LayOutNo = 0;
    s.ReadSetting.CustomerItem = 1;
    s.ReadSetting.GoodsItem = 5;
    s.ReadSetting.GetMarkOnOff = 1;
    s.ReadSetting.GroupNo = 17;
    s.ReadSetting.Mark.set(QStringLiteral("済"));
    s.ReadSetting.MeisaiYohakuText[0].set(QStringLiteral("以下余白"));
    s.ReadSetting.StrikeLineKind = 3;  // not a key of the settings file
    const QString file = path("round.PZN");
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, file));
    // Writing also updates the caller's state: the 9 from busyState() is replaced by the version
    // written to the file.
    EXPECT_EQ(s.DLayoutVersion, 1);

    LayOutState back;
    ASSERT_TRUE(Fnc_ReadLayoutInfo(back, file));
    LayOutFileHeader expected = s.ReadSetting;
    // The field is not written, so the new state that is read into keeps its initial 0.
    expected.StrikeLineKind = 0;
    EXPECT_EQ(back.ReadSetting, expected);
    EXPECT_EQ(back.DLayoutVersion, 1);

    const QStringList layoutLines = plat::profile::readSection(file, kSectionLayOut);
    QStringList keys;
    // Keeps the part before the first '=', so the comparison below pins both the names of the keys
    // and their order in the file.
    for (const QString& line : layoutLines) keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"印刷伝票", "ファイル形式", "レイアウト№", "スキップ行", "スキップバイト",
                                 "訂正合計数の計算種類", "端数処理", "CSVデータ確認", "Dummyデータ確認",
                                 "レコードサイズ", "改行コードの追加設定", "明細空白行の設定", "明細空白行①",
                                 "明細空白行②", "オーバーフロー処理", "原単価小数点", "数量小数点", "設定フォルダ",
                                 "DLayoutVersion"}));
    EXPECT_TRUE(layoutLines.contains(QStringLiteral("Dummyデータ確認=-1")));
    EXPECT_TRUE(layoutLines.contains(QStringLiteral("明細空白行の設定=-1")));
    EXPECT_EQ(plat::profile::readSection(file, kSectionImport),
              (QStringList{"GroupNo=17", "CustomerItem=1", "GoodsItem=5", "GetMarkOnOff=1", "StateGetMark=9",
                           "Mark=済"}));
}

// The first save of a settings file creates a layout folder and records its path under a key in
// that file. Later saves go by that key.
TEST_F(SettingsFileTest, ANewSettingsFileGetsAFolderOfItsOwn) {
    LayOutState s = busyState();
    const QString file = path("new.PZN");
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, file));
    const QString folder = plat::profile::readString(file, kSectionLayOut, kKeyLayOutFolder);
    // The program path is escaped because it may hold characters with a meaning in a pattern, such
    // as a dot.
    const QRegularExpression name(QStringLiteral("^%1/Data/KMB([0-9A-F]{8})([A-Z])$")
                                      .arg(QRegularExpression::escape(program)));
    const auto m = name.match(folder);
    ASSERT_TRUE(m.hasMatch()) << folder.toStdString();
    // Read as unsigned first, since eight hex digits from 80000000 up do not fit a signed
    // conversion; the cast then restores the negative tick.
    const int32_t tick = int32_t(m.captured(1).toUInt(nullptr, 16));
    // The remainder keeps the sign of the tick, so its absolute value picks the letter: FFFFFFFF
    // is -1, the remainder is -1, and the letter is B.
    EXPECT_EQ(m.captured(2), QString(QChar(u'A' + std::abs(tick % 26))));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(plat::profile::readString(file, kSectionLayOut, QStringLiteral("DLayoutVersion")), QStringLiteral("1"));

    // Saving again keeps the folder; a deleted one is made again.
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, file));
    EXPECT_EQ(plat::profile::readString(file, kSectionLayOut, kKeyLayOutFolder), folder);
    // Only the directory goes; the key in the file still names it, so the next save has to create
    // the same path and not a new name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, file));
    EXPECT_EQ(plat::profile::readString(file, kSectionLayOut, kKeyLayOutFolder), folder);
    EXPECT_TRUE(QDir(folder).exists());

    // A second settings file never shares the folder.
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, path("other.PZN")));
    // The same state is saved under another name and gets a different folder, so the path depends
    // on the target file and is not carried in the state.
    EXPECT_NE(plat::profile::readString(path("other.PZN"), kSectionLayOut, kKeyLayOutFolder), folder);

    // The program settings file gets no folder.
    ASSERT_TRUE(Fnc_WriteLayoutInfo(s, QString()));
    // An empty file name stands for the program settings file, which still receives the version
    // key.
    EXPECT_EQ(programSettingsFile(), path("Ostrane.INI"));
    EXPECT_TRUE(plat::profile::readString(programSettingsFile(), kSectionLayOut, kKeyLayOutFolder).isEmpty());
    EXPECT_EQ(plat::profile::readString(programSettingsFile(), kSectionLayOut, QStringLiteral("DLayoutVersion")),
              QStringLiteral("1"));
}

// The name is the tick as eight hex digits plus a letter from its remainder by 26. 27 is 1B with
// remainder 1, so B; 7FFFFFFF leaves 23, so X; -26 is FFFFFFE6 with remainder 0, so A.
TEST_F(SettingsFileTest, FolderNamesFromTheTickCount) {
    struct Case {
        int32_t tick;
        const char* name;
    } cases[] = {{0, "KMB00000000A"}, {27, "KMB0000001BB"}, {-1, "KMBFFFFFFFFB"}, {0x7FFFFFFF, "KMB7FFFFFFFX"},
                 {-26, "KMBFFFFFFE6A"}};
    for (const Case& c : cases)
        EXPECT_EQ(layOutFolderForTick(c.tick), program + QStringLiteral("/Data/") + QString::fromLatin1(c.name));
}

TEST_F(SettingsFileTest, ProgramSettingsKeepPathsAndThePrintOffset) {
    writeIni("Ostrane.INI", {"[レイアウト情報]", "標準伝票=1", "[FILE]", "設定ファイル=/x/a.PZN",
                             "データ読込ファイル=/in/受注.csv", "[Print]", "StdLeft=1.5"});
    StdDenpyouInfo info;
    ASSERT_TRUE(Fnc_ReadStdDenpyouInfo(info));
    EXPECT_EQ(info.StdDenpyou, 1);
    EXPECT_EQ(info.SetFileName, QStringLiteral("/x/a.PZN"));
    EXPECT_EQ(info.DataReadFileName, QStringLiteral("/in/受注.csv"));
    EXPECT_TRUE(info.ReadPrintFileName.isEmpty());
    EXPECT_DOUBLE_EQ(info.StdLeft, 1.5);

    info.StdDenpyou = 0;
    info.DataLayOutFileName = QStringLiteral("/out/l.DLF");
    // The offset is read but not written: this 9 must not reach the file, which keeps its 1.5.
    info.StdLeft = 9;
    ASSERT_TRUE(Fnc_WriteStdDenpyouInfo(info));
    EXPECT_EQ(plat::profile::readString(programSettingsFile(), QStringLiteral("Print"), QStringLiteral("StdLeft")),
              QStringLiteral("1.5"));
    StdDenpyouInfo back;
    Fnc_ReadStdDenpyouInfo(back);
    // Set back to the value in the file, so that the comparison covers the fields that are
    // written.
    info.StdLeft = 1.5;
    EXPECT_EQ(back, info);

    // Only 0 and 1 are accepted for 標準伝票, so 2, -1 and x all read as 0. An offset that is no
    // number gives 0 too, although the struct held 1.5 before the first pass.
    for (const char* v : {"2", "-1", "x"}) {
        writeIni("Ostrane.INI", {"[レイアウト情報]", QStringLiteral("標準伝票=%1").arg(v), "[Print]", "StdLeft=abc"});
        Fnc_ReadStdDenpyouInfo(back);
        EXPECT_EQ(back.StdDenpyou, 0) << v;
        EXPECT_EQ(back.StdLeft, 0) << v;
    }
}

// Applying reads the settings file, then loads the layouts from the folder it names. The layout
// file carries a header of its own that overrides the layout settings, while the import keys stay
// those of the settings file, so GroupNo ends as 12 and not 77.
TEST_F(SettingsFileTest, ApplyingASettingsFile) {
    // The layouts of the settings file's folder, with a padded header mark.
    const QString folder = makeDir("Data/KMB00000001B");
    LayOutState saved;
    saved.setStandard();
    // The two leading spaces must be gone after loading, both in HeaderMark and in the item's own
    // fixed value, which is padded at the end instead.
    saved.DataLayOut[1].Item[0].FixedValue.set(QStringLiteral("  H1"));
    saved.DataLayOut[1].FooterExists = -1;
    saved.ReadSetting.PrintDenpyou = 3;
    saved.ReadSetting.LayOutNo = 1;
    saved.ReadSetting.GroupNo = 77;  // the layout file's import keys are not taken
    ASSERT_TRUE(Fnc_SaveDataLayOut(saved, folder));
    const QString file = writeIni("apply.PZN", {"[レイアウト情報]", "印刷伝票=1", "スキップ行=4",
                                                QStringLiteral("設定フォルダ=%1").arg(folder), "DLayoutVersion=1",
                                                "[取込情報]", "GroupNo=12"});

    LayOutState s = busyState();
    int applied = 0;
    // The callback counts its calls: once for a file that is applied, not at all when the settings
    // file is refused.
    ASSERT_TRUE(Fnc_ReadInfoFileAndSetting(s, file, [&] { ++applied; return true; }));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(s.ReadSetting.GroupNo, 12);
    EXPECT_EQ(s.ReadSetting.SkipLine, 0);      // the layout file's header comes after the settings file
    EXPECT_EQ(s.ReadSetting.PrintDenpyou, 3);
    EXPECT_EQ(s.ReadSetting.LayOutNo, 1);
    EXPECT_EQ(s.HeaderMark, QStringLiteral("H1"));
    EXPECT_EQ(s.DataLayOut[1].Item[0].FixedValue.bytes().left(3), QByteArray("H1 "));
    EXPECT_EQ(s.FooterExists, -1);
    EXPECT_EQ(s.ItemTable[31], 31);

    // A settings file that cannot be read changes nothing and loads no layouts.
    const QString bad = writeIni("bad.PZN", {"[レイアウト情報]", "数量小数点=99999",
                                             QStringLiteral("設定フォルダ=%1").arg(folder), "DLayoutVersion=1"});
    LayOutState untouched = busyState();
    applied = 0;
    EXPECT_FALSE(Fnc_ReadInfoFileAndSetting(untouched, bad, [&] { ++applied; return true; }));
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(untouched.ReadSetting, busyState().ReadSetting);
    EXPECT_EQ(untouched.DataLayOut, busyState().DataLayOut);
}
