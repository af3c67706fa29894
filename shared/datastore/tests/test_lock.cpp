// Record and file locks through the procedures every program calls.
#include "datastore/Mdl_Lock.h"

#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ReadOnlyUser.h"
#include "platform/testing/ScriptedClock.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using plat::testing::Channel;
using plat::testing::ChildProcess;

namespace {

constexpr int32_t kLen = 256;

int16_t openData(const QString& p, int16_t mode = 0) {
    int16_t n = plat::files::freeFile(true);
    auto m = mode ? plat::files::Mode::Binary : plat::files::Mode::Random;
    EXPECT_EQ(plat::files::open(p, n, m, 3, 4, kLen), 0);
    return n;
}

class LockTest : public ::testing::Test {
protected:
    void TearDown() override { plat::files::closeAll(); }
    QTemporaryDir dir;
};

TEST_F(LockTest, RefusedWithoutALockForNumbersAndModesThatCannotLock) {
    int16_t err = 9;
    EXPECT_FALSE(zd::Fnc_FileLock(0, 1, err));
    EXPECT_EQ(err, 0);
    EXPECT_FALSE(zd::Fnc_FileUnLock(0, 1, err));
    EXPECT_EQ(err, 0);
    int16_t bin = openData(dir.filePath("b"), 1);
    EXPECT_FALSE(zd::Fnc_FileLock(bin, 1, err));
    EXPECT_EQ(err, 0);
    EXPECT_FALSE(zd::Fnc_FileUnLock(bin, 1, err));
    EXPECT_EQ(err, 0);
    // A number that is not open: the mode query fails, is retried, gives 52.
    EXPECT_FALSE(zd::Fnc_FileLock(300, 1, err));
    EXPECT_EQ(err, 52);
}

TEST_F(LockTest, WholeFileLockWithRecordZeroOrBelow) {
    QString p = dir.filePath("G.KMB");
    int16_t a = openData(p), b = openData(p), err = 0;
    for (int32_t whole : {0, -1}) {
        ASSERT_TRUE(zd::Fnc_FileLock(a, whole, err));
        EXPECT_FALSE(zd::Fnc_FileLock(b, 7, err));
        EXPECT_EQ(err, 70);
        EXPECT_TRUE(zd::Fnc_FileUnLock(a, whole, err));
    }
    EXPECT_FALSE(zd::Fnc_FileUnLock(a, 3, err));
    EXPECT_NE(err, 0);
}

// Record 5 locked through the write slot binds the read slot of the same
// program: reads and writes of record 5 are refused with 70, record 6 works,
// its lock fails after seven immediate attempts; the unlock or the close frees it.
TEST_F(LockTest, ALockThroughTheOtherSlotBindsThisProgramToo) {
    QString p = dir.filePath("DHEAD.KMB");
    int16_t readSlot = openData(p), writeSlot = openData(p), err = 0;
    char rec[kLen] = {};
    ASSERT_EQ(plat::files::put(writeSlot, 6, rec, kLen), 0);
    ASSERT_TRUE(zd::Fnc_FileLock(writeSlot, 5, err));
    EXPECT_EQ(plat::files::get(readSlot, 5, rec, kLen), 70);
    EXPECT_EQ(plat::files::put(readSlot, 5, rec, kLen), 70);
    EXPECT_EQ(plat::files::get(readSlot, 6, rec, kLen), 0);
    EXPECT_EQ(plat::files::put(readSlot, 6, rec, kLen), 0);
    EXPECT_EQ(plat::files::put(writeSlot, 5, rec, kLen), 0);  // the holder writes freely
    uint64_t before = plat::files::lockCalls();
    EXPECT_FALSE(zd::Fnc_FileLock(readSlot, 5, err));
    EXPECT_EQ(plat::files::lockCalls() - before, 7u);
    EXPECT_EQ(err, 70);

    ASSERT_TRUE(zd::Fnc_FileUnLock(writeSlot, 5, err));
    EXPECT_EQ(plat::files::get(readSlot, 5, rec, kLen), 0);
    ASSERT_TRUE(zd::Fnc_FileLock(readSlot, 5, err));
    EXPECT_EQ(plat::files::get(writeSlot, 5, rec, kLen), 70);
    ASSERT_EQ(plat::files::close(readSlot), 0);  // the close releases
    EXPECT_EQ(plat::files::get(writeSlot, 5, rec, kLen), 0);
    EXPECT_TRUE(zd::Fnc_FileLock(writeSlot, 5, err));
}

// Another program holds record 5: the lock fails after exactly seven
// immediate attempts; once released, the next call succeeds.
TEST_F(LockTest, ALockHeldElsewhereFailsAfterSevenAttempts) {
    QString p = dir.filePath("KANRI.KMB");
    ChildProcess child([&](Channel& ch) {
        int16_t n = openData(p), err = 0;
        if (!zd::Fnc_FileLock(n, 5, err)) return 1;
        ch.send('L');
        if (ch.recv() != 'U') return 2;
        if (!zd::Fnc_FileUnLock(n, 5, err)) return 3;
        ch.send('u');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(child.channel().recv(), 'L');
    int16_t n = openData(p), err = 0;
    uint64_t before = plat::files::lockCalls();
    EXPECT_FALSE(zd::Fnc_FileLock(n, 5, err));
    EXPECT_EQ(plat::files::lockCalls() - before, 7u);
    EXPECT_EQ(err, 70);
    EXPECT_TRUE(zd::Fnc_FileLock(n, 6, err));
    child.channel().send('U');
    ASSERT_EQ(child.channel().recv(), 'u');
    EXPECT_TRUE(zd::Fnc_FileLock(n, 5, err));
    EXPECT_EQ(err, 0);
    child.channel().send('E');
    EXPECT_EQ(child.wait(), 0);
}

// A lock that an open can never take (read-only, for a user who may only
// read the file) is not waited for: the wait gives up at once with 75,
// without a pause, even while another program holds the record. A hold by
// another program is waited for.
TEST_F(LockTest, TheWaitIsOnlyForAnotherProgramsHold) {
    QTemporaryDir root(QStringLiteral("/tmp/zdlockXXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString p = root.filePath("KANRI.KMB");
    const int16_t rw = openData(p);
    char rec[kLen] = {};
    ASSERT_EQ(plat::files::put(rw, 4, rec, kLen), 0);
    ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(rw, 4, err));

    QList<zd::WaitPhase> phases;
    struct Unhook {
        ~Unhook() { zd::setLockWaitHook({}); }
    } unhook;
    zd::setLockWaitHook([&](zd::WaitPhase w) { phases << w; });
    const QString failed = plat::testing::asReadOnlyUser(root.path(), [&]() -> QString {
        const int16_t ro = plat::files::freeFile(true);
        if (plat::files::open(p, ro, plat::files::Mode::Random, plat::files::kAccessRead, 4, kLen) != 0)
            return QStringLiteral("not opened");
        int16_t e = 0;
        const bool locked = zd::Fnc_FileLockWait(ro, 4, 60000, e);
        if (locked || e != 75 || !phases.isEmpty())
            return QString("locked %1, error %2, %3 wait phases").arg(locked).arg(e).arg(phases.size());
        return {};
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();

    const int16_t other = openData(p);
    EXPECT_FALSE(zd::Fnc_FileLockWait(other, 4, 50, err));
    EXPECT_EQ(err, 70);
    ASSERT_GE(phases.size(), 3);
    EXPECT_EQ(phases.first(), zd::WaitPhase::Begin);
    EXPECT_EQ(phases.last(), zd::WaitPhase::End);
}

// On the scripted clock a wait runs its course pause by pause: five seconds
// of another program's hold are 500 pauses of 10 ms with an attempt before
// each and one after the last; a hold that ends meanwhile ends the wait.
TEST_F(LockTest, AWaitOnTheScriptedClockTakesEveryAttemptItWouldInRealTime) {
    const QString p = dir.filePath("KANRI.KMB");
    const int16_t holder = openData(p), waiter = openData(p);
    char rec[kLen] = {};
    ASSERT_EQ(plat::files::put(holder, 4, rec, kLen), 0);
    const plat::testing::ScriptedClock clock;
    struct Unhook {
        ~Unhook() { zd::setLockWaitHook({}); }
    } unhook;
    const struct {
        int waitMs, releaseAt;  // the pause the hold ends at, 0 never
        bool locked;
        int pauses;
    } cases[] = {{5000, 0, false, 500}, {5000, 37, true, 37}, {15, 0, false, 2}, {0, 0, false, 0}};
    for (const auto& c : cases) {
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileLock(holder, 4, err));
        int pauses = 0;
        zd::setLockWaitHook([&](zd::WaitPhase w) {
            if (w == zd::WaitPhase::Pause && ++pauses == c.releaseAt) zd::Fnc_FileUnLock(holder, 4, err);
        });
        const int64_t start = plat::clock::steadyMs();
        EXPECT_EQ(zd::Fnc_FileLockWait(waiter, 4, c.waitMs, err), c.locked) << c.waitMs << " " << c.releaseAt;
        EXPECT_EQ(pauses, c.pauses) << c.waitMs << " " << c.releaseAt;
        EXPECT_EQ(plat::clock::steadyMs() - start, 10 * c.pauses);
        zd::Fnc_FileUnLock(c.locked ? waiter : holder, 4, err);
    }
}

// Readers never take locks that lockers could meet: a program reading the
// record over and over never makes a lock fail.
TEST_F(LockTest, ReadersNeverRefuseALocker) {
    QString p = dir.filePath("KANRI.KMB");
    {
        int16_t n = openData(p);
        char rec[kLen] = {};
        ASSERT_EQ(plat::files::put(n, 4, rec, kLen), 0);
        plat::files::close(n);
    }
    ChildProcess reader([&](Channel& ch) {
        int16_t n = openData(p);
        char rec[kLen];
        ch.send('R');
        for (int i = 0; i < 200000; ++i) {
            int16_t rc = plat::files::get(n, 4, rec, kLen);
            if (rc != 0 && rc != 70) return 1;
        }
        return 0;
    });
    ASSERT_EQ(reader.channel().recv(), 'R');
    int16_t n = openData(p), err = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(zd::Fnc_FileLock(n, 4, err)) << "attempt " << i;
        ASSERT_TRUE(zd::Fnc_FileUnLock(n, 4, err));
    }
    ::kill(reader.pid(), SIGKILL);
    reader.wait();
}

}  // namespace
