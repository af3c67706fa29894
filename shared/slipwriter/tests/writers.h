// Several writer processes on one data folder, what they report, and the
// check of the stored slips against it.
#pragma once

#include "slip_test.h"

#include "keyindex/KeyRebuild.h"

#include <QElapsedTimer>
#include <iostream>
#include <memory>

namespace sltest {

// What the writers said they stored, by tag.
struct Reported {
    struct Slip {
        int writer = 0;
        int32_t record = 0;
        QString ownSlipNo;
        int lines = 0;
    };
    QMap<QString, Slip> slips;
    QStringList failures;   // "fail" lines
    QStringList incomplete; // "inc" lines, completed by the writer
    QStringList completed;  // "cmp" lines
    QList<int> finished;    // writers that printed "done"
    int killedAt = -1;      // the write group announced when the kill was sent
};

// Starts the writers, kills writer `kill` (when not -1) as soon as it
// announces write group `killGroup` of a registration after its first
// `killAfter` ones (the kill lands in that registration or right after it),
// and waits for all of them.
inline Reported runWriters(const Folder& f, int writers, int slips, int kill = -1, int killAfter = 0,
                           QString* log = nullptr, int killGroup = int(zd::SlipWriteStep::Keys)) {
    const int seed = 1000;
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int w = 0; w < writers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(SLIP_WORKER));
        QStringList args{"register", f.program, QString::number(w), QString::number(slips),
                         QString::number(seed + w)};
        if (w == kill) args << "announce" << QString::number(killAfter + 1);
        p->setArguments(args);
        p->start();
        ps.push_back(std::move(p));
    }
    Reported rep;
    QVector<int> news(writers, 0);
    QVector<QByteArray> pending(writers);
    QElapsedTimer t;
    t.start();
    auto take = [&](int w) {
        pending[w] += ps[size_t(w)]->readAllStandardOutput();
        int nl;
        while ((nl = int(pending[w].indexOf('\n'))) >= 0) {
            const QString line = QString::fromUtf8(pending[w].left(nl));
            pending[w].remove(0, nl + 1);
            const QStringList p = line.split(' ');
            if (p[0] == "new" && p.size() == 5) {
                rep.slips[p[3]] = {w, p[1].toInt(), p[2], p[4].toInt()};
                ++news[w];
            } else if (p[0] == "at") {
                if (w == kill && rep.killedAt < 0 && p[1].toInt() == killGroup) {
                    ps[size_t(w)]->kill();
                    rep.killedAt = p[1].toInt();
                }
            } else if (p[0] == "rew" && p.size() == 4) {
                rep.slips[p[2]].lines = p[3].toInt();
            } else if (p[0] == "cmp") {
                rep.completed << QString("writer %1 completed the keys of header %2").arg(w).arg(p[1]);
            } else if (p[0] == "inc") {
                rep.incomplete << line;
            } else if (p[0] == "done") {
                rep.finished << w;
            } else {
                rep.failures << QString("writer %1: %2").arg(w).arg(line);
            }
        }
    };
    for (bool running = true; running && t.elapsed() < 240000;) {
        running = false;
        for (int w = 0; w < writers; ++w) {
            QProcess& p = *ps[size_t(w)];
            if (p.state() != QProcess::NotRunning) {
                running = true;
                p.waitForReadyRead(5);
            }
            take(w);
        }
    }
    for (int w = 0; w < writers; ++w) {
        ps[size_t(w)]->waitForFinished(1000);
        take(w);
        const QByteArray err = ps[size_t(w)]->readAllStandardError();
        if (!err.isEmpty()) rep.failures << QString("writer %1 stderr: %2").arg(w).arg(QString::fromUtf8(err));
    }
    if (log) *log = QString("%1 writers in %2 ms").arg(writers).arg(t.elapsed());
    return rep;
}

// The search results every key kind must give for the stored headers.
inline QStringList expectedSearch(const StoredSlips& s, int16_t kind) {
    const bool numeric = zd::isNumericOwnSlipKind(s.kanriNum(4, 3));
    QStringList out;
    for (int32_t h = 1; h <= s.kanriNum(4, 0); ++h) {
        const zd::DHeadKeyEntry e = zd::dheadKeyEntry(kind, s.header(h), h, numeric, s.kanriNum(39, 2));
        out << QString("%1 #%2").arg(zd::fieldText(e.KeyText)).arg(h);
    }
    out.sort();
    return out;
}

inline QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// The billing-date counts the headers give, record -> count.
inline QMap<int32_t, int32_t> billingCounts(const StoredSlips& s) {
    QMap<int32_t, int32_t> m;
    for (int32_t h = 1; h <= s.kanriNum(4, 0); ++h) {
        int32_t n = 0;
        if (zd::billingDateRecord(s.header(h).BillingDate, n)) ++m[n];
    }
    return m;
}
inline QStringList billingDifferences(const StoredSlips& s) {
    const QMap<int32_t, int32_t> want = billingCounts(s);
    QStringList out;
    for (int32_t n = 1; n * 4 <= s.check.size(); ++n)
        if (s.checkCount(n) != want.value(n)) out << QString("record %1 holds %2, headers give %3").arg(n).arg(s.checkCount(n)).arg(want.value(n));
    return out;
}

