/*
 * Checks how the files to read are picked, first by their names and then by a whole search.
 * Extension, fixed text and date tests run on plain strings or on small files in a folder made for
 * the test. The search gets its names from a dialog, from a settings entry or from a folder
 * listing, and ScriptedWindow stands in for the windows: it answers as told and records what it
 * was asked. A search reports through its return value, the names and giveUp together, so a
 * cancelled dialog still returns true.
 */
#include "datastore/ScreenHelpers.h"
#include "ostrane/core/ReadFileRule.h"
#include "ostrane_fixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ostrane;
using namespace ostest;

namespace {

// Creates real files for the listing tests; their content is a single byte because the rules look
// at names.
class ReadFileRuleTest : public ProgramFolderTest {
protected:
    QString folderWith(const QString& name, const QStringList& files) {
        const QString folder = makeDir(name);
        for (const QString& f : files) writeFile(folder + u'/' + f, QByteArray("x"));
        return folder;
    }

    // Sorted because a folder listing has no order to rely on. The sort is by character code, so
    // upper-case names come before lower-case ones in the expected lists.
    static QStringList names(const QStringList& paths) {
        QStringList n;
        for (const QString& p : paths) n << QFileInfo(p).fileName();
        n.sort();
        return n;
    }
};

// Method 1 counts start from the end of the name, other methods from its beginning. The fixed text
// stays empty, so the date alone decides.
FileNameRule dateRule(int32_t format, int32_t method, int32_t start) {
    FileNameRule r;
    r.DayCheck = true;
    r.DayFormat = format;
    r.DayMethod = method;
    r.DayStart = start;
    return r;
}

}  // namespace

