// A disk whose sync fails under a registration, at each sync it makes, once
// or lasting: what the writer answers is what the next program finds (the
// slip there, counted and found once by every key, exactly when the answer
// says stored or may be stored), the message names the file, and the same
// slip registered again afterwards is stored once.
#include "slip_check.h"
#include "slip_test.h"

#include "datastore/KeyFlushJournal.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"

namespace {

using namespace sltest;
using zd::SlipWriteOutcome;

struct Buffers {
    zd::DHeadRecord head[2];
    std::array<std::array<zd::DMeisaiRecord, 2>, zd::kSlipLines> lines;
    int32_t recNo = 0;
    static Buffers save() {
        Buffers b;
        b.head[0] = zd::DHeadBuff[0];
        b.head[1] = zd::DHeadBuff[1];
        for (size_t i = 0; i < zd::kSlipLines; ++i) b.lines[i] = {zd::DMeisaiBuff[i][0], zd::DMeisaiBuff[i][1]};
        b.recNo = zd::DenpyouRecNo;
        return b;
    }
    void restore() const {
        zd::DHeadBuff[0] = head[0];
        zd::DHeadBuff[1] = head[1];
        for (size_t i = 0; i < zd::kSlipLines; ++i) {
            zd::DMeisaiBuff[i][0] = lines[i][0];
            zd::DMeisaiBuff[i][1] = lines[i][1];
        }
        zd::DenpyouRecNo = recNo;
    }
};

class SyncFailure : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        start();
        for (const char* tag : {"A", "B", "C"}) {
            editNewSlip(slipHeader(5, "A社", tag, "20240115", "20240120", "20240131", 1),
                        {slipLine(QString(tag) + "1", 10, 1), slipLine(QString(tag) + "2", 20, 1)});
            ASSERT_EQ(registerSlip().outcome, SlipWriteOutcome::Stored);
        }
    }
    // The registration under the fault: a new slip S, or slip B (record 2)
    // changed to S with another billing date and one line more.
    void edit(bool rewrite) {
        if (!rewrite) {
            editNewSlip(slipHeader(6, "B社", "S", "20240201", "20240205", "20240229", 1),
                        {slipLine("S1", 10, 1), slipLine("S2", 20, 1), slipLine("S3", 30, 1)});
            return;
        }
        int16_t count = 0;
        zd::DHeadRecord h;
        QList<zd::DMeisaiRecord> lines;
        ASSERT_TRUE(zd::Fnc_ReadDenpyouData(2, h, lines, count, 1));
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[0] = zd::DHeadBuff[1] = h;
        zd::DHeadBuff[1].SlipNo = "S";
        zd::DHeadBuff[1].BillingDate = "20240331";
        const QList<zd::DMeisaiRecord> now{slipLine("S1", 10, 1), slipLine("S2", 20, 1), slipLine("S3", 30, 1)};
        for (int j = 0; j < 3; ++j) zd::DMeisaiBuff[size_t(j)][1] = now[j];
        zd::DenpyouRecNo = 2;
    }
    // The folder as the next program leaves it: it starts, registers a slip
    // of its own (finishing whatever the journal names) and ends.
    slipcheck::Folder nextProgram() {
        zd::closeAllFiles();
        EXPECT_TRUE(zd::finishKeyBatches());
        EXPECT_TRUE(folder.start(false));
        editNewSlip(slipHeader(7, "C社", "NEXT", "20240301", "20240305", "20240331", 1), {slipLine("N1", 10, 1)});
        EXPECT_EQ(registerSlip().outcome, SlipWriteOutcome::Stored);
        zd::closeAllFiles();
        EXPECT_TRUE(zd::finishKeyBatches());
        return {plat::testing::folderFiles(folder.data)};
    }
    static void expectSound(const slipcheck::Folder& f) {
        const QStringList keys = slipcheck::checkKeys(f);
        EXPECT_TRUE(keys.isEmpty()) << keys.join("\n").toStdString();
        const QStringList counts = slipcheck::checkBillingCounts(f, true);
        EXPECT_TRUE(counts.isEmpty()) << counts.join("\n").toStdString();
    }
};

