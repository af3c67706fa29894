// The replacement of a set of files at once: the new set in place with its
// stamps, a failure injected at each kind of step leaving the folder as it
// was, a program killed at each kind of step and the folder put back by the
// next recovery (or left with the new set once the journal is gone), a
// recovery that meets a file held open and finishes on a later try, and a
// journal that cannot be read left alone.
#include "backup_fixture.h"
#include "curmond/core/FileSet.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <csignal>

namespace {

using namespace curmondtest;
using namespace curmond;
using plat::testing::Channel;
using plat::testing::ChildProcess;

class FileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        live = dir.path() + "/live";
        src = dir.path() + "/src";
        QDir().mkpath(live);
        QDir().mkpath(src);
        // Ahead of now, so that reading the files does not move them.
        const QDateTime recent = QDateTime::currentDateTime().addSecs(7200);
        int i = 0;
        for (const char* name : {"A.KMB", "B.KMB", "C.KMB", "D.KMB", "X.KMB"}) {
            writeFile(live + "/" + name, QByteArray("old ") + name + QByteArray(50 * ++i, 'o'));
            setTimes(live + "/" + name, recent.addMSecs(i), QDateTime(QDate(2019, 1, i), QTime(1, 2, 3, i)));
        }
        for (const char* name : {"A.KMB", "B.KMB", "C.KMB", "E.KMB"}) {
            writeFile(src + "/" + name, QByteArray("new ") + name + QByteArray(70 * ++i, 'n'));
            setTimes(src + "/" + name, recent.addMSecs(i), QDateTime(QDate(2024, 2, i), QTime(4, 5, 6, i)));
        }
        plat::fs::setAttributes(src + "/B.KMB", 33);
        // A, B, C replaced, E new, D taken away; X is not in the set.
        for (const char* name : {"A.KMB", "B.KMB", "C.KMB"}) set.append({src + "/" + name, name});
        set.append({src + "/E.KMB", "E.KMB"});
        set.append({QString(), "D.KMB"});
        before = folderState(live);
        after = before;
        after.erase("D.KMB");
        for (const char* name : {"A.KMB", "B.KMB", "C.KMB", "E.KMB"}) after[name] = folderState(src)[name];
    }
    void TearDown() override { plat::files::closeAll(); }

    QTemporaryDir dir;
    QString live, src;
    QList<FileSetEntry> set;
    FolderState before, after;
};

TEST_F(FileSetTest, ReplacesTheWholeSet) {
    QList<QPair<FileSetStep, int>> steps;
    EXPECT_EQ(replaceFileSet(live, set, [&](FileSetStep s, int n) { steps.append({s, n}); }), FileSetResult::Done);
    EXPECT_EQ(folderState(live), after);
    EXPECT_TRUE(after.at("B.KMB").readOnly);
    EXPECT_EQ(steps.size(), 5 + 4 + 4 + 4 + 1);
    EXPECT_EQ(steps.last(), qMakePair(FileSetStep::Committed, 0));
}

