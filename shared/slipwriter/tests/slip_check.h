// A check of a data folder's slips and slip keys that shares no code with
// the writer: the files read as bytes at the offsets of their field tables.
// Every header 1 .. the header count of management record 4 must stand once
// in each of the five key tables, inside a block of the directory the counts
// of records 34-38 give, its mirror value naming that place, its entry
// carrying the header's own slip number, slip number, dates, line count,
// deleted and printed flags; entries of the text kinds in order; blocks in
// their regions. Used by the power-cut and kill tests.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>

namespace slipcheck {

inline uint8_t byteAt(const QByteArray& b, qsizetype at) { return at >= 0 && at < b.size() ? uint8_t(b[at]) : 0; }
inline int32_t i32(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return int32_t(v);
}
inline int64_t i64(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 8 > b.size()) return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return int64_t(v);
}
// A fixed text field as stored, cut at its first NUL and trailing blanks.
inline QByteArray field(const QByteArray& b, qsizetype at, int width) {
    QByteArray f = b.mid(at, width);
    const qsizetype nul = f.indexOf('\0');
    if (nul >= 0) f.truncate(nul);
    while (!f.isEmpty() && f.back() == ' ') f.chop(1);
    while (!f.isEmpty() && f.front() == ' ') f.remove(0, 1);
    return f;
}

// Header record n (1024 bytes) of DHEAD.KMB.
struct Header {
    QByteArray b;
    uint8_t deleted() const { return byteAt(b, 8); }
    int64_t ownSlipNo() const { return i64(b, 13); }
    QByteArray slipNo() const { return field(b, 77, 11); }
    QByteArray delivery() const { return field(b, 96, 8); }
    QByteArray order() const { return field(b, 104, 8); }
    uint8_t printed() const { return byteAt(b, 602); }
    int32_t line(int i) const { return i32(b, 612 + 4 * i); }
    int lines() const {
        int n = 0;
        for (int i = 0; i < 9; ++i) n += line(i) != 0;
        return n;
    }
    QByteArray billing() const { return field(b, 700, 8); }
};

struct Folder {
    QMap<QString, QByteArray> files;
    int32_t kanri(int record, int number) const { return i32(files.value("KANRI.KMB"), (record - 1) * 256 + 60 + 4 * number); }
    int32_t headers() const { return kanri(4, 0); }
    int32_t details() const { return kanri(4, 5); }
    Header header(int32_t n) const { return {files.value("DHEAD.KMB").mid(qsizetype(n - 1) * 1024, 1024)}; }
    QByteArray line(int32_t n) const { return files.value("DMEISAI.KMB").mid(qsizetype(n - 1) * 256, 256); }
};

