// The customer, product and unit price writers killed (SIGKILL) before each
// write the file layer makes for them, records and journal included, for a
// new record, a change that moves its entries and a number change: the next
// program's write leaves every record once in each key (ledger_check.h),
// and the record the killed writer worked on holds its old state or its new.
#include "keyindex/LedgerWriteSet.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/PriceWriter.h"
#include "keyindex_fixture.h"
#include "ledger_check.h"
#include "ledger_fixture.h"

#include "datastore/DataDamage.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <unistd.h>

namespace {

using namespace ledgercheck;
using zd::keyindex::WriteResult;

// The number is unique per i, while the last two values repeat every 7 and every 4 customers, so
// the base folder holds many records that share them.
zd::TokuiRecord customerNo(int i, const QString& company) {
    return ledgertest::customer(QString("C%1").arg(i), company, QString("S%1").arg(i % 7), i % 4);
}
zd::GoodsRecord productNo(int i, const QString& name) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = QString("P%1").arg(i);
    g.Name = name;
    return g;
}
// The price is stored times 10000: a selling price of 104 is held as 1040000. UnitPrices scales
// its expected bytes the same way.
zd::CGTankaRecord priceOf(int32_t customer, int32_t goods, int64_t selling) {
    zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
    p.Buyer = customer;
    p.GoodsRecNo = goods;
    p.SellingUnitPrice = selling * 10000;
    return p;
}

// The 25 records of each ledger are written once per test and kept as bytes in base. Each round
// starts again from those bytes, so write n falls at the same point of the same work and raising n
// by one walks through the whole write.
class LedgerKill : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        // Record i gets number i, which the tests rely on when they name records 4, 8, 9 and 12.
        // The names repeat (i % 9, i % 11), so several records share one name.
        for (int i = 1; i <= 25; ++i) {
            int32_t rec = 0;
            ASSERT_EQ(zd::keyindex::writeCustomer(customerNo(i, QString("Co%1").arg(i % 9)), zd::Fnc_InitTokui2(), rec),
                      WriteResult::Written);
            // Zero asks for a new record. Left at the number just returned, the next call would
            // rewrite that record of its own ledger.
            rec = 0;
            ASSERT_EQ(zd::keyindex::writeProduct(productNo(i, QString("Item%1").arg(i % 11)), rec), WriteResult::Written);
            rec = 0;
            ASSERT_EQ(zd::writeUnitPrice(priceOf(1 + i % 5, i, 100 + i), rec), zd::PriceWriteResult::Written);
        }
        zd::closeAllFiles();
        base = plat::testing::folderFiles(data);
    }

    // Kills the write before each of its writes in turn; after each kill
    // the next program writes and the ledger is checked; `state` reads what
    // tells record rec's old and new state apart.
    void killEach(const char* what, const Layout& l, const std::function<bool()>& write,
                  const std::function<bool()>& next, int32_t rec, int at, const QByteArray& oldState,
                  const QByteArray& newState) {
        size_t kills = 0;
        for (size_t n = 1; n < 2000; ++n) {
            SCOPED_TRACE(std::string(what) + " killed before write " + std::to_string(n));
            // The files this process held open in the previous round are closed before the folder
            // under them is replaced.
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(data, base));
            const int code = plat::testing::killedBeforeWrite(
                n, data,
                [] {
                    openAll();
                    closeWriteSets();
                    return true;
                },
                write);
            // Zero means the write ran to its end with fewer than n writes, so every earlier one
            // has had its kill.
            if (code == 0) break;
            ASSERT_EQ(code, 128 + SIGKILL) << "the write failed on its own";
            ++kills;
            zd::clearDamageReports();
            openAll();
            closeWriteSets();
            ASSERT_TRUE(next());
            zd::closeAllFiles();
            ASSERT_TRUE(zd::finishKeyBatches());  // the next program ends
            const QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
            const QStringList problems = checkLedger(after, l);
            ASSERT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            // The 16 bytes at offset 240 of the ledger's 256-byte management record hold the
            // intent mark; for record 2 they start at byte 496. All zero means that the next
            // program left no registration open.
            EXPECT_EQ(after.value("KANRI.KMB").mid((l.countRecord - 1) * 256 + 240, 16), QByteArray(16, '\0'));
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            // Records count from 1. As many bytes are compared as oldState has, so both states
            // must be given at the same length.
            const QByteArray s = after.value(l.data).mid(qsizetype(rec - 1) * l.recordLength + at, oldState.size());
            EXPECT_TRUE(s == oldState || s == newState) << "record " << rec << " holds " << s.toStdString();
            if (HasFatalFailure()) return;
        }
        // Guards against a loop that ends at once, which would pass without having tested a kill.
        EXPECT_GE(kills, size_t(5)) << what;
        std::cout << "[ kill     ] " << what << ": killed before each of its " << kills
                  << " writes, finished or put back by the next write\n";
    }

    QMap<QString, QByteArray> base;
};

