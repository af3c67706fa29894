// The import of read slips: only the slip whose customer and products are
// found is stored, with origin 1 and its billing date, and the import mark
// lands on its raw byte position and nowhere else; importing again stores
// nothing, reading the marked file again finds the slip imported; a file that
// cannot take its mark, or a mark that would reach into the next record,
// keeps the slip out; the writer's wait for a clerk's registration, its
// refusals and a slip it stored without all its keys; comma-separated files
// carry no mark; and an import killed half-way and run again.
#include "import_layout.h"
#include "read_fixture.h"

#include "platform/files.h"
#include "platform/testing/FailingSyncs.h"
#include "slipwriter/SlipWriter.h"

#include <QFile>
#include <QProcess>
#include <chrono>
#include <thread>

namespace {

using namespace rdtest;
using ostrane::ImportOutcome;

class ImportTest : public ReadTest {
public:
    void SetUp() override {
        ReadTest::SetUp();
        if (HasFatalFailure()) return;
        addGroup(1, u"取込"_qs);
        customer = addCustomer("00000001", "SC01", 1);
        product = addGoods("G0000001", "4900000000001");
        importLayout(state);
    }
    // Three slips: an unknown customer, an unknown product, and a good one.
    QByteArray threeSlips() {
        return hdRecord("S1", "NOPE") + mdRecord("a", "4900000000001", "1") + hdRecord("S2", "SC01") +
               mdRecord("b", "9999", "1") + hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2") +
               mdRecord("d", "4900000000001", "3");
    }
    bool readAndImport(const QString& path) {
        return read({path}) && engine->Fnc_ReadDataToSystemData();
    }
    static QStringList slipNos(const QList<StoredSlip>& slips) {
        QStringList out;
        for (const StoredSlip& s : slips) out << cut(s.head.SlipNo);
        return out;
    }

    int32_t customer = 0, product = 0;
    int16_t holder = 0;
};

TEST_F(ImportTest, OnlyTheGoodSlipIsStoredAndMarkedAtItsRawBytes) {
    const QByteArray before = threeSlips();
    const QString p = inboxFile("three.dat", before);
    ASSERT_TRUE(readAndImport(p));
    EXPECT_EQ(engine->LastImport.outcomes,
              (QList<ImportOutcome>{ImportOutcome::NoCustomer, ImportOutcome::NoProduct, ImportOutcome::Imported}));
    EXPECT_EQ(engine->TorikomiCount, 1);
    EXPECT_EQ(engine->TorikomiZumiCount, 1);
    EXPECT_TRUE(notices.isEmpty()) << notices.join("\n").toStdString();

    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 1);
    const StoredSlip& s = slips[0];
    EXPECT_EQ(cut(s.head.SlipNo), "S3");
    EXPECT_EQ(s.head.Status[3], 1);  // registered by the import
    EXPECT_EQ(s.head.Status[2], 1);  // the slip kind read
    EXPECT_EQ(s.head.TokuiRecNo, customer);
    EXPECT_EQ(cut(s.head.BillingDate), "20260410");  // ordered on the 20th, closing the 20th
    ASSERT_EQ(s.lines.size(), 2);
    EXPECT_EQ(s.lines[0].GoodsRecNo, product);
    EXPECT_EQ(s.lines[1].Quantity, 30);

    // The mark: bytes 100-101 of the third header record (offset 4 x 128), nothing else.
    QByteArray expected = before;
    const int at = 4 * kImportRecord + kImportMarkAt - 1;
    expected[at] = '*';
    expected[at + 1] = '*';
    EXPECT_EQ(readFile(p), expected);

    // Again: nothing stored; read again, the slip is found imported.
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->TorikomiCount, 0);
    ASSERT_TRUE(read({p}));
    EXPECT_EQ(engine->TorikomiZumiCount, 1);
    EXPECT_EQ(slip(2).GetMarkState, -1);
    EXPECT_EQ(engine->Fnc_DispNotTrikomiCount(), 2);
    // The missing customer registered meanwhile: its slip goes in now.
    addCustomer("00000002", "NOPE", 1);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->TorikomiCount, 1);
    EXPECT_EQ(slipNos(stored()), (QStringList{"S3", "S1"}));
    EXPECT_EQ(readFile(p).mid(kImportMarkAt - 1, 2), "**");
}

