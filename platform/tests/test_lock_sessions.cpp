// Lock sessions of the file layer: what a session writes inside the file
// and past its end another process reads at once, what another process
// wrote before a session began is what the session reads, and a lock that
// another open holds when a session begins keeps every test in place. Read
// scopes: the same one test at their begin, and a file cut meanwhile reads
// short.
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat;
using namespace plat::files;
using plat::testing::Channel;
using plat::testing::ChildProcess;

namespace {

constexpr int32_t kLen = 64;

class LockSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        p = dir.filePath("DHEADS1.KMB");
        const int16_t n = openRandom();
        for (int r = 1; r <= 6; ++r) ASSERT_EQ(writeRec(n, r, char('0' + r)), 0);
        close(n);
    }
    void TearDown() override { closeAll(); }

    int16_t openRandom() const {
        const int16_t n = freeFile(true);
        return open(p, n, Mode::Random, kAccessReadWrite, kShareAll, kLen) == 0 ? n : int16_t(0);
    }
    static int16_t writeRec(int16_t n, int32_t rec, char c) {
        const QByteArray b(kLen, c);
        return put(n, rec, b.constData(), kLen);
    }
    // The record's first byte, '?' when it cannot be read, '-' past the end.
    static char readRec(int16_t n, int32_t rec) {
        QByteArray out(kLen, '-');
        int32_t got = 0;
        if (get(n, rec, out.data(), kLen, &got) != 0) return '?';
        return got == kLen ? out[0] : '-';
    }

    QTemporaryDir dir;
    QString p;
};

TEST_F(LockSessionTest, WritesOfASessionAndOfAnotherProcessAreSeenOnBothSides) {
    // The child reads on request: a record number, answered with its first byte.
    ChildProcess child([&](Channel& ch) {
        const int16_t n = openRandom();
        if (!n) return 1;
        ch.send('R');
        for (;;) {
            const char c = ch.recv();
            if (c == 'Q') return 0;
            if (c == 'W') {  // another program's write, between two sessions
                if (writeRec(n, 5, 'w') != 0) return 2;
                ch.send('w');
                continue;
            }
            ch.send(readRec(n, c - '0'));
        }
    });
    Channel& ch = child.channel();
    ASSERT_EQ(ch.recv(), 'R');
    auto childReads = [&](int rec) {
        ch.send(char('0' + rec));
        return ch.recv();
    };

    const int16_t n = openRandom();
    ASSERT_NE(n, 0);
    ASSERT_EQ(lock(n, 1), 0);  // the lock every writer takes first
    ASSERT_EQ(beginLockSession(n), 0);
    const uint64_t calls = ioCounts().writes;
    ASSERT_EQ(writeRec(n, 3, 'a'), 0);  // inside the file: through the mapping
    EXPECT_EQ(ioCounts().writes, calls);
    ASSERT_EQ(writeRec(n, 8, 'b'), 0);  // past its end
    EXPECT_EQ(childReads(3), 'a');
    EXPECT_EQ(childReads(8), 'b');
    EXPECT_EQ(childReads(7), '\0');  // the gap, as the file's growth leaves it
    int64_t bytes = 0;
    ASSERT_EQ(length(n, bytes), 0);
    EXPECT_EQ(bytes, 8 * kLen);
    ASSERT_EQ(endLockSession(n), 0);
    ASSERT_EQ(unlock(n, 1), 0);

    // Written by the other process between the sessions: the next session
    // reads it, whatever the first one held of the file.
    EXPECT_EQ(readRec(n, 5), '5');
    ch.send('W');
    ASSERT_EQ(ch.recv(), 'w');
    ASSERT_EQ(lock(n, 1), 0);
    ASSERT_EQ(beginLockSession(n), 0);
    EXPECT_EQ(readRec(n, 5), 'w');
    EXPECT_EQ(readRec(n, 3), 'a');
    ASSERT_EQ(endLockSession(n), 0);
    ASSERT_EQ(unlock(n, 1), 0);
    ch.send('Q');
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(LockSessionTest, ALockAnotherOpenHoldsWhenTheSessionBeginsKeepsEveryTest) {
    ChildProcess child([&](Channel& ch) {
        const int16_t n = openRandom();
        if (!n || lock(n, 5) != 0) return 1;
        ch.send('L');
        if (ch.recv() != 'U') return 2;
        if (unlock(n, 5) != 0) return 3;
        ch.send('u');
        return ch.recv() == 'Q' ? 0 : 4;
    });
    Channel& ch = child.channel();
    ASSERT_EQ(ch.recv(), 'L');
    const int16_t n = openRandom();
    ASSERT_NE(n, 0);
    ASSERT_EQ(beginLockSession(n), 0);
    EXPECT_EQ(readRec(n, 5), '?');
    EXPECT_EQ(writeRec(n, 5, 'x'), kErrPermissionDenied);
    EXPECT_EQ(readRec(n, 6), '6');
    ch.send('U');
    ASSERT_EQ(ch.recv(), 'u');
    EXPECT_EQ(readRec(n, 5), '5');
    EXPECT_EQ(writeRec(n, 5, 'x'), 0);
    EXPECT_EQ(readRec(n, 5), 'x');
    ASSERT_EQ(endLockSession(n), 0);
    ch.send('Q');
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(LockSessionTest, AReadScopeTestsOnceAndReadsWhatTheFileHoldsWhenCut) {
    const int16_t n = openRandom(), other = openRandom();
    ASSERT_NE(n, 0);
    ASSERT_NE(other, 0);
    // A lock of another open at the begin: every read is tested.
    ASSERT_EQ(lock(other, 5), 0);
    ASSERT_EQ(beginReadScope(n), 0);
    EXPECT_EQ(readRec(n, 5), '?');
    EXPECT_EQ(readRec(n, 6), '6');
    ASSERT_EQ(endReadScope(n), 0);
    ASSERT_EQ(unlock(other, 5), 0);

    // A clear scope over several pages: another open's writes are seen, and
    // records cut away by another open read as past the end.
    for (int r = 7; r <= 200; ++r) ASSERT_EQ(writeRec(n, r, 'p'), 0);
    ASSERT_EQ(beginReadScope(n), 0);
    const uint64_t locks = ioCounts().locks;
    EXPECT_EQ(readRec(n, 150), 'p');
    ASSERT_EQ(writeRec(other, 150, 'q'), 0);
    EXPECT_EQ(readRec(n, 150), 'q');
    ASSERT_EQ(setLength(other, kLen), 0);
    EXPECT_EQ(readRec(n, 150), '-');
    EXPECT_EQ(readRec(n, 1), '1');
    EXPECT_EQ(ioCounts().locks, locks + 2);  // the writes' tests only
    ASSERT_EQ(endReadScope(n), 0);
    // After the scope, reads are tested again.
    ASSERT_EQ(lock(other, 1), 0);
    EXPECT_EQ(readRec(n, 1), '?');
}

}  // namespace
