/*
 * Checks the Fnc_ helpers for text, paths, settings files and folders through their return values
 * and output arguments. Cases that work on text alone run without a fixture. Those that need
 * prepared files use FileHelpers, which gives each test a temporary folder of its own. Files are
 * set up and read back as raw bytes by local functions, so the outcome on disk is judged apart
 * from the helper being called. Output variables often start with a marker value, which tells a
 * result left alone from one that was cleared or written.
 */
#include "helpers/Mdl_FileHelpers.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

using namespace zd;

namespace {

// The length comes from the view, not from a search for the end, so a NUL inside the text survives
// if the caller gives the string its length.
QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// Takes numbers because a zero byte in a plain literal would end the array early when QByteArray
// measures it.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(char(v));
    return b;
}

// Opened without text translation, so line ends reach the disk as given. The file is closed when f
// goes out of scope, before the helper under test looks at it. A failed ASSERT leaves only this
// function: the calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

class FileHelpers : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString at(const QString& name) const { return tmp.filePath(name); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test builds paths on a
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
};

}  // namespace

TEST(FileHelpersText, CutNullByteArray) {
    struct Case {
        QByteArray in, out;
    };
    // The zero pair counts only at an even offset, as a whole two-byte unit. In the first case it
    // stands at offset 4, so 41 00 42 00 remains. In 41 00 00 42 00 the neighbouring zeros are
    // bytes 1 and 2, halves of different units, so nothing is found. No pair gives an empty
    // result, not the input, unlike Fnc_CutNullChar below, which returns text without a NUL whole.
    const std::vector<Case> cases = {
        {bytes({0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x43, 0x00}), bytes({0x41, 0x00, 0x42, 0x00})},
        {bytes({0x00, 0x00, 0x41, 0x00}), QByteArray()},
        {bytes({0x41, 0x00, 0x42, 0x00}), QByteArray()},        // no zero pair
        {bytes({0x41, 0x00, 0x00, 0x42, 0x00}), QByteArray()},  // the pair at an odd offset
        {bytes({0x41, 0x00, 0x00}), QByteArray()},
        {QByteArray(), QByteArray()},
    };
    // Compared as hex text so that a failure shows the zero bytes.
    for (const Case& c : cases)
        EXPECT_EQ(Fnc_CutNullByteArray(c.in).toHex(' ').toStdString(), c.out.toHex(' ').toStdString())
            << c.in.toHex(' ').toStdString();
}

TEST(FileHelpersText, NamesAndPaths) {
    // The explicit length 5 carries the NUL and "CD" into the call. Without it the string would
    // already end at "AB" and the check would pass with nothing cut.
    EXPECT_EQ(Fnc_CutNullChar(u16(std::u16string(u"AB\0CD", 5))), "AB");
    EXPECT_EQ(Fnc_CutNullChar("ABC"), "ABC");

    struct NoExt {
        QString in, out;
    };
    const std::vector<NoExt> noExt = {
        {"A.B.CSV", "A.B"},
        {"DATA", "DATA"},
        {"C:\\IN\\A.CSV", "C:\\IN\\A"},
        {"/in/x.y/A.csv", "/in/x.y/A"},
        {"/in/x.y/DATA", "/in/x.y/DATA"},  // a full stop in a folder name is no extension
        {"C:\\IN.2024\\DATA", "C:\\IN.2024\\DATA"},
    };
    for (const NoExt& c : noExt) EXPECT_EQ(Fnc_GetFileNameNoExt(c.in), c.out) << c.in.toStdString();

    struct Split {
        QString in, folder, name;
    };
    // The split is at the last separator of either kind, and that separator goes to neither part:
    // "/in/" gives the folder "/in" and an empty name.
    const std::vector<Split> splits = {
        {"C:\\IN\\A.CSV", "C:\\IN", "A.CSV"},
        {"A.CSV", "", "A.CSV"},
        {"/in/sub/A.CSV", "/in/sub", "A.CSV"},
        {"C:\\IN/sub\\A", "C:\\IN/sub", "A"},
        {"/in/", "/in", ""},
        {"", "", ""},
    };
    for (const Split& c : splits) {
        // Filled beforehand so that an empty folder or name has to be written by the call.
        QString folder = "x", name = "x";
        EXPECT_TRUE(Fnc_SplitPath(c.in, folder, name));
        EXPECT_EQ(folder, c.folder) << c.in.toStdString();
        EXPECT_EQ(name, c.name) << c.in.toStdString();
    }
}