// Each injected failure ends with every file as it was and nothing left over,
// and names the file it met and what was found there.
TEST_F(FileSetTest, AFailureAtAnyStepChangesNothing) {
    using Cause = FileSetFault::Cause;
    const struct {
        const char* what;
        FileSetStep step;
        int ordinal;
        FileSetResult result;
        Cause cause;
        QString file;
        int16_t error;
    } cases[] = {
        {"a source vanishes while copied", FileSetStep::Stage, 2, FileSetResult::Unchanged, Cause::Failed,
         src + "/B.KMB", 53},
        {"a source is written while copied", FileSetStep::Copied, 3, FileSetResult::Unchanged, Cause::Changed,
         src + "/C.KMB", 0},
        {"a writer holds a record of a source", FileSetStep::Stage, 1, FileSetResult::Unchanged, Cause::Held,
         src + "/A.KMB", 0},
        {"a file in place is opened before it moves", FileSetStep::Out, 3, FileSetResult::RolledBack, Cause::Held,
         live + "/C.KMB", 0},
        {"a file appears where a new one goes", FileSetStep::In, 4, FileSetResult::RolledBack, Cause::None, {}, 0},
        {"a file is opened before the checks", FileSetStep::Stage, 5, FileSetResult::Held, Cause::Held,
         live + "/C.KMB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int16_t holder = 0;
        const QByteArray source = readFile(src + "/C.KMB");
        FileSetFault fault;
        const FileSetResult r = replaceFileSet(
            live, set,
            [&](FileSetStep s, int n) {
                if (s != c.step || n != c.ordinal) return;
                holder = plat::files::freeFile(true);
                if (s == FileSetStep::Stage && n == 2) {
                    plat::fs::setAttributes(src + "/B.KMB", 32);
                    plat::fs::renameFile(src + "/B.KMB", src + "/B.GONE");
                } else if (s == FileSetStep::Copied) {
                    writeFile(src + "/C.KMB", source + "more");
                } else if (s == FileSetStep::In) {
                    writeFile(live + "/E.KMB", "someone else's");
                } else if (n == 1) {
                    plat::files::open(src + "/A.KMB", holder, plat::files::Mode::Random, 3, 4, 256);
                    plat::files::lock(holder, 1);
                    return;
                } else {
                    plat::files::open(live + "/C.KMB", holder, plat::files::Mode::Random, 1, 4, 256);
                    return;
                }
                holder = 0;
            },
            &fault);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(fault.cause, c.cause);
        EXPECT_EQ(fault.file, c.file);
        EXPECT_EQ(fault.error, c.error);
        if (holder) plat::files::close(holder);
        if (c.step == FileSetStep::In) {
            // The file another made is not taken for the new one.
            EXPECT_EQ(readFile(live + "/E.KMB"), "someone else's");
            QFile::remove(live + "/E.KMB");
        }
        plat::fs::renameFile(src + "/B.GONE", src + "/B.KMB");
        writeFile(src + "/C.KMB", source);
        EXPECT_EQ(folderState(live), before);
        EXPECT_FALSE(fileSetPending(live));
    }
}

TEST_F(FileSetTest, AFolderUnderANameChangesNothing) {
    QFile::remove(live + "/C.KMB");
    QDir().mkpath(live + "/C.KMB");
    before = folderState(live);
    EXPECT_EQ(replaceFileSet(live, set), FileSetResult::Unchanged);
    EXPECT_EQ(folderState(live), before);
}

// Runs the replacement in another process that is killed at the step.
void killedAt(const QString& live, const QList<FileSetEntry>& set, FileSetStep step, int ordinal) {
    ChildProcess child([&](Channel&) {
        replaceFileSet(live, set, [&](FileSetStep s, int n) {
            if (s == step && n == ordinal) std::raise(SIGKILL);
        });
        return 0;
    });
    ASSERT_EQ(child.wait(), 128 + SIGKILL);
}

// The program is killed at a step; the next recovery puts the folder back as
// it was.
TEST_F(FileSetTest, KilledInTheMiddleAndRolledBack) {
    const struct {
        FileSetStep step;
        int ordinal;
        bool mixed;  // the folder holds files of both sets when killed
    } cases[] = {
        {FileSetStep::Stage, 3, false}, {FileSetStep::Out, 1, false}, {FileSetStep::In, 1, true},
        {FileSetStep::Out, 3, true},    {FileSetStep::In, 4, true},   {FileSetStep::Out, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << " " << c.ordinal);
        killedAt(live, set, c.step, c.ordinal);
        if (c.mixed) {
            EXPECT_TRUE(fileSetPending(live));
            FolderState killed = folderState(live);
            killed.erase(kFileSetJournal);
            killed.erase(kFileSetWork + "/");
            EXPECT_NE(killed, before);
            EXPECT_NE(killed, after);
        }
        const bool journal = fileSetPending(live);
        EXPECT_EQ(recoverFileSet(live), journal ? FileSetRecovery::RolledBack : FileSetRecovery::Clean);
        EXPECT_EQ(folderState(live), before);
    }
}

// Killed once the journal is gone: the new set stays, the work folder goes.
TEST_F(FileSetTest, KilledAfterTheJournalWent) {
    killedAt(live, set, FileSetStep::Committed, 0);
    EXPECT_TRUE(QFileInfo(live + "/" + kFileSetWork).isDir());
    EXPECT_EQ(recoverFileSet(live), FileSetRecovery::Clean);
    EXPECT_EQ(folderState(live), after);
}

// A new file held open when the recovery runs stays in place with the
// journal; the next recovery, once it is closed, finishes the work.
TEST_F(FileSetTest, RecoveryFinishesOnALaterTry) {
    ChildProcess child([&](Channel&) {
        replaceFileSet(live, set, [&](FileSetStep s, int n) {
            if (s == FileSetStep::Out && n == 3) std::raise(SIGKILL);
        });
        return 0;
    });
    ASSERT_EQ(child.wait(), 128 + SIGKILL);
    const int16_t holder = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(live + "/B.KMB", holder, plat::files::Mode::Random, 1, 4, 256), 0);
    EXPECT_EQ(recoverFileSet(live), FileSetRecovery::Failed);
    EXPECT_TRUE(fileSetPending(live));
    plat::files::close(holder);
    EXPECT_EQ(recoverFileSet(live), FileSetRecovery::RolledBack);
    EXPECT_EQ(folderState(live), before);
}

TEST_F(FileSetTest, AnUnreadableJournalIsLeftAlone) {
    writeFile(live + "/" + kFileSetJournal, "ZDRJ 1\r\n+A.KMB\r\n");  // no end line
    EXPECT_EQ(recoverFileSet(live), FileSetRecovery::Failed);
    EXPECT_EQ(replaceFileSet(live, set), FileSetResult::Unchanged);
    EXPECT_TRUE(fileSetPending(live));
    QFile::remove(live + "/" + kFileSetJournal);
    EXPECT_EQ(folderState(live), before);
}

}  // namespace
