// The command-line start script: its name rules, its text, and a run under
// bash in which file names full of shell characters reach the program as
// they are.
#include "ostrane/core/BatchScript.h"
#include "ostrane_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace ostrane;
using ostest::readFile;
using ostest::writeFile;

namespace {

class BatchScriptTest : public ostest::ProgramFolderTest {};

TEST_F(BatchScriptTest, NameRules) {
    // An ending already there is kept in either case, but it counts only at the very end of the
    // name: run.sh.txt still gets .sh. A folder's trailing slash is not doubled.
    const struct {
        QString folder, name, expected;
    } cases[] = {
        {"/d", "daily", "/d/daily.sh"},
        {"/d/", "daily.sh", "/d/daily.sh"},
        {"/d", "daily.SH", "/d/daily.SH"},
        {"/d", "run.sh.txt", "/d/run.sh.txt.sh"},
    };
    for (const auto& c : cases) EXPECT_EQ(batchScriptPath(c.folder, c.name), c.expected);
}

TEST_F(BatchScriptTest, TextQuotesEveryArgumentAndRefusesLineBreaks) {
    QString text;
    ASSERT_TRUE(batchScriptText("/opt/z/ostrane", "/imp/shop.PZN", "/in", 3, text));
    EXPECT_EQ(text, "#!/bin/sh\nexec '/opt/z/ostrane' '/F:/imp/shop.PZN' '/D:/in' '/P:3'\n");
    // Inside single quotes a quote cannot be escaped, so the script closes the string, adds \' and
    // opens it again. The pattern -1 leaves the /P: argument out.
    ASSERT_TRUE(batchScriptText("/opt/z/ostrane", "/imp/it's.PZN", "/in", -1, text));
    EXPECT_EQ(text, "#!/bin/sh\nexec '/opt/z/ostrane' '/F:/imp/it'\\''s.PZN' '/D:/in'\n");
    // The NUL is appended as a QChar because a C string literal would end at it.
    for (const QString& bad : {QString("/a\nrm -rf ~"), QString("/a\rb"), QString("/a") + QChar(0)}) {
        EXPECT_FALSE(batchScriptText("/opt/z/ostrane", bad, "/in", 0, text));
        EXPECT_FALSE(batchScriptText("/opt/z/ostrane", "/a.PZN", bad, 0, text));
        // Before the loop text holds the script made above, so this also shows that a refusal
        // empties it.
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_FALSE(batchScriptText("ostrane", "/a.PZN", "/in", 0, text));  // found by no path
}

TEST_F(BatchScriptTest, ScriptRunUnderBashHandsTheNamesOverExactly) {
    // A stand-in for the program: writes its arguments, NUL after each.
    const QString dir = makeDir("prog dir $x");
    const QString stand = dir + "/ostrane";
    const QString argsOut = path("args.bin");
    // No argument can contain a NUL, so the recorded bytes show exactly where each one ends,
    // whatever blanks or quotes it holds.
    writeFile(stand, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + argsOut + "'\n").toUtf8());
    QFile::setPermissions(stand, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Left unquoted, the backticks here and the $(...) below would run touch and leave files
    // behind.
    const QString settings = makeDir("設定") + "/a $HOME `touch pwned` 'q\" b;|&.PZN";
    const QString data = makeDir("in $(touch pwned2)") + "/d`x`'.csv";
    writeFile(settings, "x");
    QString text;
    ASSERT_TRUE(batchScriptText(stand, settings, data, 0, text));
    const QString script = batchScriptPath(program, "daily");
    ASSERT_TRUE(writeBatchScript(script, text));
    EXPECT_TRUE(QFileInfo(script).isExecutable());

    QProcess bash;
    // touch is given relative names, so its files would land in this folder, where the checks at
    // the end look for them.
    bash.setWorkingDirectory(program);
    // Bash gets the script as an argument and would run it without the execute permission, hence
    // the separate check above.
    bash.start("bash", {script});
    ASSERT_TRUE(bash.waitForFinished(10000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    // Pattern 0 is passed on as /P:0; only the arguments are recorded, not the program's own path.
    const QByteArray expected = ("/F:" + settings).toUtf8() + '\0' + ("/D:" + data).toUtf8() + '\0' +
                                QByteArray("/P:0") + '\0';
    EXPECT_EQ(readFile(argsOut), expected);
    EXPECT_FALSE(QFile::exists(path("pwned")));
    EXPECT_FALSE(QFile::exists(path("pwned2")));
}

TEST_F(BatchScriptTest, ReplacesAReadOnlyScript) {
    const QString script = path("old.sh");
    writeFile(script, "old");
    // With this permission an ordinary user cannot simply open the file for writing, so the writer
    // has to do more than that to succeed.
    QFile::setPermissions(script, QFileDevice::ReadOwner);
    QString text;
    ASSERT_TRUE(batchScriptText("/p", "/s", "/d", -1, text));
    ASSERT_TRUE(writeBatchScript(script, text));
    EXPECT_EQ(readFile(script), text.toUtf8());
}

}  // namespace
