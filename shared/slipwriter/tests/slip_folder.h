// A program folder with its settings file and a data folder of data version
// 3, started as a program starts (paths, retry pause, search tables, the read
// set of the management and slip files), and readers of the stored files
// that check what the writer left: used by the tests and by the writer
// processes they start.
#pragma once

#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace sltest {

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline int32_t i32At(const QByteArray& b, qsizetype off) {
    if (off + 4 > b.size()) return 0;
    return zd::getI32(b.constData() + off);
}

// Little-endian and code page 932 pieces of hand-made record images.
inline void le(QByteArray& b, int off, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
}
inline void text(QByteArray& b, int off, int width, const QString& s) {
    QByteArray t = plat::cp932::encode(s).left(width);
    t.append(QByteArray(width - t.size(), ' '));
    for (int i = 0; i < width; ++i) b[off + i] = t[i];
}

struct Folder {
    QString root, program, data;

    QString path(const QString& name) const { return data + "/" + name; }

    // Creates the folders, the settings file and a management file of 43
    // empty records with the data version in record 24.
    bool create(const QString& at) {
        root = at;
        program = at + "/prog";
        data = at + "/data";
        if (!QDir().mkpath(program) || !QDir().mkpath(data)) return false;
        QByteArray kanri(43 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = 3;
        return writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8()) &&
               writeFile(path("KANRI.KMB"), kanri);
    }

    // A 32-bit number of management record r's first (NumA, offset 60) or
    // second (NumB, 100) array, or a byte of its array of 100 (140).
    bool setKanriNum(int r, int i, int32_t v) const { return patchKanri(r, 60 + 4 * i, v, 4); }
    bool setKanriByte(int r, int i, uint8_t v) const { return patchKanri(r, 140 + i, v, 1); }
    int32_t kanriNum(int r, int i) const { return i32At(readFile(path("KANRI.KMB")), (r - 1) * 256 + 60 + 4 * i); }

    bool patchKanri(int r, int off, uint32_t v, int n) const {
        QFile f(path("KANRI.KMB"));
        if (!f.open(QIODevice::ReadWrite)) return false;
        QByteArray b(n, '\0');
        le(b, 0, v, n);
        return f.seek((r - 1) * 256 + off) && f.write(b) == n;
    }

    // What a program does at start-up before it can register slips, then an
    // empty billing-date check file.
    bool start(bool newCheckFile = true) const {
        zd::closeAllFiles();
        zd::setProgramFolder(program);
        if (!zd::Fnc_SetSystemPath(true)) return false;
        zd::Fnc_SetSleepTime();
        if (!zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenDenpyoFile())
            return false;
        if (newCheckFile && !zd::Fnc_SCheckFileInit()) return false;
        zd::loadInputRegistSettings();
        return true;
    }
};

// Every file of the data folder with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> m;
    for (const QString& name : QDir(dir).entryList(QDir::Files)) m[name] = readFile(dir + "/" + name);
    return m;
}

// ---------------------------------------------------------------- slips

// An edit header with the fields a clerk fills.
inline zd::DHeadRecord slipHeader(int32_t customer, const QString& company, const QString& slipNo,
                                  const QString& orderDate, const QString& deliveryDate,
                                  const QString& billingDate, uint8_t slipKind) {
    zd::DHeadRecord h = zd::Fnc_InitDHead();
    h.TokuiRecNo = customer;
    h.CompanyName = company;
    h.SlipNo = slipNo;
    h.OrderDate = orderDate;
    h.DeliveryDate = deliveryDate;
    h.BillingDate = billingDate;
    h.Status[2] = slipKind;
    return h;
}

inline zd::DMeisaiRecord slipLine(const QString& name, int32_t quantityTimes10, int64_t price) {
    zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
    m.Name = name;
    m.Quantity = quantityTimes10;
    m.SellingUnitPrice = price;
    m.SellingAmount = price * quantityTimes10 / 10;
    return m;
}

