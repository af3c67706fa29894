// The launcher's small procedures: joined paths, fields, numeric types,
// group letters, absolute program paths and the settings-file reader.
#include "menu/core/MenuLibrary.h"
#include "menu_test.h"

namespace {

using namespace menu;
using menutest::FolderTest;

// Blanks around both parts go first. The folder then loses its whole run of trailing slashes, the
// name only one leading separator, slash or backslash. So "//X.EXE" loses one slash, gains the
// joining one and still shows two. Arguments after the program name stay as they are.
TEST(MenuLibrary, PathCombine2JoinsWithOneSeparator) {
    struct Case { const char* folder; const char* name; const char* path; };
    const Case cases[] = {
        {"/opt/zidide", "MENU.DAT", "/opt/zidide/MENU.DAT"},
        {"/opt/zidide/", "MENU.DAT", "/opt/zidide/MENU.DAT"},
        {" /opt/zidide// ", " \\MENU.DAT ", "/opt/zidide/MENU.DAT"},
        {"/opt/zidide", "/X.EXE /F:A", "/opt/zidide/X.EXE /F:A"},
        {"/opt/zidide", "//X.EXE", "/opt/zidide//X.EXE"},  // only one leading separator goes
    };
    for (const Case& c : cases) {
        QString path;
        EXPECT_TRUE(Fnc_PathCombine2(c.folder, c.name, path));
        EXPECT_EQ(path, QString(c.path)) << c.folder << " + " << c.name;
    }
}

// Fields count from 1. An empty field and a missing one look the same to the caller: field 2 of
// "3-" and field 3 of "3-2" both give "". An empty separator gives "" too, not the whole text.
TEST(MenuLibrary, GetSplitTextFields) {
    EXPECT_EQ(Fnc_GetSplitText("3-2", "-", 1), "3");
    EXPECT_EQ(Fnc_GetSplitText("3-2", "-", 2), "2");
    EXPECT_EQ(Fnc_GetSplitText("3-", "-", 2), "");
    EXPECT_EQ(Fnc_GetSplitText("3-2", "-", 3), "");
    EXPECT_EQ(Fnc_GetSplitText("3-2", "-", 0), "");
    EXPECT_EQ(Fnc_GetSplitText("", "-", 1), "");
    EXPECT_EQ(Fnc_GetSplitText("3-2", "", 1), "");
}

// The rows sit on the range edges. INTEGER and SINT hold 16 bits, so 32767 passes and 32768 fails;
// LONG, LNG and Int hold 32 bits, so 2147483648 is one too many. SMNY ends at 214748.3647, and
// 1E39 is beyond single precision but not double. TEXT is never numeric, even for "1".
TEST(MenuLibrary, IsNumericTypeByTypeName) {
    struct Case { const char* text; const char* type; bool numeric; };
    const Case cases[] = {
        {"1", "INTEGER", true},      {"32767", "integer", true},  {"32768", "INTEGER", false},
        {"-32768", "SINT", true},    {"32768", "LONG", true},     {"32768", "Int", true},
        {"2147483648", "LNG", false}, {"abc", "INTEGER", false},  {"", "INTEGER", false},
        {"214748.3647", "SMNY", true}, {"214748.3648", "SMNY", false}, {"214748.3648", "CUR", true},
        {"1.5", "DOUBLE", true},     {"1E39", "SNG", false},      {"1E39", "DBL", true},
        {"1", "TEXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fnc_IsNumericType(c.text, c.type), c.numeric) << c.text << " as " << c.type;
}

// One shared letter is enough: "XYC" matches "C". Both sides are folded, so width, case and
// hiragana or katakana make no difference, and plain ｶ matches the voiced ガ. An empty text on
// either side matches nothing.
TEST(MenuLibrary, GroupMatchAfterKanaWidthAndCase) {
    struct Case { QString user; QString item; bool match; };
    const Case cases[] = {
        {"b", "AB", true},  {"C", "AB", false}, {"XYC", "C", true}, {"ａ", "A", true},
        {"A", "ａ", true},  {"あ", "ｱ", true},  {"ア", "ｱ", true},  {"ｶ", "ガ", true},
        {"", "ABC", false}, {"C", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fnc_GroupMatch(c.user, c.item), c.match) << c.user.toStdString() << " / " << c.item.toStdString();
}

// The test creates none of these files, so the verdict has to come from the text alone. Blanks
// inside a folder name are allowed; empty, "." and ".." parts are not.
TEST(MenuLibrary, IsValidPathTakesOnlyAbsoluteProgramPaths) {
    struct Case { const char* path; bool valid; };
    const Case cases[] = {
        {"/opt/zidide/BELVICK.EXE", true},
        {"\\opt\\zidide\\BELVICK.EXE", true},
        {"/opt/my programs/x", true},
        {"BELVICK.EXE", false},
        {"C:\\APP\\X.EXE", false},  // a drive path names nothing here
        {"/opt/zidide/", false},
        {"/opt/zidide/x.", false},
        {"/opt/../x", false},
        {"/opt/./x", false},
        {"/opt//x", false},
        {"/opt/x;y", false},
        {"/opt/x*", false},
        {"/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Fnc_IsValidPath(c.path), c.valid) << c.path;
}

TEST(MenuLibrary, IniGetValueBySectionAndKey) {
    // StartMenuX comes before the real key to show that a longer key sharing its beginning is no
    // match. Group=AB=C shows that only the first "=" divides key from value.
    const QString text = "[Other]\r\nStartMenu=OTHER\r\n[menu]\r\nStartMenuX=NO\r\nstartmenu = Sub Menu \r\n"
                         "StartMenu=SECOND\r\nExitMSG 1\r\nGroup=AB=C\r\n[Next]\r\nNewProgramDir=/x\r\n";
    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"Menu", "StartMenu", "Sub Menu"},  // first matching line, case as stored
        {"MENU", "ExitMSG", ""},            // a blank after the key but no "="
        {"Menu", "Group", "AB=C"},
        {"Menu", "NewProgramDir", ""},      // in the next section
        {"Missing", "StartMenu", ""},
    };
    for (const Case& c : cases) {
        // The preset text proves that a key or section not found clears the value. The call still
        // returns true then, so callers can't tell a missing key from an empty one.
        QString value = "left";
        EXPECT_TRUE(Fnc_IniGetValue(text, c.section, c.key, value));
        EXPECT_EQ(value, QString(c.value)) << c.section << "/" << c.key;
    }
}

class MenuFiles : public FolderTest {};

TEST_F(MenuFiles, OneLineFilesAreCp932WithCrLf) {
    ASSERT_TRUE(Fnc_WriteOneLine(path("MenuInfo.DAT"), "販売管理メニュー"));
    EXPECT_EQ(menutest::readBytes(path("MenuInfo.DAT")), plat::cp932::encode("販売管理メニュー\r\n"));
    ASSERT_TRUE(Fnc_WriteOneLine(path("MenuInfo.DAT"), "B"));
    EXPECT_EQ(menutest::readBytes(path("MenuInfo.DAT")), QByteArray("B\r\n"));  // replaced, not appended
    menutest::writeText(path("two.txt"), "一行目\r\n二行目\r\n");
    QString line;
    EXPECT_TRUE(Fnc_ReadOneLine(path("two.txt"), line));
    EXPECT_EQ(line, "一行目");
    // The variable still holds the line read before, so the empty text below shows that a failed
    // read clears it.
    EXPECT_FALSE(Fnc_ReadOneLine(path("missing.txt"), line));
    EXPECT_EQ(line, "");
}

TEST_F(MenuFiles, IniFileReadKeepsTrimmedNonEmptyLines) {
    // A lone line feed ends a line as well, and the last line, which has no line end, gains a CR
    // LF in the result.
    menutest::writeText(path("Menu.INI"), "  [Menu]  \r\n\r\n StartMenu=SUB\n   \r\nExitMSG=1");
    QString text;
    ASSERT_TRUE(Fnc_IniFileRead(path("Menu.INI"), text));
    EXPECT_EQ(text, "[Menu]\r\nStartMenu=SUB\r\nExitMSG=1\r\n");
    EXPECT_FALSE(Fnc_IniFileRead(path("none.INI"), text));
    EXPECT_FALSE(Fnc_IniFileRead("", text));
}

TEST_F(MenuFiles, FilesAreFoundInAnyLetterCase) {
    menutest::writeText(path("Menu2.dat"), "x");
    EXPECT_EQ(fileOfAnyCase(path("MENU2.DAT")), path("Menu2.dat"));
    EXPECT_EQ(fileOfAnyCase(path("Menu2.dat")), path("Menu2.dat"));
    // With no match the path comes back as it was asked for, not empty.
    EXPECT_EQ(fileOfAnyCase(path("MENU3.DAT")), path("MENU3.DAT"));
    EXPECT_TRUE(Fnc_FileExists(path("Menu2.dat")));
    EXPECT_FALSE(Fnc_FileExists(folder));
    EXPECT_FALSE(Fnc_FileExists(folder + "/"));
    EXPECT_FALSE(Fnc_FileExists(""));
}

}  // namespace
