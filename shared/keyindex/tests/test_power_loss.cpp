// Power cuts under the customer, product and unit price writers: the
// writers run on a data folder through the file layer's write log; from it,
// folders are made as a power cut at a random moment could leave them (what
// each file's last sync covered, each page written since old or new at
// random); the next program, started there under another boot, writes a
// record of the same ledger; then a check that reads the files as bytes and
// shares no code with the writers finds every record once by each key with
// the counts right, and every write reported before the cut as reported (or
// as the write under way at the cut left it).
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "keyindex_fixture.h"
#include "ledger_check.h"
#include "ledger_fixture.h"

#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeyRebuild.h"
#include "platform/testing/PowerCut.h"

#include <QUuid>
#include <functional>
#include <iostream>
#include <random>

namespace {

using plat::testing::WriteLog;
using namespace ledgercheck;

// A write and when it was reported: record rec holds `bytes` at `at`.
struct Report {
    int32_t rec = 0;
    int at = 0;
    QByteArray bytes;
    size_t moment = 0;
};

class LedgerPowerLoss : public kitest::KeyFolderTest {
protected:
    void TearDown() override {
        plat::files::setBootIdForTests({});
        KeyFolderTest::TearDown();
    }

    struct Trace {
        QMap<QString, QByteArray> before;
        std::vector<WriteLog::Event> events;
        QList<Report> reports;
    };

    Trace record(const std::function<void()>& base, const std::function<void(WriteLog&, Trace&)>& steps) {
        Trace t;
        base();
        zd::closeAllFiles();
        t.before = plat::testing::folderFiles(data);
        openAll();
        WriteLog log(data);
        log.start();
        steps(log, t);
        log.stop();
        t.events = log.events();
        zd::closeAllFiles();
        return t;
    }

    // The next program's write: true when it stored its record.
    // A record the next write took over (a deleted unit price), set by it.
    static inline int32_t takenOver = 0;

    // What the next program found: a mark standing (replayed), the journal's
    // header of a batch without its mark (its first mark, never synced, lost),
    // or damage (rebuilt).
    struct Cuts {
        int replayed = 0, rebuilt = 0, unmarked = 0;
    };

    Cuts cuts;

    void cutAndCheck(const Trace& t, const Layout& l, int trials, uint32_t seed,
                     const std::function<bool()>& nextWrite) {
        std::mt19937 rnd(seed);
        cuts = Cuts();
        for (int trial = 0; trial < trials; ++trial) {
            takenOver = 0;
            const size_t cut = size_t(rnd() % (t.events.size() + 1));
            SCOPED_TRACE(QString("%1, trial %2, cut at %3 of %4").arg(l.name).arg(trial).arg(cut).arg(t.events.size()).toStdString());
            const QMap<QString, QByteArray> files = plat::testing::cutFolder(t.before, t.events, cut, rnd);
            QTemporaryDir d;
            const QString prog = d.path() + "/prog", folder = d.path() + "/data";
            ASSERT_TRUE(QDir().mkpath(prog));
            ASSERT_TRUE(plat::testing::putFolder(folder, files));
            zdtest::writeFile(prog + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + folder + "\r\n").toUtf8());
            plat::files::setBootIdForTests(QUuid::createUuid().toByteArray());
            zd::clearDamageReports();
            zd::setProgramFolder(prog);
            ASSERT_TRUE(zd::Fnc_SetSystemPath(true));
            openAll();
            closeWriteSets();
            QStringList captions;
            zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}, {}});
            const bool written = nextWrite();
            zd::setKeyRepairProgress({});
            zd::closeAllFiles();
            ASSERT_TRUE(written);
            ASSERT_TRUE(zd::finishKeyBatches());  // the next program ends
            if (!captions.isEmpty()) ++cuts.rebuilt;
            else if (files.value("KANRI.KMB").mid((l.countRecord - 1) * 256 + 240, 16) != QByteArray(16, '\0')) ++cuts.replayed;
            else if (files.value(l.keys + ".JNL").startsWith("ZDKJ")) ++cuts.unmarked;

            const QMap<QString, QByteArray> after = plat::testing::folderFiles(folder);
            const QStringList problems = checkLedger(after, l);
            ASSERT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            EXPECT_EQ(after.value("KANRI.KMB").mid((l.countRecord - 1) * 256 + 240, 16), QByteArray(16, '\0'));
            // Each record as the last write reported before the cut left it,
            // or as the write under way at the cut did.
            QMap<int32_t, QList<Report>> due;
            for (const Report& r : t.reports) {
                QList<Report>& v = due[r.rec];
                if (r.moment <= cut) v = {r};
                else if (v.size() < 2 && (v.isEmpty() || v.first().moment <= cut)) v << r;
            }
            const QByteArray ledger = after.value(l.data);
            for (auto it = due.begin(); it != due.end(); ++it) {
                if (it->first().moment > cut || it.key() == takenOver) continue;
                bool as = false;
                for (const Report& r : *it)
                    as = as || ledger.mid(qsizetype(it.key() - 1) * l.recordLength + r.at, r.bytes.size()) == r.bytes;
                EXPECT_TRUE(as) << "record " << it.key() << " as reported";
            }
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            if (HasFatalFailure()) return;
        }
        std::cout << "[ power    ] " << l.name << ": " << trials << " folders cut from " << t.events.size()
                  << " writes and syncs; the next program replayed " << cuts.replayed << ", finished "
                  << cuts.unmarked << " from a header without its mark, rebuilt " << cuts.rebuilt << "\n";
    }

    static QByteArray text(const QString& s, int width) { return s.toLatin1().leftJustified(width, ' ', true); }
};

