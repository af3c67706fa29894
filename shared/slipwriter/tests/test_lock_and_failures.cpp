// Another program holding the lock of management record 4, and a
// registration that fails at each of its write groups: reported, and no
// stored slip lost or half rewritten.
#include "slip_test.h"

#include <QElapsedTimer>

namespace {

using namespace sltest;
using zd::SlipWriteOutcome;
using zd::SlipWriteStep;

class LockAndFailures : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        start();
        editNewSlip(slipHeader(5, "A社", "A", "20240115", "20240120", "20240131", 1),
                    {slipLine("a1", 10, 1), slipLine("a2", 20, 1)});
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    }
    void editSlipB() {
        editNewSlip(slipHeader(6, "B社", "B", "20240116", "20240121", "20240229", 1),
                    {slipLine("b1", 10, 1), slipLine("b2", 20, 1), slipLine("b3", 30, 1)});
    }
    // The edit copies of slip A, changed: line 2 cleared, another slip
    // number and billing date.
    void editRewriteOfA() {
        zd::DMeisaiRecord cleared = zd::Fnc_InitDMeisai();
        cleared.LineNo = 2;
        zd::DMeisaiBuff[1][1] = cleared;
        zd::DHeadBuff[1].SlipNo = "A2";
        zd::DHeadBuff[1].BillingDate = "20240331";
        zd::DenpyouRecNo = 1;
    }
    void expectKeysSound() {
        QStringList problems;
        checkSlipKeys(stored(), problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
};

TEST_F(LockAndFailures, AnotherProgramHoldsTheLock) {
    std::unique_ptr<QProcess> holder(startWorker({"hold", folder.program}));
    ASSERT_TRUE(waitForLine(holder.get(), "locked"));
    const QMap<QString, QByteArray> before = snapshot(folder.data);

    // Refused at once (no wait): the clerk is told another program writes.
    zd::setSlipWriterOptions({0});
    editSlipB();
    window.shown.clear();
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::LockRefused);
    EXPECT_EQ(window.shown, (QList<Shown>{{"登録に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                                           "しばらく待ってから、もう一度登録して下さい。",
                                           zd::SlipMsgIcon::Exclamation}}));
    EXPECT_EQ(zd::DenpyouRecNo, 0);

    // A wait for the lock that runs out ends the same way.
    zd::setSlipWriterOptions({150});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::LockRefused);
    EXPECT_GE(t.elapsed(), 150);
    EXPECT_EQ(snapshot(folder.data), before);
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(10000));
}

TEST_F(LockAndFailures, LockReleasedWithinTheWait) {
    std::unique_ptr<QProcess> holder(startWorker({"hold", folder.program, "300"}));
    ASSERT_TRUE(waitForLine(holder.get(), "locked"));
    zd::setSlipWriterOptions({10000});
    editSlipB();
    zd::SlipWriteReport r;
    EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1, r)) << r.reason.toStdString();
    EXPECT_EQ(r.headerRecNo, 2);
    ASSERT_TRUE(holder->waitForFinished(10000));
}

// A failure before the slip is stored leaves every stored byte as it was;
// the next registration takes the same record numbers.
TEST_F(LockAndFailures, NewSlipFailingBeforeItIsStored) {
    for (SlipWriteStep step :
         {SlipWriteStep::Lines, SlipWriteStep::Header, SlipWriteStep::BillingDate, SlipWriteStep::Counts}) {
        SCOPED_TRACE(int(step));
        const StoredSlips before = stored();
        zd::setSlipWriteFaultHook([step](SlipWriteStep s) { return s != step; });
        editSlipB();
        window.shown.clear();
        zd::SlipWriteReport r;
        EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 1, r));
        EXPECT_EQ(r.outcome, SlipWriteOutcome::NotStored);
        EXPECT_EQ(window.shown, (QList<Shown>{{"登録に失敗しました。", zd::SlipMsgIcon::Critical}}));
        EXPECT_EQ(zd::DenpyouRecNo, 0);
        const StoredSlips after = stored();
        EXPECT_EQ(after.kanri, before.kanri);
        EXPECT_EQ(after.check, before.check);
        // Records past the counts may have been written; what was stored is as it was.
        EXPECT_EQ(after.head.left(before.head.size()), before.head);
        EXPECT_EQ(after.lines.left(before.lines.size()), before.lines);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(after.keyTable[k], before.keyTable[k]);
            EXPECT_EQ(after.mirror[k], before.mirror[k]);
            EXPECT_EQ(after.blocks[k], before.blocks[k]);
        }
    }
    zd::setSlipWriteFaultHook({});
    editSlipB();
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    EXPECT_EQ(zd::DenpyouRecNo, 2);
    EXPECT_EQ(findKey(1, "B"), QList<int32_t>{2});
    expectKeysSound();
}

