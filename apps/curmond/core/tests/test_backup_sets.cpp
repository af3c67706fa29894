// The data backup as a set that holds together, or refused: backups beside
// another process registering customers, products, unit prices or slips
// through the real writers, each one that says it succeeded read back with
// the key checks of the writers' own tests (which share no code with them);
// a lock record another program holds past the wait refuses the backup,
// named by what it writes; the locks are gone before the result is shown;
// and a restore of a real backup spoilt by hand replaces nothing and names
// the file and what does not agree.
#include "backup_fixture.h"
#include "ledger_check.h"
#include "other_program.h"
#include "slip_check.h"

#include "datastore/DHead.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/PriceLists.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

namespace {

using namespace curmondtest;
using namespace curmond;
using namespace plat::ui;
using plat::testing::Channel;
using plat::testing::ChildProcess;

const QString kRestoreAsk =
    "復元を行うと現在のデータは全て削除されます。\r\n他のプログラムの終了を確認して下さい。\r\n復元を開始しますか？";

enum class Writer { Customers, Products, Prices, Slips };

zd::TokuiRecord customerNo(int i, const QString& company) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = QString("C%1").arg(i, 5, 10, QChar('0'));
    t.CompanyName = company;
    t.StoreName = QString("店%1").arg(i % 7);
    t.GroupNo = i % 4;
    return t;
}
zd::GoodsRecord productNo(int i, const QString& name) {
    zd::GoodsRecord g = zd::Fnc_InitGoods();
    g.GoodsNo = QString("G%1").arg(i, 5, 10, QChar('0'));
    g.GoodsCode1 = QString("49%1").arg(i, 8, 10, QChar('0'));
    g.GoodsCode2 = QString("K%1").arg(i % 13);
    g.Name = name;
    return g;
}
zd::CGTankaRecord priceOf(int32_t customer, int32_t product, int64_t yen) {
    zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
    p.Buyer = customer;
    p.GoodsRecNo = product;
    p.SellingUnitPrice = yen * 10000;
    return p;
}

bool addCustomer(int i) {
    int32_t rec = 0;
    return zd::keyindex::writeCustomer(customerNo(i, QString("社%1").arg(i % 9)), zd::Fnc_InitTokui2(), rec) ==
           zd::keyindex::WriteResult::Written;
}
bool addProduct(int i) {
    int32_t rec = 0;
    return zd::keyindex::writeProduct(productNo(i, QString("品%1").arg(i % 11)), rec) ==
           zd::keyindex::WriteResult::Written;
}
bool addPrice(int32_t customer, int32_t product, int64_t yen) {
    int32_t rec = 0;
    return zd::findUnitPrice(0, customer, product, rec) && zd::writeUnitPrice(priceOf(customer, product, yen), rec) ==
                                                              zd::PriceWriteResult::Written;
}
bool addSlip(int i) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.TokuiRecNo = 1 + i % 5;
    h.CompanyName = QString("社%1").arg(i % 5);
    h.SlipNo = QString("S%1").arg(i, 6, 10, QChar('0'));
    const QDate order = QDate(2024, 1, 1).addDays(i % 50);
    h.OrderDate = order.toString("yyyyMMdd");
    h.DeliveryDate = order.addDays(2).toString("yyyyMMdd");
    h.BillingDate = QDate(order.year(), order.month(), 1).addMonths(1).addDays(-1).toString("yyyyMMdd");
    h.Status[2] = 1;
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    zd::DHeadBuff[1] = h;
    for (int l = 0; l < 1 + i % 3; ++l) {
        zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
        m.Name = QString("品%1-%2").arg(i).arg(l);
        m.Quantity = 10;
        m.SellingUnitPrice = 100 * 10000;
        m.SellingAmount = 100 * 10000;
        zd::DMeisaiBuff[size_t(l)][1] = m;
    }
    zd::SlipWriteReport r;
    return zd::Fnc_DenpyouInputWrite(false, false, 1, r);
}

