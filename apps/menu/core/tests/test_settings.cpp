// The launcher's settings: its own file and the user's file, each value
// with its default when the file, section or key is missing or the value
// does not convert.
#include "menu/core/MenuSettings.h"
#include "menu_test.h"

#include <optional>

namespace {

using namespace menu;

// The fixture adds nothing of its own; the folder and path() used below come from its base. Both
// tests put INI files into that folder and call the settings code directly, so no window is
// needed.
class MenuSettingsTest : public menutest::FolderTest {};

// Runs a table of file pairs through Fnc_ReadMenuIni and compares field by field, so that a
// failure names both the case and the field.
TEST_F(MenuSettingsTest, ValuesAndDefaults) {
    struct Case {
        const char* name;
        // nullopt leaves the file absent, while a string is written as the whole file. The reader
        // has to cope with both.
        std::optional<QString> launcher;  // Menu.INI, none when nullopt
        std::optional<QString> user;      // clerk.INI
        MenuSettings expected;
    };
    // Builds an expected value from the defaults plus the named changes, so a case lists only what
    // its files alter. A new default in MenuSettings therefore moves the expectations too.
    auto with = [](auto change) {
        MenuSettings s;
        change(s);
        return s;
    };
    // Two out-of-range numbers end differently: MainSubChangeType=70000 just counts as 0, but
    // NewProgramKind=99999 stops the reading. In that last case NewProgramDir, read before it,
    // stays "/srv", and the TRUE after it is not taken.
    const Case cases[] = {
        {"no files", std::nullopt, std::nullopt, MenuSettings{}},
        {"every key",
         "[Menu]\r\nStartMenu=SUB\r\nExitMSG=1\r\nMainSubChangeType=1\r\nNewProgramDir= /srv/new \r\n"
         "NewProgramKind=1\r\nNewProgramNotFileCopy=true\r\n",
         "[Menu]\r\nGroup=AB\r\n", with([](MenuSettings& s) {
             s.StartMenu = "SUB";
             s.ExitMSG = 1;
             s.MainSubChangeType = 1;
             // The file has a space on either side of the path; the value comes back without them.
             s.NewProgramDir = "/srv/new";
             s.NewProgramKind = 1;
             s.NewProgramNotFileCopy = true;
             // Group is the one value here that comes from clerk.INI; the six above come from
             // Menu.INI.
             s.Group = "AB";
         })},
        {"a leading backslash goes", "[Menu]\r\nStartMenu=\\SUB\r\n", std::nullopt,
         with([](MenuSettings& s) { s.StartMenu = "SUB"; })},
        {"an empty StartMenu is MENU", "[Menu]\r\nStartMenu=\r\n", std::nullopt, MenuSettings{}},
        {"numbers that are no 16-bit numbers count as 0",
         "[Menu]\r\nExitMSG=abc\r\nMainSubChangeType=70000\r\nNewProgramKind=x\r\n", std::nullopt, MenuSettings{}},
        {"minus one is true", "[Menu]\r\nNewProgramNotFileCopy=-1\r\n", std::nullopt,
         with([](MenuSettings& s) { s.NewProgramNotFileCopy = true; })},
        {"TRUE in any case", "[Menu]\r\nNewProgramNotFileCopy= True \r\n", std::nullopt,
         with([](MenuSettings& s) { s.NewProgramNotFileCopy = true; })},
        {"1 is not true", "[Menu]\r\nNewProgramNotFileCopy=1\r\n", std::nullopt, MenuSettings{}},
        {"keys of another section", "[Other]\r\nExitMSG=1\r\n", "[Other]\r\nGroup=A\r\n", MenuSettings{}},
        {"user file without Group", std::nullopt, "[Menu]\r\nExitMSG=1\r\n", MenuSettings{}},
        {"Group only from the user's file", "[Menu]\r\nGroup=A\r\n", std::nullopt, MenuSettings{}},
        {"a kind beyond 16 bits ends the reading",
         "[Menu]\r\nNewProgramDir=/srv\r\nNewProgramKind=99999\r\nNewProgramNotFileCopy=TRUE\r\n", std::nullopt,
         with([](MenuSettings& s) { s.NewProgramDir = "/srv"; })},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so files of the case before must go first, or a nullopt case
        // would read them.
        QFile::remove(path("Menu.INI"));
        QFile::remove(path("clerk.INI"));
        if (c.launcher) menutest::writeText(path("Menu.INI"), *c.launcher);
        if (c.user) menutest::writeText(path("clerk.INI"), *c.user);
        MenuSettings s;
        // The program file is "menu"; its settings file is found as Menu.INI.
        Fnc_ReadMenuIni(folder, "menu", "clerk", s);
        const MenuSettings& e = c.expected;
        EXPECT_EQ(s.StartMenu, e.StartMenu) << c.name;
        EXPECT_EQ(s.ExitMSG, e.ExitMSG) << c.name;
        EXPECT_EQ(s.MainSubChangeType, e.MainSubChangeType) << c.name;
        EXPECT_EQ(s.NewProgramDir, e.NewProgramDir) << c.name;
        EXPECT_EQ(s.NewProgramKind, e.NewProgramKind) << c.name;
        EXPECT_EQ(s.NewProgramNotFileCopy, e.NewProgramNotFileCopy) << c.name;
        EXPECT_EQ(s.Group, e.Group) << c.name;
    }
}

TEST_F(MenuSettingsTest, SettingsFileIsNamedAfterTheProgram) {
    EXPECT_EQ(launcherIniPath(folder, "menu"), folder + "/menu.INI");
    EXPECT_EQ(launcherIniPath(folder, "Menu.exe"), folder + "/Menu.INI");
    // The file may appear only now. The two checks above need a folder without it: they get a name
    // built from the program's, less any extension, plus ".INI". From here the existing file wins,
    // in its own spelling.
    menutest::writeText(path("MENU.ini"), "");
    EXPECT_EQ(launcherIniPath(folder, "menu"), folder + "/MENU.ini");
}

}  // namespace