// Pads with spaces to the field's full width and cuts what is longer, so that "C9" does not match
// the start of "C900".
QByteArray text(const char* s, int width) { return QByteArray(s).leftJustified(width, ' ', true); }

TEST_F(LedgerKill, Customers) {
    // Number C99 is not in the base folder, so the next program always adds a record and never
    // touches the one under test.
    auto next = [] {
        int32_t rec = 0;
        return zd::keyindex::writeCustomer(customerNo(99, "Next"), zd::Fnc_InitTokui2(), rec) == WriteResult::Written;
    };
    // For a new record the old state is the next program's own: if the killed write is put back,
    // C99 takes record 26; if it is finished, C26 holds it and C99 goes after it.
    killEach("a new customer", kCustomers,
             [] {
                 int32_t rec = 0;
                 return zd::keyindex::writeCustomer(customerNo(26, "New"), zd::Fnc_InitTokui2(), rec) == WriteResult::Written;
             },
             next, 26, 20, text("C99", 8), text("C26", 8));
    // Record 8 was seeded as Co8 (8 % 9 = 8). Only the name differs, so the number stays while the
    // name's entry has to move.
    killEach("a changed customer", kCustomers,
             [] {
                 int32_t rec = 8;
                 return zd::keyindex::writeCustomer(customerNo(8, "Moved"), zd::Fnc_InitTokui2(), rec) == WriteResult::Written;
             },
             next, 8, 48, text("Co8", 20), text("Moved", 20));
    killEach("a customer's number change", kCustomers,
             [] {
                 return zd::keyindex::changeLedgerNumber(zd::keyindex::customerLedger(), 9, "C9", "C900") ==
                        zd::keyindex::ChangeResult::Changed;
             },
             next, 9, 20, text("C9", 8), text("C900", 8));
}

TEST_F(LedgerKill, Products) {
    auto next = [] {
        int32_t rec = 0;
        return zd::keyindex::writeProduct(productNo(99, "Next"), rec) == WriteResult::Written;
    };
    killEach("a new product", kProducts,
             [] {
                 int32_t rec = 0;
                 return zd::keyindex::writeProduct(productNo(26, "New"), rec) == WriteResult::Written;
             },
             next, 26, 21, text("P99", 8), text("P26", 8));
    killEach("a product's number change", kProducts,
             [] {
                 return zd::keyindex::changeLedgerNumber(zd::keyindex::productLedger(), 12, "P12", "P1200") ==
                        zd::keyindex::ChangeResult::Changed;
             },
             next, 12, 21, text("P12", 8), text("P1200", 8));
}

TEST_F(LedgerKill, UnitPrices) {
    auto next = [] {
        int32_t rec = 0;
        return zd::writeUnitPrice(priceOf(3, 99, 999), rec) == zd::PriceWriteResult::Written;
    };
    // Record 4 was seeded at 100 + 4 = 104.
    QByteArray oldPrice(8, '\0'), newPrice(8, '\0');
    zd::putI64(oldPrice.data(), int64_t(104) * 10000);
    zd::putI64(newPrice.data(), int64_t(777) * 10000);
    // The bytes at offset 4 are the product's record number, low byte first: 0x63 is the next
    // program's 99, 0x28 the killed writer's 40. The explicit length 4 keeps the zero bytes, at
    // which a plain C string would end.
    killEach("a new unit price", kPrices,
             [] {
                 int32_t rec = 0;
                 return zd::writeUnitPrice(priceOf(2, 40, 440), rec) == zd::PriceWriteResult::Written;
             },
             next, 26, 4, QByteArray("\x63\0\0\0", 4), QByteArray("\x28\0\0\0", 4));
    killEach("a changed unit price", kPrices,
             [] {
                 int32_t rec = 4;
                 // 1 + 4 % 5 is customer 5, the one record 4 was seeded with, so customer and
                 // product stay and only the price changes.
                 return zd::writeUnitPrice(priceOf(1 + 4 % 5, 4, 777), rec) == zd::PriceWriteResult::Written;
             },
             next, 4, 20, oldPrice, newPrice);
}

}  // namespace
