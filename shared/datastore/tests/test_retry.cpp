// The sharing-violation retry of record reads and writes (one counter per
// call, 12 attempts at most) and the locked write of one record, against
// locks held through the other slot of this program and by another process.
#include "datastore_fixture.h"

#include "datastore/DHead.h"
#include "datastore/FKey.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/Tokui.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <algorithm>
#include <vector>

using namespace zdtest;
using plat::testing::Channel;
using plat::testing::ChildProcess;

namespace {

class RetryTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        QByteArray k = kanriWithVersion(3);
        le(k, 4 * 256 + 60, 99, 4);  // record 5, A0
        writeFile(zd::Paths.Kanri, k);
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    }
    void lockThroughWriteSlot(int32_t record) {
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], record, err));
    }
    void unlockWriteSlot(int32_t record) {
        int16_t err = 0;
        zd::Fnc_FileUnLock(zd::FileSlot[100], record, err);
    }
    // Pauses are counted; the lock is released at the given pause.
    void releaseAtPause(int at, int32_t record) {
        pauses = 0;
        zd::setRetrySleeper([this, at, record](int32_t) {
            if (++pauses == at) unlockWriteSlot(record);
        });
    }
};

TEST_F(RetryTest, ReadOfALockedRecordFailsAfterTwelveAttempts) {
    lockThroughWriteSlot(5);
    countPauses();
    zd::KanriRecord r;
    EXPECT_FALSE(zd::Fnc_ReadKanri(5, r, false));
    EXPECT_EQ(pauses, 11);
    EXPECT_TRUE(r == zd::Fnc_InitKanri());
    // The neighbouring record is not held.
    countPauses();
    EXPECT_TRUE(zd::Fnc_ReadKanri(6, r, false));
    EXPECT_EQ(pauses, 0);
}

TEST_F(RetryTest, ReadSucceedsWhenTheLockClearsInTime) {
    for (int at : {1, 5, 11}) {
        lockThroughWriteSlot(5);
        releaseAtPause(at, 5);
        zd::KanriRecord r;
        EXPECT_TRUE(zd::Fnc_ReadKanri(5, r, false)) << at;
        EXPECT_EQ(pauses, at);
        EXPECT_EQ(r.NumA[0], 99);
    }
}

TEST_F(RetryTest, WriteOfALockedRecordIsRetriedToo) {
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[132], 1, err));
    countPauses();
    EXPECT_FALSE(zd::Fnc_WriteDHead(1, zd::Fnc_InitDHead(), false));
    EXPECT_EQ(pauses, 11);
    // Through the slot that holds the lock the write goes through at once.
    countPauses();
    EXPECT_TRUE(zd::Fnc_WriteDHead(1, zd::Fnc_InitDHead(), true));
    EXPECT_EQ(pauses, 0);
}

// One counter serves the whole call: retries spent on the first record are
// not given again for the second.
TEST_F(RetryTest, ReadTokuiAllSharesOneCounter) {
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    int16_t e1 = 0;
    int16_t n118 = 0, n119 = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Tokui, n118, zd::kRangeUpper, 3, 4, 256, e1));
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Tokui2, n119, zd::kRangeUpper, 3, 4, 512, e1));
    ASSERT_TRUE(zd::Fnc_FileLock(n118, 1, e1));
    ASSERT_TRUE(zd::Fnc_FileLock(n119, 1, e1));
    pauses = 0;
    zd::setRetrySleeper([&](int32_t) {
        if (++pauses == 6) zd::Fnc_FileUnLock(n118, 1, e1);
    });
    zd::TokuiRecord t;
    zd::Tokui2Record t2;
    EXPECT_FALSE(zd::Fnc_ReadTokuiAll(1, t, t2));
    EXPECT_EQ(pauses, 11);
}

// The one loop every file call of the data layer goes through: the answers
// a scripted call gives in turn, how often it is made and paused for.
TEST_F(RetryTest, ARetriedCallIsMadeAgainOnlyWhileRefusedWith70) {
    struct Case {
        std::vector<int16_t> answers;  // the last one repeats
        int16_t result;
        int calls, pauses;
    } cases[] = {
        {{0}, 0, 1, 0},
        {{70, 70, 0}, 0, 3, 2},
        {{70, 53}, 53, 2, 1},  // another error ends it at once
        {{52}, 52, 1, 0},
        {{70}, 70, 12, 11},
    };
    for (const Case& c : cases) {
        countPauses();
        int calls = 0;
        zd::RetryCounter retry;
        const int16_t got =
            zd::retried(retry, [&] { return c.answers[std::min<size_t>(calls++, c.answers.size() - 1)]; });
        EXPECT_EQ(got, c.result) << c.calls;
        EXPECT_EQ(calls, c.calls) << c.calls;
        EXPECT_EQ(pauses, c.pauses) << c.calls;
    }
    // The counter is the call's: a later step gets only the attempts left.
    countPauses();
    zd::RetryCounter shared;
    int calls = 0;
    EXPECT_EQ(zd::retried(shared, [&] { return int16_t(++calls < 10 ? 70 : 0); }), 0);
    EXPECT_EQ(zd::retried(shared, [&] { ++calls; return int16_t(70); }), 70);
    EXPECT_EQ(calls, 10 + 3);
    EXPECT_EQ(pauses, 11);
}

