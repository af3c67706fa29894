// The product writer, the number change and the product-number order on a
// real data folder; record images written by hand from the field tables.
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/vbrt.h"

#include <gtest/gtest.h>

namespace {

using namespace zd::keyindex;
using namespace ledgertest;
using plat::testing::Channel;
using plat::testing::ChildProcess;

class GoodsStoreTest : public ProductFolderTest {
protected:
    int32_t store(const Product& p, int32_t current = 0, WriteResult expect = WriteResult::Written) {
        zd::GoodsRecord r = bufferOf(p);
        if (current > 0) {
            zd::GoodsRecord stored;
            EXPECT_TRUE(zd::Fnc_ReadGoods(current, stored));
            r = bufferOf(p, stored);
        }
        int32_t n = current;
        EXPECT_EQ(writeProduct(r, n), expect) << p.no.toStdString();
        return n;
    }
    // Every file the writers may touch.
    // The files as the program leaves them at its end (no batch standing).
    QList<QByteArray> everything() const {
        EXPECT_TRUE(zd::finishKeyBatches());
        QList<QByteArray> all{readFile(data + "/KANRI.KMB"), readFile(zd::Paths.Goods)};
        for (int k = 0; k < 5; ++k) all += keyFiles(k);
        return all;
    }
};

TEST_F(GoodsStoreTest, FirstProductBytesAndKeys) {
    EXPECT_EQ(store(sample()), 1);
    EXPECT_EQ(readFile(zd::Paths.Goods), sampleRecordBytes());
    EXPECT_EQ(kanriNumber(3, 0), 1);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const QByteArray table = readFile(zd::Paths.GoodsKey[k]);
        ASSERT_EQ(table.size(), 101 * 96);
        EXPECT_EQ(table.mid(0, 96), blankEntryBytes());
        EXPECT_EQ(table.mid(100 * 96, 96), sampleEntryBytes(k, 1));
        EXPECT_EQ(mirror(k, 1), 101);
        QByteArray block(256, '\0');
        le(block, 8, 101, 4);
        le(block, 12, 101, 4);
        put(block, 16, sampleEntryBytes(k, 1).mid(2, 25));
        put(block, 41, sampleEntryBytes(k, 1).mid(2, 25));
        EXPECT_EQ(readFile(zd::Paths.GoodsKeyBlock[k]), block);
        EXPECT_EQ(kanriNumber(25 + k, 0), 1);  // blocks
        EXPECT_EQ(kanriNumber(25 + k, 1), 1);  // regions
    }
    // Every product search finds it.
    EXPECT_EQ(search(0, "A001"), QList<int32_t>{1});
    EXPECT_EQ(search(1, "4901234567894"), QList<int32_t>{1});
    EXPECT_EQ(search(2, "", 2), QList<int32_t>{1});
    EXPECT_EQ(search(3, QStringLiteral("サンプル商品")), QList<int32_t>{1});
    EXPECT_EQ(search(4, "IMP01"), QList<int32_t>{1});
}

TEST_F(GoodsStoreTest, NewProductsAreAppendedAndCounted) {
    EXPECT_EQ(store(named("9", "X")), 1);
    EXPECT_EQ(store(named("10", "Y")), 2);
    EXPECT_EQ(kanriNumber(3, 0), 2);
    int32_t count = 0;
    ASSERT_TRUE(ledgerCount(productLedger(), count));
    EXPECT_EQ(count, 2);
    // Text order: "10" stands before "9".
    EXPECT_EQ(search(0, "", 2), QList<int32_t>({2, 1}));
    // The second record starts at its slot; the first was padded to its length.
    EXPECT_EQ(readFile(zd::Paths.Goods).size(), 256 + 167);
}

