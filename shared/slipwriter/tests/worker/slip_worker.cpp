// A writer program of its own for the tests that run several programs at
// once on one data folder.
//
//   slipwriter_worker hold <program folder> [<ms>]
//       locks management record 4, prints "locked" and keeps the lock until
//       its input is closed, or for <ms> milliseconds.
//   slipwriter_worker register <program folder> <writer> <slips> <seed> [<step> <n>]
//       registers <slips> new slips with 1 to 9 random lines, and rewrites
//       after every fifth one of its earlier slips (a line dropped, another
//       billing date); with <step> it ends at once, as if killed, when its
//       n-th registration reaches that write group; with "announce" it prints
//       "at <group>" as each group of its n-th and later registrations starts
//       and pauses there a tenth of a second. SLIPWORKER_DAYS in the
//       environment narrows the order dates to that many days from
//       2024-01-01 (60 unless told).
//
// One line per registration on its output: "new <record> <own slip number>
// <tag> <lines>", "rew <record> <tag> <lines>", "inc <record> <tag>" (stored,
// keys or counts to complete), "cmp <record>" (an earlier slip's keys
// completed), "fail <tag> <reason>"; "done" at the end.
#include "slip_folder.h"

#include "datastore/DHead.h"
#include "keyindex/KeySession.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

using namespace zd;

QTextStream out(stdout);

void say(const QString& line) {
    out << line << '\n';
    out.flush();
}

int holdLock(const QStringList& a) {
    const QString program = a[2];
    sltest::Folder f;
    f.program = program;
    f.data = QDir(program + "/../data").absolutePath();
    const int16_t no = plat::files::freeFile(true);
    if (plat::files::open(f.path("KANRI.KMB"), no, plat::files::Mode::Random, 3, 4, 256) != 0 ||
        plat::files::lock(no, 4) != 0) {
        say("cannot lock");
        return 1;
    }
    say("locked");
    if (a.size() >= 4) {
        QThread::msleep(a[3].toULong());
    } else {
        QTextStream in(stdin);
        while (!in.readLine().isNull()) {
        }
    }
    plat::files::close(no);
    return 0;
}

QString dateText(int daysFrom20240101) {
    const QDate d = QDate(2024, 1, 1).addDays(daysFrom20240101);
    return d.toString(QStringLiteral("yyyyMMdd"));
}

SlipWriteStep stepOf(const QString& name) {
    const char* names[] = {"Lines", "Header", "BillingDate", "Counts", "OldLines", "Keys", "OldBillingDate"};
    for (int i = 0; i < 7; ++i)
        if (name == QLatin1String(names[i])) return SlipWriteStep(i);
    return SlipWriteStep::Lines;
}

