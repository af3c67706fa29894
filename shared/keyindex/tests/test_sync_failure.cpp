// A disk whose sync fails under a customer, product or unit price write, at
// each sync the write makes, once or lasting: what the writer answers is
// what the next program finds (checked count by count and key by key with a
// check that shares no code with the writers), and the same write made
// again afterwards, as the window makes it, leaves one record of it.
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "keyindex_fixture.h"
#include "ledger_check.h"
#include "ledger_fixture.h"

#include "datastore/KeyFlushJournal.h"
#include "datastore/PriceLists.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"

#include <functional>
#include <iostream>

namespace {

using namespace ledgercheck;
using zd::keyindex::ChangeResult;
using zd::keyindex::WriteResult;

// What an answer says of the write.
enum class Said { Done, NotDone, MayBeDone, Other };

Said of(WriteResult r) {
    switch (r) {
    case WriteResult::Written: return Said::Done;
    case WriteResult::NotSynced: return Said::NotDone;
    case WriteResult::MayBeWritten: return Said::MayBeDone;
    default: return Said::Other;
    }
}
Said of(ChangeResult r) {
    switch (r) {
    case ChangeResult::Changed: return Said::Done;
    case ChangeResult::NotSynced: return Said::NotDone;
    case ChangeResult::MayBeChanged: return Said::MayBeDone;
    default: return Said::Other;
    }
}
Said of(zd::PriceWriteResult r) {
    switch (r) {
    case zd::PriceWriteResult::Written: return Said::Done;
    case zd::PriceWriteResult::NotSynced: return Said::NotDone;
    case zd::PriceWriteResult::MayBeWritten: return Said::MayBeDone;
    default: return Said::Other;
    }
}

zd::TokuiRecord customerNo(int i, const QString& company) {
    return ledgertest::customer(QString("C%1").arg(i), company, QString("S%1").arg(i % 7), i % 4);
}
zd::GoodsRecord productNo(int i, const QString& name) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = QString("P%1").arg(i);
    g.Name = name;
    return g;
}
zd::CGTankaRecord priceOf(int32_t customer, int32_t goods, int64_t selling, uint8_t deleted = 0) {
    zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
    p.Kind = 0;
    p.Buyer = customer;
    p.GoodsRecNo = goods;
    p.SellingUnitPrice = selling * 10000;
    p.DeleteFlag = deleted;
    return p;
}

QByteArray padded(const QString& s, int width) { return s.toLatin1().leftJustified(width, ' ', true); }

// Where the number field lies.
int numberAt(const Layout& l) { return &l == &kCustomers ? 20 : &l == &kProducts ? 21 : -1; }

// Records 1 .. count of the ledger whose bytes at `at` are `bytes`.
int holding(const QMap<QString, QByteArray>& files, const Layout& l, int at, const QByteArray& bytes) {
    const QByteArray ledger = files.value(l.data);
    const int32_t count = i32(files.value("KANRI.KMB"), (l.countRecord - 1) * 256 + 60);
    int n = 0;
    for (int32_t r = 1; r <= count; ++r)
        n += ledger.mid(qsizetype(r - 1) * l.recordLength + at, bytes.size()) == bytes;
    return n;
}

// One writer: its write (recNo as the window holds it: 0 for a new
// record), what the ledger holds once it is done (`at`, `bytes`) and before
// (`before`: the bytes there of the record changed, empty for a new one).
struct Writer {
    const char* name;
    const Layout* layout;
    int32_t recNo;
    std::function<Said(int32_t& recNo)> write;
    int at;
    QByteArray bytes, before;
    // The files whose sync makes the write visible at once (a new record's
    // count, a stored record's own files).
    QStringList visibleBy;
    // The next program's own write of the ledger.
    std::function<bool()> next;
    // What the folder holds besides, written before the disk fails.
    std::function<void()> prepare = [] {};
};

