// The customer, product and unit price writers killed (SIGKILL) just before
// each write of their key flush, for a new record and for a change that
// moves its entries: the next write of another program finishes that flush
// before it writes, silently, and every record is found exactly once by each
// of its keys. A flush whose journal is no use is put right by rebuilding
// the kinds its mark names, with progress.
#include "keyindex/KeyRebuild.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "ledger_fixture.h"

#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/PriceLists.h"

#include <csignal>
#include <functional>
#include <map>
#include <tuple>

namespace {

using kitest::KeyFolderTest;
using zd::KeyFamily;
using zd::keyindex::KeySession;

constexpr int kSeed = 120;  // two blocks in every kind
constexpr int kNew = 500, kNext = 600;
constexpr int32_t kChanged = 7;  // the record a change moves

// A ledger whose items are numbered: item i's record content follows from i.
struct Ledger {
    const char* name;
    KeyFamily family;
    int kinds;
    // Writes item i at rec (0: a new record); the record written, 0 when not.
    std::function<int32_t(int i, int32_t rec)> write;
    // Item i's comparison text in kind k at record rec.
    std::function<QString(const KeySession& s, int k, int i, int32_t rec)> text;
    // The item a change of item i gives.
    int (*changed)(int i);
};

const QString kNames[] = {u"青木"_qs, u"佐藤"_qs, u"ｱｵｷ"_qs, u"田中"_qs, u"Aoki"_qs, u"安藤"_qs, u"山田"_qs};

zd::TokuiRecord customerItem(int i) {
    return ledgertest::customer(QString::number(90000 - 37 * i), kNames[i % 7], "S" + QString::number(i % 5),
                                i % 4, i % 3 ? "A" + QString::number(i % 11) : QString());
}

zd::GoodsRecord productItem(int i) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = "P" + QString::number(90000 - 37 * i);
    g.Name = kNames[i % 7] + QString::number(i % 13);
    g.GoodsCode1 = "49" + QString::number(i * 7919 % 10007);
    g.GoodsCode2 = "C" + QString::number(i % 17);
    g.DataImportCode = i % 3 ? "I" + QString::number(i % 23) : QString();
    return g;
}

// Items of 1000 and more are the item below them marked deleted.
zd::CGTankaRecord priceItem(int i) {
    zd::CGTankaRecord r = zd::Fnc_InitC_G_Tanka();
    const int base = i % 1000;
    r.Kind = base % 5 == 0 ? 1 : 0;
    r.Buyer = 1 + base % 6;
    r.GoodsRecNo = 1000 - base;
    r.SellingUnitPrice = (100 + base) * 10000;
    r.DeleteFlag = i >= 1000 ? 1 : 0;
    return r;
}

const Ledger kLedgers[] = {
    {"customers", KeyFamily::Tokui, 4,
     [](int i, int32_t rec) {
         return zd::keyindex::writeCustomer(customerItem(i), zd::Fnc_InitTokui2(), rec) ==
                        zd::keyindex::WriteResult::Written
                    ? rec
                    : 0;
     },
     [](const KeySession& s, int k, int i, int32_t rec) {
         return s.entryText(k, zd::tokuiKeyEntry(int16_t(k), customerItem(i), rec).toBytes().constData());
     },
     [](int i) { return i + 1000; }},
    {"products", KeyFamily::Goods, 5,
     [](int i, int32_t rec) {
         return zd::keyindex::writeProduct(productItem(i), rec) == zd::keyindex::WriteResult::Written ? rec : 0;
     },
     [](const KeySession& s, int k, int i, int32_t rec) {
         return s.entryText(k, zd::goodsKeyEntry(int16_t(k), productItem(i), rec).toBytes().constData());
     },
     [](int i) { return i + 1000; }},
    {"unit prices", KeyFamily::CGTanka, 2,
     [](int i, int32_t rec) { return zd::writeUnitPrice(priceItem(i), rec) == zd::PriceWriteResult::Written ? rec : 0; },
     [](const KeySession&, int k, int i, int32_t) { return zd::Fnc_GetC_G_TankaKeyString(int16_t(k), priceItem(i)); },
     [](int i) { return i + 1000; }},
};

