// The customer writer and the number change over real key files: which key
// entries move, the number checked under the lock, a lock held by another
// process, and two processes registering into one folder at once.
#include "datastore/Mdl_Lock.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedClock.h"

using namespace zd::keyindex;
using ledgertest::customer;
using ledgertest::cutTrim;
using plat::testing::Channel;
using plat::testing::ChildProcess;

namespace {

class WriterTest : public ledgertest::CustomerFolderTest {
protected:
    int32_t add(const zd::TokuiRecord& t) {
        int32_t r = 0;
        EXPECT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), r), WriteResult::Written);
        stored[r] = t;
        return r;
    }
    // The bytes of the four key tables.
    static QList<QByteArray> keyTables() {
        QList<QByteArray> out;
        for (int k = 0; k < 4; ++k) out << kitest::readFile(zd::Paths.TokuiKey[k]);
        return out;
    }
    std::map<int32_t, zd::TokuiRecord> stored;
};

TEST_F(WriterTest, NewCustomersTakeTheNextRecordAndEnterEveryKey) {
    EXPECT_EQ(add(customer("00012", "山田商事", "本店", 7, "A12")), 1);
    EXPECT_EQ(add(customer("00003", "", "駅前店", 3)), 2);
    EXPECT_EQ(add(customer("00007", "山田商事", "", 7, "A12")), 3);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(checkKeys(stored), "");
    zd::TokuiRecord back;
    ASSERT_TRUE(zd::Fnc_ReadTokui(2, back));
    EXPECT_EQ(cutTrim(back.StoreName), "駅前店");
}

TEST_F(WriterTest, ChangingTheCompanyNameMovesOnlyItsKey) {
    add(customer("00001", "青木", "本店", 1, "X"));
    const int32_t r = add(customer("00002", "佐藤", "本店", 2, "Y"));
    add(customer("00003", "田中", "本店", 3, "Z"));
    const QList<QByteArray> before = keyTables();

    zd::TokuiRecord t = stored[r];
    t.CompanyName = "安藤";
    int32_t rec = r;
    ASSERT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), rec), WriteResult::Written);
    EXPECT_EQ(rec, r);
    stored[r] = t;
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(checkKeys(stored), "");
    const QList<QByteArray> after = keyTables();
    // Kinds 0, 2 and 3 keep every entry where it was; only the display copy
    // of the company name changes in them.
    for (int k : {0, 2, 3}) {
        ASSERT_EQ(after[k].size(), before[k].size()) << k;
        int changed = 0;
        for (int i = 0; i < after[k].size(); ++i) changed += after[k][i] != before[k][i];
        EXPECT_LE(changed, 4) << k;  // "佐藤" to "安藤": at most its four bytes
    }
    EXPECT_NE(after[1], before[1]);
    // The company-name key now lists 安藤 first (key order is by UTF-16 code units).
    EXPECT_EQ(kitest::searchFrom(zd::KeyFamily::Tokui, 1, "", 3), (QList<int32_t>{r, 3, 1}));
}

TEST_F(WriterTest, AnEmptyImportCodeIsEnteredAgainAndAGroupChangeMovesTheGroupKey) {
    const int32_t r = add(customer("00001", "青木", "本店", 3, ""));
    add(customer("00002", "佐藤", "本店", 5, "B"));
    zd::TokuiRecord t = stored[r];
    t.GroupNo = 7;
    t.DataImportCode = "A12";
    int32_t rec = r;
    ASSERT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), rec), WriteResult::Written);
    stored[r] = t;
    EXPECT_EQ(checkKeys(stored), "");
    EXPECT_EQ(kitest::searchFrom(zd::KeyFamily::Tokui, 3, "007 A12", 1), QList<int32_t>{r});
    rec = r;  // re-registered unchanged
    ASSERT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), rec), WriteResult::Written);
    EXPECT_EQ(checkKeys(stored), "");
}

TEST_F(WriterTest, ANumberTakenMeanwhileIsRefusedUnderTheLock) {
    add(customer("00001", "青木"));
    const QByteArray tokui = kitest::readFile(zd::Paths.Tokui);
    const QList<QByteArray> keys = keyTables();
    int32_t rec = 0;
    EXPECT_EQ(writeCustomer(customer("00001", "別の会社"), zd::Fnc_InitTokui2(), rec), WriteResult::NumberTaken);
    EXPECT_EQ(rec, 0);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui), tokui);
    EXPECT_EQ(keyTables(), keys);
    // A stored customer keeps its own number.
    rec = 1;
    EXPECT_EQ(writeCustomer(customer("00001", "青木商店"), zd::Fnc_InitTokui2(), rec), WriteResult::Written);
}