// Writer turn i: a new record, or now and then a change that moves its keys
// (a customer or product renamed, a price deleted, whose record a later new
// price takes over).
bool writeTurn(Writer w, int i) {
    switch (w) {
    case Writer::Customers: {
        if (i % 3 != 0) return addCustomer(100 + i);
        const int32_t rec = 1 + i % 5;
        zd::TokuiRecord t;
        zd::Tokui2Record t2 = zd::Fnc_InitTokui2();
        if (!zd::Fnc_ReadTokui(rec, t) || !zd::readTokui2(zd::kSlotTokui2, rec, t2)) return false;
        t.CompanyName = QString("改%1").arg(i);
        int32_t at = rec;
        return zd::keyindex::writeCustomer(t, t2, at) == zd::keyindex::WriteResult::Written;
    }
    case Writer::Products: {
        if (i % 3 != 0) return addProduct(100 + i);
        const int32_t rec = 1 + i % 5;
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        if (!zd::Fnc_ReadGoods(rec, g)) return false;
        g.Name = QString("改%1").arg(i);
        int32_t at = rec;
        return zd::keyindex::writeProduct(g, at) == zd::keyindex::WriteResult::Written;
    }
    case Writer::Prices: {
        if (i % 3 != 0) return addPrice(1 + i % 5, 10 + i, 100 + i);
        // The price of two turns ago deleted.
        int32_t rec = 0;
        zd::CGTankaRecord p;
        if (!zd::findUnitPrice(0, 1 + (i - 2) % 5, 10 + i - 2, rec) || rec == 0 || !zd::Fnc_ReadC_G_Tanka(rec, p))
            return false;
        p.DeleteFlag = 1;
        return zd::writeUnitPrice(p, rec) == zd::PriceWriteResult::Written;
    }
    case Writer::Slips: return addSlip(100 + i);
    }
    return false;
}

// Every file of a folder with its bytes and last write time: what a restore
// must leave as it was (reading a file may move its last access time).
FolderState writtenState(const QString& folder) {
    FolderState s = folderState(folder);
    for (auto& [name, state] : s) state.accessed = QDateTime();
    return s;
}

// What a program opens before it writes, as at its start.
bool startProgram() {
    zd::closeAllFiles();
    return zd::Fnc_SetSystemPath(true) && zd::Fnc_SetSleepTime() && zd::Fnc_SearchTableInit() &&
           zd::Fnc_OpenKanriFile() && zd::Fnc_OpenGoodsFile() && zd::Fnc_OpenTokuiFile() &&
           zd::Fnc_OpenDenpyoFile() && zd::Fnc_OpenC_G_TankaFile() && zd::loadInputRegistSettings();
}

// A data folder written through the writers: five customers, products and
// prices and three slips, every key whole and no batch standing.
class RealSetTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        backup = dir.path() + "/backup";
        ASSERT_TRUE(QDir().mkpath(backup) && QDir().mkpath(program + "/Data2"));
        ASSERT_TRUE(startProgram());
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        writeFile(zd::Paths.Group, QByteArray());
        for (int i = 1; i <= 5; ++i) {
            ASSERT_TRUE(addCustomer(i));
            ASSERT_TRUE(addProduct(i));
        }
        for (int i = 1; i <= 5; ++i) ASSERT_TRUE(addPrice(i, 6 - i, 10 * i));
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(addSlip(i));
        ASSERT_TRUE(zd::finishKeyBatches());
        zd::closeAllFiles();
    }

    // The files of a backup under their data names.
    QMap<QString, QByteArray> backupSet() const {
        QMap<QString, QByteArray> files;
        for (const BackupFile& f : backupFiles(BackupSet::Data))
            files[QFileInfo(f.dataPath).fileName()] = readFile(backup + "/" + f.backupName);
        return files;
    }
    // What the writers' own checks find wrong with the backup.
    QStringList problemsOfBackup() const {
        const QMap<QString, QByteArray> files = backupSet();
        QStringList problems;
        for (const ledgercheck::Layout* l : {&ledgercheck::kCustomers, &ledgercheck::kProducts, &ledgercheck::kPrices})
            for (const QString& p : ledgercheck::checkLedger(files, *l)) problems << QString(l->name) + ": " + p;
        for (const QString& p : slipcheck::checkKeys(slipcheck::Folder{files})) problems << "slips: " + p;
        return problems;
    }

    QString backup;
};