class FlushTest : public KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        zd::clearDamageReports();
    }
    void TearDown() override {
        zd::keyindex::setFlushWriteHook({});
        zd::setKeyRepairProgress({});
        zd::clearDamageReports();
        KeyFolderTest::TearDown();
    }

    // Every file of the data folder back as the snapshot holds it.
    void restore(const QMap<QString, QByteArray>& files) {
        zd::closeAllFiles();
        for (const QString& name : QDir(data).entryList(QDir::Files))
            if (!files.contains(name)) QFile::remove(data + "/" + name);
        for (auto it = files.begin(); it != files.end(); ++it) kitest::writeFile(data + "/" + it.key(), it.value());
        openAll();
        closeWriteSets();
    }
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> m;
        for (const QString& name : QDir(data).entryList(QDir::Files)) m[name] = kitest::readFile(data + "/" + name);
        return m;
    }
    // Bytes 240-255 of the ledger's lock record: customers 2, products 3,
    // unit prices 41.
    QByteArray markBytes(const Ledger& l) const {
        const int record = l.family == KeyFamily::Tokui ? 2 : l.family == KeyFamily::Goods ? 3 : 41;
        return kitest::readFile(data + "/KANRI.KMB").mid((record - 1) * 256 + 240, 16);
    }

    // Empty when every kind holds exactly the items (record -> item) with
    // every invariant, and the searches find each once.
    static QString check(const Ledger& l, const std::map<int32_t, int>& items) {
        openWriteSets();
        QStringList bad;
        KeySession s(l.family, true);
        for (int k = 0; k < l.kinds; ++k) {
            std::map<int32_t, QString> texts;
            for (const auto& [rec, i] : items) texts[rec] = l.text(s, k, i, rec);
            const QString kind = kitest::checkKind(l.family, k, false, texts);
            if (!kind.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(kind);
            const QString found = kitest::checkSearches(l.family, k, false, texts, 6, 5u + uint32_t(k));
            if (!found.isEmpty()) bad << QString("kind %1: %2").arg(k).arg(found);
        }
        closeWriteSets();
        return bad.join(" | ");
    }

    // The write in a child process that kills itself just before its n-th
    // key write: true when it was killed there, false when it ran to its end.
    static bool killedAt(int n, const std::function<int32_t()>& write) {
        plat::testing::ChildProcess child([&](plat::testing::Channel&) {
            zd::keyindex::setFlushWriteHook([n](int w) {
                if (w == n) ::kill(::getpid(), SIGKILL);
            });
            return write() ? 0 : 1;
        });
        const int code = child.wait();
        EXPECT_TRUE(code == 0 || code == 128 + SIGKILL) << code;
        return code == 128 + SIGKILL;
    }

    // Seeds the ledger; the items by record.
    static std::map<int32_t, int> seed(const Ledger& l) {
        std::map<int32_t, int> items;
        for (int i = 1; i <= kSeed; ++i) {
            const int32_t rec = l.write(i, 0);
            EXPECT_NE(rec, 0) << l.name << " item " << i;
            items[rec] = i;
        }
        return items;
    }
};