// Puts a slip into the edit copies as a caller does for a new slip.
inline void editNewSlip(const zd::DHeadRecord& h, const QList<zd::DMeisaiRecord>& lines) {
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    zd::DHeadBuff[1] = h;
    for (int i = 0; i < lines.size() && i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = lines[i];
}

// ---------------------------------------------------------------- stored files

struct StoredSlips {
    QByteArray kanri, head, lines, check;
    QByteArray keyTable[5], mirror[5], blocks[5];

    void load(const Folder& f) {
        kanri = readFile(f.path("KANRI.KMB"));
        head = readFile(f.path("DHEAD.KMB"));
        lines = readFile(f.path("DMEISAI.KMB"));
        check = readFile(f.path("SCHECK.KMB"));
        for (int k = 0; k < 5; ++k) {
            keyTable[k] = readFile(f.path(QString("DHEADS%1.KMB").arg(k + 1)));
            mirror[k] = readFile(f.path(QString("DHEADS%1M.KMB").arg(k + 1)));
            blocks[k] = readFile(f.path(QString("DHEADS%1S.KMB").arg(k + 1)));
        }
    }
    int32_t kanriNum(int r, int i) const { return i32At(kanri, (r - 1) * 256 + 60 + 4 * i); }
    zd::DHeadRecord header(int32_t n) const {
        zd::DHeadRecord h;
        zd::decode(zd::RecordBytes(head.mid((n - 1) * 1024, 768), 768), h);
        return h;
    }
    zd::DMeisaiRecord line(int32_t n) const {
        zd::DMeisaiRecord m;
        zd::decode(zd::RecordBytes(lines.mid((n - 1) * 256, 170), 170), m);
        return m;
    }
    int32_t checkCount(int32_t n) const { return i32At(check, (n - 1) * 4); }
};

inline QString fieldOf(const QString& t) { return zd::Fnc_CutNullStr(t, 1); }

// A slip key entry as its readers see it: texts cut and trimmed, numbers,
// flags.
inline QString readable(QByteArray e) {
    e = e.leftJustified(160, '\0', true);
    const char* p = e.constData();
    auto t = [p](int off, int w) { return zd::fieldText(p + off, w); };
    return QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15")
        .arg(t(2, 25)).arg(zd::getI32(p + 27)).arg(zd::getI64(p + 31)).arg(t(39, 20), t(59, 20), t(79, 11),
                                                                        t(90, 8), t(98, 8), t(106, 8))
        .arg(int(e[114])).arg(int(e[115])).arg(int(e[116])).arg(int(e[118])).arg(t(125, 10), t(135, 10));
}

// Checks the five slip key tables against the headers 1 to the header count
// of management record 4: the invariants every reader relies on (blocks in
// their regions, entries sorted within and across blocks, block ends bound
// their entries, the counts), one entry per header in each kind, found
// through its mirror, with the bytes the header gives. Problems are added to
// the list, at most a few per kind.
inline void checkSlipKeys(const StoredSlips& s, QStringList& problems) {
    const int32_t headers = s.kanriNum(4, 0);
    const int16_t own = zd::normalOwnSlipKind(s.kanriNum(4, 3));
    const bool numeric = zd::isNumericOwnSlipKind(own);
    const int32_t dateKind = s.kanriNum(39, 2);
    for (int16_t k = 0; k < 5; ++k) {
        int reported = 0;
        auto problem = [&](const QString& p) {
            if (++reported <= 5) problems << QString("key %1: %2").arg(k).arg(p);
        };
        const QByteArray& t = s.keyTable[k];
        auto entry = [&](int32_t pos) { return t.mid(qsizetype(pos - 1) * 160, 160); };
        auto textOf = [&](const QByteArray& e) {
            zd::DHeadKeyEntry x;
            zd::DHeadKeyEntry::fromBytes(e, x);
            return zd::Fnc_GetDHeadKeyString(k, x, 0);
        };
        const int32_t blocks = s.kanriNum(34 + k, 0), regions = s.kanriNum(34 + k, 1);
        if (blocks < 0 || regions < blocks) problem(QString("counts %1/%2").arg(blocks).arg(regions));
        QString previous;
        bool any = false;
        QMap<int32_t, int32_t> positionOf;  // header record -> table position
        for (int32_t b = 1; b <= blocks; ++b) {
            const QByteArray blk = s.blocks[k].mid(qsizetype(b - 1) * 256, 256);
            const int32_t start = i32At(blk, 8), end = i32At(blk, 12);
            const int32_t r = (start + 99) / 200;
            if (start < 101 || end < start || end - start >= 200 || zd::keyindex::regionStart(r) != start ||
                r > regions) {
                problem(QString("block %1 spans %2-%3").arg(b).arg(start).arg(end));
                continue;
            }
            const QString first = zd::fieldText(blk.constData() + 16, 35);
            const QString last = zd::fieldText(blk.constData() + 51, 35);
            for (int32_t p = start; p <= end; ++p) {
                const QByteArray e = entry(p);
                const QString et = textOf(e);
                if (any && zd::compareSlipText(k, previous, et, numeric) > 0)
                    problem(QString("entry %1 out of order").arg(p));
                if (zd::compareSlipText(k, first, et, numeric) > 0 ||
                    zd::compareSlipText(k, et, last, numeric) > 0)
                    problem(QString("entry %1 outside its block's ends").arg(p));
                previous = et;
                any = true;
                const int32_t h = i32At(e, 27);
                if (positionOf.contains(h)) problem(QString("header %1 entered twice").arg(h));
                positionOf[h] = p;
            }
        }
        for (int32_t b = blocks + 1; b * 256 <= s.blocks[k].size(); ++b)
            if (i32At(s.blocks[k], qsizetype(b - 1) * 256 + 8) != 0) problem(QString("block %1 past the count").arg(b));
        if (positionOf.size() != headers)
            problem(QString("%1 entries for %2 headers").arg(positionOf.size()).arg(headers));
        for (int32_t h = 1; h <= headers; ++h) {
            const int32_t p = i32At(s.mirror[k], qsizetype(h - 1) * 4);
            if (p == 0 && !positionOf.contains(h)) {
                problem(QString("header %1 has no entry").arg(h));
                continue;
            }
            if (positionOf.value(h) != p) {
                problem(QString("mirror of header %1 gives %2, entry at %3").arg(h).arg(p).arg(positionOf.value(h)));
                continue;
            }
            const QString want = readable(zd::dheadKeyEntry(k, s.header(h), h, numeric, dateKind).toBytes());
            const QString got = readable(entry(p));
            if (got != want) problem(QString("entry of header %1 is %2, its header gives %3").arg(h).arg(got, want));
        }
    }
}

// Every (comparison text, header record) of a key kind, in key order, by the
// search from the first key on (read set of the started program).
inline QStringList searchAll(int16_t kind) {
    QList<QString> keys, names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    QStringList out;
    if (!zd::Fnc_SearchDHead(kind, 0, 2, QString(), keys, numbers, names, stores, slipNos, orders,
                             deliveries, actuals, records, count, position, 0))
        return {QStringLiteral("search failed")};
    for (int i = 0; i < count; ++i) out << QString("%1 #%2").arg(keys[i]).arg(records[i]);
    return out;
}

// Header records whose key text equals key (deleted included), by the
// prefix search of the started program.
inline QList<int32_t> findKey(int16_t kind, const QString& key) {
    QList<QString> keys, names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchDHead(kind, 0, 1, key, keys, numbers, names, stores, slipNos, orders,
                             deliveries, actuals, records, count, position, 0))
        return {-1};
    QList<int32_t> out;
    for (int i = 0; i < count; ++i)
        if (fieldOf(keys[i]) == key) out << records[i];
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace sltest