// Once the counts are written the slip is stored: a later failure is
// reported, the buffers point at the stored slip, and registering it again
// (or registering any other slip) completes its keys.
TEST_F(LockAndFailures, NewSlipFailingAfterItIsStored) {
    zd::setSlipWriteFaultHook([](SlipWriteStep s) { return s != SlipWriteStep::Keys; });
    const StoredSlips before = stored();
    editSlipB();
    window.shown.clear();
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, true, 1, r));
    EXPECT_EQ(r.outcome, SlipWriteOutcome::StoredIncomplete);
    EXPECT_EQ(window.shown.value(0).icon, zd::SlipMsgIcon::Critical);
    EXPECT_TRUE(window.shown.value(0).text.startsWith("登録に失敗しました。\r\n"));
    EXPECT_EQ(zd::DenpyouRecNo, 2);
    StoredSlips s = stored();
    EXPECT_EQ(s.kanriNum(4, 0), 2);
    EXPECT_EQ(fieldOf(s.header(2).SlipNo), QString("B"));
    EXPECT_EQ(s.checkCount(8826), 1);  // 2024-02-29, counted before the slip was stored
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.keyTable[k], before.keyTable[k]);

    // The next registration of any slip finishes the missing keys from the
    // journal, before it numbers its own slip.
    zd::setSlipWriteFaultHook({});
    editNewSlip(slipHeader(7, "C社", "C", "20240117", "20240122", "", 1), {slipLine("c1", 10, 1)});
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
    EXPECT_EQ(r.headerRecNo, 3);
    EXPECT_EQ(r.completedRecNo, 0);
    s = stored();
    EXPECT_EQ(s.kanriNum(4, 0), 3);
    EXPECT_EQ(s.kanriNum(4, 2), 3);
    EXPECT_EQ(s.checkCount(8826), 1);
    EXPECT_EQ(findKey(1, "B"), QList<int32_t>{2});
    expectKeysSound();
}

// Registering the slip again completes it as well.
TEST_F(LockAndFailures, StoredSlipRegisteredAgain) {
    zd::setSlipWriteFaultHook([](SlipWriteStep s) { return s != SlipWriteStep::Keys; });
    editSlipB();
    zd::SlipWriteReport r;
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
    ASSERT_EQ(r.outcome, SlipWriteOutcome::StoredIncomplete);
    zd::setSlipWriteFaultHook({});
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
    EXPECT_EQ(r.headerRecNo, 2);
    const StoredSlips s = stored();
    EXPECT_EQ(s.kanriNum(4, 0), 2);
    EXPECT_EQ(s.checkCount(8826), 1);
    EXPECT_EQ(findKey(1, "B"), QList<int32_t>{2});
    expectKeysSound();
}

// A rewrite failing before its header is replaced leaves the stored slip
// whole: its header, its lines, its keys and counts.
TEST_F(LockAndFailures, RewriteFailingBeforeTheHeaderIsReplaced) {
    for (SlipWriteStep step :
         {SlipWriteStep::Lines, SlipWriteStep::Counts, SlipWriteStep::BillingDate, SlipWriteStep::Header}) {
        SCOPED_TRACE(int(step));
        const StoredSlips before = stored();
        zd::setSlipWriteFaultHook([step](SlipWriteStep s) { return s != step; });
        editRewriteOfA();
        zd::SlipWriteReport r;
        EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
        EXPECT_EQ(r.outcome, SlipWriteOutcome::NotStored);
        const StoredSlips after = stored();
        EXPECT_EQ(after.kanri, before.kanri);
        EXPECT_EQ(after.head, before.head);
        EXPECT_EQ(after.lines.left(before.lines.size()), before.lines);
        EXPECT_EQ(after.check, before.check);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(after.keyTable[k], before.keyTable[k]);
        EXPECT_EQ(zd::DenpyouRecNo, 1);
    }
}

TEST_F(LockAndFailures, RewriteFailingAfterTheHeaderIsReplaced) {
    for (SlipWriteStep step : {SlipWriteStep::OldLines, SlipWriteStep::Keys, SlipWriteStep::OldBillingDate}) {
        SCOPED_TRACE(int(step));
        zd::setSlipWriteFaultHook([step](SlipWriteStep s) { return s != step; });
        editRewriteOfA();
        zd::SlipWriteReport r;
        EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(false, false, 1, r));
        EXPECT_EQ(r.outcome, SlipWriteOutcome::StoredIncomplete);
        EXPECT_EQ(fieldOf(stored().header(1).SlipNo), QString("A2"));
        zd::setSlipWriteFaultHook({});
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
        EXPECT_EQ(findKey(1, "A2"), QList<int32_t>{1});
        EXPECT_EQ(findKey(1, "A"), QList<int32_t>{});
        expectKeysSound();
        // The billing date of the slip is counted; an old one may stay counted.
        int32_t n = 0;
        ASSERT_TRUE(zd::billingDateRecord("20240331", n));
        EXPECT_EQ(stored().checkCount(n), 1);
        // The slip A as the next round starts from it again.
        zd::DHeadBuff[1].SlipNo = "A";
        zd::DHeadBuff[1].BillingDate = "20240131";
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    }
}

}  // namespace
