// Power cuts under real slip registrations: the writers run on a data
// folder through the file layer's write log; from the log, folders are made
// as a power cut at a random moment could leave them (everything the last
// sync of each file covered, each page written after it old or new at
// random); the next program, started there under another boot of the
// computer, registers a slip; then a check that shares no code with the
// writers (slip_check.h) finds every slip once by each key with the counts
// right, and every slip reported stored, changed or deleted before the cut
// as it was reported (or as the registration under way at the cut left it,
// old or new).
#pragma once

#include "slip_check.h"
#include "slip_folder.h"

#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeyRebuild.h"
#include "platform/testing/PowerCut.h"

#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace sltest {

using plat::testing::WriteLog;



// What a registration reported, and when.
struct Report {
    QByteArray tag;  // the slip number
    int lines = 0;
    QByteArray order;  // the order date stored
    size_t moment = 0;
    bool deleted = false;
    int64_t ownSlipNo = 0;  // checked when not 0
    bool matches(const slipcheck::Header& h) const {
        return h.lines() == lines && h.order() == order && (h.deleted() == 1) == deleted &&
               (ownSlipNo == 0 || h.ownSlipNo() == ownSlipNo);
    }
};

struct Trace {
    QMap<QString, QByteArray> before;
    std::vector<WriteLog::Event> events;
    QList<Report> reports;   // in the order reported; a later one of a tag replaces it
    QStringList baseTags;    // slips stored before the log began
};

inline zd::DHeadRecord header(const QString& tag, const QDate& order) {
    return slipHeader(1 + int(qHash(tag) % 20), QStringLiteral("社"), tag, order.toString("yyyyMMdd"),
                      order.addDays(2).toString("yyyyMMdd"),
                      QDate(order.year(), order.month(), 1).addMonths(1).addDays(-1).toString("yyyyMMdd"), 1);
}

inline QList<zd::DMeisaiRecord> lines(const QString& tag, int n) {
    QList<zd::DMeisaiRecord> out;
    for (int j = 1; j <= n; ++j) out << slipLine(QString("%1/%2").arg(tag).arg(j), 10 * j, 100 * 10000);
    return out;
}