int registerSlips(const QStringList& a) {
    sltest::Folder f;
    f.program = a[2];
    f.data = QDir(a[2] + "/../data").absolutePath();
    const int writer = a[3].toInt(), slips = a[4].toInt();
    std::mt19937 rnd(a[5].toUInt());
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
    // The start-up reads management record 4, which the other writers hold
    // locked most of the time: a start refused that way is tried again.
    bool started = false;
    for (int attempt = 0; attempt < 100 && !started; ++attempt) {
        started = f.start(false);
        if (!started) QThread::msleep(20);
    }
    if (!started) {
        say("cannot start");
        return 1;
    }
    setSlipWriterOptions({60000});
    int registrations = 0;
    if (a.size() >= 8 && a[6] == "announce") {
        // From registration n on, each write group is announced as it starts.
        const int from = a[7].toInt();
        // The pause gives whoever listens the time to kill it right there.
        setSlipWriteFaultHook([&registrations, from](SlipWriteStep s) {
            if (registrations >= from) {
                say(QString("at %1").arg(int(s)));
                QThread::msleep(100);
            }
            return true;
        });
    } else if (a.size() >= 8) {
        const SlipWriteStep exitStep = stepOf(a[6]);
        const int exitAt = a[7].toInt();
        setSlipWriteFaultHook([&registrations, exitStep, exitAt](SlipWriteStep s) {
            if (registrations == exitAt && s == exitStep) std::_Exit(9);
            return true;
        });
    }

    if (qEnvironmentVariableIsSet("SLIPWORKER_KILL")) {
        const QStringList at = qEnvironmentVariable("SLIPWORKER_KILL").split(':');
        const int registration = at.value(0).toInt(), write = at.value(1).toInt();
        keyindex::setFlushWriteHook([&registrations, registration, write](int w) {
            if (registrations == registration && w == write) ::kill(::getpid(), SIGKILL);
        });
    }
    const int orderDays = qEnvironmentVariableIsSet("SLIPWORKER_DAYS")
                              ? qBound(1, qEnvironmentVariableIntValue("SLIPWORKER_DAYS"), 60)
                              : 60;
    QList<int32_t> mine;
    auto run = [&](const QString& tag) {
        ++registrations;
        SlipWriteReport r;
        for (int attempt = 0; attempt < 5; ++attempt) {
            Fnc_DenpyouInputWrite(false, false, 1, r);
            if (r.outcome != SlipWriteOutcome::NotStored && r.outcome != SlipWriteOutcome::LockRefused)
                break;
        }
        if (r.completedRecNo != 0) say(QString("cmp %1").arg(r.completedRecNo));
        if (r.outcome == SlipWriteOutcome::StoredIncomplete) {
            say(QString("inc %1 %2").arg(r.headerRecNo).arg(tag));
            Fnc_DenpyouInputWrite(false, false, 1, r);  // completes it
        }
        if (r.outcome != SlipWriteOutcome::Stored) say(QString("fail %1 %2").arg(tag, r.reason));
        return r.outcome == SlipWriteOutcome::Stored;
    };

    for (int i = 1; i <= slips; ++i) {
        const QString tag = QString("W%1-%2").arg(writer).arg(i, 4, 10, QChar('0'));
        const int day = pick(0, orderDays - 1);
        const QDate delivery = QDate(2024, 1, 1).addDays(day + 3);
        const QString billing = pick(0, 9) == 0 ? QString()
                                                : QDate(delivery.year(), delivery.month(), 1)
                                                      .addMonths(1).addDays(-1).toString("yyyyMMdd");
        DHeadRecord h = sltest::slipHeader(pick(1, 30), QString("社%1").arg(writer), tag, dateText(day),
                                           dateText(day + 3), billing, 1);
        QList<DMeisaiRecord> lines;
        const int n = pick(1, 9);
        for (int j = 1; j <= n; ++j) lines << sltest::slipLine(QString("%1/%2").arg(tag).arg(j), 10 * j, 100 * 10000);
        sltest::editNewSlip(h, lines);
        if (run(tag)) {
            mine << DenpyouRecNo;
            say(QString("new %1 %2 %3 %4").arg(DenpyouRecNo).arg(slipNumberKeyText(DHeadBuff[1].OwnSlipNo), tag).arg(n));
        }

        // Now and then one of its earlier slips is called up and changed.
        if (i % 5 == 0 && !mine.isEmpty()) {
            const int32_t rec = mine[pick(0, int(mine.size()) - 1)];
            DHeadRecord stored;
            QList<DMeisaiRecord> storedLines;
            int16_t count = 0;
            if (!Fnc_ReadDenpyouData(rec, stored, storedLines, count, 1)) {
                say(QString("fail read %1").arg(rec));
                continue;
            }
            Fnc_ClearDenpyouBuff();
            DHeadBuff[0] = DHeadBuff[1] = stored;
            for (int j = 0; j < 9; ++j) DMeisaiBuff[size_t(j)][0] = DMeisaiBuff[size_t(j)][1] = storedLines[j];
            DenpyouRecNo = rec;
            if (count > 1) {
                DMeisaiRecord cleared = Fnc_InitDMeisai();
                cleared.LineNo = uint8_t(count);
                DMeisaiBuff[size_t(count - 1)][1] = cleared;
            }
            DHeadBuff[1].BillingDate = pick(0, 1) ? QStringLiteral("20240331") : QString();
            const QString rtag = sltest::fieldOf(stored.SlipNo);
            if (run(rtag)) say(QString("rew %1 %2 %3").arg(rec).arg(rtag).arg(count > 1 ? count - 1 : count));
        }
    }
    say("done");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 3 && a[1] == "hold") return holdLock(a);
    if (a.size() >= 6 && a[1] == "register") return registerSlips(a);
    std::fprintf(stderr, "usage: hold <program> | register <program> <writer> <slips> <seed> [<step> <n>]\n");
    return 2;
}
