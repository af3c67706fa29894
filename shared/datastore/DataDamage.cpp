// One message per damaged file and process, wherever it was found.
#include "datastore/DataDamage.h"

#include "datastore/CGTanka.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/KeyRecords.h"
#include "datastore/Tokui.h"
#include "datastore/RecordIO.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <QMutex>
#include <algorithm>
#include <utility>

namespace zd {

namespace {

// The mutex guards both other members. A file name appears in the list at most once, whatever its
// case, in order of first report.
struct Reports {
    QMutex mutex;
    QStringList files;
    std::function<void(const QString&)> handler;
};

// The object is made at the first call, so a report works from any point of the program without a
// set-up step.
Reports& reports() {
    static Reports r;
    return r;
}

}  // namespace

QString damageMessage(const QString& fileName, DamageCause cause) {
    // The rebuild makes keys and counts from the ledgers: a ledger's own
    // records lost come back from a backup only, as do the groups and the
    // settings of a management file lost whole.
    static const QStringList ledgers{QStringLiteral("DHEAD.KMB"), QStringLiteral("DMEISAI.KMB"),
                                     QStringLiteral("GOODS.KMB"),  QStringLiteral("TOKUI.KMB"),
                                     QStringLiteral("TOKUI2.KMB"), QStringLiteral("C_G_TANKA.KMB"),
                                     QStringLiteral("GROUP.KMB")};
    QString found;
    switch (cause) {
    case DamageCause::Value: break;
    case DamageCause::Cut: found = QStringLiteral("(ファイルの終わりが切れています)"); break;
    case DamageCause::Zeroed: found = QStringLiteral("(中身が全て0になっています)"); break;
    case DamageCause::Emptied: found = QStringLiteral("(長さが0バイトになっています)"); break;
    case DamageCause::Missing: found = QStringLiteral("(ファイルがありません)"); break;
    }
    // GOODS.KMB gets the backup remedy for every cause. KANRI.KMB gets it when cut, zeroed,
    // emptied or missing, but a mere wrong value in it still offers the key rebuild.
    const bool backupOnly = ledgers.contains(fileName, Qt::CaseInsensitive) ||
                            (cause != DamageCause::Value && fileName.compare(QStringLiteral("KANRI.KMB"),
                                                                             Qt::CaseInsensitive) == 0);
    const QString mend = backupOnly
                             ? QStringLiteral("バックアップから元に戻して下さい。")
                             : QStringLiteral("Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。");
    // The cause goes in before the full stop, so an empty one leaves a complete sentence.
    // cutFileMessage splits this text at its single line break, so keep exactly one here.
    return QStringLiteral("データフォルダのファイル「%1」が壊れています").arg(fileName) + found +
           QStringLiteral("。\r\n") + mend;
}

QString cutFileMessage(const QString& fileName, int64_t bytes) {
    const QString message = damageMessage(fileName, DamageCause::Cut);
    const QString lineEnd = QStringLiteral("\r\n");
    // Section 0 is the damage sentence and section 1 the remedy; the length line goes between
    // them.
    return message.section(lineEnd, 0, 0) + lineEnd +
           QStringLiteral("長さ %1 バイトで、最後のレコードの途中で終わっています。").arg(bytes) + lineEnd +
           message.section(lineEnd, 1);
}

namespace {

// The first report of the file goes to the handler with its message (made
// only then); the later ones are only counted.
bool report(const QString& fileName, const std::function<QString()>& message) {
    std::function<void(const QString&)> handler;
    {
        Reports& r = reports();
        QMutexLocker lock(&r.mutex);
        if (r.files.contains(fileName, Qt::CaseInsensitive)) return false;
        // The name is listed before the handler runs, so damage to the same file met again while
        // the handler is working returns at once instead of starting a second message. Calling the
        // handler under the lock would deadlock on such a nested report, as this mutex is not
        // recursive.
        r.files.append(fileName);
        handler = r.handler;
    }
    // Outside the mutex: the handler shows a window and may itself read files.
    if (handler) handler(message());
    return false;
}

}  // namespace

bool reportDamageOf(const QString& fileName, DamageCause cause) {
    // Capturing by reference is sound because report runs the function before it returns and does
    // not keep it.
    return report(fileName, [&] { return damageMessage(fileName, cause); });
}

namespace {

// The name of the slot's file as a report gives it; its number where it has no path.
QString reportedName(int slot) {
    const QString name = plat::fs::fileName(slotPath(slot));
    return name.isEmpty() ? QStringLiteral("(%1)").arg(slot) : name;
}

}  // namespace

bool reportDamage(int slot, DamageCause cause) { return reportDamageOf(reportedName(slot), cause); }

// Reports made earlier are not replayed to a new handler: their files are already listed, so they
// stay silent until clearDamageReports.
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
    // The handler stays set, so the next damage found in any of these files is shown again.
    r.files.clear();
}