TEST_F(WriterTest, TheCustomerLockHeldByAnotherProcessWritesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    add(customer("00001", "青木"));
    const QByteArray tokui = kitest::readFile(zd::Paths.Tokui);
    const QByteArray kanri = kitest::readFile(zd::Paths.Kanri);
    {
        auto other = ledgertest::holdLock(2);
        int32_t rec = 0;
        EXPECT_EQ(writeCustomer(customer("00002", "佐藤"), zd::Fnc_InitTokui2(), rec), WriteResult::LockRefused);
        EXPECT_EQ(changeLedgerNumber(customerLedger(), 1, "00001", "00009"), ChangeResult::LockRefused);
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
    }
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui), tokui);
    EXPECT_EQ(kitest::readFile(zd::Paths.Kanri), kanri);
    EXPECT_EQ(checkKeys(stored), "");
    // Every write slot was closed again.
    for (int s = 100; s <= 131; ++s) EXPECT_EQ(zd::FileSlot[s], 0) << s;
}

TEST_F(WriterTest, NumberChange) {
    add(customer("00001", "青木", "本店", 1, "X"));
    const int32_t r = add(customer("00002", "佐藤", "支店", 2, "Y"));
    const QByteArray tokui2 = kitest::readFile(zd::Paths.Tokui2);
    const QByteArray others = kitest::readFile(zd::Paths.TokuiKey[1]) + kitest::readFile(zd::Paths.TokuiKey[2]) +
                              kitest::readFile(zd::Paths.TokuiKey[3]);

    EXPECT_EQ(changeLedgerNumber(customerLedger(), r, "00002", "00001"), ChangeResult::NumberTaken);
    EXPECT_EQ(changeLedgerNumber(customerLedger(), r, "00003", "00009"), ChangeResult::ChangedMeanwhile);
    EXPECT_EQ(checkKeys(stored), "");

    EXPECT_EQ(changeLedgerNumber(customerLedger(), r, "00002", " 9 "), ChangeResult::Changed);
    stored[r].TokuiNo = "9";
    EXPECT_EQ(checkKeys(stored), "");
    EXPECT_EQ(kitest::searchFrom(zd::KeyFamily::Tokui, 0, "9", 1), QList<int32_t>{r});
    bool held = true;
    ASSERT_TRUE(numberHeldByOther(customerLedger(), "00002", 0, held));
    EXPECT_FALSE(held);
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui2), tokui2);
    EXPECT_EQ(kitest::readFile(zd::Paths.TokuiKey[1]) + kitest::readFile(zd::Paths.TokuiKey[2]) +
                  kitest::readFile(zd::Paths.TokuiKey[3]),
              others);
}

TEST_F(WriterTest, TwoProcessesRegisteringAtOnceLoseNothing) {
    constexpr int kEach = 40;
    auto registrar = [](int who) {
        return [who](Channel& ch) {
            // The child's own opens, so that its locks are its own.
            zd::closeAllFiles();
            if (!zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenTokuiFile()) return 1;
            ch.send('R');
            if (ch.recv() != 'G') return 2;
            for (int i = 0; i < 2 * kEach; ++i) {
                // Odd turns: a number of its own; even turns: a number both
                // try, which the one that comes second must be refused.
                const QString no = i % 2 ? QString("%1-%2").arg(who).arg(i, 3, 10, QChar('0'))
                                         : QString("S%1").arg(i, 3, 10, QChar('0'));
                zd::TokuiRecord t = customer(no, QString("社%1-%2").arg(who).arg(i), QString("店%1").arg(i), i % 4);
                for (int attempt = 0;; ++attempt) {
                    int32_t rec = 0;
                    const WriteResult w = writeCustomer(t, zd::Fnc_InitTokui2(), rec);
                    if (w == WriteResult::Written || w == WriteResult::NumberTaken) break;
                    if (w == WriteResult::Failed || attempt > 20000) return 3;
                    ::usleep(200);
                }
            }
            return 0;
        };
    };
    ChildProcess a(registrar(1)), b(registrar(2));
    ASSERT_EQ(a.channel().recv(), 'R');
    ASSERT_EQ(b.channel().recv(), 'R');
    a.channel().send('G');
    b.channel().send('G');
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);

    // Every number once, no record lost or written twice.
    EXPECT_EQ(count(), 3 * kEach);
    std::map<int32_t, zd::TokuiRecord> all;
    QSet<QString> numbers;
    for (int32_t r = 1; r <= count(); ++r) {
        zd::TokuiRecord t;
        ASSERT_TRUE(zd::Fnc_ReadTokui(r, t));
        EXPECT_FALSE(numbers.contains(cutTrim(t.TokuiNo))) << r;
        numbers << cutTrim(t.TokuiNo);
        all[r] = t;
    }
    EXPECT_EQ(numbers.size(), 3 * kEach);
    EXPECT_EQ(checkKeys(all), "");
}

}  // namespace
