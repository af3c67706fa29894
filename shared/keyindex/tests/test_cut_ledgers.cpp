// The customer, product and unit price writers over a data folder whose
// ledger file or management file ends inside its last record (the last
// record written lost its end): each write is refused before anything is
// written, the file is named with its length, and no byte of the folder
// changes (no padding over the cut record); a batch another write left
// standing is still settled over it.
#include "datastore/DataDamage.h"
#include "datastore/Goods.h"
#include "keyindex/KeyCheckpoint.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "ledger_fixture.h"
#include "platform/testing/ChildProcess.h"

#include <QDir>
#include <QMap>
#include <csignal>
#include <functional>

namespace {

using zd::PriceWriteResult;
using zd::keyindex::ChangeResult;
using zd::keyindex::WriteResult;

// Fixture that collects every damage message in said and can photograph the whole data folder, so
// a test can check both what the user is told and that the bytes stayed put.
class CutLedgers : public kitest::KeyFolderTest {
protected:
    // A fatal failure in the base SetUp only returns from that function, so it is asked for here
    // before the folder is used. Old damage reports are cleared before the handler is set, so said
    // starts with this test's own.
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        closeWriteSets();
        zd::clearDamageReports();
        zd::setDamageHandler([this](const QString& m) { said << m; });
    }
    // The handler holds this, so it is taken away before the fixture goes.
    void TearDown() override {
        zd::setDamageHandler({});
        zd::clearDamageReports();
        KeyFolderTest::TearDown();
    }
    // File name to full content. Comparing two of these shows a changed byte, a changed length,
    // and also a file added or removed.
    QMap<QString, QByteArray> folder() const {
        QMap<QString, QByteArray> m;
        for (const QString& name : QDir(data).entryList(QDir::Files)) m[name] = ledgertest::readFile(data + "/" + name);
        return m;
    }
    static zd::GoodsRecord product(const QString& no) {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = no;
        g.Name = QStringLiteral("品") + no;
        return g;
    }
    // selling is in whole units and stored in ten-thousandths: 100 becomes 1000000. goods is a
    // record number, not a product number.
    static zd::CGTankaRecord price(int32_t owner, int32_t goods, int64_t selling) {
        zd::CGTankaRecord r = zd::Fnc_InitC_G_Tanka();
        r.Kind = 0;
        r.Buyer = owner;
        r.GoodsRecNo = goods;
        r.SellingUnitPrice = selling * 10000;
        return r;
    }
    QStringList said;
};

