// One message per damaged file and process, wherever it was found.
#include "datastore/DataDamage.h"

#include "datastore/FileSlot.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QMutex>

namespace zd {

namespace {

struct Reports {
    QMutex mutex;
    QStringList files;
    std::function<void(const QString&)> handler;
};

Reports& reports() {
    static Reports r;
    return r;
}

}  // namespace

QString damageMessage(const QString& fileName) {
    return QStringLiteral("データフォルダのファイル「%1」が壊れています。\r\n"
                          "Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。")
        .arg(fileName);
}

bool reportDamageOf(const QString& fileName) {
    std::function<void(const QString&)> handler;
    {
        Reports& r = reports();
        QMutexLocker lock(&r.mutex);
        if (r.files.contains(fileName, Qt::CaseInsensitive)) return false;
        r.files.append(fileName);
        handler = r.handler;
    }
    // Outside the mutex: the handler shows a window and may itself read files.
    if (handler) handler(damageMessage(fileName));
    return false;
}

bool reportDamage(int slot) {
    QString name = QFileInfo(slotPath(slot)).fileName();
    if (name.isEmpty()) name = QStringLiteral("(%1)").arg(slot);
    return reportDamageOf(name);
}

void setDamageHandler(std::function<void(const QString& message)> handler) {
    Reports& r = reports();
    QMutexLocker lock(&r.mutex);
    r.handler = std::move(handler);
}

QStringList damagedFiles() {
    Reports& r = reports();
    QMutexLocker lock(&r.mutex);
    return r.files;
}

void clearDamageReports() {
    Reports& r = reports();
    QMutexLocker lock(&r.mutex);
    r.files.clear();
}

int64_t slotRecordCount(int slot) {
    if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return 0;
    const int32_t length = plat::files::recordLengthOf(FileSlot[slot]);
    if (length <= 0) return 0;
    int64_t bytes = 0;
    if (plat::files::length(FileSlot[slot], bytes) != 0) return 0;
    // Writers write a record's packed bytes only, so the last record of a
    // file may end before its slot does: a started slot counts.
    return (bytes + length - 1) / length;
}

bool recordInFile(int slot, int64_t n) { return n >= 1 && n <= slotRecordCount(slot); }

}  // namespace zd