// ---------------------------------------------------------------- beside a writer

class BackupBesideAWriter : public RealSetTest, public ::testing::WithParamInterface<Writer> {};

// A second process writes every few milliseconds; each backup pauses after
// its first file (the management file with the counts) so that a writer not
// held off would write between it and the rest. A write the writer had to
// give up after the wait (none is expected) is no failure of the writer.
TEST_P(BackupBesideAWriter, EveryBackupThatSucceedsHoldsTogether) {
    constexpr int kRounds = 20;
    const Writer writer = GetParam();
    ChildProcess child([writer](Channel& ch) {
        if (!startProgram()) return 1;
        ch.send('r');
        int failed = 0;
        for (int i = 1; ch.recv(0) != 'x'; ++i) {
            if (!writeTurn(writer, i)) ++failed;
            plat::clock::pause(5);
        }
        const bool ended = zd::finishKeyBatches();
        zd::closeAllFiles();
        return !ended ? 2 : failed > 0 && zd::lockWaitsRunOut() == 0 ? 3 : 0;
    });
    ASSERT_EQ(child.channel().recv(), 'r');

    CopyProgress pauseAfterTheCounts;
    pauseAfterTheCounts.step = [](FileSetStep s, int n) {
        if (s == FileSetStep::Stage && n == 2) plat::clock::pause(20);
    };
    const auto& layout = writer == Writer::Customers  ? ledgercheck::kCustomers
                         : writer == Writer::Products ? ledgercheck::kProducts
                                                      : ledgercheck::kPrices;
    const int countRecord = writer == Writer::Slips ? 4 : layout.countRecord;
    QSet<int32_t> counts;
    int succeeded = 0;
    for (int round = 1; round <= kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // The writer's turn between two backups (it tries its lock every ten
        // milliseconds).
        plat::clock::pause(30);
        ScriptedBox box{{vbYes, vbYes}, {}, {}};
        if (!Fnc_BackUp(BackupSet::Data, backup, box.fn(), pauseAfterTheCounts)) continue;
        ++succeeded;
        EXPECT_EQ(box.shown.last(), "バックアップが成功しました。");
        const QStringList problems = problemsOfBackup();
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        counts << ledgercheck::i32(readFile(backup + "/KANRI.BAK"), (countRecord - 1) * 256 + 60);
    }
    child.channel().send('x');
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(succeeded, kRounds);
    EXPECT_GE(counts.size(), 3) << "the writer wrote between the backups";

    // The last set, as it was taken, is one a restore accepts.
    ScriptedBox box{{vbYes}, {}, {}};
    EXPECT_TRUE(Fnc_Restore(BackupSet::Data, backup, box.fn())) << box.shown.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Writers, BackupBesideAWriter,
                         ::testing::Values(Writer::Customers, Writer::Products, Writer::Prices, Writer::Slips),
                         [](const ::testing::TestParamInfo<Writer>& i) {
                             switch (i.param) {
                             case Writer::Customers: return std::string("Customers");
                             case Writer::Products: return std::string("Products");
                             case Writer::Prices: return std::string("Prices");
                             case Writer::Slips: return std::string("Slips");
                             }
                             return std::string();
                         });

// ---------------------------------------------------------------- the locks

