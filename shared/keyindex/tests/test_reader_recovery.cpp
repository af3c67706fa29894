// The readers' recovery is the key engine's own: a program that links it
// and sets nothing (as this test program sets nothing) finishes, at its
// first search, a registration another program left half-way, rather than
// wait for a holder that has gone.
#include "ledger_fixture.h"

#include "datastore/KeyLookups.h"
#include "datastore/KeySearchLedgers.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedClock.h"

#include <csignal>

namespace {

using zd::keyindex::WriteResult;

class ReaderRecovery : public ledgertest::CustomerFolderTest {};

TEST_F(ReaderRecovery, ASearchFinishesWhatAWriterLeftHalfWayWithNothingSet) {
    for (int i = 1; i <= 3; ++i) {
        int32_t rec = 0;
        ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(QString("C%1").arg(i), "Co"), zd::Fnc_InitTokui2(),
                                              rec),
                  WriteResult::Written);
    }
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    plat::testing::ChildProcess writer([this](plat::testing::Channel&) {
        openAll();
        closeWriteSets();
        zd::keyindex::setFlushWriteHook([](int n) {
            if (n == 2) ::kill(::getpid(), SIGKILL);
        });
        int32_t rec = 0;
        zd::keyindex::writeCustomer(ledgertest::customer("C9", "Killed"), zd::Fnc_InitTokui2(), rec);
        return 1;
    });
    ASSERT_EQ(writer.wait(), 128 + SIGKILL);
    const QByteArray none(16, '\0');
    ASSERT_NE(ledgertest::readFile(data + "/KANRI.KMB").mid(256 + 240, 16), none);

    openAll();
    closeWriteSets();
    // A search left to wait would run out of its wait at once.
    const plat::testing::ScriptedClock clock;
    QList<QString> keys, shown;
    QList<int32_t> recs;
    int32_t n = 0, pos = 0;
    EXPECT_TRUE(zd::Fnc_SearchTokui(0, 0, 2, QString(), keys, shown, recs, n, pos, 0));
    EXPECT_EQ(n, 4);
    zd::closeAllFiles();
    EXPECT_EQ(ledgertest::readFile(data + "/KANRI.KMB").mid(256 + 240, 16), none);
}

}  // namespace
