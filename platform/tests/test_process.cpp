// Programs started through the process door: arguments reach the program as
// given (no shell reads them), its input and output go through pipes, a
// program past its time limit or stopped by the pump is killed, and one that
// is not there does not start. The wait for another process: an ended one
// returns at once, a running one is waited for until it ends or the time is
// up.
#include "platform/process.h"

#include <QProcess>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {

namespace proc = plat::process;
using proc::End;

proc::Run shell(const QString& script, const QString& folder) {
    proc::Run r;
    r.program = QStringLiteral("/bin/sh");
    r.arguments = {QStringLiteral("-c"), script, QStringLiteral("sh")};
    r.folder = folder;
    return r;
}

TEST(ProcessRun, AProgramTakesItsArgumentsAsGivenAndAnswersThroughItsPipes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    proc::Run r = shell(QStringLiteral("cat; printf '|%s' \"$@\" \"$(pwd)\"; echo to-errors >&2; exit 3"), dir.path());
    r.arguments << QStringLiteral("a b") << QStringLiteral("$HOME") << QStringLiteral("'q';ls");
    r.input = "line one\n";
    r.keepOutput = true;
    const proc::Result got = proc::run(r);
    EXPECT_EQ(got.end, End::Ended);
    EXPECT_EQ(got.exitCode, 3);
    EXPECT_EQ(QString::fromUtf8(got.output),
              "line one\n|a b|$HOME|'q';ls|" + QDir(dir.path()).canonicalPath());

    // Output not asked for is not kept.
    r.keepOutput = false;
    EXPECT_TRUE(proc::run(r).output.isEmpty());
}

TEST(ProcessRun, AProgramPastItsLimitOrStoppedByThePumpIsKilled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        int32_t limitMs;
        bool pumpGoesOn;
    } cases[] = {{300, true}, {-1, false}};
    for (const auto& c : cases) {
        QFile::remove(dir.filePath("pid"));
        proc::Run r = shell(QStringLiteral("echo $$ > pid; exec sleep 30"), dir.path());
        r.limitMs = c.limitMs;
        int pumped = 0;
        QElapsedTimer clock;
        clock.start();
        // The pump stops the program only once it has written its id.
        const auto got = proc::run(r, [&] {
            ++pumped;
            QFile f(dir.filePath("pid"));
            return c.pumpGoesOn || !f.open(QIODevice::ReadOnly) || !f.readAll().endsWith('\n');
        });
        EXPECT_EQ(got.end, End::TimedOut) << c.limitMs;
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_GT(pumped, 0);
        QFile f(dir.filePath("pid"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(f.readAll().trimmed().toInt());
        ASSERT_GT(pid, 0);
        // Gone, not left running or as a zombie.
        EXPECT_EQ(::kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }
}

TEST(ProcessRun, AMissingOrNonExecutableProgramDoesNotStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\n");
    plain.close();
    for (const QString& program : {dir.filePath("none"), dir.filePath("plain")}) {
        proc::Run r;
        r.program = program;
        r.limitMs = 1000;
        EXPECT_EQ(proc::run(r).end, End::NotStarted) << program.toStdString();
    }
}

TEST(ProcessWait, WaitsForARunningProgramUntilItEndsOrTheTimeIsUp) {
    QProcess p;
    p.start("/bin/sleep", {"0.3"});
    ASSERT_TRUE(p.waitForStarted());
    const int32_t pid = int32_t(p.processId());
    QElapsedTimer t;
    t.start();
    proc::waitForEnd(pid, 0);
    EXPECT_LT(t.elapsed(), 100);
    proc::waitForEnd(pid, -1);
    EXPECT_GE(t.elapsed(), 250);
    p.waitForFinished();
    t.restart();
    proc::waitForEnd(pid, -1);  // ended already
    EXPECT_LT(t.elapsed(), 100);
}

}  // namespace
