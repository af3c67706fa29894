// The search-key rebuild of the ticked ledgers on a small data folder: every
// key finds every record afterwards, a stop request ends the run between two
// records and starts no further ledger, and a key file that another program
// holds open fails its ledger only.
#include "keyindex/KeySession.h"
#include "curmond/core/SearchKeyReNew.h"
#include "datastore/DataDamage.h"
#include "datastore/Mdl_File.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/ui/vb.h"
#include "rebuild_fixture.h"

#include <set>

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::testing::Channel;
using plat::testing::ChildProcess;

constexpr int kRecords = 30;

class ReNewTest : public RebuildDataTest {
protected:
    void SetUp() override {
        RebuildDataTest::SetUp();
        writeRebuildData(kRecords);
    }
    // Opens slot 0 as the dialog does, runs, closes.
    void run(const curmond::ReNewRequest& request, const zd::RebuildProgress& progress = {}) {
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[0], zd::kRangeUpper, 3, 4,
                                           256, err));
        curmond::runSearchKeyReNew(request, box.fn(), progress);
        zd::closeAllFiles();
    }
    static curmond::ReNewRequest all() {
        curmond::ReNewRequest r;
        r.ledgers = {true, true, true, true};
        return r;
    }

    // Record numbers every kind of a family finds from the empty key on.
    template <typename Search>
    void expectEveryRecord(const char* family, int kinds, Search search) {
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenGoodsFile();
        zd::Fnc_OpenTokuiFile();
        zd::Fnc_OpenDenpyoFile();
        zd::Fnc_OpenC_G_TankaFile();
        for (int k = 0; k < kinds; ++k) {
            SCOPED_TRACE(std::string(family) + " kind " + std::to_string(k));
            QList<int32_t> records;
            ASSERT_TRUE(search(int16_t(k), records));
            std::set<int32_t> got(records.begin(), records.end());
            EXPECT_EQ(records.size(), kRecords);
            ASSERT_EQ(got.size(), size_t(kRecords));
            EXPECT_EQ(*got.begin(), 1);
            EXPECT_EQ(*got.rbegin(), kRecords);
        }
        zd::closeAllFiles();
    }
    void expectAllKeys() {
        expectEveryRecord("goods", 5, [](int16_t k, QList<int32_t>& recs) {
            QList<QString> a, b, c;
            int32_t n = 0, pos = 0;
            return zd::Fnc_SearchGoods(k, 0, 2, "", a, b, c, recs, n, pos);
        });
        expectEveryRecord("tokui", 4, [](int16_t k, QList<int32_t>& recs) {
            QList<QString> a, b;
            int32_t n = 0, pos = 0;
            return zd::Fnc_SearchTokui(k, 0, 2, "", a, b, recs, n, pos, 0);
        });
        expectEveryRecord("dhead", 5, [](int16_t k, QList<int32_t>& recs) {
            QList<QString> a, b, c, d, e, f, g;
            QList<int64_t> nums;
            int32_t n = 0, pos = 0;
            return zd::Fnc_SearchDHead(k, 0, 2, "", a, nums, b, c, d, e, f, g, recs, n, pos, 0);
        });
        expectEveryRecord("tanka", 2, [](int16_t k, QList<int32_t>& recs) {
            QList<QString> a;
            int32_t n = 0, pos = 0;
            return zd::Fnc_SearchC_G_Tanka(k, 0, 2, "", a, recs, n, pos, 0, 0, 0, 0, 0);
        });
    }
    ScriptedBox box;
};

TEST_F(ReNewTest, EveryTickedLedgerIsRebuilt) {
    box.answers = {vbYes};
    run(all());
    EXPECT_EQ(box.shown, QStringList({kConfirm, kDone}));
    EXPECT_EQ(box.styles.value(0), vbYesNo + vbInformation + vbDefaultButton2);
    expectAllKeys();
    EXPECT_EQ(kanriNumber(25, 7), 0);
    EXPECT_EQ(kanriNumber(42, 7), 0);
    // The check file holds 36,100 counts, the one billing date counted 30 times.
    const QByteArray scheck = readFile(data + "/SCHECK.KMB");
    EXPECT_EQ(scheck.size(), 36100 * 4);
}