class SlipPowerLoss : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(folder.create(dir.path()));
        plat::vb::Date date;
        plat::vb::Date::fromParts(2026, 12, 15, 0, 0, 0, date);
        zd::setSlipClock([date] { return date; });
        zd::setSlipWriterHost(nullptr);
        zd::setSlipWriterOptions({});
        zd::InputRegistSettings = zd::Fnc_InitKanri();
    }
    void TearDown() override {
        plat::files::setBootIdForTests({});
        zd::closeAllFiles();
        zd::setSlipClock({});
        zd::setSlipWriterOptions({});
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
        zd::OwnSlipNoKind = 0;
        zd::DenpyouRecNo = 0;
    }
    void start() { ASSERT_TRUE(folder.start()); }
    static zd::SlipWriteReport registerSlip() {
        zd::SlipWriteReport r;
        zd::Fnc_DenpyouInputWrite(false, false, 1, r);
        return r;
    }

    // A new slip through the writer; its report, or an empty tag.
    Report registerNew(const QString& tag, const QDate& order, int n, const WriteLog* log) {
        editNewSlip(header(tag, order), lines(tag, n));
        const zd::SlipWriteReport r = registerSlip();
        if (r.outcome != zd::SlipWriteOutcome::Stored) return {};
        return {tag.toLatin1(), n, order.toString("yyyyMMdd").toLatin1(), log ? log->now() : 0};
    }

    // A stored slip called up and changed as a clerk changes it: another
    // order date and one line more or fewer.
    Report rewrite(int32_t rec, const QDate& order, const WriteLog* log) {
        zd::DHeadRecord h;
        QList<zd::DMeisaiRecord> stored;
        int16_t count = 0;
        if (!zd::Fnc_ReadDenpyouData(rec, h, stored, count, 1)) return {};
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[0] = zd::DHeadBuff[1] = h;
        const QString tag = fieldOf(h.SlipNo);
        const int n = count >= 9 ? count - 1 : count + 1;
        const QList<zd::DMeisaiRecord> now = lines(tag, n);
        for (int j = 0; j < 9; ++j) zd::DMeisaiBuff[size_t(j)][1] = j < n ? now[j] : zd::Fnc_InitDMeisai();
        zd::DHeadBuff[1].OrderDate = order.toString("yyyyMMdd");
        zd::DenpyouRecNo = rec;
        const zd::SlipWriteReport r = registerSlip();
        if (r.outcome != zd::SlipWriteOutcome::Stored) return {};
        return {tag.toLatin1(), n, order.toString("yyyyMMdd").toLatin1(), log ? log->now() : 0};
    }

    // A folder of `slips` stored slips, then the steps under the log.
    Trace record(int slips, const std::function<void(SlipPowerLoss&, WriteLog&, Trace&)>& steps) {
        Trace t;
        start();
        {
            zd::KeyBatch batch;
            for (int i = 1; i <= slips; ++i) {
                const QString tag = QString("B%1").arg(i, 4, 10, QChar('0'));
                EXPECT_FALSE(registerNew(tag, QDate(2024, 1, 1).addDays(i % 40), 1 + i % 9, nullptr).tag.isEmpty());
                t.baseTags << tag;
            }
        }
        zd::closeAllFiles();
        t.before = plat::testing::folderFiles(folder.data);
        EXPECT_TRUE(folder.start(false));
        WriteLog log(folder.data);
        log.start();
        steps(*this, log, t);
        log.stop();
        t.events = log.events();
        zd::closeAllFiles();
        return t;
    }

    // Cuts at random moments of the trace: each folder, after the next
    // program's registration, passes the check.
    void cutAndCheck(const Trace& t, int trials, uint32_t seed, const char* what) {
        cutAndCheck(t, trials, seed, what,
                    [&](std::mt19937& rnd, int) { return size_t(rnd() % (t.events.size() + 1)); });
    }
    // The same at the moment `cutAt` gives each trial (pages still chosen at random).
    void cutAndCheck(const Trace& t, int trials, uint32_t seed, const char* what,
                     const std::function<size_t(std::mt19937& rnd, int trial)>& cutAt) {
        std::mt19937 rnd(seed);
        int replayed = 0, rebuilt = 0, clean = 0;
        for (int trial = 0; trial < trials; ++trial) {
            const size_t cut = cutAt(rnd, trial);
            SCOPED_TRACE(QString("%1, trial %2, cut at %3 of %4").arg(what).arg(trial).arg(cut).arg(t.events.size()).toStdString());
            const QMap<QString, QByteArray> files = plat::testing::cutFolder(t.before, t.events, cut, rnd);
            QTemporaryDir d;
            Folder f;
            ASSERT_TRUE(f.create(d.path()));
            ASSERT_TRUE(plat::testing::putFolder(f.data, files));
            const QByteArray mark = files.value("KANRI.KMB").mid(3 * 256 + 240, 16);
            // The computer started again.
            plat::files::setBootIdForTests(QUuid::createUuid().toByteArray());
            zd::clearDamageReports();
            ASSERT_TRUE(f.start(false));
            QStringList captions;
            zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}, {}});
            editNewSlip(header("NEXT", QDate(2024, 3, 1)), lines("NEXT", 2));
            const zd::SlipWriteReport r = registerSlip();
            zd::setKeyRepairProgress({});
            ASSERT_EQ(r.outcome, zd::SlipWriteOutcome::Stored) << r.reason.toStdString();
            // The next program ends: its windows have closed their files.
            zd::closeAllFiles();
            ASSERT_TRUE(zd::finishKeyBatches());
            if (!captions.isEmpty()) ++rebuilt;
            else if (mark != QByteArray(16, '\0')) ++replayed;
            else ++clean;

            slipcheck::Folder after{plat::testing::folderFiles(f.data)};
            const QStringList keys = slipcheck::checkKeys(after);
            ASSERT_TRUE(keys.isEmpty()) << keys.join("\n").toStdString();
            const QStringList counts = slipcheck::checkBillingCounts(after);
            EXPECT_TRUE(counts.isEmpty()) << counts.join("\n").toStdString();
            EXPECT_EQ(after.files.value("KANRI.KMB").mid(3 * 256 + 240, 16), QByteArray(16, '\0'))
                << "mark left standing";
            // What was reported stored before the cut is there as reported
            // (or as the registration under way at the cut left it, old or
            // new); the slips stored before the log are there too.
            QMap<QByteArray, QList<Report>> due;
            for (const Report& rep : t.reports) {
                QList<Report>& versions = due[rep.tag];
                if (rep.moment <= cut) versions = {rep};
                else if (versions.size() < 2 && (versions.isEmpty() || versions.first().moment <= cut))
                    versions << rep;
            }
            for (auto it = due.begin(); it != due.end(); ++it) {
                if (it->first().moment > cut) continue;  // not reported yet
                const int32_t h = slipcheck::headerOf(after, it.key());
                ASSERT_GT(h, 0) << "slip " << it.key().toStdString() << " reported stored";
                const slipcheck::Header hd = after.header(h);
                bool asReported = false;
                for (const Report& v : *it) asReported = asReported || v.matches(hd);
                EXPECT_TRUE(asReported) << it.key().toStdString() << " holds " << hd.lines() << " lines, order date "
                                        << hd.order().toStdString();
                for (int i = 0; i < hd.lines(); ++i) {
                    const QByteArray line = after.line(hd.line(i));
                    EXPECT_TRUE(hd.line(i) <= after.details() && slipcheck::byteAt(line, 156) == hd.deleted() &&
                                slipcheck::field(line, 13, 25).startsWith(it.key() + '/'))
                        << it.key().toStdString() << " line " << i + 1;
                }
            }
            // Every stored slip, the one under way at the cut too (new or
            // old, deleted or not): its lines its own, each deleted exactly
            // when its header is.
            for (int32_t h = 1; h <= after.headers(); ++h) {
                const slipcheck::Header hd = after.header(h);
                for (int i = 0; i < hd.lines(); ++i) {
                    const QByteArray line = after.line(hd.line(i));
                    EXPECT_TRUE(hd.line(i) <= after.details() && slipcheck::byteAt(line, 156) == hd.deleted() &&
                                slipcheck::field(line, 13, 25).startsWith(hd.slipNo() + '/'))
                        << hd.slipNo().toStdString() << " (header " << h << ", deleted " << int(hd.deleted())
                        << ") line " << i + 1;
                }
            }
            for (const QString& tag : t.baseTags) EXPECT_GT(slipcheck::headerOf(after, tag.toLatin1()), 0) << tag.toStdString();
            EXPECT_GT(slipcheck::headerOf(after, "NEXT"), 0);
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            if (HasFatalFailure()) return;
        }
        std::cout << "[ power    ] " << what << ": " << trials << " folders cut from " << t.events.size()
                  << " writes and syncs; the next program found " << clean << " clean, replayed " << replayed
                  << ", rebuilt " << rebuilt << "\n";
    }

    QTemporaryDir dir;
    Folder folder;
};

}  // namespace sltest