TEST_F(ReadFileRuleTest, ExtensionsAreMatchedWithoutRegardToCase) {
    FileNameRule rule;
    rule.SearchFolder = folderWith("in", {"a.CSV", "b.txt", "readme", "d.csv.bak", "e.Csv", "f.dat"});
    // Blanks around an extension and the empty part after the last comma are ignored. The last
    // extension counts, so "d.csv.bak" is a bak file, and "readme" has none: three files remain.
    rule.ExtName = QStringLiteral("csv, TXT ,");
    QStringList paths;
    int32_t count = 0;
    ASSERT_TRUE(Fnc_IsReadFileNameOk(rule, paths, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names(paths), (QStringList{"a.CSV", "b.txt", "e.Csv"}));
    EXPECT_TRUE(paths.contains(rule.SearchFolder + QStringLiteral("/a.CSV")));  // paths as found

    // With no extension left after trimming there is no filter, and all six files are found,
    // "readme" included.
    rule.ExtName = QStringLiteral(" , ");
    ASSERT_TRUE(Fnc_IsReadFileNameOk(rule, paths, count));
    EXPECT_EQ(count, 6);

    rule.SearchFolder += u'/';
    ASSERT_TRUE(Fnc_IsReadFileNameOk(rule, paths, count));
    EXPECT_EQ(count, 6);

    // The lists still hold six paths from the call before; a missing folder returns false and also
    // empties them.
    rule.SearchFolder = path("missing");
    EXPECT_FALSE(Fnc_IsReadFileNameOk(rule, paths, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(paths.isEmpty());
}

// The position counts characters from 1, and 0 or less means the first. Letter case is ignored.
// The extension is not part of the compared text: "csv" stands at position 9 of "ORDER01.csv" and
// still fails. 受注 is found at 3 because 本日 counts as two characters.
TEST_F(ReadFileRuleTest, FixedTextAtItsPosition) {
    struct Case {
        const char* value;
        int32_t start;
        const char* file;
        bool matches;
    } cases[] = {
        {"ord", 0, "ORDER01.csv", true}, {"ord", 1, "ORDER01.csv", true}, {"ord", -4, "order.csv", true},
        {"ord", 0, "xORDER.csv", false}, {"ord", 2, "xORDER.csv", true}, {"DER01", 3, "ORDER01.csv", true},
        {"DER012", 3, "ORDER01.csv", false}, {"csv", 9, "ORDER01.csv", false}, {"受注", 3, "本日受注.csv", true},
    };
    for (const Case& c : cases) {
        FileNameRule rule;
        rule.FixValue = QString::fromUtf8(c.value);
        rule.FixStart = c.start;
        EXPECT_EQ(fileNameMatches(rule, QString::fromUtf8(c.file)), c.matches) << c.value << " " << c.file;
    }
    // With neither a fixed text nor a date check, any name passes.
    FileNameRule none;
    EXPECT_TRUE(fileNameMatches(none, QStringLiteral("anything.x")));
}

// The text at the position must have the exact shape of the format and be a real date and time: 29
// February passes for 2024 but not 2023, and hour 24 fails. "shop_20240131" has 13 characters, so
// 8 from the end is the same place as 6 from the start, and 14 from the end lies before the name.
// Formats outside 0 to 15 match nothing.
TEST_F(ReadFileRuleTest, DatesOfTheSixteenFormats) {
    struct Case {
        int32_t format, method, start;
        const char* file;
        bool matches;
    } cases[] = {
        {6, 1, 8, "shop_20240131.csv", true},
        {6, 1, 8, "shop_20241331.csv", false},
        {6, 1, 8, "0131.csv", false},
        {6, 0, 6, "shop_20240131.csv", true},
        {6, 0, 0, "20240229data.csv", true},
        {6, 0, 0, "20230229data.csv", false},
        {6, 2, 6, "shop_20240131.csv", true},  // any other method counts from the start
        {0, 0, 1, "20240131235959.csv", true},
        {0, 0, 1, "20240131245959.csv", false},
        {1, 0, 1, "2024-01-31 235959.csv", true},
        {1, 0, 1, "2024-01-31_235959.csv", false},
        {1, 0, 1, "2024/01/31 235959.csv", false},
        {2, 1, 16, "X2024-01-31235959", true},
        {3, 0, 1, "202401312359.txt", true},
        {4, 0, 1, "2024-01-31 2359", true},
        {5, 0, 1, "2024-01-312359", true},
        {7, 0, 1, "2024-01-31", true},
        {7, 0, 1, "2024-1-31x", false},
        {8, 0, 1, "240131235959", true},
        {9, 0, 1, "24-01-31 235959", true},
        {10, 0, 1, "24-01-31235959", true},
        {11, 0, 1, "2401312359", true},
        {12, 0, 1, "24-01-31 2359", true},
        {13, 0, 1, "24-01-312359", true},
        {14, 0, 1, "240131.csv", true},
        {14, 0, 1, "24013a.csv", false},
        {15, 1, 8, "in24-01-31.csv", true},
        {16, 0, 1, "20240131.csv", false},
        {-1, 0, 1, "20240131.csv", false},
        {6, 1, 14, "shop_20240131.csv", false},  // begins before the name
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNameMatches(dateRule(c.format, c.method, c.start), QString::fromUtf8(c.file)), c.matches)
            << c.format << " " << c.file;
}

TEST_F(ReadFileRuleTest, BothTestsAndTheFolderListing) {
    // A name must pass both tests. The last eight characters of "shop_2024013" are "_2024013", no
    // date; "tent_20240131" has the date but not the fixed text.
    FileNameRule rule = dateRule(6, 1, 8);
    rule.FixValue = QStringLiteral("shop");
    rule.SearchFolder = folderWith("both", {"shop_20240131.csv", "shop_2024013.csv", "SHOPx20240201.CSV",
                                            "tent_20240131.csv"});
    rule.ExtName = QStringLiteral("csv");
    int progress = 0;
    rule.ProgressLabel = [&](const QString&) { ++progress; };
    QStringList paths;
    int32_t count = 0;
    ASSERT_TRUE(Fnc_IsReadFileNameOk(rule, paths, count));
    EXPECT_EQ(names(paths), (QStringList{"SHOPx20240201.CSV", "shop_20240131.csv"}));
    EXPECT_GT(progress, 0);

    // The plain listing knows nothing of the rule, so the two refused files are counted as well.
    QStringList all;
    ASSERT_TRUE(Fnc_GetFileList(rule.SearchFolder, all, count));
    EXPECT_EQ(count, 4);
    makeDir("both/sub");
    writeFile(rule.SearchFolder + QStringLiteral("/sub/deep.csv"), "x");
    ASSERT_TRUE(Fnc_GetFileList(rule.SearchFolder, all, count));
    EXPECT_EQ(count, 4);  // no subfolders
}

TEST_F(ReadFileRuleTest, PathsAreReadInTheOrderOfTheirUpperCaseTexts) {
    const QStringList paths{"/in/b.csv", "/in/A.csv", "/in/a.CSV", "/IN/c.csv"};
    // "/in/A.csv" and "/in/a.CSV" have the same upper-case text and keep their given order. A
    // comparison of the bare texts would put "/IN/c.csv" first.
    EXPECT_EQ(sortedForReading(paths), (QStringList{"/in/A.csv", "/in/a.CSV", "/in/b.csv", "/IN/c.csv"}));
}

TEST_F(ReadFileRuleTest, TextsOfTheRuleNumbers) {
    EXPECT_EQ(Fnc_GetDayFormatText(0), QStringLiteral("YYYYMMDDHHNNSS    - 年月日時分秒"));
    EXPECT_EQ(Fnc_GetDayFormatText(1), QStringLiteral("YYYY-MM-DD HHNNSS - 年-月-日 時分秒"));
    EXPECT_EQ(Fnc_GetDayFormatText(6), QStringLiteral("YYYYMMDD          - 年月日"));
    EXPECT_EQ(Fnc_GetDayFormatText(13), QStringLiteral("YY-MM-DDHHNN      - 年-月-日時分"));
    EXPECT_EQ(Fnc_GetDayFormatText(15), QStringLiteral("YY-MM-DD          - 年-月-日"));
    EXPECT_EQ(Fnc_GetDayFormatText(16), QString());
    EXPECT_EQ(Fnc_GetDayFormatPattern(9), QStringLiteral("YY-MM-DD HHNNSS"));
    EXPECT_EQ(Fnc_GetDayFormatPattern(-1), QString());
    // A caption leads back to its number only as a whole. The bare pattern or one extra blank
    // gives 0, which is also the number of the first format, so 0 does not prove a match.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(Fnc_GetDayFormatNo(Fnc_GetDayFormatText(n)), n);
    EXPECT_EQ(Fnc_GetDayFormatNo(QStringLiteral("YY-MM-DDHHNN")), 0);
    EXPECT_EQ(Fnc_GetDayFormatNo(Fnc_GetDayFormatText(13) + u' '), 0);

    EXPECT_EQ(Fnc_GetDayMethodText(0), QStringLiteral("ファイル名の先頭から確認します。"));
    EXPECT_EQ(Fnc_GetDayMethodText(1), QStringLiteral("ファイル名の最後から確認します。"));
    EXPECT_EQ(Fnc_GetDayMethodText(2), QString());
    EXPECT_EQ(Fnc_GetDayMethodNo(Fnc_GetDayMethodText(1)), 1);
    EXPECT_EQ(Fnc_GetDayMethodNo(QStringLiteral("x")), 0);
}

TEST_F(ReadFileRuleTest, PatternNumbersOfTheirCaptions) {
    // Every caption the pattern lists show gives its number back.
    for (int32_t n = 0; n <= 10; ++n) EXPECT_EQ(Fnc_GetPatternNo(zd::Fnc_GetPatternName(n)), n) << n;
    // The digits are taken wherever they stand, and as a whole: "パターン10" is 10, not 1. Captions
    // without a number give 0, the same as 標準.
    struct Case {
        const char* caption;
        int32_t n;
    } cases[] = {{"標準", 0}, {"パターン3", 3}, {"パターン10", 10}, {"パターン", 0}, {"パターンx", 0},
                 {"7パターン", 7}, {"other", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(Fnc_GetPatternNo(QString::fromUtf8(c.caption)), c.n) << c.caption;
}

namespace {

// The window side of a search, scripted.
struct ScriptedWindow {
    bool dialogResult = true;
    QStringList dialogChoice;
    QList<std::pair<QString, bool>> dialogCalls;  // starting name, several files
    bool answer = false;
    QStringList questions;
    bool chooseAll = true;
    int listShown = 0;
    QList<bool> moveEnabled;

    // The hooks keep a pointer to this object, so it must outlive them; the tests fetch them anew
    // for each search.
    ReadFileSearchHooks hooks() {
        ReadFileSearchHooks h;
        h.getDataFileName = [this](QStringList& names, bool multi) {
            // The list serves both ways: its first name is where the dialog starts, so it is
            // recorded before the answer overwrites it. A cancelled dialog leaves one empty name,
            // not an empty list.
            dialogCalls.append({names.value(0), multi});
            names = dialogResult ? dialogChoice : QStringList{QString()};
            return dialogResult;
        };
        h.showReadFileList = [this](ReadFileList& list) {
            ++listShown;
            EXPECT_EQ(list.ReadFileListMode, 1);
            // Keeps all paths but the first, so a changed list can be told from an untouched one;
            // path list and count are changed together. When chooseAll is off, the list stays as
            // it came, like a dialog closed without a choice.
            if (chooseAll) {
                list.ReadFileListChosen = true;
                list.ReadFilePaths = list.ReadFilePaths.mid(1);
                list.ReadFilePathCount -= 1;
            }
        };
        h.askYesNo = [this](const QString& q) {
            questions << q;
            return answer;
        };
        h.setMoveFileEnabled = [this](bool on) { moveEnabled << on; };
        return h;
    }
};

SetFileList listOf(std::initializer_list<SetFileEntry> entries) {
    SetFileList l;
    l.Entries = entries;
    // The count is held apart from the entries and must agree with them.
    l.SetFileCount = int32_t(l.Entries.size());
    return l;
}

SetFileEntry entryWith(int32_t mode, const QString& data) {
    SetFileEntry e;
    e.SelectMode = mode;
    e.DataName = data;
    e.ExtName = QStringLiteral("csv");
    return e;
}

}  // namespace

TEST_F(ReadFileRuleTest, SearchByTheSystemSettingOrAnEntry) {
    StdDenpyouInfo info;
    info.DataReadFileName = QStringLiteral("/last/read.csv");
    const SetFileList list = listOf({entryWith(0, QStringLiteral("/d/one.csv")), entryWith(1, QStringLiteral("/d")),
                                     entryWith(3, QStringLiteral("/d/Fixed.CSV"))});
    ReadFileList readFiles;
    QStringList names;
    // Starts at the opposite of the expected value, so the check below proves that the search sets
    // it.
    bool giveUp = true;

    ScriptedWindow w;
    w.dialogChoice = {QStringLiteral("/d/Chosen.csv")};
    // Number 0, like -1 below, uses the system setting: a dialog for one file that starts at the
    // file last read. Entries count from 1.
    ASSERT_TRUE(Fnc_ReadFileSearch(0, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_FALSE(giveUp);
    EXPECT_EQ(names, QStringList{"/d/Chosen.csv"});
    ASSERT_EQ(w.dialogCalls.size(), 1);
    EXPECT_EQ(w.dialogCalls[0], std::make_pair(QStringLiteral("/last/read.csv"), false));

    w.dialogResult = false;
    ASSERT_TRUE(Fnc_ReadFileSearch(-1, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_TRUE(giveUp);
    EXPECT_EQ(names, QStringList{QString()});

    // An entry: one file, several files, and a method that reads the entry's name.
    w = ScriptedWindow{};
    w.dialogChoice = {QStringLiteral("/d/x.csv"), QStringLiteral("/d/y.csv")};
    ASSERT_TRUE(Fnc_ReadFileSearch(1, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_FALSE(giveUp);
    ASSERT_TRUE(Fnc_ReadFileSearch(2, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(w.dialogCalls, (QList<std::pair<QString, bool>>{{"/d/one.csv", false}, {"/d", true}}));
    // Mode 3 takes the entry's own name without asking, so the number of dialog calls stays at 2.
    ASSERT_TRUE(Fnc_ReadFileSearch(3, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_EQ(names, QStringList{"/d/Fixed.CSV"});
    EXPECT_EQ(w.dialogCalls.size(), 2);

    // There are three entries, so 4 is refused with false, and the names of the search before are
    // replaced by one empty name.
    EXPECT_FALSE(Fnc_ReadFileSearch(4, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_EQ(names, QStringList{QString()});
}

TEST_F(ReadFileRuleTest, AutomaticSearch) {
    const QString folder = folderWith("auto", {"A.csv", "B.csv", "c.txt"});
    const SetFileList list = listOf({entryWith(2, folder)});
    const StdDenpyouInfo info;
    ReadFileList readFiles;
    QStringList names;
    bool giveUp = false;

    // Files found and kept in the choice dialog.
    ScriptedWindow w;
    // A.csv and B.csv match the entry's extension, and the scripted choice drops one of them, so
    // one name is left. Moving files is enabled because something was chosen.
    ASSERT_TRUE(Fnc_ReadFileSearch(1, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_EQ(w.listShown, 1);
    EXPECT_EQ(names.size(), 1);
    EXPECT_EQ(names, readFiles.ReadFilePaths);
    EXPECT_EQ(w.moveEnabled, QList<bool>{true});
    EXPECT_FALSE(giveUp);

    // The choice dialog closed without a choice: nothing to read.
    w = ScriptedWindow{};
    w.chooseAll = false;
    // If this old mark were kept, closing the dialog would count as a choice and both files would
    // be read.
    readFiles.ReadFileListChosen = true;  // left from before: not taken
    ASSERT_TRUE(Fnc_ReadFileSearch(1, list, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_EQ(names, QStringList{QString()});
    EXPECT_EQ(w.moveEnabled, QList<bool>{false});
    EXPECT_FALSE(giveUp);

    // Nothing found: No gives up, Yes opens the several-files dialog empty.
    const SetFileList empty = listOf({entryWith(2, path("nothing"))});
    w = ScriptedWindow{};
    ASSERT_TRUE(Fnc_ReadFileSearch(1, empty, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_TRUE(giveUp);
    EXPECT_EQ(w.questions, QStringList{"自動選択ファイルが見つかりません。\nファイルを手動で選択しますか？"});
    EXPECT_TRUE(w.dialogCalls.isEmpty());
    w = ScriptedWindow{};
    w.answer = true;
    w.dialogChoice = {QStringLiteral("/x/hand.csv")};
    ASSERT_TRUE(Fnc_ReadFileSearch(1, empty, info, readFiles, w.hooks(), names, giveUp));
    EXPECT_FALSE(giveUp);
    EXPECT_EQ(names, QStringList{"/x/hand.csv"});
    // The manual dialog starts without a name, not at the entry's folder.
    EXPECT_EQ(w.dialogCalls, (QList<std::pair<QString, bool>>{{QString(), true}}));
}