TEST_F(ReNewTest, NothingTickedOrDeclined) {
    run(curmond::ReNewRequest{});
    EXPECT_EQ(box.shown, QStringList({"再構築する検索キーを選択してください。"}));
    box.shown.clear();
    box.answers = {vbNo};
    run(all());
    EXPECT_EQ(box.shown, QStringList({kConfirm}));
    for (int r : {25, 30, 34, 42}) EXPECT_EQ(kanriNumber(r, 7), 77);
    EXPECT_FALSE(QFile::exists(data + "/GOODSS1.KMB"));
}

// Stopped during the customers: they hold the records before the stop and
// the rebuild's mark stands; the slips and unit prices are never started. A
// program that searches the customers next builds their keys again, whole.
TEST_F(ReNewTest, StopEndsTheRunBetweenTwoRecords) {
    int events = 0;
    zd::RebuildProgress progress;
    progress.doEvents = [&] {
        if (++events == kRecords + 5) zd::RebuildStopFlag = true;
    };
    box.answers = {vbYes};
    run(all(), progress);
    EXPECT_EQ(box.shown, QStringList({kConfirm, kStopped}));
    EXPECT_EQ(kanriNumber(34, 7), 77);
    EXPECT_EQ(kanriNumber(42, 7), 77);
    EXPECT_FALSE(QFile::exists(data + "/DHEADS1.KMB"));

    EXPECT_NE(readFile(data + "/KANRI.KMB").mid(256 + 240, 16), QByteArray(16, '\0'));
    zd::RebuildStopFlag = false;
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenTokuiFile();
    QList<QString> a, b;
    QList<int32_t> recs;
    int32_t n = 0, pos = 0;
    ASSERT_TRUE(zd::Fnc_SearchTokui(0, 0, 2, "", a, b, recs, n, pos, 0));
    EXPECT_EQ(n, kRecords);
    EXPECT_EQ(readFile(data + "/KANRI.KMB").mid(256 + 240, 16), QByteArray(16, '\0'));
    zd::closeAllFiles();
}

// Another program has a customer mirror open: the customers fail with the
// initialisation text, their counts stay, the other ledgers are rebuilt.
TEST_F(ReNewTest, AKeyFileHeldOpenFailsOnlyItsLedger) {
    const QString held = zd::Paths.TokuiKeyMirror[1];
    writeFile(held, QByteArray(4, '\0'));
    ChildProcess other([&](Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(held, f, plat::files::Mode::Random, 3, 4, 4) != 0) return 1;
        ch.send('O');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'O');
    setKanriNumber(30, 0, 3);
    box.answers = {vbYes};
    run(all());
    other.channel().send('E');
    EXPECT_EQ(other.wait(), 0);

    EXPECT_EQ(box.shown, QStringList({kConfirm, kInitFailed, kDone}));
    EXPECT_EQ(kanriNumber(30, 0), 3);
    EXPECT_EQ(kanriNumber(30, 7), 77);
    EXPECT_TRUE(QFile::exists(held));
    expectEveryRecord("goods", 5, [](int16_t k, QList<int32_t>& recs) {
        QList<QString> a, b, c;
        int32_t n = 0, pos = 0;
        return zd::Fnc_SearchGoods(k, 0, 2, "", a, b, c, recs, n, pos);
    });
    expectEveryRecord("tanka", 2, [](int16_t k, QList<int32_t>& recs) {
        QList<QString> a;
        int32_t n = 0, pos = 0;
        return zd::Fnc_SearchC_G_Tanka(k, 0, 2, "", a, recs, n, pos, 0, 0, 0, 0, 0);
    });
    EXPECT_EQ(kanriNumber(34, 7), 0);
}

// A folder restored from a backup copied file by file during an import: the
// product count of KANRI.KMB is ahead of GOODS.KMB. Every program refuses
// it as damage and sends the clerk here; the rebuild sets the count to the
// products the file holds, says from what to what, and the keys find every
// product again.
TEST_F(ReNewTest, ARestoredProductCountAheadOfItsFileIsSetFromTheFile) {
    writeRebuildData(kRecords);
    setKanriNumber(3, 0, kRecords + 20);
    box.answers = {vbYes};
    run(all());
    EXPECT_EQ(box.shown,
              QStringList({kConfirm,
                           QStringLiteral("管理ファイル(KANRI.KMB)の商品の登録数が、データのファイルにある件数と"
                                          "合っていませんでした。\r\n登録数を %1 件から %2 件に直して、"
                                          "検索キーを再構築します。")
                               .arg(kRecords + 20)
                               .arg(kRecords),
                           kDone}));
    EXPECT_EQ(kanriNumber(3, 0), kRecords);
    EXPECT_EQ(kanriNumber(25, 7), 0);
    expectEveryRecord("goods", 5, [](int16_t k, QList<int32_t>& recs) {
        QList<QString> a, b, c;
        int32_t n = 0, pos = 0;
        return zd::Fnc_SearchGoods(k, 0, 2, "", a, b, c, recs, n, pos);
    });
}