zd::TokuiRecord customerNo(int i, const QString& company) {
    return ledgertest::customer(QString("C%1").arg(i), company, QString("S%1").arg(i % 7), i % 4);
}

TEST_F(LedgerPowerLoss, Customers) {
    const Trace t = record(
        [] {
            for (int i = 1; i <= 30; ++i) {
                int32_t rec = 0;
                ASSERT_EQ(zd::keyindex::writeCustomer(customerNo(i, QString("Co%1").arg(i % 9)), zd::Fnc_InitTokui2(), rec),
                          zd::keyindex::WriteResult::Written);
            }
        },
        [](WriteLog& log, Trace& t) {
            // New customers, changes that move their entries, a number change.
            for (int i = 31; i <= 34; ++i) {
                int32_t rec = 0;
                const QString company = QString("New%1").arg(i);
                if (zd::keyindex::writeCustomer(customerNo(i, company), zd::Fnc_InitTokui2(), rec) ==
                    zd::keyindex::WriteResult::Written)
                    t.reports << Report{rec, 48, text(company, 20), log.now()};
            }
            for (int32_t rec : {5, 17, 5}) {
                const QString company = QString("Moved%1").arg(rec + int(log.now() % 7));
                int32_t r = rec;
                if (zd::keyindex::writeCustomer(customerNo(rec, company), zd::Fnc_InitTokui2(), r) ==
                    zd::keyindex::WriteResult::Written)
                    t.reports << Report{rec, 48, text(company, 20), log.now()};
            }
            if (zd::keyindex::changeLedgerNumber(zd::keyindex::customerLedger(), 9, "C9", "C900") ==
                zd::keyindex::ChangeResult::Changed)
                t.reports << Report{9, 20, text("C900", 8), log.now()};
        });
    ASSERT_EQ(t.reports.size(), 8);
    cutAndCheck(t, kCustomers, 170, 31, [] {
        int32_t rec = 0;
        return zd::keyindex::writeCustomer(customerNo(99, "Next"), zd::Fnc_InitTokui2(), rec) ==
               zd::keyindex::WriteResult::Written;
    });
}

zd::GoodsRecord productNo(int i, const QString& name) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = QString("P%1").arg(i);
    g.Name = name;
    g.GoodsCode1 = QString("49%1").arg(i * 7919 % 10007);
    return g;
}

