// Newer program files copied from the distribution folder before a start:
// which files, when, the times they keep, and the runs that copy nothing: a
// folder or file others may write, and a file that cannot be put in place,
// which leaves every program file as it was.
#include "menu/core/NewExeCopy.h"
#include "menu_test.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <filesystem>

namespace {

using namespace menu;
namespace fsys = std::filesystem;
using namespace std::chrono_literals;

// Write permission is the owner's only; group and others may read and execute.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther;

class NewExeCopyTest : public menutest::FolderTest {
protected:
    QString prog, dist;
    MenuSettings settings;
    // Taken once per test, so that two files given the same offset have exactly the same time and
    // the tests for equality hold.
    const fsys::file_time_type now = fsys::file_time_type::clock::now();

    void SetUp() override {
        FolderTest::SetUp();
        prog = path("prog");
        dist = path("dist");
        ASSERT_TRUE(QDir().mkdir(prog));
        ASSERT_TRUE(QDir().mkdir(dist));
        // Set explicitly, because the permissions mkdir gives depend on the umask, and a folder
        // the group may write to would be refused as a source.
        QFile::setPermissions(dist, kOwnerOnly);
        // The blanks are deliberate: these tests only work if the setting is trimmed before use.
        settings.NewProgramDir = " " + dist + " ";
    }
    // A file with its content and last write time (now + offset), rwxr-xr-x.
    void put(const QString& file, const QByteArray& content, fsys::file_time_type::duration offset) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        QFile::setPermissions(file, kOwnerOnly);
        // This has to come after the file is closed, since writing the content would set the time
        // to the present again.
        fsys::last_write_time(QFile::encodeName(file).toStdString(), now + offset);
    }
    QByteArray content(const QString& file) { return menutest::readBytes(file); }
    bool exists(const QString& file) { return QFileInfo::exists(file); }
    QStringList entries(const QString& folder) {
        // Hidden files and folders are listed too, so a temporary file left by a copy shows up in
        // the comparisons. Sorting puts upper-case names before lower-case ones.
        QStringList names =
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
        names.sort();
        return names;
    }
    bool run(const QString& commandLine, NewExeCopyReport& report) {
        return Fnc_NewExeChkAndCopy(commandLine, settings, &report);
    }
};

// The base name is SALES, taken from the command line without its arguments. It matches "sales"
// without an extension and in another case, but not SALESMAN, which only begins the same way.
TEST_F(NewExeCopyTest, EveryFileOfTheBaseNameThatIsNewerOrMissing) {
    put(dist + "/SALES.EXE", "new exe", -1h);
    put(dist + "/sales", "new program", -1h);
    put(dist + "/SALES.INI", "new ini", -1h);
    put(dist + "/SALES.DLL", "old dll", -3h);
    put(dist + "/SALESMAN.EXE", "other", -1h);
    put(dist + "/OTHER.EXE", "other", -1h);
    put(prog + "/SALES.EXE", "old exe", -2h);
    put(prog + "/sales", "old program", -2h);
    put(prog + "/SALES.DLL", "dll", -2h);
    NewExeCopyReport report;
    ASSERT_TRUE(run(prog + "/SALES.EXE /F:A", report));
    EXPECT_EQ(report.result, NewExeCopyResult::Copied);
    EXPECT_EQ(content(prog + "/SALES.EXE"), "new exe");
    EXPECT_EQ(content(prog + "/sales"), "new program");
    EXPECT_EQ(content(prog + "/SALES.INI"), "new ini");  // missing, so copied
    EXPECT_EQ(content(prog + "/SALES.DLL"), "dll");      // the distribution's is older
    EXPECT_FALSE(exists(prog + "/SALESMAN.EXE"));
    EXPECT_FALSE(exists(prog + "/OTHER.EXE"));
    EXPECT_EQ(report.copied.size(), 3);
    // The copies keep the distribution's times; nothing else is left behind.
    std::error_code ec;
    // If a copy got the time of copying instead, a distribution file built earlier but delivered
    // later would look older than the installed one and be skipped.
    EXPECT_EQ(fsys::last_write_time(QFile::encodeName(prog + "/SALES.EXE").toStdString(), ec), now - 1h);
    EXPECT_EQ(entries(prog), QStringList({"SALES.DLL", "SALES.EXE", "SALES.INI", "sales"}));

    // A second run finds them equal and copies nothing.
    ASSERT_TRUE(run(prog + "/SALES.EXE /F:A", report));
    EXPECT_TRUE(report.copied.isEmpty());
}

// The program file means both the .exe and the name without extension, in either letter case. The
// copy keeps the distribution's spelling: Sales.exe, although SALES.EXE was asked for.
TEST_F(NewExeCopyTest, KindOneTakesTheProgramFileOnly) {
    settings.NewProgramKind = 1;
    put(dist + "/Sales.exe", "new exe", -1h);
    put(dist + "/sales", "new program", -1h);
    put(dist + "/SALES.INI", "new ini", -1h);
    NewExeCopyReport report;
    ASSERT_TRUE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(entries(prog), QStringList({"Sales.exe", "sales"}));
}

// With this setting only files already installed are renewed: sales is replaced, while SALES.INI,
// which the program folder lacks, stays out.
TEST_F(NewExeCopyTest, NotFileCopyLeavesMissingFilesOut) {
    settings.NewProgramNotFileCopy = true;
    put(dist + "/sales", "new program", -1h);
    put(dist + "/SALES.INI", "new ini", -1h);
    put(prog + "/sales", "old program", -2h);
    NewExeCopyReport report;
    ASSERT_TRUE(run(prog + "/Sales.exe", report));
    EXPECT_EQ(content(prog + "/sales"), "new program");
    EXPECT_FALSE(exists(prog + "/SALES.INI"));
}