// A customer count a customer file cannot hold. Where the details hold the
// records counted, the customer file lost its end: the rebuild of the
// customers is refused before their keys are deleted (they keep their
// bytes) with the damage message alone, naming that file. Where neither
// file holds them (a backup copied file by file while a program wrote, or a
// count gone wrong), the count is set to the records both files hold, the
// run says from what to what, and the customers are rebuilt. The keys come
// from TOKUI.KMB alone, so short details do not stop them.
TEST_F(ReNewTest, ACountTheLedgerCannotHoldIsSetFromItsFilesOrKeepsItsKeys) {
    const struct {
        const char* what;
        int32_t count;
        QString cut;  // the file cut to 10 records, of its record length
        int length;
        QString named;    // the file refused for; empty: the customers are rebuilt
        int32_t setTo;    // the count the run sets, -1 none
    } cases[] = {
        {"a count beyond both files", 2147483646, {}, 0, {}, kRecords},
        {"a count of -1", -1, {}, 0, {}, kRecords},
        {"TOKUI.KMB short", kRecords, "TOKUI.KMB", 256, "TOKUI.KMB", -1},
        {"both short", kRecords, "both", 0, {}, 10},
        {"TOKUI2.KMB short", kRecords, "TOKUI2.KMB", 512, {}, -1},
        {"a count beyond both files, TOKUI2.KMB the shorter", 2147483646, "TOKUI2.KMB", 512, {}, 10},
    };
    const QByteArray tokui = readFile(data + "/TOKUI.KMB"), tokui2 = readFile(data + "/TOKUI2.KMB");
    const QByteArray oldKey(96 * 3, 'k');
    // What the program's damage handler would add to the run's messages.
    zd::setDamageHandler([this](const QString& m) { box.shown << "handler: " + m; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRebuildData(kRecords);
        writeFile(data + "/TOKUI.KMB", c.cut == "TOKUI.KMB" || c.cut == "both" ? tokui.left(10 * 256) : tokui);
        writeFile(data + "/TOKUI2.KMB", c.cut == "TOKUI2.KMB" || c.cut == "both" ? tokui2.left(10 * 512) : tokui2);
        writeFile(zd::Paths.TokuiKey[0], oldKey);
        setKanriNumber(2, 0, c.count);
        zd::clearDamageReports();
        box = ScriptedBox();
        box.answers = {vbYes};
        run(all());
        EXPECT_EQ(kanriNumber(34, 7), 0);
        if (c.named.isEmpty()) {
            QStringList said{kConfirm};
            if (c.setTo >= 0)
                said << QStringLiteral("管理ファイル(KANRI.KMB)の得意先の登録数が、データのファイルにある件数と"
                                       "合っていませんでした。\r\n登録数を %1 件から %2 件に直して、"
                                       "検索キーを再構築します。")
                            .arg(c.count)
                            .arg(c.setTo);
            EXPECT_EQ(box.shown, said << kDone);
            EXPECT_EQ(kanriNumber(30, 7), 0);
            EXPECT_EQ(kanriNumber(2, 0), c.setTo >= 0 ? c.setTo : c.count);
            EXPECT_NE(readFile(zd::Paths.TokuiKey[0]), oldKey);
            continue;
        }
        EXPECT_EQ(box.shown, QStringList({kConfirm, zd::damageMessage(c.named, zd::DamageCause::Cut), kDone}));
        EXPECT_EQ(box.styles.value(1), vbOKOnly + vbExclamation);
        EXPECT_EQ(readFile(zd::Paths.TokuiKey[0]), oldKey);
        EXPECT_EQ(kanriNumber(30, 7), 77);
        EXPECT_EQ(kanriNumber(2, 0), c.count);
    }
    zd::setDamageHandler({});
    zd::clearDamageReports();
}

}  // namespace