int64_t recordsPresent(int64_t bytes, int32_t recordLength) {
    if (recordLength <= 0 || bytes <= 0) return 0;
    int64_t n = bytes / recordLength;
    // With 1024-byte records a tail of 103 bytes counts as a record (1030 >= 1024) and one of 102
    // does not (1020). A slip header file of 11008 bytes is 10 whole records and a tail of 768,
    // which gives 11.
    if ((bytes % recordLength) * 10 >= recordLength) ++n;
    return n;
}

namespace {

// Maps a write set slot to its read set twin, 132 to 32, so that the tables below need one case a
// file.
int firstSet(int slot) { return slot >= kWriteSet ? slot - kWriteSet : slot; }

// The packed length of a ledger slot's records; 0 for any other slot.
int32_t ledgerPackedLength(int slot) {
    switch (firstSet(slot)) {
    case kSlotGoods: return GoodsRecord::kSize;
    case kSlotTokui: return TokuiRecord::kSize;
    case kSlotTokui2: return Tokui2Record::kSize;
    case kSlotDHead: return DHeadRecord::kSize;
    case kSlotDMeisai: return DMeisaiRecord::kSize;
    case kSlotCGTanka: return CGTankaRecord::kSize;
    default: return 0;
    }
}

}  // namespace

bool ledgerLengthWhole(int slot, int64_t bytes) {
    const int32_t packed = ledgerPackedLength(slot);
    const int32_t length = fileRecordLength(slot);
    if (packed <= 0 || length <= 0 || bytes <= 0) return true;
    // For slip headers (768 packed in 1024) a tail of 0 or of 768 and more passes, and a tail of
    // 500 means the last record lost its end. An empty file passes above, as it ends inside no
    // record.
    const int64_t tail = bytes % length;
    return tail == 0 || tail >= packed;
}

bool ledgerFileWhole(int slot) {
    if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return true;
    int64_t bytes = 0;
    if (plat::files::length(FileSlot[slot], bytes) != 0) return true;
    // reportDamage runs only for a cut file, and its False becomes the result.
    return ledgerLengthWhole(slot, bytes) || reportDamage(slot, DamageCause::Cut);
}

namespace {

// The shortest record the writers of the slot's file end it with; 0 for a
// file not judged.
int32_t shortestRecord(int slot) {
    if (const int32_t packed = ledgerPackedLength(slot)) return packed;
    switch (firstSet(slot)) {
    case kSlotKanri: return KanriRecord::kSize;
    case kSlotSCheck:
    // With the full record length as the shortest, any tail is too short, so these files must end
    // exactly at a slot's end.
    case kSlotGroup: return fileRecordLength(slot);
    default: return 0;
    }
}

// The opens found whole, each with the number of locks the process had
// taken then.
struct WholeOpen {
    // The pair vouches for a file while both numbers still equal the current ones; a new open or
    // another lock makes them differ and the length is asked again.
    uint64_t openId = 0;
    uint64_t locks = 0;
};
struct WholeOpens {
    QMutex mutex;
    WholeOpen bySlot[kSlotCount];
};
WholeOpens& wholeOpens() {
    static WholeOpens w;
    return w;
}

bool slotOpen(int slot) { return slot >= 0 && slot < kSlotCount && FileSlot[slot] != 0; }

}  // namespace

bool recordFileLengthWhole(int slot, int64_t bytes) {
    const int32_t shortest = shortestRecord(slot);
    const int32_t length = fileRecordLength(slot);
    if (shortest <= 0 || length <= 0 || bytes <= 0) return true;
    const int64_t tail = bytes % length;
    return tail == 0 || tail >= shortest;
}

bool recordFileWritable(int slot) {
    if (!slotOpen(slot) || shortestRecord(slot) == 0) return true;
    const int16_t no = FileSlot[slot];
    {
        // This block must end before recordFileLengthWritable is called, which takes the same
        // non-recursive mutex.
        WholeOpens& w = wholeOpens();
        QMutexLocker lock(&w.mutex);
        const WholeOpen& seen = w.bySlot[slot];
        if (seen.openId == plat::files::openId(no) && seen.locks == plat::files::lockCalls()) return true;
    }
    int64_t bytes = 0;
    if (plat::files::length(no, bytes) != 0) return true;
    return recordFileLengthWritable(slot, bytes);
}

namespace {

// One message for the whole process: a later refusal replaces one not yet taken.
struct WriteRefusal {
    QMutex mutex;
    QString message;
};
WriteRefusal& writeRefusal() {
    static WriteRefusal r;
    return r;
}
void setWriteRefusal(const QString& message) {
    WriteRefusal& r = writeRefusal();
    QMutexLocker lock(&r.mutex);
    r.message = message;
}

}  // namespace

QString takeWriteRefusal() {
    WriteRefusal& r = writeRefusal();
    QMutexLocker lock(&r.mutex);
    // The exchange leaves an empty text behind, so a second call returns nothing until another
    // write is refused.
    return std::exchange(r.message, QString());
}