TEST_F(CutLedgers, EveryWriterOverACutFileWritesNothing) {
    // Two of each, the last at its packed length.
    for (const char* no : {"C1", "C2"}) {
        // 0 asks for a new record; a number above 0, as in the rewriting lambdas below, names the
        // record to write over.
        int32_t r = 0;
        ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(no, "社"), zd::Fnc_InitTokui2(), r),
                  WriteResult::Written);
    }
    for (const char* no : {"P1", "P2"}) {
        int32_t r = 0;
        ASSERT_EQ(zd::keyindex::writeProduct(product(no), r), WriteResult::Written);
    }
    for (int32_t goods : {1, 2}) {
        int32_t r = 0;
        ASSERT_EQ(zd::writeUnitPrice(price(1, goods, 100), r), PriceWriteResult::Written);
    }
    // Key batches are finished and files closed first, so the snapshot that every case starts from
    // holds no batch still to be settled.
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    const QMap<QString, QByteArray> sound = folder();
    // Record 1 fills its whole 256-byte place, while record 2 ends at its packed length with no
    // padding. The cuts below rely on this: they must fall after the start of record 2 and before
    // that end.
    ASSERT_EQ(sound.value("TOKUI.KMB").size(), 256 + zd::TokuiRecord::kSize);
    ASSERT_EQ(sound.value("TOKUI2.KMB").size(), 512 + zd::Tokui2Record::kSize);
    ASSERT_EQ(sound.value("GOODS.KMB").size(), 256 + zd::GoodsRecord::kSize);
    ASSERT_EQ(sound.value("C_G_TANKA.KMB").size(), 128 + zd::CGTankaRecord::kSize);
    // The management file, in contrast, ends on a full record: 43 of 256 bytes.
    ASSERT_EQ(sound.value("KANRI.KMB").size(), 43 * 256);

    using Write = std::function<bool()>;
    // Each of these lambdas returns true when the write was refused, so true is the wanted answer
    // in the loop.
    auto customerNew = [] {
        int32_t r = 0;
        return zd::keyindex::writeCustomer(ledgertest::customer("C3", "社"), zd::Fnc_InitTokui2(), r) ==
               WriteResult::Failed;
    };
    // Record 2 is the one that lost its end in the customer files.
    auto customerRewrite = [] {
        int32_t r = 2;
        return zd::keyindex::writeCustomer(ledgertest::customer("C2", "新社"), zd::Fnc_InitTokui2(), r) ==
               WriteResult::Failed;
    };
    auto customerNumber = [] {
        return zd::keyindex::changeLedgerNumber(zd::keyindex::customerLedger(), 2, "C2", "C9") == ChangeResult::Failed;
    };
    auto productNew = [] {
        int32_t r = 0;
        return zd::keyindex::writeProduct(product("P3"), r) == WriteResult::Failed;
    };
    // The product is given just as it was stored: even a rewrite with the same content has to
    // fail.
    auto productRewrite = [] {
        int32_t r = 2;
        return zd::keyindex::writeProduct(product("P2"), r) == WriteResult::Failed;
    };
    auto productNumber = [] {
        return zd::keyindex::changeLedgerNumber(zd::keyindex::productLedger(), 2, "P2", "P9") == ChangeResult::Failed;
    };
    auto priceNew = [] {
        int32_t r = 0;
        return zd::writeUnitPrice(price(2, 1, 300), r) == PriceWriteResult::Failed;
    };
    // Same buyer and product as record 2, with the price going from 100 to 250.
    auto priceChange = [] {
        int32_t r = 2;
        return zd::writeUnitPrice(price(1, 2, 250), r) == PriceWriteResult::Failed;
    };
    // For example, 256 + 50 keeps 306 bytes: record 1 whole and the first 50 bytes of record 2.
    // For KANRI.KMB, 42 * 256 + 120 cuts into record 43, the last.
    const struct {
        const char* file;
        qsizetype keep;  // inside the packed bytes of its last record
        QList<std::pair<const char*, Write>> writers;
    } cases[] = {
        {"TOKUI.KMB", 256 + 50, {{"new customer", customerNew}, {"customer rewritten", customerRewrite},
                                 {"customer number", customerNumber}}},
        {"TOKUI2.KMB", 512 + 200, {{"new customer", customerNew}, {"customer rewritten", customerRewrite},
                                   {"customer number", customerNumber}}},
        {"GOODS.KMB", 256 + 80, {{"new product", productNew}, {"product rewritten", productRewrite},
                                 {"product number", productNumber}}},
        {"C_G_TANKA.KMB", 128 + 40, {{"new price", priceNew}, {"price changed", priceChange}}},
        {"KANRI.KMB", 42 * 256 + 120, {{"new customer", customerNew}, {"customer number", customerNumber},
                                       {"new product", productNew}, {"product rewritten", productRewrite},
                                       {"new price", priceNew}, {"price changed", priceChange}}},
    };
    for (const auto& c : cases) {
        for (const auto& [what, write] : c.writers) {
            SCOPED_TRACE(QString("%1 over %2").arg(what, c.file).toStdString());
            // Every writer gets the folder afresh, so one writer's effects can't reach the next.
            // Files are closed before their bytes are replaced.
            zd::closeAllFiles();
            for (auto it = sound.begin(); it != sound.end(); ++it) ledgertest::writeFile(data + "/" + it.key(), *it);
            ledgertest::writeFile(data + "/" + c.file, sound.value(c.file).left(c.keep));
            // Opened only after the cut, so the writer meets the short file from the start.
            openAll();
            closeWriteSets();
            zd::clearDamageReports();
            said.clear();
            // Taken after the opening, so only what the write itself does can make a difference;
            // said was emptied late for the same reason.
            const QMap<QString, QByteArray> before = folder();
            EXPECT_TRUE(write());
            EXPECT_EQ(folder(), before);
            // Exactly one message: a second one, or one for another file, fails here too.
            EXPECT_EQ(said, QStringList{zd::cutFileMessage(c.file, c.keep)});
        }
    }
}