TEST(FileHelpersText, StrCharDelete) {
    QString out;
    EXPECT_TRUE(Fnc_StrCharDelete(u16(std::u16string(u"\0/tmp\0/\0", 8)), QChar(0), out));
    EXPECT_EQ(out, "/tmp/");
    EXPECT_TRUE(Fnc_StrCharDelete("abc", u'x', out));
    EXPECT_EQ(out, "abc");
    // The limit applies to the input's length, not the result's: 32767 characters are accepted
    // although nothing remains of them, and one more is refused with out left as it was.
    EXPECT_TRUE(Fnc_StrCharDelete(QString(32767, u'a'), u'a', out));
    EXPECT_EQ(out, "");
    out = "kept";
    EXPECT_FALSE(Fnc_StrCharDelete(QString(32768, u'a'), u'a', out));
    EXPECT_EQ(out, "kept");
}

TEST(FileHelpersText, MidByte) {
    const QString wide = u16(u"\u4E9C\u4F0A\u5B87");  // 88 9F, 88 C9, 89 46
    struct Case {
        QString text;
        int32_t start, count;
        bool ok;
        QString out;
    };
    // start counts bytes of the code page 932 form from 1. From position 3, two bytes are 88 C9,
    // the second character. From position 1, three bytes are 88 9F 88, and the lone lead byte at
    // the end comes out as U+30FB. A start past the end succeeds with empty text, while a start of
    // 0 or a negative count fails and leaves out untouched.
    const std::vector<Case> cases = {
        {wide, 3, 2, true, u16(u"\u4F0A")},
        {wide, 1, 3, true, u16(u"\u4E9C\u30FB")},  // ends on a lead byte
        {wide, 5, 10, true, u16(u"\u5B87")},       // fewer bytes when the text ends
        {wide, 7, 1, true, ""},                    // beyond the end
        {"ABCDE", 2, 0, true, ""},
        {"A\uFF71B", 2, 1, true, u16(u"\uFF71")},
        {wide, 0, 2, false, "unchanged"},
        {wide, 1, -1, false, "unchanged"},
    };
    for (const Case& c : cases) {
        QString out = "unchanged";
        EXPECT_EQ(Fnc_MidByte(c.text, c.start, c.count, out), c.ok) << c.start << "," << c.count;
        EXPECT_EQ(out, c.out) << c.start << "," << c.count;
    }
}