TEST_F(GoodsStoreTest, RewriteKeepsWhatTheScreenDoesNotShow) {
    store(named("A1", "B"));
    store(named("A2", "C"));
    store(named("A3", "D"));
    // What another program keeps in product 1: the hidden fields and the
    // bytes after the record.
    QByteArray goods = readFile(zd::Paths.Goods);
    put(goods, 0, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8));
    field(goods, 79, 25, "kept text");
    put(goods, 167, QByteArray(89, '\xAB'));
    writeFile(zd::Paths.Goods, goods);

    // Registered unchanged: nothing moves, nothing changes.
    const QList<QByteArray> before = everything();
    EXPECT_EQ(store(named("A1", "B"), 1), 1);
    EXPECT_EQ(everything(), before);

    // Only the name changed: the name key entry moves, the others stay put
    // and carry the new name as their display copy.
    const int32_t name3 = mirror(3, 1);
    EXPECT_EQ(store(named("A1", "E"), 1), 1);
    EXPECT_EQ(kanriNumber(3, 0), 3);
    QByteArray expect = before[1];
    field(expect, 29, 25, "E");
    EXPECT_EQ(readFile(zd::Paths.Goods), expect);
    for (int k : {0, 1, 2, 4}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mirror(k, 1), 101);
        EXPECT_EQ(keyRecord(k, 101).mid(31, 25), QByteArray("E") + QByteArray(24, ' '));
        EXPECT_EQ(keyFiles(k)[1], before[2 + 3 * k + 1]);  // mirror unchanged
    }
    EXPECT_EQ(name3, 101);
    EXPECT_EQ(mirror(3, 2), 101);
    EXPECT_EQ(mirror(3, 3), 102);
    EXPECT_EQ(mirror(3, 1), 103);
    EXPECT_EQ(search(3, "", 2), QList<int32_t>({2, 3, 1}));
}

TEST_F(GoodsStoreTest, ANumberTakenMeanwhileIsRefusedUnderTheLock) {
    store(named("A1", "B"));
    store(named("A2", "C"));
    const QList<QByteArray> before = everything();
    // A new product with the number, and a stored one typed over with it.
    store(named("A1", "X"), 0, WriteResult::NumberTaken);
    store(named("A1", "C"), 2, WriteResult::NumberTaken);
    EXPECT_EQ(everything(), before);
    // Its own number is no obstacle to a stored product.
    EXPECT_EQ(store(named("A2", "Z"), 2), 2);
}

TEST_F(GoodsStoreTest, LockHeldByAnotherProgramWritesNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    store(named("A1", "B"));
    const QList<QByteArray> before = everything();
    const QString kanri = data + "/KANRI.KMB";
    ChildProcess other([&](Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        if (plat::files::lock(f, 3) != 0) return 2;
        ch.send('L');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'L');
    store(named("A2", "C"), 0, WriteResult::LockRefused);
    store(named("A1", "D"), 1, WriteResult::LockRefused);
    EXPECT_EQ(changeLedgerNumber(productLedger(), 1, "A1", "Z1"), ChangeResult::LockRefused);
    other.channel().send('E');
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(everything(), before);
    // The write set is closed again after each refusal.
    for (int s = 100; s <= 117; ++s) EXPECT_EQ(zd::FileSlot[s], 0) << s;
    EXPECT_EQ(store(named("A2", "C")), 2);
}

TEST_F(GoodsStoreTest, AStoredProductWithoutItsEntryIsEnteredAgain) {
    store(named("A1", "B"));
    store(named("A2", "C"));
    // The code 1 key lost product 2's entry (an interrupted run of another program).
    QByteArray m = readFile(zd::Paths.GoodsKeyMirror[1]);
    le(m, 4, 0, 4);
    writeFile(zd::Paths.GoodsKeyMirror[1], m);
    QByteArray t = readFile(zd::Paths.GoodsKey[1]);
    t.truncate(101 * 96);
    writeFile(zd::Paths.GoodsKey[1], t);
    QByteArray blocks = readFile(zd::Paths.GoodsKeyBlock[1]);
    le(blocks, 12, 101, 4);
    writeFile(zd::Paths.GoodsKeyBlock[1], blocks);

    EXPECT_EQ(store(named("A2", "C"), 2), 2);
    EXPECT_EQ(search(1, "CA2"), QList<int32_t>{2});
    EXPECT_EQ(search(1, "CA1"), QList<int32_t>{1});
}

TEST_F(GoodsStoreTest, PagingInProductNumberOrder) {
    int32_t rec = -1;
    // An empty ledger has neither a first nor a last product.
    ASSERT_TRUE(pageLedger(productLedger(), 0, true, rec));
    EXPECT_EQ(rec, 0);
    ASSERT_TRUE(pageLedger(productLedger(), 0, false, rec));
    EXPECT_EQ(rec, 0);

    for (const char* no : {"9", "10", "A", "1"}) store(named(no, "N"));
    auto walk = [&](bool next) {
        QList<int32_t> order;
        int32_t at = 0;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(pageLedger(productLedger(), at, next, at));
            if (at == 0) break;
            order << at;
        }
        return order;
    };
    EXPECT_EQ(walk(true), QList<int32_t>({4, 2, 1, 3}));   // 1, 10, 9, A
    EXPECT_EQ(walk(false), QList<int32_t>({3, 1, 2, 4}));
}