// A customer write killed half-way through its key writes, then TOKUI.KMB
// cut inside the record it wrote: the keys are still settled, as a backup
// or the restore that mends the folder settles them first (their repair
// writes keys alone), and the next registration names the cut file.
TEST_F(CutLedgers, ABatchLeftStandingIsSettledOverACutFile) {
    for (const char* no : {"C1", "C2"}) {
        int32_t r = 0;
        ASSERT_EQ(zd::keyindex::writeCustomer(ledgertest::customer(no, "社"), zd::Fnc_InitTokui2(), r),
                  WriteResult::Written);
    }
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    // SIGKILL lets no destructor or clean-up run, so the folder stays as the writer left it.
    // Returning 1 means the kill never came, and the wait below tells that apart from 128 +
    // SIGKILL.
    plat::testing::ChildProcess writer([this](plat::testing::Channel&) {
        openAll();
        closeWriteSets();
        // The hook runs before each key write, so at 2 the first key write is done and the rest
        // are outstanding.
        zd::keyindex::setFlushWriteHook([](int n) {
            if (n == 2) ::kill(::getpid(), SIGKILL);
        });
        int32_t rec = 0;
        zd::keyindex::writeCustomer(ledgertest::customer("C3", "Killed"), zd::Fnc_InitTokui2(), rec);
        return 1;
    });
    ASSERT_EQ(writer.wait(), 128 + SIGKILL);
    const QByteArray none(16, '\0');
    // Bytes 240-255 of record 2, the customers' lock record, hold the mark of a standing batch;
    // all zero means none.
    ASSERT_NE(ledgertest::readFile(data + "/KANRI.KMB").mid(256 + 240, 16), none);
    const QByteArray tokui = ledgertest::readFile(data + "/TOKUI.KMB");
    // The third customer's record was stored in full before its keys, which is why there is a
    // record 3 to cut.
    ASSERT_EQ(tokui.size(), 2 * 256 + zd::TokuiRecord::kSize);
    ledgertest::writeFile(data + "/TOKUI.KMB", tokui.left(2 * 256 + 50));
    openAll();
    closeWriteSets();

    // Settling must clear the mark, leave the cut ledger at its 562 bytes and report nothing.
    EXPECT_EQ(zd::keyindex::settleAllKeys(), zd::keyindex::KeysSettled::Done);
    EXPECT_EQ(ledgertest::readFile(data + "/KANRI.KMB").mid(256 + 240, 16), none);
    EXPECT_EQ(ledgertest::readFile(data + "/TOKUI.KMB"), tokui.left(2 * 256 + 50));
    EXPECT_TRUE(said.isEmpty());
    // With the keys settled, the refusal can come only from the cut ledger, and it brings the
    // first message of this test.
    int32_t r = 0;
    EXPECT_EQ(zd::keyindex::writeCustomer(ledgertest::customer("C4", "社"), zd::Fnc_InitTokui2(), r),
              WriteResult::Failed);
    EXPECT_EQ(said, QStringList{zd::cutFileMessage("TOKUI.KMB", 2 * 256 + 50)});
}

}  // namespace