TEST_F(ImportTest, AFileThatCannotTakeTheMarkKeepsTheSlipOut) {
    struct Case {
        const char* what;
        std::function<void(ImportTest&, const QString&)> spoil;
        QString said;
    };
    const Case cases[] = {
        {"another program keeps the file from being written",
         [](ImportTest& t, const QString& p) {
             t.holder = plat::files::freeFile(true);
             ASSERT_EQ(plat::files::open(p, t.holder, plat::files::Mode::Binary, plat::files::kAccessRead,
                                         plat::files::kShareDenyWrite),
                       0);
         },
         u"取込済みマークを書き込めないため"_qs},
        {"the file is gone", [](ImportTest&, const QString& p) { QFile::remove(p); },
         u"取込済みマークを書き込めないため"_qs},
        {"the mark would reach into the next record",
         [](ImportTest& t, const QString&) { t.settings().StateGetMark = kImportRecord; },
         u"ヘッダーレコードに収まらない"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2");
        const QString p = inboxFile("one.dat", bytes);
        settings().StateGetMark = kImportMarkAt;
        notices.clear();
        if (QString(c.what).contains("next record")) c.spoil(*this, p);
        ASSERT_TRUE(read({p}));
        if (!QString(c.what).contains("next record")) c.spoil(*this, p);
        ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::MarkNotPossible});
        EXPECT_EQ(engine->TorikomiCount, 0);
        EXPECT_EQ(slip(0).GetMarkState, 0);
        EXPECT_TRUE(stored().isEmpty());
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(c.said)) << notices[0].toStdString();
        if (holder != 0) plat::files::close(holder);
        holder = 0;
        if (QFile::exists(p)) {
            EXPECT_EQ(readFile(p), bytes);
            QFile::remove(p);
        }
    }
}

TEST_F(ImportTest, TheWriterWaitsForAClerksRegistrationAndItsRefusalsAreSaid) {
    const QString p = inboxFile("one.dat", hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2"));
    ASSERT_TRUE(read({p}));
    // Another program holds management record 4 for a moment.
    const int16_t no = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(zd::slotPath(zd::kSlotKanri), no, plat::files::Mode::Random,
                                plat::files::kAccessReadWrite, plat::files::kShareAll, 256),
              0);
    ASSERT_EQ(plat::files::lock(no, 4), 0);
    std::thread clerk([no] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        plat::files::unlock(no, 4);
    });
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    clerk.join();
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::Imported});

    // Held longer than the wait: said, not imported, imported next time.
    ASSERT_TRUE(read({inboxFile("two.dat", hdRecord("S4", "SC01") + mdRecord("c", "4900000000001", "1"))}));
    ASSERT_EQ(plat::files::lock(no, 4), 0);
    engine->ImportLockWaitMs = 50;
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::LockRefused});
    EXPECT_EQ(slip(0).GetMarkState, 0);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"伝票番号 S4"_qs));
    EXPECT_TRUE(notices[0].contains(u"もう一度取り込んで下さい"_qs));
    plat::files::unlock(no, 4);
    plat::files::close(no);
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(slipNos(stored()), (QStringList{"S3", "S4"}));

    // A slip of six-line form kind with seven lines is refused by the writer.
    notices.clear();
    QByteArray seven = hdRecord("S5", "SC01");
    for (int i = 0; i < 7; ++i) seven += mdRecord("x", "4900000000001", "1");
    ASSERT_TRUE(read({inboxFile("seven.dat", seven)}, 0));
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::Refused});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"明細行数を超えている"_qs));
}

TEST_F(ImportTest, ASlipStoredWithoutAllItsKeysCountsAsImported) {
    const QByteArray bytes = hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2");
    const QString p = inboxFile("one.dat", bytes);
    ASSERT_TRUE(read({p}));
    zd::setSlipWriteFaultHook([](zd::SlipWriteStep s) { return s != zd::SlipWriteStep::Keys; });
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    zd::setSlipWriteFaultHook({});
    EXPECT_EQ(engine->LastImport.outcomes, QList<ImportOutcome>{ImportOutcome::StoredIncomplete});
    EXPECT_EQ(engine->TorikomiCount, 1);
    EXPECT_EQ(readFile(p).mid(kImportMarkAt - 1, 2), "**");
    // Neither this buffer nor a new reading stores it twice.
    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    ASSERT_TRUE(readAndImport(p));
    EXPECT_EQ(slipNos(stored()), QStringList{"S3"});
}