// Problems of the keys, at most a few per kind.
inline QStringList checkKeys(const Folder& f) {
    QStringList problems;
    const int32_t headers = f.headers();
    const QByteArray& dhead = f.files.value("DHEAD.KMB");
    if (headers < 0 || int64_t(headers) * 1024 > dhead.size() + 1024 - 768)
        problems << QString("header count %1 over a file of %2 bytes").arg(headers).arg(dhead.size());
    for (int k = 0; k < 5; ++k) {
        int reported = 0;
        auto problem = [&](const QString& p) {
            if (++reported <= 4) problems << QString("key %1: %2").arg(k + 1).arg(p);
        };
        const QByteArray table = f.files.value(QString("DHEADS%1.KMB").arg(k + 1));
        const QByteArray mirror = f.files.value(QString("DHEADS%1M.KMB").arg(k + 1));
        const QByteArray blocks = f.files.value(QString("DHEADS%1S.KMB").arg(k + 1));
        const int32_t nb = f.kanri(34 + k, 0), nr = f.kanri(34 + k, 1);
        if (nb < 0 || nr < nb || int64_t(nb) * 256 > blocks.size()) {
            problem(QString("counts %1/%2 over a block file of %3 bytes").arg(nb).arg(nr).arg(blocks.size()));
            continue;
        }
        QMap<int32_t, int32_t> at;  // header -> table record
        QByteArray previous;
        for (int32_t b = 1; b <= nb; ++b) {
            const int32_t start = i32(blocks, (b - 1) * 256 + 8), end = i32(blocks, (b - 1) * 256 + 12);
            const int32_t region = (start + 99) / 200;
            if (start < 101 || (start - 101) % 200 != 0 || region < 1 || region > nr || end < start ||
                end - start >= 200 || int64_t(end) * 160 > table.size()) {
                problem(QString("block %1 holds %2 to %3").arg(b).arg(start).arg(end));
                continue;
            }
            for (int32_t p = start; p <= end; ++p) {
                const QByteArray e = table.mid(qsizetype(p - 1) * 160, 160);
                const int32_t h = i32(e, 27);
                if (h < 1 || h > headers) {
                    problem(QString("entry %1 names header %2 of %3").arg(p).arg(h).arg(headers));
                    continue;
                }
                if (at.contains(h)) problem(QString("header %1 entered twice").arg(h));
                at[h] = p;
                // The text kinds in order (the key texts of these tests are ASCII).
                if (k >= 1 && k <= 3) {
                    const QByteArray text = field(e, 2, 25);
                    if (!previous.isNull() && text < previous) problem(QString("entry %1 out of order").arg(p));
                    previous = text;
                }
            }
        }
        for (int32_t h = 1; h <= headers; ++h) {
            if (!at.contains(h)) {
                problem(QString("header %1 has no entry").arg(h));
                continue;
            }
            if (i32(mirror, (h - 1) * 4) != at[h])
                problem(QString("mirror of header %1 is %2, its entry is at %3").arg(h).arg(i32(mirror, (h - 1) * 4)).arg(at[h]));
            const QByteArray e = table.mid(qsizetype(at[h] - 1) * 160, 160);
            const Header hd = f.header(h);
            QStringList differ;
            if (i64(e, 31) != hd.ownSlipNo()) differ << "own slip number";
            if (field(e, 79, 11) != hd.slipNo()) differ << "slip number";
            if (field(e, 90, 8) != hd.order()) differ << "order date";
            if (field(e, 98, 8) != hd.delivery()) differ << "delivery date";
            if (byteAt(e, 114) != hd.deleted()) differ << "deleted";
            if (byteAt(e, 115) != hd.printed()) differ << "printed";
            if (byteAt(e, 116) != hd.lines()) differ << "lines";
            const QByteArray key = field(e, 2, 25);
            if ((k == 1 && key != hd.slipNo()) || (k == 2 && key != hd.order()) || (k == 3 && key != hd.delivery()))
                differ << "key text";
            if (!differ.isEmpty()) problem(QString("entry of header %1 differs from it: %2").arg(h).arg(differ.join(", ")));
        }
    }
    return problems;
}

// Billing-date counts of SCHECK.KMB never below what the headers give (one
// too high is harmless: a count is only asked whether it is 0); exact: each
// count as the headers give it, every other one 0.
inline QStringList checkBillingCounts(const Folder& f, bool exact = false) {
    QMap<int32_t, int32_t> want;
    for (int32_t h = 1; h <= f.headers(); ++h) {
        const QDate d = QDate::fromString(QString::fromLatin1(f.header(h).billing()), "yyyyMMdd");
        if (d.isValid() && d >= QDate(2000, 1, 1)) ++want[int32_t(QDate(2000, 1, 1).daysTo(d) + 1)];
    }
    QStringList out;
    const QByteArray& check = f.files.value("SCHECK.KMB");
    for (auto it = want.begin(); it != want.end(); ++it)
        if (i32(check, (it.key() - 1) * 4) < it.value())
            out << QString("billing day %1 counts %2 of %3").arg(it.key()).arg(i32(check, (it.key() - 1) * 4)).arg(it.value());
    if (exact)
        for (int32_t n = 1; n * 4 <= check.size(); ++n)
            if (i32(check, (n - 1) * 4) > want.value(n))
                out << QString("billing day %1 counts %2 of %3").arg(n).arg(i32(check, (n - 1) * 4)).arg(want.value(n));
    return out;
}

// The header record holding a slip number (0 for none, -1 for more than one).
inline int32_t headerOf(const Folder& f, const QByteArray& slipNo) {
    int32_t found = 0;
    for (int32_t h = 1; h <= f.headers(); ++h)
        if (f.header(h).slipNo() == slipNo) found = found ? -1 : h;
    return found;
}

}  // namespace slipcheck