// The stored slips against the reports: every header within the counts is
// a whole slip of some writer, no tag and no own slip number twice, every
// detail record named once, the counts of management record 4. `inFlight`
// allows one slip of that writer that it had not reported yet.
inline void checkSlips(const StoredSlips& s, const Reported& rep, int inFlight, QStringList& problems,
                       QStringList& notes) {
    const int32_t headers = s.kanriNum(4, 0), details = s.kanriNum(4, 5);
    QMap<QString, int32_t> tagAt;
    QSet<QString> own;
    QMap<int32_t, int32_t> namedBy;
    int unreported = 0;
    for (int32_t h = 1; h <= headers; ++h) {
        const zd::DHeadRecord d = s.header(h);
        const QString tag = fieldOf(d.SlipNo);
        if (tagAt.contains(tag)) problems << QString("slip %1 stored twice (%2, %3)").arg(tag).arg(tagAt[tag]).arg(h);
        tagAt[tag] = h;
        const QString no = zd::slipNumberKeyText(d.OwnSlipNo);
        if (own.contains(no)) problems << QString("own slip number %1 twice").arg(no);
        own << no;
        if (d.DeleteFlag != 0) problems << QString("header %1 marked deleted").arg(h);
        int lines = 0;
        for (int i = 0; i < 9; ++i) {
            const int32_t r = d.MeisaiRecNo[size_t(i)];
            if (r == 0) break;
            ++lines;
            if (r > details) problems << QString("header %1 names detail %2 past the count").arg(h).arg(r);
            if (namedBy.contains(r)) problems << QString("detail %1 named by %2 and %3").arg(r).arg(namedBy[r]).arg(h);
            namedBy[r] = h;
            const zd::DMeisaiRecord m = s.line(r);
            if (m.LineNo != i + 1 || fieldOf(m.Name) != QString("%1/%2").arg(tag).arg(i + 1) || m.DeleteFlag != 0)
                problems << QString("header %1 line %2: record %3 holds %4 line %5").arg(h).arg(i + 1).arg(r).arg(fieldOf(m.Name)).arg(m.LineNo);
        }
        if (!rep.slips.contains(tag)) {
            if (!tag.startsWith(QString("W%1-").arg(inFlight)) || ++unreported > 1)
                problems << QString("header %1 holds %2, which no writer reported").arg(h).arg(tag);
            else
                notes << QString("the killed writer's slip %1 in flight was stored (header %2)").arg(tag).arg(h);
            continue;
        }
        const Reported::Slip& r = rep.slips[tag];
        if (r.record != h) problems << QString("%1 reported at %2, stored at %3").arg(tag).arg(r.record).arg(h);
        if (r.ownSlipNo != no) problems << QString("%1 reported own slip number %2, stored %3").arg(tag, r.ownSlipNo, no);
        const bool maybeMidRewrite = r.writer == inFlight && lines == r.lines - 1;
        if (lines != r.lines && !maybeMidRewrite) problems << QString("%1 has %2 lines, reported %3").arg(tag).arg(lines).arg(r.lines);
        if (maybeMidRewrite) notes << QString("the killed writer's rewrite of %1 in flight was stored").arg(tag);
    }
    for (auto it = rep.slips.begin(); it != rep.slips.end(); ++it)
        if (!tagAt.contains(it.key())) problems << QString("reported slip %1 lost").arg(it.key());
    if (s.kanriNum(4, 2) != headers)
        problems << QString("stored-slip count %1 for %2 headers").arg(s.kanriNum(4, 2)).arg(headers);
    if (s.kanriNum(4, 1) != headers) problems << QString("sequence %1 for %2 slips").arg(s.kanriNum(4, 1)).arg(headers);
    // Detail records within the count that no header names are the lines
    // of rewritten slips, marked deleted.
    int unmarked = 0;
    for (int32_t r = 1; r <= details; ++r)
        if (!namedBy.contains(r) && s.line(r).DeleteFlag != 1) ++unmarked;
    if (unmarked) notes << QString("%1 detail records within the count belong to no slip and are not marked deleted").arg(unmarked);
    const int32_t headersInFile = int32_t((s.head.size() + 1023) / 1024);
    const int32_t detailsInFile = int32_t((s.lines.size() + 255) / 256);
    if (headersInFile > headers) notes << QString("%1 header records past the count").arg(headersInFile - headers);
    if (detailsInFile > details) notes << QString("%1 detail records past the count").arg(detailsInFile - details);
}

// Rebuilds the slip keys and billing-date counts of a copy of the data
// folder, as the settings program does (key files and counts emptied
// first), and leaves the copy's program started.
inline bool rebuildCopy(const Folder& from, Folder& copy, const QString& at) {
    if (!copy.create(at)) return false;
    for (const QString& name : QDir(from.data).entryList(QDir::Files)) {
        if (name.startsWith("DHEADS") || name == "SCHECK.KMB") continue;
        QFile::remove(copy.path(name));
        if (!QFile::copy(from.path(name), copy.path(name))) return false;
    }
    for (int r = 34; r <= 38; ++r)
        for (int i = 0; i < 10; ++i) copy.setKanriNum(r, i, 0);
    if (!copy.start(true)) return false;
    return zd::Fnc_DenpyouSearchKeyBuild(zd::RebuildProgress{}, QString());
}

}  // namespace sltest
