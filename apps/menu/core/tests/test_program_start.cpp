// A menu item's command line taken apart without a shell, its Windows
// program name found as the program is installed here, and the menu
// suffixes that may name menu files.
#include "menu/core/ProgramStart.h"
#include "menu_test.h"
#include "platform/ui/testing/Script.h"

namespace {

using namespace menu;

TEST(ProgramStart, CommandLinesSplitIntoProgramAndArguments) {
    struct Case { const char* line; const char* program; QStringList arguments; };
    const Case cases[] = {
        {"/p/Belvick.exe", "/p/Belvick.exe", {}},
        {"/p/Belvick.exe /F:A 2", "/p/Belvick.exe", {"/F:A", "2"}},
        {"/p/my programs/SALES.EXE  /F:A", "/p/my programs/SALES.EXE", {"/F:A"}},
        {"/p/A.EXEC /x", "/p/A.EXEC", {"/x"}},  // ".EXE" inside a name ends nothing
        {"\"/p/my tool\" \"a b\" c", "/p/my tool", {"a b", "c"}},
        {"/usr/bin/tool -x; rm -rf /", "/usr/bin/tool", {"-x;", "rm", "-rf", "/"}},  // no shell: plain words
        {"\\p\\Belvick.exe /F:A", "/p/Belvick.exe", {"/F:A"}},
        {"  ", "", {}},
    };
    for (const Case& c : cases) {
        const CommandLine s = splitCommandLine(c.line);
        EXPECT_EQ(s.program, QString(c.program)) << c.line;
        EXPECT_EQ(s.arguments, c.arguments) << c.line;
    }
}

TEST(ProgramStart, MenuSuffixesArePlainNames) {
    for (const char* ok : {"", "2", "SUB", "ｻﾌﾞ 2", "a.b"}) EXPECT_TRUE(isPlainMenuSuffix(ok)) << ok;
    for (const char* bad : {"../x", "..", "/etc/x", "\\x", "sub/2", "a..b"}) EXPECT_FALSE(isPlainMenuSuffix(bad)) << bad;
}

TEST(ProgramStart, WindowStyles) {
    for (int16_t s : {0, 1, 2, 3, 4, 6}) EXPECT_TRUE(isWindowStyle(s)) << s;
    for (int16_t s : {-1, 5, 7, 10}) EXPECT_FALSE(isWindowStyle(s)) << s;
}

class InstalledPrograms : public menutest::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        menutest::writeText(path("belvick"), "program");
        menutest::writeText(path("Tool.exe"), "program");
        menutest::writeText(path("xterm"), "program");
    }
};

TEST_F(InstalledPrograms, WindowsNamesMapToLowerCaseWithoutExe) {
    EXPECT_EQ(installedProgram(path("Belvick.exe")), path("belvick"));
    EXPECT_EQ(installedProgram(path("BELVICK.EXE")), path("belvick"));
    EXPECT_EQ(installedProgram(path("Tool.exe")), path("Tool.exe"));  // no "tool": the name as written
    EXPECT_EQ(installedProgram(path("xterm")), path("xterm"));
    EXPECT_EQ(installedProgram(path("Iltrane.exe")), "");           // not built yet
    EXPECT_EQ(installedProgram(folder), "");
}

TEST_F(InstalledPrograms, StartHandsProgramAndArgumentsToTheDesktop) {
    plat::uitest::RecordingDesktop desktop;
    QString program;
    EXPECT_EQ(startCommand(path("Belvick.exe") + " /F:A \"two words\"", 1, &program), StartResult::Started);
    EXPECT_EQ(program, path("belvick"));
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0], QStringList({path("belvick"), "/F:A", "two words"}));

    EXPECT_EQ(startCommand(path("Iltrane.exe"), 1, &program), StartResult::NoProgram);
    EXPECT_EQ(program, path("iltrane"));  // the name it is looked for under
    EXPECT_EQ(startCommand(path("Belvick.exe"), 5, &program), StartResult::Failed);  // no such style
    EXPECT_EQ(startCommand("", 1, &program), StartResult::Failed);
    desktop.result = false;
    EXPECT_EQ(startCommand(path("Belvick.exe"), 6, &program), StartResult::Failed);
    EXPECT_EQ(desktop.started.size(), 2);
}

// The item's window style goes with the start, never into the arguments.
TEST_F(InstalledPrograms, WindowStyleGoesWithTheStart) {
    plat::uitest::RecordingDesktop desktop;
    for (int16_t style : {0, 1, 2, 3, 4, 6})
        EXPECT_EQ(startCommand(path("Belvick.exe") + " /F:A", style), StartResult::Started) << style;
    EXPECT_EQ(desktop.styles, (QList<int>{0, 1, 2, 3, 4, 6}));
    for (const QStringList& s : desktop.started) EXPECT_EQ(s, QStringList({path("belvick"), "/F:A"}));
}

}  // namespace