class SyncFailure : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        for (int i = 1; i <= 6; ++i) {
            int32_t rec = 0;
            ASSERT_EQ(zd::keyindex::writeCustomer(customerNo(i, "Co"), zd::Fnc_InitTokui2(), rec), WriteResult::Written);
            rec = 0;
            ASSERT_EQ(zd::keyindex::writeProduct(productNo(i, "Item"), rec), WriteResult::Written);
            rec = 0;
            ASSERT_EQ(zd::writeUnitPrice(priceOf(1 + i % 3, i, 100 + i), rec), zd::PriceWriteResult::Written);
        }
        zd::closeAllFiles();
        ASSERT_TRUE(zd::finishKeyBatches());
        base = plat::testing::folderFiles(data);
    }
    void TearDown() override {
        plat::files::setSyncFaultForTests(nullptr);
        KeyFolderTest::TearDown();
    }
    void restart() {
        zd::closeAllFiles();
        openAll();
        closeWriteSets();
    }
    void ends() {
        zd::closeAllFiles();
        zd::finishKeyBatches();
    }

    static std::vector<Writer> writers() {
        auto customer = [](int i, const QString& company) {
            return [=](int32_t& rec) {
                return of(zd::keyindex::writeCustomer(customerNo(i, company), zd::Fnc_InitTokui2(), rec));
            };
        };
        auto product = [](int i, const QString& name) {
            return [=](int32_t& rec) { return of(zd::keyindex::writeProduct(productNo(i, name), rec)); };
        };
        auto price = [](int32_t owner, int32_t goods, int64_t selling, uint8_t deleted = 0) {
            // The window looks the pair's price up before each write.
            return [=](int32_t& rec) {
                if (!zd::findUnitPrice(0, owner, goods, rec)) return Said::Other;
                return of(zd::writeUnitPrice(priceOf(owner, goods, selling, deleted), rec));
            };
        };
        auto sellingBytes = [](int64_t v) {
            QByteArray b(8, '\0');
            zd::putI64(b.data(), v * 10000);
            return b;
        };
        auto nextCustomer = [] {
            int32_t rec = 0;
            return zd::keyindex::writeCustomer(customerNo(99, "Next"), zd::Fnc_InitTokui2(), rec) == WriteResult::Written;
        };
        auto nextProduct = [] {
            int32_t rec = 0;
            return zd::keyindex::writeProduct(productNo(99, "Next"), rec) == WriteResult::Written;
        };
        auto nextPrice = [] {
            int32_t rec = 0;
            return zd::writeUnitPrice(priceOf(3, 99, 999), rec) == zd::PriceWriteResult::Written;
        };
        return {
            {"new customer", &kCustomers, 0, customer(7, "Seven"), 20, padded("C7", 8), {}, {"KANRI.KMB"},
             nextCustomer},
            {"changed customer", &kCustomers, 3, customer(3, "Moved"), 48, padded("Moved", 20), padded("Co", 20),
             {"TOKUI.KMB", "TOKUI2.KMB"}, nextCustomer},
            {"customer's number", &kCustomers, 4,
             [](int32_t& rec) {
                 rec = 4;
                 return of(zd::keyindex::changeLedgerNumber(zd::keyindex::customerLedger(), 4, "C4", "C400"));
             },
             20, padded("C400", 8), padded("C4", 8), {"TOKUI.KMB"}, nextCustomer},
            {"new product", &kProducts, 0, product(7, "Seven"), 21, padded("P7", 8) + padded("Seven", 25), {},
             {"KANRI.KMB"}, nextProduct},
            {"changed product", &kProducts, 2, product(2, "Moved"), 29, padded("Moved", 25), padded("Item", 25),
             {"GOODS.KMB"}, nextProduct},
            {"product's number", &kProducts, 5,
             [](int32_t& rec) {
                 rec = 5;
                 return of(zd::keyindex::changeLedgerNumber(zd::keyindex::productLedger(), 5, "P5", "P500"));
             },
             21, padded("P500", 8), padded("P5", 8), {"GOODS.KMB"}, nextProduct},
            {"new price", &kPrices, 0, price(2, 50, 777), 20, sellingBytes(777), {}, {"KANRI.KMB"}, nextPrice},
            {"changed price", &kPrices, 2, price(1 + 2 % 3, 2, 555), 20, sellingBytes(555), sellingBytes(102),
             {"C_G_TANKA.KMB"}, nextPrice},
            // Price 6 deleted first: a new price of a customer takes its record over.
            {"price taken over", &kPrices, 0, price(1, 40, 444), 20, sellingBytes(444), {}, {"C_G_TANKA.KMB"},
             nextPrice, [] {
                 int32_t rec = 6;
                 EXPECT_EQ(zd::writeUnitPrice(priceOf(1, 6, 106, 1), rec), zd::PriceWriteResult::Written);
             }},
        };
    }

    QMap<QString, QByteArray> base;
};

