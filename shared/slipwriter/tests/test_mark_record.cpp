// Where each family's mark lies, pinned by hand to the management records
// the README names (slips 4, products 3, customers 2, unit prices 41): a
// writer killed just before its first key write leaves nonzero bytes in
// bytes 240-255 of that record and in no other record's, and KANRI.KMB
// changed nowhere outside that record (the counts live in it too). The
// next write of the family clears the mark.
#include "slip_test.h"
#include "datastore/KeyFlushJournal.h"

#include "datastore/CGTanka.h"
#include "datastore/Goods.h"
#include "datastore/Tokui.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "platform/testing/ChildProcess.h"

#include <csignal>
#include <functional>

namespace {

using namespace sltest;

struct Family {
    const char* name;
    int record;  // its lock record, as the README names it
    // One write of the family's i-th item; true when it was stored.
    std::function<bool(int i)> write;
};

class MarkRecord : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        start();
        ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
        ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
        ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
    }
    void TearDown() override {
        zd::keyindex::setFlushWriteHook({});
        SlipTest::TearDown();
    }

    QByteArray kanri() const { return readFile(folder.path("KANRI.KMB")); }

    // Records whose bytes 240-255 are not all zero.
    static QList<int> marked(const QByteArray& k) {
        QList<int> out;
        for (int r = 1; r * 256 <= k.size(); ++r)
            if (k.mid((r - 1) * 256 + 240, 16) != QByteArray(16, '\0')) out << r;
        return out;
    }

    // The write in a child process that kills itself before its first key
    // write: true when it died there.
    static bool killedBeforeItsKeys(const std::function<bool()>& write) {
        plat::testing::ChildProcess child([&](plat::testing::Channel&) {
            zd::keyindex::setFlushWriteHook([](int n) {
                if (n == 1) ::kill(::getpid(), SIGKILL);
            });
            return write() ? 0 : 1;
        });
        return child.wait() == 128 + SIGKILL;
    }
};

const Family kFamilies[] = {
    {"slips", 4,
     [](int i) {
         editNewSlip(slipHeader(0, "社", QString("S%1").arg(i), "20240301", "20240302", "20240331", 1),
                     {slipLine("品", 10, 100)});
         zd::SlipWriteReport r;
         return zd::Fnc_DenpyouInputWrite(false, false, 1, r);
     }},
    {"products", 3,
     [](int i) {
         zd::GoodsRecord g = zd::Fnc_InitGoods();
         g.GoodsNo = QString("P%1").arg(i);
         g.Name = "品";
         int32_t rec = 0;
         return zd::keyindex::writeProduct(g, rec) == zd::keyindex::WriteResult::Written;
     }},
    {"customers", 2,
     [](int i) {
         zd::TokuiRecord t = zd::Fnc_InitTokui();
         t.TokuiNo = QString("C%1").arg(i);
         t.CompanyName = "社";
         int32_t rec = 0;
         return zd::keyindex::writeCustomer(t, zd::Fnc_InitTokui2(), rec) == zd::keyindex::WriteResult::Written;
     }},
    {"unit prices", 41,
     [](int i) {
         zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
         p.Buyer = 1;
         p.GoodsRecNo = i;
         p.SellingUnitPrice = 1000000;
         int32_t rec = 0;
         return zd::writeUnitPrice(p, rec) == zd::PriceWriteResult::Written;
     }},
};

TEST_F(MarkRecord, AWriterKilledInItsKeysLeavesItsMarkInItsLockRecordAlone) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(f.write(1));
        ASSERT_TRUE(zd::finishKeyBatches());
        const QByteArray before = kanri();
        ASSERT_EQ(marked(before), QList<int>());

        ASSERT_TRUE(killedBeforeItsKeys([&] { return f.write(2); }));
        const QByteArray after = kanri();
        EXPECT_EQ(marked(after), QList<int>{f.record});
        ASSERT_EQ(after.size(), before.size());
        const int from = (f.record - 1) * 256;
        EXPECT_EQ(after.left(from), before.left(from));
        EXPECT_EQ(after.mid(from + 256), before.mid(from + 256));

        ASSERT_TRUE(f.write(3));
        ASSERT_TRUE(zd::finishKeyBatches());
        EXPECT_EQ(marked(kanri()), QList<int>());
    }
}

}  // namespace