bool recordFileLengthWritable(int slot, int64_t bytes) {
    if (!slotOpen(slot)) return true;
    if (!recordFileLengthWhole(slot, bytes)) {
        const QString name = reportedName(slot);
        const QString message = cutFileMessage(name, bytes);
        // Stored on every refusal and ahead of the report, because report stays silent for a file
        // already listed while the refused step still needs its message.
        setWriteRefusal(message);
        return report(name, [&] { return message; });
    }
    WholeOpens& w = wholeOpens();
    QMutexLocker lock(&w.mutex);
    // Noted only after the length passed, so a cut file is measured again at each write.
    w.bySlot[slot] = {plat::files::openId(FileSlot[slot]), plat::files::lockCalls()};
    return true;
}

bool familyFilesWritable(KeyFamily family) {
    // Clearing first means that a message found after a False here belongs to this call. all_of
    // stops at the first cut file, so the message names that one.
    setWriteRefusal(QString());
    if (!knownKeyFamily(family)) return true;
    std::vector<int> files = familyDataSlots(family);
    files.push_back(kSlotKanri);
    return std::all_of(files.begin(), files.end(), [](int slot) { return recordFileWritable(kWriteSet + slot); });
}

// Returns 0 for a closed slot or a failed length call as well as for an empty file. The free check
// functions below then refuse any count above the slack, whereas SlotRecords lets every value pass
// when its slot is not open.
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
    // Example without slack: for a count of 120, files of 120 and 80 records show that the count
    // is right, and the second file is reported as cut. If both hold 80, nothing supports the
    // count and its holder is reported.
    return corroborated ? reportDamage(shortSlot, DamageCause::Cut) : reportDamage(holder);
}

bool countFitsLedger(int slot, int64_t count, int holder, int witness, int32_t slack) {
    if (count >= 0 && count <= slotRecordCount(slot) + slack) return true;
    // A negative count skips this test, since no file length could make it right, and falls to the
    // holder.
    if (count >= 0 && count <= slotRecordCount(witness) + slack) return reportDamage(slot, DamageCause::Cut);
    return reportDamage(holder);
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

// Tries the cheapest source first: this object's count, then the one shared for the slot's open,
// then the file's length. Callers must check open() beforehand, because the slot indexes the
// arrays here without a range test.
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
    // Asked again before any value is refused, so growth since the last look is not taken for
    // damage. The new count is shared with the other SlotRecords of this open.
    count_ = slotRecordCount(slot_);
    QMutexLocker lock(&seen.mutex);
    seen.bySlot[slot_] = {id, count_};
    return n <= count_;
}

bool SlotRecords::countFits(int64_t count, int holder) {
    // The slack is taken off the count instead of added to the file's: with a slack of 1, a count
    // of 101 fits a file of 100 records.
    return !open() || (count >= 0 && within(count - slack_)) || reportDamage(holder);
}

bool SlotRecords::recordFits(int64_t n, int holder) {
    return !open() || (n >= 1 && within(n)) || reportDamage(holder);
}

namespace {

// The family whose data file the slot (either set) holds, and its layout.
const KeyLayout* ledgerOf(int slot) {
    KeyFamily f{};
    return familyOfDataSlot(firstSet(slot), f) ? &keyLayout(f) : nullptr;
}

}  // namespace

// The number is 0 for a family's main file and linesCount for its detail lines. On False the
// record number is left as the caller had it.
bool ledgerCountField(int slot, int32_t& kanriRecord, int& number) {
    number = 0;
    const KeyLayout* t = ledgerOf(slot);
    if (!t) return false;
    kanriRecord = t->lockRecord;
    if (firstSet(slot) == t->linesSlot) number = t->linesCount;
    return true;
}

int32_t ledgerCountSlack(int slot) {
    const KeyLayout* t = ledgerOf(slot);
    // Detail lines get no slack even where their family's layout has one.
    return t && firstSet(slot) != t->linesSlot ? t->countSlack : 0;
}

bool ledgerRecordMissing(int slot, int32_t n, RetryCounter& retry) {
    int32_t record = 0;
    int number = 0;
    if (n < 1 || !ledgerCountField(slot, record, number)) return false;
    const int kanri = FileSlot[kWriteSet + kSlotKanri] != 0 ? kWriteSet + kSlotKanri : kSlotKanri;
    QByteArray b;
    // The 100 bytes reach the end of count number 9 (60 + 4 * 9 + 4), so a layout with a higher
    // number would need a longer read.
    if (!readRecordBytes(kanri, record, 100, b, retry)) return false;
    if (n > getI32(b.constData() + 60 + 4 * number)) return false;
    // With a slack of 1, a count of 81 and a file of 80 records, record 81 is a write stopped
    // halfway and not damage. With a count of 90, record 85 passes both tests and is reported.
    if (n <= slotRecordCount(slot) + ledgerCountSlack(slot)) return false;
    reportDamage(kanri);
    // True means the record is missing, so the False of reportDamage is not passed on here.
    return true;
}

}  // namespace zd