TEST_F(NewExeCopyTest, ReadOnlyOlderTargetIsReplaced) {
    put(dist + "/sales", "new program", -1h);
    put(prog + "/sales", "old program", -2h);
    QFile::setPermissions(prog + "/sales", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    NewExeCopyReport report;
    ASSERT_TRUE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(content(prog + "/sales"), "new program");
    // The old file was read-only. The new one has the owner's write permission, as the
    // distribution file does.
    EXPECT_TRUE(QFileInfo(prog + "/sales").permissions() & QFileDevice::WriteOwner);
}

// Only a strictly newer file is copied. A run that finds nothing newer still returns true.
TEST_F(NewExeCopyTest, EqualOrOlderIsNotCopied) {
    put(dist + "/sales", "same time", -2h);
    put(dist + "/SALES.INI", "older", -3h);
    put(prog + "/sales", "installed", -2h);
    put(prog + "/SALES.INI", "installed", -2h);
    NewExeCopyReport report;
    ASSERT_TRUE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(content(prog + "/sales"), "installed");
    EXPECT_EQ(content(prog + "/SALES.INI"), "installed");
}

TEST_F(NewExeCopyTest, NothingToDoOrNoFolder) {
    NewExeCopyReport report;
    // A blank command line and a blank folder setting both mean there is nothing to do. A folder
    // that is set but missing counts as a failure. The return value is false in each case, so only
    // the report tells them apart.
    EXPECT_FALSE(run("  ", report));
    EXPECT_EQ(report.result, NewExeCopyResult::NothingToDo);
    settings.NewProgramDir = "  ";
    EXPECT_FALSE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(report.result, NewExeCopyResult::NothingToDo);
    settings.NewProgramDir = path("missing");
    EXPECT_FALSE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(report.result, NewExeCopyResult::Failed);
}

// The copied programs are started next: a distribution that others may
// change is not taken, and nothing of it is copied.
TEST_F(NewExeCopyTest, SourcesOthersMayWriteAreRefused) {
    put(dist + "/sales", "new program", -1h);
    put(dist + "/SALES.INI", "new ini", -1h);
    put(prog + "/sales", "old program", -2h);
    struct Case { const char* name; QString path; QFileDevice::Permissions perms; };
    const Case cases[] = {
        {"folder writable by all", dist, kOwnerOnly | QFileDevice::WriteOther},
        {"folder writable by the group", dist, kOwnerOnly | QFileDevice::WriteGroup},
        {"a file writable by the group", dist + "/SALES.INI", kOwnerOnly | QFileDevice::WriteGroup},
        {"the program writable by all", dist + "/sales", kOwnerOnly | QFileDevice::WriteOther},
    };
    for (const Case& c : cases) {
        QFile::setPermissions(c.path, c.perms);
        NewExeCopyReport report;
        EXPECT_FALSE(run(prog + "/SALES.EXE", report)) << c.name;
        EXPECT_EQ(report.result, NewExeCopyResult::UnsafeSource) << c.name;
        EXPECT_EQ(QDir::cleanPath(report.unsafePath), c.path) << c.name;
        EXPECT_EQ(entries(prog), QStringList({"sales"})) << c.name;
        EXPECT_EQ(content(prog + "/sales"), "old program") << c.name;
        // Put back so that the next case has only its own permission fault.
        QFile::setPermissions(c.path, kOwnerOnly);
    }
}

TEST_F(NewExeCopyTest, AFileThatCannotBePutInPlaceCopiesNothing) {
    put(dist + "/sales", "new program", -1h);
    put(dist + "/SALES.INI", "new ini", -1h);
    put(prog + "/sales", "old program", -2h);
    // A folder with something in it stands where SALES.INI should go, and a file can't replace it.
    // The copy of sales would succeed on its own, so its old content below shows that the files go
    // in together or not at all.
    ASSERT_TRUE(QDir().mkpath(prog + "/SALES.INI/in use"));
    NewExeCopyReport report;
    EXPECT_FALSE(run(prog + "/SALES.EXE", report));
    EXPECT_EQ(report.result, NewExeCopyResult::Failed);
    EXPECT_EQ(content(prog + "/sales"), "old program");
    EXPECT_EQ(entries(prog), QStringList({"SALES.INI", "sales"}));
}

// The result is -1 when the first file is older, 1 when it is newer and 0 when the times are
// equal. The return value only says whether both files could be opened. The preset 99 shows where
// the result is left untouched.
TEST_F(NewExeCopyTest, CompareFileTime) {
    put(path("a"), "a", -2h);
    put(path("b"), "b", -1h);
    put(path("c"), "c", -2h);
    struct Case { const char* first; const char* second; int16_t kind; bool opened; int16_t result; };
    const Case cases[] = {
        {"a", "b", 2, true, -1}, {"b", "a", 2, true, 1}, {"a", "c", 2, true, 0},
        {"a", "missing", 2, false, 99}, {"a", "b", 7, true, 99},  // another kind leaves the result
    };
    for (const Case& c : cases) {
        int16_t result = 99;
        EXPECT_EQ(Fnc_CompareFileTime(path(c.first), path(c.second), c.kind, result), c.opened);
        EXPECT_EQ(result, c.result) << c.first << " " << c.second << " " << c.kind;
    }
    int16_t access = 99;
    // put() sets only the write time, so access times can't be predicted. Comparing a file with
    // itself is the one case with a certain answer.
    EXPECT_TRUE(Fnc_CompareFileTime(path("a"), path("a"), 1, access));
    EXPECT_EQ(access, 0);
}

}  // namespace