TEST_F(LedgerPowerLoss, Products) {
    const Trace t = record(
        [] {
            for (int i = 1; i <= 30; ++i) {
                int32_t rec = 0;
                ASSERT_EQ(zd::keyindex::writeProduct(productNo(i, QString("Item%1").arg(i % 11)), rec),
                          zd::keyindex::WriteResult::Written);
            }
        },
        [](WriteLog& log, Trace& t) {
            for (int i = 31; i <= 34; ++i) {
                int32_t rec = 0;
                const QString name = QString("New%1").arg(i);
                if (zd::keyindex::writeProduct(productNo(i, name), rec) == zd::keyindex::WriteResult::Written)
                    t.reports << Report{rec, 29, text(name, 25), log.now()};
            }
            for (int32_t rec : {3, 22, 3}) {
                const QString name = QString("Moved%1").arg(rec + int(log.now() % 5));
                int32_t r = rec;
                if (zd::keyindex::writeProduct(productNo(rec, name), r) == zd::keyindex::WriteResult::Written)
                    t.reports << Report{rec, 29, text(name, 25), log.now()};
            }
            if (zd::keyindex::changeLedgerNumber(zd::keyindex::productLedger(), 12, "P12", "P1200") ==
                zd::keyindex::ChangeResult::Changed)
                t.reports << Report{12, 21, text("P1200", 8), log.now()};
        });
    ASSERT_EQ(t.reports.size(), 8);
    cutAndCheck(t, kProducts, 170, 32, [] {
        int32_t rec = 0;
        return zd::keyindex::writeProduct(productNo(99, "Next"), rec) == zd::keyindex::WriteResult::Written;
    });
}

// A batch whose registrations change no count: its first mark is never
// synced (the journal's header stands for it), so a cut keeps the records
// rewritten and some of their key writes while the mark is lost. The next
// program takes the header for a batch left active and finishes it.
TEST_F(LedgerPowerLoss, ABatchOfRewritesWhoseMarkTheCutLost) {
    const Trace t = record(
        [] {
            for (int i = 1; i <= 30; ++i) {
                int32_t rec = 0;
                ASSERT_EQ(zd::keyindex::writeProduct(productNo(i, QString("Item%1").arg(i % 11)), rec),
                          zd::keyindex::WriteResult::Written);
            }
            // Checkpointed: the first rewrite begins a batch.
            ASSERT_TRUE(zd::finishKeyBatches());
        },
        [](WriteLog& log, Trace& t) {
            for (int32_t rec : {3, 22, 3, 14}) {
                const QString name = QString("Moved%1").arg(rec + int(log.now() % 5));
                int32_t r = rec;
                if (zd::keyindex::writeProduct(productNo(rec, name), r) == zd::keyindex::WriteResult::Written)
                    t.reports << Report{rec, 29, text(name, 25), log.now()};
            }
        });
    ASSERT_EQ(t.reports.size(), 4);
    cutAndCheck(t, kProducts, 120, 35, [] {
        int32_t rec = 0;
        return zd::keyindex::writeProduct(productNo(99, "Next"), rec) == zd::keyindex::WriteResult::Written;
    });
    EXPECT_GT(cuts.unmarked, 0);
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

QByteArray sellingBytes(int64_t selling) {
    QByteArray b(8, '\0');
    zd::putI64(b.data(), selling * 10000);
    return b;
}

TEST_F(LedgerPowerLoss, UnitPrices) {
    const Trace t = record(
        [] {
            for (int i = 1; i <= 24; ++i) {
                int32_t rec = 0;
                ASSERT_EQ(zd::writeUnitPrice(priceOf(1 + i % 5, i, 100 + i), rec), zd::PriceWriteResult::Written);
            }
        },
        [](WriteLog& log, Trace& t) {
            // New prices, changed ones, and one deleted.
            for (int i = 25; i <= 28; ++i) {
                int32_t rec = 0;
                if (zd::writeUnitPrice(priceOf(1 + i % 5, i, 300 + i), rec) == zd::PriceWriteResult::Written)
                    t.reports << Report{rec, 20, sellingBytes(300 + i), log.now()};
            }
            for (int i : {4, 13, 4}) {
                int32_t rec = i;
                const int64_t selling = 500 + i + int64_t(log.now() % 3);
                if (zd::writeUnitPrice(priceOf(1 + i % 5, i, selling), rec) == zd::PriceWriteResult::Written)
                    t.reports << Report{rec, 20, sellingBytes(selling), log.now()};
            }
            int32_t rec = 7;
            if (zd::writeUnitPrice(priceOf(1 + 7 % 5, 7, 107, 1), rec) == zd::PriceWriteResult::Written)
                t.reports << Report{7, 62, QByteArray(1, '\1'), log.now()};
        });
    ASSERT_EQ(t.reports.size(), 8);
    cutAndCheck(t, kPrices, 170, 33, [] {
        int32_t rec = 0;
        // Where the cut kept the deletion of record 7, the new price takes it
        // over: the next write's own record is not one reported before.
        if (zd::writeUnitPrice(priceOf(3, 99, 999), rec) != zd::PriceWriteResult::Written) return false;
        takenOver = rec;
        return true;
    });
}

}  // namespace
