// A check of a master ledger's keys (customers, products, unit prices) that
// shares no code with the writers: the files read as bytes at the offsets of
// their field tables. Every record 1 .. the count stands once in each key,
// inside a block of the directory the key's counts give, its mirror value
// naming that place, its entry carrying what the record gives it.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace ledgercheck {

inline int32_t i32(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return int32_t(v);
}
inline QByteArray trimmed(QByteArray f) {
    const qsizetype nul = f.indexOf('\0');
    if (nul >= 0) f.truncate(nul);
    return f.trimmed();
}

// Where a ledger's records and keys lie, from the field tables.
struct Layout {
    const char* name;
    QString data;
    int recordLength;
    int countRecord;  // first number: the record count
    int kanriFirst;   // counts of key kind 0
    int kinds;
    QString keys;     // key file names: <keys><k>.KMB, M, S
    int entryLength, recNoAt;
    // What the entry of kind k must carry of the record ("" when it does).
    std::function<QString(int k, const QByteArray& record, const QByteArray& entry)> differs;
};

inline const Layout kCustomers{"customers", "TOKUI.KMB", 256, 2, 30, 4, "TOKUIS", 96, 24,
                        [](int k, const QByteArray& r, const QByteArray& e) {
                            // Kind 0 the number; every kind the company name's copy.
                            if (k == 0 && trimmed(e.mid(4, 20)) != trimmed(r.mid(20, 8))) return QString("number");
                            if (trimmed(e.mid(28, 20)) != trimmed(r.mid(48, 20))) return QString("company");
                            return QString();
                        }};
inline const Layout kProducts{"products", "GOODS.KMB", 256, 3, 25, 5, "GOODSS", 96, 27,
                       [](int k, const QByteArray& r, const QByteArray& e) {
                           if (k == 0 && trimmed(e.mid(2, 25)) != trimmed(r.mid(21, 8))) return QString("number");
                           if (trimmed(e.mid(31, 25)) != trimmed(r.mid(29, 25))) return QString("name");
                           return QString();
                       }};
inline const Layout kPrices{"unit prices", "C_G_TANKA.KMB", 128, 41, 42, 2, "C_G_TANKA", 256, 100,
                     [](int, const QByteArray& r, const QByteArray& e) {
                         if (i32(e, 104) != i32(r, 0) || i32(e, 108) != i32(r, 4)) return QString("owner or product");
                         return QString();
                     }};

inline QStringList checkLedger(const QMap<QString, QByteArray>& files, const Layout& l) {
    QStringList problems;
    const QByteArray kanri = files.value("KANRI.KMB");
    const QByteArray data = files.value(l.data);
    const int32_t count = i32(kanri, (l.countRecord - 1) * 256 + 60);
    if (count < 0 || int64_t(count) * l.recordLength > data.size() + l.recordLength)
        problems << QString("count %1 over a file of %2 bytes").arg(count).arg(data.size());
    for (int k = 0; k < l.kinds; ++k) {
        int reported = 0;
        auto problem = [&](const QString& p) {
            if (++reported <= 4) problems << QString("key %1: %2").arg(k + 1).arg(p);
        };
        const QByteArray table = files.value(QString("%1%2.KMB").arg(l.keys).arg(k + 1));
        const QByteArray mirror = files.value(QString("%1%2M.KMB").arg(l.keys).arg(k + 1));
        const QByteArray blocks = files.value(QString("%1%2S.KMB").arg(l.keys).arg(k + 1));
        const int32_t nb = i32(kanri, (l.kanriFirst + k - 1) * 256 + 60), nr = i32(kanri, (l.kanriFirst + k - 1) * 256 + 64);
        if (nb < 0 || nr < nb || int64_t(nb) * 256 > blocks.size()) {
            problem(QString("counts %1/%2 over %3 block bytes").arg(nb).arg(nr).arg(blocks.size()));
            continue;
        }
        QMap<int32_t, int32_t> at;
        for (int32_t b = 1; b <= nb; ++b) {
            const int32_t start = i32(blocks, (b - 1) * 256 + 8), end = i32(blocks, (b - 1) * 256 + 12);
            const int32_t region = (start + 99) / 200;
            if (start < 101 || (start - 101) % 200 != 0 || region > nr || end < start || end - start >= 200 ||
                int64_t(end) * l.entryLength > table.size()) {
                problem(QString("block %1 holds %2 to %3").arg(b).arg(start).arg(end));
                continue;
            }
            for (int32_t p = start; p <= end; ++p) {
                const int32_t rec = i32(table, qsizetype(p - 1) * l.entryLength + l.recNoAt);
                if (rec < 1 || rec > count) problem(QString("entry %1 names record %2 of %3").arg(p).arg(rec).arg(count));
                else if (at.contains(rec)) problem(QString("record %1 entered twice").arg(rec));
                else at[rec] = p;
            }
        }
        for (int32_t rec = 1; rec <= count; ++rec) {
            if (!at.contains(rec)) {
                problem(QString("record %1 has no entry").arg(rec));
                continue;
            }
            if (i32(mirror, (rec - 1) * 4) != at[rec]) problem(QString("mirror of record %1 is wrong").arg(rec));
            const QString d = l.differs(k, data.mid(qsizetype(rec - 1) * l.recordLength, l.recordLength),
                                        table.mid(qsizetype(at[rec] - 1) * l.entryLength, l.entryLength));
            if (!d.isEmpty()) problem(QString("entry of record %1 differs in its %2").arg(rec).arg(d));
        }
    }
    return problems;
}

}  // namespace ledgercheck