TEST(FileHelpersText, Booleans) {
    struct Case {
        QString value;
        bool converts, truth;
    };
    // Words are matched without regard to case or outer blanks, and a number is true unless it is
    // zero. "nan", "inf" and a number with trailing letters do not convert.
    const std::vector<Case> cases = {
        {"True", true, true},   {"true", true, true},   {"FALSE", true, false}, {" True ", true, true},
        {"0", true, false},     {"-1", true, true},     {"1.5", true, true},    {"0.0", true, false},
        {"1e2", true, true},    {"yes", false, false},  {"", false, false},     {"abc", false, false},
        {"nan", false, false},  {"inf", false, false},  {"1x", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(Fnc_IsBoolean(c.value), c.converts);
        // A value that does not convert yields the caller's default. Both defaults are tried, so
        // that a fixed answer cannot pass for a fallback.
        const bool expectedWithTrue = c.converts ? c.truth : true;
        const bool expectedWithFalse = c.converts ? c.truth : false;
        EXPECT_EQ(Fnc_GetBoolean(c.value, true), expectedWithTrue);
        EXPECT_EQ(Fnc_GetBoolean(c.value, false), expectedWithFalse);
    }
}

TEST_F(FileHelpers, AttributesAndForcedDelete) {
    writeFile(at("a.txt"), "x");
    QDir(tmp.path()).mkdir("sub");

    int32_t attrs = 0;
    // A missing path is no failure here: the call returns true and reports -1, so a caller must
    // look at attrs as well as the result. Setting attributes on a missing path does return false.
    EXPECT_TRUE(Fnc_GetFileAttr(at("none"), attrs));
    EXPECT_EQ(attrs, -1);
    EXPECT_TRUE(Fnc_GetFileAttr(at("sub"), attrs));
    EXPECT_EQ(attrs, 16);
    EXPECT_TRUE(Fnc_GetFileAttr(at("a.txt"), attrs));
    EXPECT_EQ(attrs, 32);
    EXPECT_TRUE(Fnc_SetFileAttr(at("a.txt"), 1));
    EXPECT_TRUE(Fnc_GetFileAttr(at("a.txt"), attrs));
    // Only the bit just set is tested; the others may differ.
    EXPECT_EQ(attrs & 1, 1);
    EXPECT_FALSE(Fnc_SetFileAttr(at("none"), 0));

    EXPECT_TRUE(Fnc_FileDeleteForce(at("a.txt")));  // read-only, deleted all the same
    EXPECT_FALSE(QFile::exists(at("a.txt")));
    EXPECT_FALSE(Fnc_FileDeleteForce(at("a.txt")));
    // A folder is refused and must still be there afterwards.
    EXPECT_FALSE(Fnc_FileDeleteForce(at("sub")));
    EXPECT_TRUE(QDir(at("sub")).exists());
}

TEST_F(FileHelpers, ExistenceTestsKeepTheirSwappedNames) {
    writeFile(at("a.txt"), "x");
    QDir(tmp.path()).mkdir("sub");
    struct Case {
        QString path;
        bool isFileExist, isFolderExist;
    };
    // Fnc_IsFileExist answers true for a folder and Fnc_IsFolderExist for a file. Callers depend
    // on reading them that way round, so the columns must not be exchanged to suit the names.
    // Either closing separator and blanks around the path are accepted, and a missing or empty
    // path is false for both.
    const std::vector<Case> cases = {
        {at("sub"), true, false},
        {at("sub") + "/", true, false},
        {at("sub") + "\\", true, false},
        {at("a.txt"), false, true},
        {" " + at("a.txt") + " ", false, true},
        {at("none"), false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fnc_IsFileExist(c.path), c.isFileExist) << c.path.toStdString();
        EXPECT_EQ(Fnc_IsFolderExist(c.path), c.isFolderExist) << c.path.toStdString();
    }
}

TEST_F(FileHelpers, FullAndLongPathNames) {
    writeFile(at("a.txt"), "x");
    QDir(tmp.path()).mkdir("sub");
    QString full = "x";
    // The path ends at the first NUL, and ".." is resolved before the result is handed out.
    EXPECT_TRUE(Fnc_GetFullPathName(at("sub/../a.txt") + QChar(0) + "junk", full));
    EXPECT_EQ(full, at("a.txt"));
    EXPECT_TRUE(Fnc_GetFullPathName(at("sub\\..\\a.txt"), full));
    EXPECT_EQ(full, at("a.txt"));
    // Failure empties full, whereas Fnc_GetLongPathName below leaves its output alone on failure.
    EXPECT_FALSE(Fnc_GetFullPathName(at("none"), full));
    EXPECT_EQ(full, "");
    EXPECT_FALSE(Fnc_GetFullPathName("", full));

    // A relative path is taken from the working folder.
    const QString cwd = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back before the result is
    // compared, and no ASSERT stands between, so a failed check cannot leave later tests in a
    // folder that is about to be deleted.
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    EXPECT_TRUE(Fnc_GetFullPathName("a.txt", full));
    QDir::setCurrent(cwd);
    EXPECT_EQ(full, at("a.txt"));

    QString longPath = "unchanged";
    EXPECT_TRUE(Fnc_GetLongPathName(at("a.txt"), longPath));
    EXPECT_EQ(longPath, at("a.txt"));
    longPath = "unchanged";
    EXPECT_FALSE(Fnc_GetLongPathName(at("none"), longPath));
    EXPECT_EQ(longPath, "unchanged");
}

TEST_F(FileHelpers, FileCopy) {
    writeFile(at("src.csv"), "source");
    QDir(tmp.path()).mkdir("out");

    // Into a folder, with or without a closing separator: the name is kept.
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), at("out"), false));
    EXPECT_EQ(readFile(at("out/src.csv")), "source");
    // Removed so that the next copy has to create it again; otherwise the first copy's result
    // would satisfy the check.
    QFile::remove(at("out/src.csv"));
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), at("out") + "\\", false));
    EXPECT_EQ(readFile(at("out/src.csv")), "source");

    // Onto an existing file: replaced, or refused with the flag.
    writeFile(at("dst.csv"), "old");
    EXPECT_FALSE(Fnc_FileCopy(at("src.csv"), at("dst.csv"), true));
    EXPECT_EQ(readFile(at("dst.csv")), "old");
    // out/src.csv is still there from the copy above, so the flag also refuses a target named only
    // by its folder.
    EXPECT_FALSE(Fnc_FileCopy(at("src.csv"), at("out"), true));
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), at("dst.csv"), false));
    EXPECT_EQ(readFile(at("dst.csv")), "source");

    // The same file: nothing copied, even with the flag set.
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), at("src.csv"), true));
    // The two paths differ as text but resolve to one file. In the next call the folder target
    // leads back to src.csv itself.
    EXPECT_TRUE(Fnc_FileCopy(at("out/../src.csv"), at("src.csv"), true));
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), tmp.path(), true));
    EXPECT_EQ(readFile(at("src.csv")), "source");
    // Another letter case names another file here, so it is copied.
    EXPECT_TRUE(Fnc_FileCopy(at("src.csv"), at("SRC.CSV"), true));
    EXPECT_EQ(readFile(at("SRC.CSV")), "source");

    EXPECT_FALSE(Fnc_FileCopy(at("none.csv"), at("x.csv"), false));
    EXPECT_FALSE(Fnc_FileCopy(at("out"), at("x.csv"), false));
    EXPECT_FALSE(Fnc_FileCopy(at("src.csv"), at("no/such/x.csv"), false));
    // Neither failed call that aimed at x.csv may leave a file behind.
    EXPECT_FALSE(QFile::exists(at("x.csv")));
}