class FlushKill : public FlushTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// Per ledger, a new record and a change.
TEST_P(FlushKill, AWriterKilledBeforeEachKeyWriteIsFinishedByTheNextWrite) {
    const Ledger& l = kLedgers[std::get<0>(GetParam())];
    const bool change = std::get<1>(GetParam());
    const std::map<int32_t, int> seeded = seed(l);
    ASSERT_EQ(check(l, seeded), "");
    const QMap<QString, QByteArray> files = snapshot();
    int killed = 0;
    for (int write = 1; write < 1000; ++write) {
        SCOPED_TRACE(std::string(l.name) + (change ? ": a change" : ": a new record") + " killed before key write " +
                     std::to_string(write));
        restore(files);
        std::map<int32_t, int> items = seeded;
        const int32_t target = change ? kChanged : 0;
        const int item = change ? l.changed(items[kChanged]) : kNew;
        if (!killedAt(write, [&] { return l.write(item, target); })) break;
        ++killed;
        EXPECT_NE(markBytes(l), QByteArray(16, '\0'));
        // What the killed writer stored before its keys.
        items[change ? kChanged : int32_t(seeded.size()) + 1] = item;

        const int32_t rec = l.write(kNext, 0);
        ASSERT_NE(rec, 0);
        items[rec] = kNext;
        EXPECT_EQ(check(l, items), "");
        ASSERT_TRUE(zd::finishKeyBatches());
        EXPECT_EQ(markBytes(l), QByteArray(16, '\0'));
        EXPECT_EQ(zd::damagedFiles(), QStringList());
    }
    // One write per kind at least, and the clearing of the mark.
    EXPECT_GT(killed, l.kinds);
    std::cout << "[ killed   ] " << l.name << (change ? ": a change" : ": a new record") << " killed before each of "
              << killed - 1 << " key writes and before its mark was cleared\n";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
    static const char* const names[] = {"Customers", "Products", "UnitPrices"};
    return std::string(names[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "Change" : "New");
}

INSTANTIATE_TEST_SUITE_P(Ledgers, FlushKill, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         caseName);

// A customer or product stored by a writer killed before its first key
// write holds its number: the next writer finishes the keys before it asks
// whether the number is free, so the same number is refused, not stored twice.
TEST_F(FlushTest, ANumberAKilledWriterStoredIsTakenForTheNextWriter) {
    for (int li = 0; li < 2; ++li) {
        const Ledger& l = kLedgers[li];
        const std::map<int32_t, int> seeded = seed(l);
        const QMap<QString, QByteArray> files = snapshot();
        for (const bool change : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (change ? ": a change" : ": a new record"));
            restore(files);
            std::map<int32_t, int> items = seeded;
            const int item = change ? l.changed(items[kChanged]) : kNew;
            ASSERT_TRUE(killedAt(1, [&] { return l.write(item, change ? kChanged : 0); }));
            items[change ? kChanged : int32_t(seeded.size()) + 1] = item;

            EXPECT_EQ(l.write(item, 0), 0) << "the number is taken";
            EXPECT_EQ(check(l, items), "");
            ASSERT_TRUE(zd::finishKeyBatches());
            EXPECT_EQ(markBytes(l), QByteArray(16, '\0'));
            EXPECT_EQ(zd::damagedFiles(), QStringList());
        }
        restore(files);
    }
}

// A mark whose journal is no use (damaged, missing, or made for a lock
// record that another program has changed since): the kinds the mark names
// are rebuilt from the ledger by the next write, with progress.
TEST_F(FlushTest, AMarkWithoutItsJournalIsPutRightByARebuildOfItsKinds) {
    const char* journals[] = {"TOKUIS.JNL", "GOODSS.JNL", "C_G_TANKA.JNL"};
    enum Spoil { Damaged, Missing };
    for (int li = 0; li < 3; ++li) {
        const Ledger& l = kLedgers[li];
        const std::map<int32_t, int> seeded = seed(l);
        const QMap<QString, QByteArray> files = snapshot();
        for (Spoil spoil : {Damaged, Missing}) {
            SCOPED_TRACE(std::string(l.name) + " spoilt " + std::to_string(int(spoil)));
            restore(files);
            std::map<int32_t, int> items = seeded;
            ASSERT_TRUE(killedAt(3, [&] { return l.write(kNew, 0); }));
            items[int32_t(seeded.size()) + 1] = kNew;
            zd::closeAllFiles();
            const QString journal = data + "/" + journals[li];
            if (spoil == Damaged) {
                // The last byte of its writes: the bytes in use end where the
                // mark says (the file may hold an older, longer batch).
                QByteArray j = kitest::readFile(journal);
                const int end = zd::getI32(markBytes(l).constData() + 8) - 1;
                ASSERT_GT(end, 64);
                ASSERT_LT(end, j.size());
                j[end] = char(j[end] ^ 1);
                kitest::writeFile(journal, j);
            } else {
                ASSERT_TRUE(QFile::remove(journal));
            }
            openAll();
            closeWriteSets();

            QStringList captions;
            zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}});
            const int32_t rec = l.write(kNext, 0);
            zd::setKeyRepairProgress({});
            ASSERT_NE(rec, 0);
            items[rec] = kNext;
            EXPECT_EQ(check(l, items), "");
            ASSERT_TRUE(zd::finishKeyBatches());
            EXPECT_EQ(markBytes(l), QByteArray(16, '\0'));
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            ASSERT_FALSE(captions.isEmpty());
            EXPECT_TRUE(captions.last().endsWith("(100%)")) << captions.last().toStdString();
        }
        restore(files);
    }
}

}  // namespace
