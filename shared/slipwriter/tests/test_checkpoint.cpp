// Registrations one at a time share one checkpoint: each makes its journal
// entry, its records and their counts durable, and leaves the key files'
// syncs (and the mark's clearing) to the checkpoint of the program's end.
#include "writers.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyFlushJournal.h"
#include "platform/testing/PowerCut.h"

#include <QFileInfo>
#include <map>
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
}

}  // namespace