// The syncs a registration makes, listed on a copy of the folder's state.
TEST_F(SyncFailure, EverySyncOfEveryRegistrationOnceAndLasting) {
    const QMap<QString, QByteArray> base = plat::testing::folderFiles(folder.data);
    int cases = 0, takenBack = 0, mayBe = 0, stored = 0;
    for (bool rewrite : {false, true}) {
        // The syncs of this registration on a sound disk.
        QStringList syncs;
        {
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(folder.data, base));
            ASSERT_TRUE(folder.start(false));
            edit(rewrite);
            plat::testing::FailingSyncs disk(folder.data);
            disk.listOnly();
            ASSERT_EQ(registerSlip().outcome, SlipWriteOutcome::Stored);
            syncs = disk.seen();
        }
        ASSERT_FALSE(syncs.isEmpty());
        for (const plat::testing::SyncFault& fault : plat::testing::everySyncFault(rewrite ? "rewrite" : "new slip", syncs)) {
            const int n = fault.n;
            const bool lasting = fault.lasting;
            SCOPED_TRACE(fault.trace.toStdString());
            ++cases;
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(folder.data, base));
            ASSERT_TRUE(folder.start(false));
            edit(rewrite);
            window.shown.clear();
            zd::SlipWriteReport r;
            {
                plat::testing::FailingSyncs disk(folder.data);
                disk.failAt(size_t(n), lasting);
                zd::Fnc_DenpyouInputWrite(false, true, 1, r);
                ASSERT_EQ(disk.failed(), syncs[n - 1]);
                // Checkpointing what the registration left is the program's end.
                zd::closeAllFiles();
                zd::finishKeyBatches();
            }
            const Buffers window_ = Buffers::save();
            const bool visible = r.outcome == SlipWriteOutcome::Stored ||
                                 r.outcome == SlipWriteOutcome::StoredIncomplete ||
                                 r.outcome == SlipWriteOutcome::MayBeStored;
            if (r.outcome == SlipWriteOutcome::NotStored) ++takenBack;
            else if (r.outcome == SlipWriteOutcome::MayBeStored) ++mayBe;
            else ++stored;
            // A sync that fails once is taken back; one that lasts cannot
            // take back what it made visible (a new slip's counts, a
            // rewrite's header): the slip may be stored.
            const QStringList visibleBy = rewrite ? QStringList{"DHEAD.KMB"} : QStringList{"KANRI.KMB", "SCHECK.KMB"};
            EXPECT_EQ(r.outcome == SlipWriteOutcome::MayBeStored, lasting && visibleBy.contains(syncs[n - 1]))
                << r.reason.toStdString();
            if (r.outcome == SlipWriteOutcome::NotStored || r.outcome == SlipWriteOutcome::MayBeStored) {
                EXPECT_EQ(r.syncFailed, syncs[n - 1]) << r.reason.toStdString();
                ASSERT_EQ(window.shown.size(), 1);
                EXPECT_TRUE(window.shown[0].text.contains(syncs[n - 1] + "への書き込みをディスクに確定できなかったため"))
                    << window.shown[0].text.toStdString();
                EXPECT_TRUE(window.shown[0].text.contains(r.outcome == SlipWriteOutcome::NotStored
                                                              ? "伝票は登録されていません。"
                                                              : "伝票は自社伝票№："))
                    << window.shown[0].text.toStdString();
            }
            if (r.outcome == SlipWriteOutcome::MayBeStored) { EXPECT_EQ(zd::DenpyouRecNo, r.headerRecNo); }

            const slipcheck::Folder after = nextProgram();
            expectSound(after);
            const int32_t s = slipcheck::headerOf(after, "S");
            if (visible) {
                EXPECT_EQ(s, rewrite ? 2 : 4) << "answered " << int(r.outcome) << " " << r.reason.toStdString();
                if (s > 0) { EXPECT_EQ(after.header(s).lines(), 3); }
            } else {
                EXPECT_EQ(s, 0) << "answered not stored: " << r.reason.toStdString();
                // Its lines' records given back: the next slip's one line follows the old ones.
                EXPECT_EQ(after.details(), slipcheck::Folder{base}.details() + 1);
                if (rewrite) { EXPECT_EQ(after.header(2).slipNo(), "B"); }
            }
            EXPECT_EQ(after.headers(), rewrite ? 4 : (visible ? 5 : 4));

            // The clerk registers the slip on the screen again.
            if (r.outcome == SlipWriteOutcome::Stored) continue;
            ASSERT_TRUE(folder.start(false));
            window_.restore();
            const zd::SlipWriteReport again = registerSlip();
            EXPECT_EQ(again.outcome, SlipWriteOutcome::Stored) << again.reason.toStdString();
            zd::closeAllFiles();
            ASSERT_TRUE(zd::finishKeyBatches());
            const slipcheck::Folder twice{plat::testing::folderFiles(folder.data)};
            expectSound(twice);
            EXPECT_GT(slipcheck::headerOf(twice, "S"), 0) << "stored once";
            EXPECT_EQ(twice.headers(), rewrite ? 4 : 5);
            if (rewrite) { EXPECT_EQ(slipcheck::headerOf(twice, "B"), 0); }
            if (HasFatalFailure()) return;
        }
    }
    std::cout << "[ sync     ] " << cases << " failed syncs: " << takenBack << " taken back, " << mayBe
              << " may be stored, " << stored << " stored\n";
}

}  // namespace