// Whether another program can take every lock record of the registrations
// now (but `except`, which another holds).
bool othersCanWrite(int32_t except = 0) {
    ChildProcess child([except](Channel&) {
        const int16_t no = plat::files::freeFile(true);
        if (plat::files::open(zd::Paths.Kanri, no, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        for (int32_t r : {4, 2, 3, 41, 40})
            if (r != except && plat::files::lock(no, r) != 0) return 2;
        return 0;
    });
    return child.wait() == 0;
}

// Another program holding a registration's lock record past the wait
// refuses the backup, named by what it writes, and the backup folder keeps
// the set it had. The locks it took before are free by the refusal.
TEST_F(RealSetTest, ALockHeldPastTheWaitRefusesTheBackupNamingItsWriter) {
    ScriptedBox first{{vbYes}, {}, {}};
    ASSERT_TRUE(Fnc_BackUp(BackupSet::Data, backup, first.fn()));
    const FolderState saved = writtenState(backup);
    const struct {
        int32_t record;
        QString writes;
    } cases[] = {{4, "伝票"}, {2, "得意先"}, {3, "商品"}, {41, "単価"}, {40, "グループ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto other = otherProgram(zd::Paths.Kanri, c.record);
        ScriptedBox box{{vbYes, vbYes}, {}, {}};
        bool freeAtRefusal = false;
        const MsgBoxFn fn = [&](const QString& prompt, int32_t style) {
            if (prompt.startsWith("バックアップに失敗しました。")) freeAtRefusal = othersCanWrite(c.record);
            return box.fn()(prompt, style);
        };
        {
            plat::testing::ScriptedClock clock;
            EXPECT_FALSE(Fnc_BackUp(BackupSet::Data, backup, fn));
        }
        release(*other);
        EXPECT_TRUE(freeAtRefusal);
        EXPECT_EQ(box.shown.last(), "バックアップに失敗しました。\r\n他のプログラムが" + c.writes +
                                        "を書き込み中です。しばらく待ってから、もう一度バックアップして下さい。");
        EXPECT_EQ(box.styles.last(), vbExclamation);
        EXPECT_EQ(writtenState(backup), saved);
    }
}

// The writers wait only while the set is copied: a writer is held off during
// the copy and may go on while the user reads the result.
TEST_F(RealSetTest, TheWritersAreHeldOffDuringTheCopyAndFreeBeforeTheResult) {
    bool heldDuringCopy = false, freeAtResult = false;
    CopyProgress progress;
    progress.step = [&](FileSetStep s, int n) {
        if (s == FileSetStep::Stage && n == 30) heldDuringCopy = !othersCanWrite();
    };
    ScriptedBox box{{vbYes}, {}, {}};
    const MsgBoxFn fn = [&](const QString& prompt, int32_t style) {
        if (prompt == "バックアップが成功しました。") freeAtResult = othersCanWrite();
        return box.fn()(prompt, style);
    };
    ASSERT_TRUE(Fnc_BackUp(BackupSet::Data, backup, fn, progress)) << box.shown.join("\n").toStdString();
    EXPECT_TRUE(heldDuringCopy);
    EXPECT_TRUE(freeAtResult);
}

// ---------------------------------------------------------------- restore

void putI32At(const QString& path, qsizetype at, int32_t v) {
    QByteArray b = readFile(path);
    ASSERT_LE(at + 4, b.size()) << path.toStdString();
    le(b, int(at), uint32_t(v), 4);
    writeFile(path, b);
}
int32_t i32At(const QString& path, qsizetype at) { return ledgercheck::i32(readFile(path), at); }

// A real backup spoilt by hand in one place, case by case: the restore
// replaces nothing, names the file and what does not agree, and says to use
// another backup. Put right again, the same set is restored.
TEST_F(RealSetTest, ARestoreOfASetThatDoesNotHoldTogetherReplacesNothing) {
    ScriptedBox made{{vbYes}, {}, {}};
    ASSERT_TRUE(Fnc_BackUp(BackupSet::Data, backup, made.fn()));
    const QString b = backup + "/";
    // A later state of the data folder, which every refused restore keeps.
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(addCustomer(50) && addSlip(50));
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    const FolderState live = writtenState(data);

    auto kanriNumber = [](int record, int index) { return qsizetype((record - 1) * 256 + 60 + 4 * index); };
    const QString remedy = "\r\n別のバックアップから復元して下さい。";
    auto said = [&](const QString& file, const QString& what) {
        return "「" + file + "」がバックアップの他のファイルと合っていないため、復元できません。\r\n" + what + remedy;
    };
    const int32_t detailCount = i32At(b + "KANRI.BAK", kanriNumber(4, 5));
    const int32_t lineRecords = int32_t(zd::recordsPresent(readFile(b + "DMEISAI.BAK").size(), 256));
    // The third product key's last entry, which its block then leaves out.
    ASSERT_EQ(ledgercheck::i32(readFile(b + "GOODSS3S.BAK"), 12), 105);
    const int32_t productAt105 = i32At(b + "GOODSS3.BAK", 104 * 96 + 27);
    const qsizetype dheadSize = readFile(b + "DHEAD.BAK").size();
    // The first key of the slips: where slip 3's entry lies.
    const int32_t slip3At = i32At(b + "DHEADS1M.BAK", 2 * 4);
    const struct {
        const char* what;
        QString file;            // the backup file spoilt
        qsizetype at;            // where a 32-bit number is put (-1: the file is cut to `value` bytes)
        int32_t value;
        QString message;
        QByteArray bytes = {};  // put at `at` in place of the number
    } cases[] = {
        {"a slip in the keys but not in the count", "KANRI.BAK", kanriNumber(4, 0), 2,
         said("DHEADS1.BAK", QString("「DHEADS1.BAK」の索引 %1 が伝票 3 を指していますが、「KANRI.BAK」の伝票の件数は 2 件です。")
                                 .arg(slip3At))},
        {"a negative count", "KANRI.BAK", kanriNumber(3, 0), -1,
         said("KANRI.BAK", "「KANRI.BAK」の商品の件数(-1)が正しくありません。")},
        {"a block whose first key lies after its last", "TOKUIS1S.BAK", 16, 0,
         said("TOKUIS1S.BAK", "「TOKUIS1S.BAK」のブロック 1 が索引の順に並んでいません。"),
         QByteArray("C99999").leftJustified(25, ' ')},
        {"a customer count past its records", "KANRI.BAK", kanriNumber(2, 0), 7,
         said("KANRI.BAK", "「KANRI.BAK」の得意先の件数(7 件)に対して、「TOKUI.BAK」には 5 件の記録しかありません。")},
        {"a price whose key names another pair", "C_G_TANKA.BAK", 128 * 1 + 0, 9,
         said("C_G_TANKA1.BAK", "「C_G_TANKA1.BAK」の単価 2 の索引が、「C_G_TANKA.BAK」の記録と合っていません。")},
        {"a mirror value naming another entry", "GOODSS2M.BAK", 2 * 4, 0,
         said("GOODSS2M.BAK", "「GOODSS2M.BAK」の商品 3 の位置が、「GOODSS2.BAK」の索引と合っていません。")},
        {"a slip header file cut inside its last record", "DHEAD.BAK", -1, int32_t(dheadSize - 300),
         said("DHEAD.BAK", "「DHEAD.BAK」が記録の途中で終わっています。")},
        {"a slip count one past its headers", "KANRI.BAK", kanriNumber(4, 0), 4,
         said("KANRI.BAK", "「KANRI.BAK」の伝票の件数(4 件)に対して、「DHEAD.BAK」には 3 件の記録しかありません。")},
        {"a region count below its block count", "KANRI.BAK", kanriNumber(25, 1), 0,
         said("KANRI.BAK", "「KANRI.BAK」の「GOODSS1.BAK」のブロック数(1)と領域数(0)が、「GOODSS1S.BAK」と「GOODSS1.BAK」に合っていません。")},
        {"a region count past its table", "KANRI.BAK", kanriNumber(31, 1), 2,
         said("KANRI.BAK", "「KANRI.BAK」の「TOKUIS2.BAK」のブロック数(1)と領域数(2)が、「TOKUIS2S.BAK」と「TOKUIS2.BAK」に合っていません。")},
        {"a block count past the block file", "KANRI.BAK", kanriNumber(30, 0), 2,
         said("KANRI.BAK", "「KANRI.BAK」の「TOKUIS1.BAK」のブロック数(2)と領域数(1)が、「TOKUIS1S.BAK」と「TOKUIS1.BAK」に合っていません。")},
        {"a block that runs past its table", "GOODSS1S.BAK", 12, 400,
         said("GOODSS1S.BAK", "「GOODSS1S.BAK」のブロック 1 が示す範囲(101 から 400)が、「GOODSS1.BAK」に収まっていません。")},
        {"a record entered twice", "TOKUIS1.BAK", 100 * 96 + 24, 2,
         said("TOKUIS1.BAK", "「TOKUIS1.BAK」に得意先 2 の索引が二つあります。")},
        {"an entry that names no record", "C_G_TANKA2.BAK", 100 * 256 + 100, 0,
         said("C_G_TANKA2.BAK", "「C_G_TANKA2.BAK」の索引 101 が単価を指していません。")},
        {"a record that lost its entry from its block", "GOODSS3S.BAK", 12, 104,
         said("GOODSS3.BAK", QString("「GOODSS3.BAK」に商品 %1 の索引がありません。").arg(productAt105))},
        {"a header's line past the line count", "DHEAD.BAK", 612, detailCount + 5,
         said("DHEAD.BAK", QString("「DHEAD.BAK」の伝票 1 の明細 %1 が、「KANRI.BAK」の明細の件数(%2 件)を超えています。")
                               .arg(detailCount + 5)
                               .arg(detailCount))},
        {"a line count past the line file", "KANRI.BAK", kanriNumber(4, 5), lineRecords + 3,
         said("KANRI.BAK", QString("「KANRI.BAK」の明細の件数(%1 件)に対して、「DMEISAI.BAK」には %2 件の記録しかありません。")
                               .arg(lineRecords + 3)
                               .arg(lineRecords))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = b + c.file;
        const QByteArray kept = readFile(path);
        const FileState stamps = stampsOf(path);
        if (c.at < 0) {
            writeFile(path, kept.left(c.value));
        } else if (!c.bytes.isEmpty()) {
            QByteArray spoilt = kept;
            put(spoilt, int(c.at), c.bytes);
            writeFile(path, spoilt);
        } else {
            putI32At(path, c.at, c.value);
        }
        const FolderState spoilt = writtenState(backup);

        ScriptedBox box{{vbYes}, {}, {}};
        EXPECT_FALSE(Fnc_Restore(BackupSet::Data, backup, box.fn()));
        EXPECT_EQ(box.shown, QStringList({kRestoreAsk, c.message}));
        EXPECT_EQ(box.styles.last(), vbCritical);
        EXPECT_EQ(writtenState(data), live);
        EXPECT_EQ(writtenState(backup), spoilt);

        writeFile(path, kept);
        setTimes(path, stamps.accessed, stamps.written);
    }
    ScriptedBox box{{vbYes}, {}, {}};
    EXPECT_TRUE(Fnc_Restore(BackupSet::Data, backup, box.fn())) << box.shown.join("\n").toStdString();
    EXPECT_NE(writtenState(data), live);
}

// A key of two blocks, each in order, the second starting before the first
// ends: the restore replaces nothing and names the block file.
TEST_F(RealSetTest, ARestoreOfKeyBlocksOutOfOrderReplacesNothing) {
    ASSERT_TRUE(startProgram());
    for (int i = 6; i <= 120; ++i) ASSERT_TRUE(addCustomer(i));
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    ScriptedBox made{{vbYes}, {}, {}};
    ASSERT_TRUE(Fnc_BackUp(BackupSet::Data, backup, made.fn()));
    const QString blocks = backup + "/TOKUIS1S.BAK";
    QByteArray b = readFile(blocks);
    ASSERT_GE(ledgercheck::i32(readFile(backup + "/KANRI.BAK"), 29 * 256 + 60), 2) << "the customer number key's blocks";
    put(b, 256 + 16, QByteArray("C00000").leftJustified(25, ' '));
    writeFile(blocks, b);
    const FolderState live = writtenState(data);
    ScriptedBox box{{vbYes}, {}, {}};
    EXPECT_FALSE(Fnc_Restore(BackupSet::Data, backup, box.fn()));
    EXPECT_EQ(box.shown, QStringList({kRestoreAsk, "「TOKUIS1S.BAK」がバックアップの他のファイルと合っていないため、復元できません。\r\n"
                                                   "「TOKUIS1S.BAK」のブロック 2 が索引の順に並んでいません。\r\n"
                                                   "別のバックアップから復元して下さい。"}));
    EXPECT_EQ(writtenState(data), live);
}

}  // namespace
