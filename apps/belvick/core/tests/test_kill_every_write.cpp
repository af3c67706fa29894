// A program killed (SIGKILL) before each write the file layer makes for it,
// through the mapping or by call, ledger records and journal included, in
// every kind of slip registration: a new slip, a rewrite, a deletion and an
// own slip number change. The next program's registration then leaves the
// folder whole (slip_check.h: every slip once by each key, counts right),
// and the slip the killed program worked on holds its old state or its new
// one, matching its keys.
#include "slip_check.h"
#include "slip_folder.h"

#include "belvick/core/SlipStore.h"
#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"

#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace {

using namespace sltest;

zd::DHeadRecord headerOf(int i) {
    const QDate order = QDate(2024, 1, 1).addDays(i % 30);
    return slipHeader(1 + i % 20, QStringLiteral("社"), QString("B%1").arg(i, 4, 10, QChar('0')),
                      order.toString("yyyyMMdd"), order.addDays(2).toString("yyyyMMdd"),
                      QDate(order.year(), order.month(), 1).addMonths(1).addDays(-1).toString("yyyyMMdd"), 1);
}

QList<zd::DMeisaiRecord> linesOf(const QString& tag, int n) {
    QList<zd::DMeisaiRecord> out;
    for (int j = 1; j <= n; ++j) out << slipLine(QString("%1/%2").arg(tag).arg(j), 10 * j, 100 * 10000);
    return out;
}

bool registerNew(const zd::DHeadRecord& h, int lines) {
    editNewSlip(h, linesOf(fieldOf(h.SlipNo), lines));
    zd::SlipWriteReport r;
    return zd::Fnc_DenpyouInputWrite(false, false, 1, r);
}

// A stored slip called up and changed: another order date and billing
// date, one line fewer.
bool rewrite(int32_t rec) {
    zd::DHeadRecord h;
    QList<zd::DMeisaiRecord> stored;
    int16_t count = 0;
    if (!zd::Fnc_ReadDenpyouData(rec, h, stored, count, 1)) return false;
    zd::Fnc_ClearDenpyouBuff();
    zd::DHeadBuff[0] = zd::DHeadBuff[1] = h;
    const QList<zd::DMeisaiRecord> now = linesOf(fieldOf(h.SlipNo), count - 1);
    for (int j = 0; j < 9; ++j) zd::DMeisaiBuff[size_t(j)][1] = j < count - 1 ? now[j] : zd::Fnc_InitDMeisai();
    zd::DHeadBuff[1].OrderDate = QStringLiteral("20240520");
    zd::DHeadBuff[1].BillingDate = QStringLiteral("20240531");
    zd::DenpyouRecNo = rec;
    zd::SlipWriteReport r;
    return zd::Fnc_DenpyouInputWrite(false, false, 1, r);
}

class KillEveryWrite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Folder f;
        ASSERT_TRUE(f.create(dir.path() + "/base"));
        ASSERT_TRUE(f.start());
        for (int i = 1; i <= 30; ++i) ASSERT_TRUE(registerNew(headerOf(i), 2 + i % 5));
        zd::closeAllFiles();
        base = plat::testing::folderFiles(f.data);
    }
    void TearDown() override {
        zd::closeAllFiles();
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
    }

    // Kills the registration before each of its writes in turn; after each
    // kill the next program registers and the folder is checked; `state`
    // tells the slip's old and new state apart (its order date, say).
    void killEach(const char* what, const std::function<bool()>& registration, int32_t rec,
                  const QByteArray& oldState, const QByteArray& newState,
                  const std::function<QByteArray(const slipcheck::Header&)>& state) {
        size_t kills = 0;
        for (size_t n = 1; n < 2000; ++n) {
            SCOPED_TRACE(std::string(what) + " killed before write " + std::to_string(n));
            QTemporaryDir d;
            Folder f;
            ASSERT_TRUE(f.create(d.path()));
            ASSERT_TRUE(plat::testing::putFolder(f.data, base));
            zd::closeAllFiles();
            const int code = plat::testing::killedBeforeWrite(n, f.data, [&] { return f.start(false); }, registration);
            if (code == 0) break;  // fewer writes than n: it ran to its end
            ASSERT_EQ(code, 128 + SIGKILL) << "the registration failed on its own";
            ++kills;
            zd::clearDamageReports();
            ASSERT_TRUE(f.start(false));
            ASSERT_TRUE(registerNew(headerOf(99), 1));
            // The next program ends: its windows have closed their files.
            zd::closeAllFiles();
            ASSERT_TRUE(zd::finishKeyBatches());
            slipcheck::Folder after{plat::testing::folderFiles(f.data)};
            const QStringList problems = slipcheck::checkKeys(after);
            ASSERT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            // Exactly: whoever finished the registration counted its dates again.
            const QStringList counts = slipcheck::checkBillingCounts(after, true);
            EXPECT_TRUE(counts.isEmpty()) << counts.join("\n").toStdString();
            EXPECT_EQ(after.files.value("KANRI.KMB").mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            if (rec > 0 && rec <= after.headers()) {
                const QByteArray s = state(after.header(rec));
                EXPECT_TRUE(s == oldState || s == newState) << "slip " << rec << " holds " << s.toStdString();
            }
            for (int i = 1; i <= 30; ++i) EXPECT_GT(slipcheck::headerOf(after, headerOf(i).SlipNo.toLatin1()), 0) << i;
            if (HasFatalFailure()) return;
        }
        EXPECT_GE(kills, size_t(10)) << what;
        std::cout << "[ kill     ] " << what << ": killed before each of its " << kills
                  << " writes, finished or put back by the next registration\n";
    }

    QTemporaryDir dir;
    QMap<QString, QByteArray> base;
};

TEST_F(KillEveryWrite, NewSlip) {
    // Not stored, record 31 is the next program's slip.
    killEach("a new slip", [] { return registerNew(headerOf(31), 4); }, 31, "B0099", "B0031",
             [](const slipcheck::Header& h) { return h.slipNo(); });
}

TEST_F(KillEveryWrite, Rewrite) {
    killEach("a rewrite", [] { return rewrite(7); }, 7, headerOf(7).OrderDate.toLatin1(), "20240520",
             [](const slipcheck::Header& h) { return h.order(); });
}

TEST_F(KillEveryWrite, Deletion) {
    killEach("a deletion", [] { return belvick::deleteStoredSlip(12) == belvick::SlipDeleteResult::Deleted; }, 12,
             "0", "1", [](const slipcheck::Header& h) { return QByteArray::number(h.deleted()); });
}

TEST_F(KillEveryWrite, OwnSlipNumberChange) {
    killEach("an own slip number change",
             [] { return belvick::changeOwnSlipNo(20, int64_t(20) * 10000, "7777") == belvick::OwnSlipNoChangeResult::Changed; },
             20, "200000", "77770000", [](const slipcheck::Header& h) { return QByteArray::number(h.ownSlipNo()); });
}

}  // namespace
