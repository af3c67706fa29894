// The program's end through its own hook (plat::process::runProgramEnd, as
// the window layer and the process's exit run it): what registrations left
// standing is checkpointed, and what the end could not do is in the log as
// it was done: a lock another program holds leaves the mark standing; a
// journal header that cannot be taken away leaves the mark cleared all the
// same. A batch's end never waits for another program's lock: it leaves
// that batch to the idle moment.
#include "writers.h"

#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/testing/ScriptedClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QStringList>
#include <memory>

namespace {

using namespace sltest;

QStringList logged;

void keep(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) logged << message;
}

class ProgramEnd : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        logged.clear();
        previous_ = qInstallMessageHandler(keep);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        SlipTest::TearDown();
    }
    void registerOne(int i) {
        const QString tag = QString("E%1").arg(i);
        editNewSlip(slipHeader(i, "社", tag, "20240301", "20240302", "20240331", 1), {slipLine(tag + "/1", 10, 100)});
        ASSERT_EQ(registerSlip().outcome, zd::SlipWriteOutcome::Stored);
    }
    QByteArray mark() const { return readFile(folder.path("KANRI.KMB")).mid(3 * 256 + 240, 16); }

    QtMessageHandler previous_ = nullptr;
};

TEST_F(ProgramEnd, ItsHookCheckpointsWhatWasLeftStandingAndLogsWhatItCouldNotDo) {
    const QByteArray none(16, '\0');
    start();
    registerOne(1);
    registerOne(2);
    ASSERT_NE(mark(), none);
    plat::process::runProgramEnd();
    EXPECT_EQ(mark(), none);
    EXPECT_EQ(logged, QStringList());

    // Another program holds the lock past the wait (on the scripted clock).
    registerOne(3);
    {
        const plat::testing::ScriptedClock clock;
        std::unique_ptr<QProcess> holder(startWorker({"hold", folder.program}));
        ASSERT_TRUE(waitForLine(holder.get(), "locked"));
        plat::process::runProgramEnd();
        holder->closeWriteChannel();
        ASSERT_TRUE(holder->waitForFinished(10000));
    }
    EXPECT_NE(mark(), none);
    EXPECT_EQ(logged, QStringList{"key batch, at the program's end: DHEADS.JNL not checkpointed: another program "
                                  "holds its lock; its mark is left standing for the next holder"});

    // The journal's header cannot be taken away (a folder stands at its name).
    logged.clear();
    registerOne(4);
    ASSERT_TRUE(QDir().rename(folder.path("DHEADS.JNL"), folder.path("DHEADS.OLD")));
    ASSERT_TRUE(QDir().mkdir(folder.path("DHEADS.JNL")));
    plat::process::runProgramEnd();
    EXPECT_EQ(mark(), none);
    EXPECT_EQ(logged, QStringList{"key batch, at the program's end: DHEADS.JNL checkpointed and its mark cleared, "
                                  "but its batch's header could not be taken away: the next holder finishes the "
                                  "batch once more"});
    EXPECT_EQ(zd::damagedFiles(), QStringList{"DHEADS.JNL"});
}

TEST_F(ProgramEnd, ABatchsEndLeavesALockHeldElsewhereToTheIdleMoment) {
    int argc = 1;
    char name[] = "slipwriter_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    zd::setKeyIdleCheckpoint(20);
    struct Restore {
        ~Restore() { zd::setKeyIdleCheckpoint(1000); }
    } restore;
    const QByteArray none(16, '\0');
    start();
    std::unique_ptr<QProcess> holder;
    {
        zd::KeyBatch batch;
        registerOne(1);
        holder.reset(startWorker({"hold", folder.program}));
        ASSERT_TRUE(waitForLine(holder.get(), "locked"));
        const plat::testing::ScriptedClock clock;
        const int64_t before = plat::clock::steadyMs();
        EXPECT_FALSE(batch.finish());
        EXPECT_EQ(plat::clock::steadyMs(), before) << "it waited";
    }
    EXPECT_NE(mark(), none);
    EXPECT_EQ(logged, QStringList{"key batch, at a batch's end: DHEADS.JNL not checkpointed: another program holds "
                                  "its lock; its mark is left standing for the idle checkpoint or the program's end"});
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(10000));
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(mark(), none);
}

}  // namespace