TEST_F(FileHelpers, WriteIniString) {
    const QString ini = at("TSet.PZN");
    EXPECT_TRUE(Fnc_WriteIniString(ini, "SET", "FILE", "/in/A.CSV"));
    EXPECT_EQ(readFile(ini), "[SET]\r\nFILE=/in/A.CSV\r\n");

    // A section without keys gets its first key below the header.
    writeFile(ini, "[SET]\r\n; no keys yet\r\n\r\n[NEXT]\r\nA=1\r\n");
    // "set" finds [SET] whatever its case, and the header keeps its spelling. The new key goes
    // directly under the header, ahead of the comment line.
    EXPECT_TRUE(Fnc_WriteIniString(ini, "set", "K", "V"));
    EXPECT_EQ(readFile(ini), "[SET]\r\nK=V\r\n; no keys yet\r\n\r\n[NEXT]\r\nA=1\r\n");

    const QByteArray before = readFile(ini);
    EXPECT_FALSE(Fnc_WriteIniString(ini, "SET", "  ", "V"));
    EXPECT_FALSE(Fnc_WriteIniString(ini, "", "K", "V"));
    EXPECT_EQ(readFile(ini), before);
    // A blank key is refused before the file is created, not merely before it is written.
    EXPECT_FALSE(Fnc_WriteIniString(at("blank.ini"), "SET", "", "V"));
    EXPECT_FALSE(QFile::exists(at("blank.ini")));
}

TEST_F(FileHelpers, LayOutFolder) {
    // [レイアウト情報] / 設定フォルダ = /data/layout  (code page 932)
    writeFile(at("Ostrane.INI"), QByteArray("[\x83\x8C\x83\x43\x83\x41\x83\x45\x83\x67\x8F\xEE\x95\xF1]\r\n"
                                            "\x90\xDD\x92\xE8\x83\x74\x83\x48\x83\x8B\x83\x5F = /data/layout  \r\n"));
    QString folder = "x";
    // The blanks around the value in the file are trimmed. A missing file counts as success with
    // an empty folder, while a path that exists but cannot be read as a file is a failure.
    EXPECT_TRUE(Fnc_GetLayOutFolder(at("Ostrane.INI"), folder));
    EXPECT_EQ(folder, "/data/layout");
    EXPECT_TRUE(Fnc_GetLayOutFolder(at("none.INI"), folder));
    EXPECT_EQ(folder, "");
    EXPECT_FALSE(Fnc_GetLayOutFolder(tmp.path(), folder));  // a folder cannot be read
}

