// The fixed-length data of the import tests, shared with the import worker:
// records of 128 bytes told apart by the mark at bytes 1-2, the import mark
// "**" at byte 100 of a header record.
//   HD: slip number 3-8, company/store code 9-20, order date 21-28
//   MD: name 3-27, product code 1 28-40, quantity 41-46
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "platform/text.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace rdtest {

constexpr int kImportRecord = 128;
constexpr int kImportMarkAt = 100;

inline void importLayout(ostrane::LayOutState& s) {
    s.setStandard();
    for (ostrane::LayOutItem& item : s.DataLayOut[1].Item) item.Use = 0;
    const auto place = [&](int slot, int32_t start, int32_t length) {
        ostrane::LayOutItem& item = s.DataLayOut[1].Item[size_t(slot)];
        item.Use = -1;
        item.StartPos = start;
        item.Length = length;
    };
    place(0, 1, 2);
    place(23, 3, 6);    // 伝票番号
    place(20, 9, 12);   // 社・店コード
    place(28, 21, 8);   // 発注日
    place(31, 3, 25);   // 品名
    place(33, 28, 13);  // 商品コード(1)
    place(41, 41, 6);   // 数量
    s.ReadSetting.FileKind = 1;
    s.ReadSetting.LayOutNo = 1;
    s.ReadSetting.RecordSize = 0;
    s.ReadSetting.CrLfKind = 0;
    s.ReadSetting.GroupNo = 1;
    s.ReadSetting.CustomerItem = 0;
    s.ReadSetting.GoodsItem = 0;
    s.ReadSetting.GetMarkOnOff = 1;
    s.ReadSetting.StateGetMark = kImportMarkAt;
    s.ReadSetting.Mark.set(QStringLiteral("**"));
    s.takeMarks(false);
    s.buildItemTable();
}

inline QByteArray importRecord(const QList<QPair<int, QString>>& pieces) {
    QByteArray b(kImportRecord, ' ');
    for (const auto& [pos, text] : pieces) {
        const QByteArray t = plat::cp932::encode(text);
        for (int i = 0; i < t.size() && pos - 1 + i < kImportRecord; ++i) b[pos - 1 + i] = t[i];
    }
    return b;
}
inline QByteArray hdRecord(const QString& no, const QString& code, const QString& order = QStringLiteral("20260320")) {
    return importRecord({{1, QStringLiteral("HD")}, {3, no}, {9, code}, {21, order}});
}
inline QByteArray mdRecord(const QString& name, const QString& code, const QString& qty) {
    return importRecord({{1, QStringLiteral("MD")}, {3, name}, {28, code}, {41, qty}});
}

// Starts the import worker (program, then its arguments) and reads its
// output into out until that holds marker; false when it did not start or
// said nothing more for half a minute.
inline bool startWorkerUntil(QProcess& worker, const QString& program, const QStringList& arguments,
                             const QByteArray& marker, QByteArray& out) {
    worker.start(program, arguments);
    if (!worker.waitForStarted(10000)) return false;
    while (!out.contains(marker)) {
        if (!worker.waitForReadyRead(30000)) return false;
        out += worker.readAllStandardOutput();
    }
    return true;
}

}  // namespace rdtest