// A sync of the management file that fails under a slip's write: taken
// back, the slip is not stored and not marked, and the next import stores
// it; lasting (not taken back), it may be stored, so it is said and marked
// as imported, and importing again never stores it twice.
TEST_F(ImportTest, ASlipWhoseSyncFailsIsMarkedOnlyWhereItMayBeStored) {
    const QByteArray bytes = hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2");
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting);
        const QString p = inboxFile(lasting ? "lasting.dat" : "once.dat", bytes);
        ASSERT_TRUE(read({p}));
        notices.clear();
        const int before = int(stored().size());
        {
            plat::testing::FailingSyncs disk(zd::Paths.DataFolder);
            disk.failFile("KANRI.KMB", lasting);
            ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        }
        EXPECT_EQ(engine->LastImport.outcomes,
                  QList<ImportOutcome>{lasting ? ImportOutcome::StoredIncomplete : ImportOutcome::NotStored});
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(lasting ? u"KANRI.KMBへの書き込みをディスクに確定できなかったため、伝票は登録されている可能性があります。"_qs
                                                : u"取り込めませんでした。KANRI.KMBへの書き込みをディスクに確定できなかったため、伝票は登録されていません。"_qs))
            << notices[0].toStdString();
        EXPECT_EQ(readFile(p).mid(kImportMarkAt - 1, 2), lasting ? "**" : bytes.mid(kImportMarkAt - 1, 2));
        // The disk put right: the slip imported again is stored once.
        ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
        ASSERT_TRUE(readAndImport(p));
        EXPECT_EQ(slipNos(stored().mid(before)), QStringList{"S3"});
    }
}

TEST_F(ImportTest, CommaSeparatedFilesCarryNoMark) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    useOnly(0, {23, 20, 31, 33, 41});
    const QString p = csvFile("one.csv", {"S7,SC01,c,4900000000001,2"});
    const QByteArray before = readFile(p);
    ASSERT_TRUE(readAndImport(p));
    EXPECT_EQ(engine->TorikomiCount, 1);
    EXPECT_EQ(readFile(p), before);
    // A new reading of the same file stores its slips again.
    ASSERT_TRUE(readAndImport(p));
    EXPECT_EQ(slipNos(stored()), (QStringList{"S7", "S7"}));
}

TEST_F(ImportTest, GroupSettings) {
    const QString p = inboxFile("one.dat", hdRecord("S3", "SC01") + mdRecord("c", "4900000000001", "2"));
    ASSERT_TRUE(read({p}));
    settings().GroupNo = 0;
    EXPECT_FALSE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(messages, QStringList{ostrane::kMsgGroupUnknown});
    settings().GroupNo = 2;  // a group without customers
    EXPECT_FALSE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(messages.last(), ostrane::kMsgGroupEmpty);
    // No group and no customer matching: whatever customer the slip has.
    settings().GroupNo = 0;
    settings().CustomerItem = 2;
    ASSERT_TRUE(readAndImport(p));
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].head.TokuiRecNo, 0);
}

TEST_F(ImportTest, AnImportKilledHalfWayAndRunAgainStoresNoSlipTwice) {
    QByteArray bytes;
    for (int n = 1; n <= 6; ++n) bytes += hdRecord(QStringLiteral("S%1").arg(n), "SC01") + mdRecord("c", "4900000000001", "1");
    const QString p = inboxFile("six.dat", bytes);
    zd::closeAllFiles();

    // The worker pauses as the third registration is about to write its
    // keys, the slip stored: it is killed there.
    QProcess w;
    QByteArray out;
    ASSERT_TRUE(startWorkerUntil(w, QStringLiteral(IMPORT_WORKER), {program, p, "3"}, "keys 3", out)) << out.constData();
    w.kill();
    ASSERT_TRUE(w.waitForFinished(10000));

    openAll();
    ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    ASSERT_TRUE(readAndImport(p));
    // Slips 1 and 2 carry their marks; 3 was stored at the kill without
    // its mark and again now (its keys completed by this registration).
    EXPECT_EQ(engine->TorikomiZumiCount, 6);
    EXPECT_EQ(slipNos(stored()), (QStringList{"S1", "S2", "S3", "S3", "S4", "S5", "S6"}));
    for (int n = 0; n < 6; ++n) EXPECT_EQ(readFile(p).mid(n * 2 * kImportRecord + kImportMarkAt - 1, 2), "**") << n;
}

}  // namespace