TEST_F(SyncFailure, EverySyncOfEveryWriterOnceAndLasting) {
    int cases = 0, notDone = 0, mayBe = 0, done = 0;
    for (const Writer& w : writers()) {
        QStringList syncs;
        {
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(data, base));
            restart();
            w.prepare();
            plat::testing::FailingSyncs disk(data);
            disk.listOnly();
            int32_t rec = w.recNo;
            ASSERT_EQ(w.write(rec), Said::Done) << w.name;
            syncs = disk.seen();
        }
        ASSERT_FALSE(syncs.isEmpty()) << w.name;
        for (const plat::testing::SyncFault& fault : plat::testing::everySyncFault(w.name, syncs)) {
            const int n = fault.n;
            const bool lasting = fault.lasting;
            SCOPED_TRACE(fault.trace.toStdString());
            ++cases;
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(data, base));
            restart();
            w.prepare();
            int32_t rec = w.recNo;
            Said said = Said::Other;
            {
                plat::testing::FailingSyncs disk(data);
                disk.failAt(size_t(n), lasting);
                said = w.write(rec);
                ASSERT_EQ(disk.failed(), syncs[n - 1]);
                if (said == Said::NotDone || said == Said::MayBeDone) {
                    EXPECT_EQ(zd::failedSyncFile(), syncs[n - 1]);
                }
                ends();
            }
            // A failure that does not name the sync says nothing was written.
            EXPECT_NE(said, Said::Other);
            if (said == Said::Other) said = Said::NotDone;
            // A sync that fails once is taken back; one that lasts cannot
            // take back what it made visible (a new record's count, a
            // stored record's bytes): it may be written.
            EXPECT_EQ(said == Said::MayBeDone, lasting && w.visibleBy.contains(syncs[n - 1]));
            (said == Said::NotDone ? notDone : said == Said::MayBeDone ? mayBe : done)++;

            // The next program writes a record of the ledger and ends.
            restart();
            EXPECT_TRUE(w.next());
            ends();
            const QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
            const QStringList problems = checkLedger(after, *w.layout);
            EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            EXPECT_EQ(holding(after, *w.layout, w.at, w.bytes), said == Said::NotDone ? 0 : 1);
            if (!w.before.isEmpty() && said == Said::NotDone) {
                const QByteArray& l = after.value(w.layout->data);
                EXPECT_EQ(l.mid(qsizetype(w.recNo - 1) * w.layout->recordLength + w.at, w.before.size()), w.before);
            }

            // The same write again, as the window holds the record: one
            // of it. (A number change that stands is shown with its new
            // number: there is nothing to change again.)
            restart();
            int32_t again = said == Said::NotDone ? w.recNo : rec;
            const bool numberChange = w.at == numberAt(*w.layout) && !w.before.isEmpty();
            if (said == Said::NotDone || !numberChange) {
                EXPECT_EQ(w.write(again), Said::Done);
            }
            ends();
            const QMap<QString, QByteArray> twice = plat::testing::folderFiles(data);
            const QStringList twiceProblems = checkLedger(twice, *w.layout);
            EXPECT_TRUE(twiceProblems.isEmpty()) << twiceProblems.join("\n").toStdString();
            EXPECT_EQ(holding(twice, *w.layout, w.at, w.bytes), 1) << "stored once";
            if (HasFatalFailure()) return;
        }
    }
    std::cout << "[ sync     ] " << cases << " failed syncs: " << notDone << " taken back, " << mayBe
              << " may be written, " << done << " written\n";
}

}  // namespace
