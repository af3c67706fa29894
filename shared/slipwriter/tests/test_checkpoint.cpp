// Registrations one at a time share one checkpoint: each makes its journal
// entry, its records and their counts durable, and leaves the key files'
// syncs (and the mark's clearing) to the checkpoint of the program's end.
#include "writers.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "platform/testing/PowerCut.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <map>
#include <memory>
#include <set>

namespace {

using namespace sltest;

class SharedCheckpoint : public SlipTest {
protected:
    static std::map<QString, int> syncsOf(const std::vector<plat::testing::WriteLog::Event>& events) {
        std::map<QString, int> n;
        for (const auto& e : events)
            if (e.kind == plat::testing::WriteLog::Event::Sync) ++n[e.name];
        return n;
    }
    static std::set<QString> keyFiles() {
        std::set<QString> names;
        for (int k = 0; k < 5; ++k)
            for (int slot : {zd::kSlotDHeadKey, zd::kSlotDHeadKeyMirror, zd::kSlotDHeadKeyBlock})
                names.insert(QFileInfo(zd::slotPath(slot + k)).fileName());
        return names;
    }
    void registerOne(int i) {
        const QString tag = QString("S%1").arg(i);
        editNewSlip(slipHeader(i, "社", tag, "20240301", "20240302", "20240331", 1), {slipLine(tag + "/1", 10, 100)});
        ASSERT_EQ(registerSlip().outcome, zd::SlipWriteOutcome::Stored);
    }
};

TEST_F(SharedCheckpoint, NoKeyFileIsSyncedUntilTheProgramEnds) {
    start();
    registerOne(1);  // begins the batch
    constexpr int kSlips = 5;
    plat::testing::WriteLog log(folder.data);
    log.start();
    for (int i = 2; i <= 1 + kSlips; ++i) registerOne(i);
    log.stop();
    const std::map<QString, int> during = syncsOf(log.events());
    const std::set<QString> keys = keyFiles();
    for (const auto& [name, n] : during) EXPECT_FALSE(keys.count(name)) << name.toStdString() << " synced " << n;
    // Per registration: its journal entry, its lines, header and billing-date
    // count, then record 4's counts.
    const std::map<QString, int> expected{{"DHEADS.JNL", kSlips}, {"DMEISAI.KMB", kSlips}, {"DHEAD.KMB", kSlips},
                                          {"SCHECK.KMB", kSlips}, {"KANRI.KMB", kSlips}};
    EXPECT_EQ(during, expected);
    EXPECT_NE(readFile(folder.path("KANRI.KMB")).mid(3 * 256 + 240, 16), QByteArray(16, '\0'));

    // The program's end: every key file once, then the mark cleared, durably.
    zd::closeAllFiles();
    plat::testing::WriteLog end(folder.data);
    end.start();
    ASSERT_TRUE(zd::finishKeyBatches());
    end.stop();
    const std::map<QString, int> atEnd = syncsOf(end.events());
    for (const QString& k : keys) EXPECT_EQ(atEnd.count(k) ? atEnd.at(k) : 0, 1) << k.toStdString();
    EXPECT_EQ(atEnd.at("KANRI.KMB"), 2);
    EXPECT_EQ(readFile(folder.path("KANRI.KMB")).mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
    // Nothing is left for a second end.
    plat::testing::WriteLog again(folder.data);
    again.start();
    EXPECT_TRUE(zd::finishKeyBatches());
    again.stop();
    EXPECT_TRUE(again.events().empty());

    // The first registration of a new batch syncs no more: its mark goes to
    // the disk with record 4, the batch's header standing for it meanwhile.
    ASSERT_TRUE(folder.start(false));
    plat::testing::WriteLog first(folder.data);
    first.start();
    registerOne(7);
    first.stop();
    const std::map<QString, int> one{{"DHEADS.JNL", 1}, {"DMEISAI.KMB", 1}, {"DHEAD.KMB", 1},
                                     {"SCHECK.KMB", 1}, {"KANRI.KMB", 1}};
    EXPECT_EQ(syncsOf(first.events()), one);
}

// Left standing by registrations one at a time, a batch is checkpointed once
// the program's event loop has been idle a moment: not while a batch scope
// runs (its end does it), and, while another program holds the lock, once it
// is free.
TEST_F(SharedCheckpoint, AnIdleMomentCheckpointsWhatRegistrationsLeftStanding) {
    int argc = 1;
    char name[] = "slipwriter_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    zd::setKeyIdleCheckpoint(20);
    struct Restore {
        ~Restore() { zd::setKeyIdleCheckpoint(1000); }
    } restore;
    auto idle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto mark = [this] { return readFile(folder.path("KANRI.KMB")).mid(3 * 256 + 240, 16); };
    const QByteArray none(16, '\0');
    start();
    registerOne(1);
    registerOne(2);
    EXPECT_NE(mark(), none);
    idle(200);
    EXPECT_EQ(mark(), none);

    {
        zd::KeyBatch batch;
        registerOne(3);
        idle(200);
        EXPECT_NE(mark(), none) << "a batch scope's end checkpoints, not an idle moment";
        EXPECT_TRUE(batch.finish());
    }
    EXPECT_EQ(mark(), none);

    registerOne(4);
    std::unique_ptr<QProcess> holder(startWorker({"hold", folder.program}));
    ASSERT_TRUE(waitForLine(holder.get(), "locked"));
    idle(200);
    EXPECT_NE(mark(), none) << "the lock is another program's";
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(10000));
    idle(200);
    EXPECT_EQ(mark(), none);
}

}  // namespace