TEST_F(GoodsStoreTest, PagingAcrossABlockBoundary) {
    for (int i = 1; i <= 130; ++i) store(named(QString::asprintf("P%03d", i), "N"));
    ASSERT_EQ(kanriNumber(25, 0), 2);  // the last block took a new one after 100 entries
    int32_t rec = 0;
    ASSERT_TRUE(pageLedger(productLedger(), 100, true, rec));
    EXPECT_EQ(rec, 101);
    ASSERT_TRUE(pageLedger(productLedger(), 101, false, rec));
    EXPECT_EQ(rec, 100);
    ASSERT_TRUE(pageLedger(productLedger(), 130, true, rec));
    EXPECT_EQ(rec, 0);
    ASSERT_TRUE(pageLedger(productLedger(), 1, false, rec));
    EXPECT_EQ(rec, 0);
    ASSERT_TRUE(pageLedger(productLedger(), 0, false, rec));
    EXPECT_EQ(rec, 130);
}

class ChangeNoTest : public GoodsStoreTest {
protected:
    void SetUp() override {
        GoodsStoreTest::SetUp();
        store(named("A001", "B"));
        store(named("A002", "C"));
        store(named("A003", "D"));
    }
};

TEST_F(ChangeNoTest, MovesOnlyTheNumberEntryAndItsMirror) {
    const QList<QByteArray> before = everything();
    EXPECT_EQ(changeLedgerNumber(productLedger(), 1, "A001", " B001 "), ChangeResult::Changed);
    QByteArray goods = before[1];
    field(goods, 21, 8, "B001");
    EXPECT_EQ(readFile(zd::Paths.Goods), goods);
    EXPECT_EQ(mirror(0, 1), 103);
    EXPECT_EQ(mirror(0, 2), 101);
    EXPECT_EQ(mirror(0, 3), 102);
    EXPECT_EQ(keyRecord(0, 103).mid(2, 25), QByteArray("B001") + QByteArray(21, ' '));
    for (int k = 1; k < 5; ++k) EXPECT_EQ(keyFiles(k), before.mid(2 + 3 * k, 3)) << k;
    EXPECT_EQ(everything()[0], before[0]);
    EXPECT_EQ(search(0, "B001"), QList<int32_t>{1});
    EXPECT_TRUE(search(0, "A001").isEmpty());
}

TEST_F(ChangeNoTest, RefusalsWriteNothing) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    const QList<QByteArray> before = everything();
    EXPECT_EQ(changeLedgerNumber(productLedger(), 1, "A001", "A003"), ChangeResult::NumberTaken);
    EXPECT_EQ(changeLedgerNumber(productLedger(), 1, "A009", "B001"), ChangeResult::ChangedMeanwhile);
    // The lock held through another opening of the management file.
    const int16_t f = plat::files::freeFile(false);
    ASSERT_EQ(plat::files::open(data + "/KANRI.KMB", f, plat::files::Mode::Random, 3, 4, 256), 0);
    ASSERT_EQ(plat::files::lock(f, 3), 0);
    EXPECT_EQ(changeLedgerNumber(productLedger(), 1, "A001", "B001"), ChangeResult::LockRefused);
    plat::files::close(f);
    EXPECT_EQ(everything(), before);
}

}  // namespace