TEST_F(FileHelpers, FolderFileListFilters) {
    // root: A.csv (1 byte), B.txt (2), DATA (3); sub: C.CSV (4); sub/deeper: D.csv (5)
    writeFile(at("A.csv"), "1");
    writeFile(at("B.txt"), "22");
    writeFile(at("DATA"), "333");
    QDir(tmp.path()).mkpath("sub/deeper");
    writeFile(at("sub/C.CSV"), "4444");
    writeFile(at("sub/deeper/D.csv"), "55555");

    struct Case {
        const char* what;
        int16_t mode;
        QString list;
        bool subfolders;
        QStringList expected;  // "name:ext:size", sorted
    };
    // Mode 0 ignores the list and leaves the extensions empty. Modes 1 and 2 report them in upper
    // case, and a file without an extension counts as not listed: DATA appears under mode 1 but
    // not under mode 2. With an empty list, mode 2 therefore finds nothing and mode 1 everything.
    const std::vector<Case> cases = {
        {"every file, no extensions", 0, "|CSV|", false, {"A.csv::1", "B.txt::2", "DATA::3"}},
        {"only listed", 2, "|CSV|", false, {"A.csv:CSV:1"}},
        {"all but listed", 1, "|CSV|", false, {"B.txt:TXT:2", "DATA::3"}},
        {"only listed, empty list", 2, "", false, {}},
        {"all but listed, empty list", 1, "", false, {"A.csv:CSV:1", "B.txt:TXT:2", "DATA::3"}},
        {"list upper-cased", 2, "|csv|txt|", false, {"A.csv:CSV:1", "B.txt:TXT:2"}},
        {"subfolders", 2, "|CSV|", true, {"A.csv:CSV:1", "sub/C.CSV:CSV:4", "sub/deeper/D.csv:CSV:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t count = -1;
        QStringList paths, exts;
        QList<int64_t> sizes;
        EXPECT_TRUE(Fnc_GetFolderFileList(tmp.path(), count, paths, exts, sizes, c.subfolders, c.mode,
                                          c.list, {}, "T"));
        // Fatal checks, because the loop below indexes all three lists up to count.
        ASSERT_EQ(count, c.expected.size());
        ASSERT_EQ(paths.size(), count);
        ASSERT_EQ(exts.size(), count);
        ASSERT_EQ(sizes.size(), count);
        QStringList got;
        for (int i = 0; i < count; ++i)
            got << QString("%1:%2:%3").arg(paths[i].mid(tmp.path().size() + 1), exts[i]).arg(sizes[i]);
        // The order of files within one folder is not relied on, so the general comparison is made
        // on a sorted copy.
        QStringList sorted = got;
        sorted.sort();
        EXPECT_EQ(sorted, c.expected);
        if (c.subfolders) {  // depth first: a folder's files before its subfolders'
            // The unsorted order can be compared here because each folder holds just one matching
            // file.
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(FileHelpers, FolderFileListPathsAndMissingFolders) {
    writeFile(at("A.csv"), "1");
    QDir(tmp.path()).mkdir("empty");
    struct Case {
        const char* what;
        QString folder;
        int32_t count;
    };
    const std::vector<Case> cases = {
        {"closing backslash", tmp.path() + "\\", 1},
        {"closing slash", tmp.path() + "/", 1},
        {"NUL and rubbish after the name", tmp.path() + QChar(0) + "junk", 1},
        {"empty folder", at("empty"), 0},
        {"missing folder", at("none"), 0},
        {"a file, not a folder", at("A.csv"), 0},
        {"empty text", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t count = -1;
        // Old contents must be replaced even when nothing is found; a missing folder still returns
        // true with a count of 0.
        QStringList paths{"stale"}, exts{"stale"};
        QList<int64_t> sizes{7};
        EXPECT_TRUE(Fnc_GetFolderFileList(c.folder, count, paths, exts, sizes, true, 0, "", {}, "T"));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(paths.size(), c.count);
        EXPECT_EQ(exts.size(), c.count);
        EXPECT_EQ(sizes.size(), c.count);
        if (c.count == 1) {
            // Shows that a closing separator is not doubled in the path and that text after a NUL
            // is dropped.
            EXPECT_EQ(paths[0], at("A.csv"));
        }
    }
    int32_t count = -1;
    QStringList paths, exts;
    QList<int64_t> sizes;
    // An unknown mode is the failing case, and count is still reset from -1 to 0.
    EXPECT_FALSE(Fnc_GetFolderFileList(tmp.path(), count, paths, exts, sizes, false, 3, "", {}, "T"));
    EXPECT_EQ(count, 0);
}

TEST_F(FileHelpers, FolderFileListGrowsPastOneStep) {
    // One file more than 5000, each made empty just by opening it. The first and last are then
    // looked for by name, since their place in the list is not fixed.
    for (int i = 0; i < 5001; ++i) {
        QFile f(at(QString("F%1.csv").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int32_t count = 0;
    QStringList paths, exts;
    QList<int64_t> sizes;
    EXPECT_TRUE(Fnc_GetFolderFileList(tmp.path(), count, paths, exts, sizes, false, 2, "|CSV|", {}, "T"));
    EXPECT_EQ(count, 5001);
    EXPECT_EQ(paths.size(), 5001);
    EXPECT_TRUE(paths.contains(at("F5000.csv")));
    EXPECT_TRUE(paths.contains(at("F0.csv")));
}

TEST_F(FileHelpers, FolderFileListProgress) {
    for (int i = 0; i < 25; ++i) writeFile(at(QString("F%1.csv").arg(i)), "x");
    QStringList shown;
    int events = 0;
    int32_t count = 0;
    QStringList paths, exts;
    QList<int64_t> sizes;
    EXPECT_TRUE(Fnc_GetFolderFileList(
        tmp.path(), count, paths, exts, sizes, false, 0, "",
        [&](const QString& caption) { shown << caption; }, u16(u"\u691C\u7D22\u4E2D"),
        [&] { ++events; }));
    EXPECT_EQ(count, 25);
    // Every second entry; from 10 files on only at multiples of 10.
    const QString t = u16(u"\u691C\u7D22\u4E2D");
    EXPECT_EQ(shown, QStringList({t + "(2)", t + "(4)", t + "(6)", t + "(8)", t + "(10)", t + "(20)"}));
    // The event callback runs for each of the 25 files, not just for the six captions. The last
    // caption stays at 20, as 25 is neither even nor a multiple of 10.
    EXPECT_EQ(events, 25);
}

TEST_F(FileHelpers, FileOpenText) {
    int16_t fileNo = 99, err = -1;
    struct Refused {
        const char* what;
        QString path;
        int16_t range, mode, share;
    };
    const std::vector<Refused> refused = {
        {"range selector 1", at("a.txt"), 1, 2, 4},
        {"mode 4", at("a.txt"), 0, 4, 4},
        {"sharing kind 5", at("a.txt"), 0, 2, 5},
        {"blank path", "  ", 0, 2, 4},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        err = -1;
        // Refused arguments return false with err set to 0 and fileNo unchanged, so a caller
        // cannot take err alone as the sign of success.
        EXPECT_FALSE(Fnc_FileOpenText("", c.path, fileNo, c.range, c.mode, c.share, 0, err));
        EXPECT_EQ(err, 0);
        EXPECT_EQ(fileNo, 99);
    }
    // Mode 2 would have created the file, so its absence shows that the arguments are checked
    // before anything is opened.
    EXPECT_FALSE(QFile::exists(at("a.txt")));

    EXPECT_FALSE(Fnc_FileOpenText("", at("none.txt"), fileNo, 0, 1, 4, 0, err));
    EXPECT_EQ(err, plat::kErrFileNotFound);
    EXPECT_EQ(fileNo, 99);

    // Output creates, append adds, input reads back.
    ASSERT_TRUE(Fnc_FileOpenText("", at("a.txt"), fileNo, 0, 2, 4, 512, err));
    EXPECT_GE(fileNo, 1);
    EXPECT_LE(fileNo, 255);
    EXPECT_EQ(plat::files::printLine(fileNo, "one"), 0);
    EXPECT_EQ(plat::files::close(fileNo), 0);
    // The range selector decides the file number: 0 gave one from 1 to 255 above, and -1 gives one
    // from 256 to 511. Each handle is closed before the next open, so the lines are on disk when
    // they are read back.
    ASSERT_TRUE(Fnc_FileOpenText("", at("a.txt"), fileNo, -1, 8, 0, 0, err));
    EXPECT_GE(fileNo, 256);
    EXPECT_LE(fileNo, 511);
    EXPECT_EQ(plat::files::printLine(fileNo, "two"), 0);
    EXPECT_EQ(plat::files::close(fileNo), 0);
    EXPECT_EQ(readFile(at("a.txt")), "one\r\ntwo\r\n");
    ASSERT_TRUE(Fnc_FileOpenText("", at("a.txt"), fileNo, 0, 1, 2, 0, err));
    QString line;
    EXPECT_EQ(plat::files::lineInput(fileNo, line), 0);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(plat::files::close(fileNo), 0);
}

TEST(FileHelpersTemp, TempFolder) {
    QString path;
    int16_t length = 0, err = -1;
    EXPECT_TRUE(Fnc_GetTempFolder(path, length, err));
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(path.endsWith('/'));
    // length includes the closing slash, and the path carries no NUL padding.
    EXPECT_EQ(length, path.size());
    EXPECT_FALSE(path.contains(QChar(0)));
    EXPECT_TRUE(QDir(path).exists());
}
