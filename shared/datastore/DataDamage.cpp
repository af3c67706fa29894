// One message per damaged file and process, wherever it was found.
#include "datastore/DataDamage.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"
#include "platform/files.h"
#include "platform/fs.h"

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
    // The rebuild makes keys and counts from the ledgers: a ledger's own
    // records lost come back from a backup only.
    static const QStringList ledgers{QStringLiteral("DHEAD.KMB"), QStringLiteral("DMEISAI.KMB"),
                                     QStringLiteral("GOODS.KMB"),  QStringLiteral("TOKUI.KMB"),
                                     QStringLiteral("TOKUI2.KMB"), QStringLiteral("C_G_TANKA.KMB")};
    if (ledgers.contains(fileName, Qt::CaseInsensitive))
        return QStringLiteral("データフォルダのファイル「%1」が壊れています。\r\n"
                              "バックアップから元に戻して下さい。")
            .arg(fileName);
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
    QString name = plat::fs::fileName(slotPath(slot));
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

int64_t recordsPresent(int64_t bytes, int32_t recordLength) {
    if (recordLength <= 0 || bytes <= 0) return 0;
    int64_t n = bytes / recordLength;
    if ((bytes % recordLength) * 10 >= recordLength) ++n;
    return n;
}

int64_t slotRecordCount(int slot) {
    if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return 0;
    int64_t bytes = 0;
    if (plat::files::length(FileSlot[slot], bytes) != 0) return 0;
    return recordsPresent(bytes, plat::files::recordLengthOf(FileSlot[slot]));
}

bool recordInFile(int slot, int64_t n) { return n >= 1 && n <= slotRecordCount(slot); }

bool countFitsFile(int slot, int64_t count, int holder, int32_t slack) {
    return (count >= 0 && count <= slotRecordCount(slot) + slack) || reportDamage(holder);
}

bool ledgerCountFitsFiles(std::initializer_list<int> list, int64_t count, int holder, int32_t slack) {
    if (count < 0) return reportDamage(holder);
    int shortSlot = -1;
    bool corroborated = false;
    for (int slot : list) {
        if (count <= slotRecordCount(slot) + slack) corroborated = true;
        else if (shortSlot < 0) shortSlot = slot;
    }
    if (shortSlot < 0) return true;
    return reportDamage(corroborated ? shortSlot : holder);
}

bool countFitsLedger(int slot, int64_t count, int holder, int witness) {
    if (count >= 0 && count <= slotRecordCount(slot)) return true;
    return reportDamage(count >= 0 && count <= slotRecordCount(witness) ? slot : holder);
}

bool recordFitsFile(int slot, int64_t n, int holder) { return recordInFile(slot, n) || reportDamage(holder); }

bool SlotRecords::open() const { return slot_ >= 0 && slot_ < kSlotCount && FileSlot[slot_] != 0; }

namespace {

// The largest record count seen for each slot's current open.
struct Seen {
    uint64_t openId = 0;
    int64_t count = -1;
};
struct SeenCounts {
    QMutex mutex;
    Seen bySlot[kSlotCount];
};
SeenCounts& seenCounts() {
    static SeenCounts s;
    return s;
}

}  // namespace

bool SlotRecords::within(int64_t n) {
    if (count_ >= 0 && n <= count_) return true;
    // A count seen before for this open still holds: a data file only grows
    // while it is open (it is replaced, never cut, under a running program).
    const uint64_t id = plat::files::openId(FileSlot[slot_]);
    SeenCounts& seen = seenCounts();
    {
        QMutexLocker lock(&seen.mutex);
        const Seen& s = seen.bySlot[slot_];
        if (s.openId == id && s.count > count_) count_ = s.count;
    }
    if (n <= count_) return true;
    count_ = slotRecordCount(slot_);
    QMutexLocker lock(&seen.mutex);
    seen.bySlot[slot_] = {id, count_};
    return n <= count_;
}

bool SlotRecords::countFits(int64_t count, int holder) {
    return !open() || (count >= 0 && within(count - slack_)) || reportDamage(holder);
}

bool SlotRecords::recordFits(int64_t n, int holder) {
    return !open() || (n >= 1 && within(n)) || reportDamage(holder);
}

namespace {

int firstSet(int slot) { return slot >= kWriteSet ? slot - kWriteSet : slot; }

// Where a ledger's record count lies: management record and number.
bool ledgerCountField(int slot, int32_t& kanriRecord, int& number) {
    number = 0;
    switch (firstSet(slot)) {
    case kSlotTokui:
    case kSlotTokui2: kanriRecord = 2; return true;
    case kSlotGoods: kanriRecord = 3; return true;
    case kSlotDHead: kanriRecord = 4; return true;
    case kSlotDMeisai: kanriRecord = 4; number = 5; return true;
    case kSlotCGTanka: kanriRecord = 41; return true;
    default: return false;
    }
}

}  // namespace

int32_t ledgerCountSlack(int slot) {
    const int s = firstSet(slot);
    return s == kSlotTokui || s == kSlotTokui2 || s == kSlotGoods ? 1 : 0;
}

bool ledgerRecordMissing(int slot, int32_t n, RetryCounter& retry) {
    int32_t record = 0;
    int number = 0;
    if (n < 1 || !ledgerCountField(slot, record, number)) return false;
    const int kanri = FileSlot[kWriteSet + kSlotKanri] != 0 ? kWriteSet + kSlotKanri : kSlotKanri;
    QByteArray b;
    if (!readRecordBytes(kanri, record, 100, b, retry)) return false;
    if (n > getI32(b.constData() + 60 + 4 * number)) return false;
    if (n <= slotRecordCount(slot) + ledgerCountSlack(slot)) return false;
    reportDamage(kanri);
    return true;
}

}  // namespace zd