TEST_F(RetryTest, LockedWriterRefusedWritesNothing) {
    lockThroughWriteSlot(5);
    countPauses();
    const uint64_t before = plat::files::lockCalls();
    zd::KanriRecord r = zd::Fnc_InitKanri();
    r.NumA[0] = 1;
    EXPECT_FALSE(zd::Fnc_WriteKanri(5, r, false));
    EXPECT_EQ(plat::files::lockCalls() - before, 7u);  // immediate attempts, no pause
    EXPECT_EQ(pauses, 0);
    unlockWriteSlot(5);
    zd::KanriRecord back;
    ASSERT_TRUE(zd::Fnc_ReadKanri(5, back, false));
    EXPECT_EQ(back.NumA[0], 99);
    // Free again: written, and the lock released afterwards.
    EXPECT_TRUE(zd::Fnc_WriteKanri(5, r, false));
    lockThroughWriteSlot(5);
    unlockWriteSlot(5);
}

// The management file opened for reading only: its lock is granted and the
// write itself is refused.
TEST_F(RetryTest, LockedWriterWhoseWriteFailsReportsItAndReleasesTheLock) {
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileCloseNo(zd::FileSlot[0], err));
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[0], zd::kRangeUpper, 1, 4, 256, err));
    countPauses();
    zd::KanriRecord r = zd::Fnc_InitKanri();
    r.NumA[0] = 1;
    EXPECT_FALSE(zd::Fnc_WriteKanri(5, r, false));
    EXPECT_EQ(pauses, 0);
    zd::KanriRecord back;
    ASSERT_TRUE(zd::Fnc_ReadKanri(5, back, false));
    EXPECT_EQ(back.NumA[0], 99);
    lockThroughWriteSlot(5);
    unlockWriteSlot(5);
}

TEST_F(RetryTest, FunctionKeysReadAsSoonAsTheRecordIsFree) {
    lockThroughWriteSlot(23);
    releaseAtPause(4, 23);
    zd::FKeySetting s;
    EXPECT_TRUE(zd::Fnc_ReadFKeySetting(s));
    EXPECT_EQ(pauses, 4);
    EXPECT_EQ(s.KeyCode[4], 118);  // a never-set record 23 gives the defaults
    // Held throughout: False and no defaults.
    lockThroughWriteSlot(23);
    countPauses();
    EXPECT_FALSE(zd::Fnc_ReadFKeySetting(s));
    EXPECT_TRUE(s == zd::Fnc_InitFKeySetting());
}

// Another program holds the record: the read waits real pauses and succeeds
// once the other program lets go; held for good it fails.
TEST_F(RetryTest, LockHeldByAnotherProcess) {
    const QString path = zd::Paths.Kanri;
    ChildProcess child([&](Channel& ch) {
        int16_t n = 0, err = 0;
        if (!zd::Fnc_FileOpenRandom(path, n, zd::kRangeUpper, 3, 4, 256, err)) return 1;
        if (!zd::Fnc_FileLock(n, 5, err)) return 2;
        ch.send('L');
        if (ch.recv() != 'U') return 3;
        if (!zd::Fnc_FileUnLock(n, 5, err)) return 4;
        ch.send('u');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(child.channel().recv(), 'L');

    zd::SleepTime = 1;
    countPauses();
    zd::KanriRecord r;
    EXPECT_FALSE(zd::Fnc_ReadKanri(5, r, false));
    EXPECT_EQ(pauses, 11);

    pauses = 0;
    zd::setRetrySleeper([&](int32_t ms) {
        if (++pauses == 3) {
            child.channel().send('U');
            child.channel().recv();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    EXPECT_TRUE(zd::Fnc_ReadKanri(5, r, false));
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(r.NumA[0], 99);
    child.channel().send('E');
    EXPECT_EQ(child.wait(), 0);
    zd::Fnc_SetSleepTime();
}

}  // namespace
