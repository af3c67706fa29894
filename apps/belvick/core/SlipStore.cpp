#include "belvick/core/SlipStore.h"

#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyLookups.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipNumbering.h"
#include "slipwriter/SlipWriter.h"

namespace belvick {

using namespace zd;

namespace {

constexpr const KeyLayout& kSlips = keyLayout(KeyFamily::DHead);
constexpr int32_t kSlipLock = kSlips.lockRecord;  // management record 4
constexpr int kKanriWrite = kWriteSet + kSlotKanri;
constexpr int kHeadWrite = kWriteSet + kSlips.ledgerSlot;
constexpr int kLineWrite = kWriteSet + kSlips.linesSlot;
constexpr int kStoredCount = 2;  // of record 4's first numbers
constexpr int kEntryDeleted = 114;
constexpr int kSlipKeys = kSlips.kinds;

// The write set of the slips and the management file, opened for one step
// and closed after it, with the lock of record 4 taken for the slip
// writer's lock wait and released on every path.
class SlipWrite {
public:
    SlipWrite() {
        Fnc_OpenDenpyoFile2();
        Fnc_OpenKanriFile2();
    }
    ~SlipWrite() {
        unlock();
        Fnc_CloseDenpyoFile2();
        Fnc_CloseKanriFile2();
    }
    SlipWrite(const SlipWrite&) = delete;
    SlipWrite& operator=(const SlipWrite&) = delete;

    bool lock() {
        if (FileSlot[kKanriWrite] == 0 || FileSlot[kHeadWrite] == 0) return false;
        int16_t err = 0;
        locked_ = Fnc_FileLockWait(FileSlot[kKanriWrite], kSlipLock, slipWriterOptions().lockWaitMs, err);
        return locked_;
    }
    void unlock() {
        if (!locked_) return;
        int16_t err = 0;
        Fnc_FileUnLock(FileSlot[kKanriWrite], kSlipLock, err);
        locked_ = false;
    }

private:
    bool locked_ = false;
};

// Reads header n of the slot's file; a number past the file is damage.
bool readHeader(int slot, int32_t n, DHeadRecord& h) {
    if (!recordInFile(slot, n)) return reportDamage(slot);
    return Fnc_ReadDHead(n, h, slot >= kWriteSet);
}

// The detail lines a header names, lines 0 to 8; a number past the file is damage.
bool readLines(int slot, const DHeadRecord& h, std::array<DMeisaiRecord, kSlipLines>& lines,
               RetryCounter& retry) {
    for (size_t i = 0; i < kSlipLines; ++i) {
        lines[i] = Fnc_InitDMeisai();
        const int32_t n = h.MeisaiRecNo[i];
        if (n == 0) continue;
        if (!recordInFile(slot, n)) return reportDamage(slot);
        if (!readRecord(slot, n, lines[i], retry)) return false;
    }
    return true;
}

// The first slip whose own slip number key is exactly key (none for an
// empty key), deleted ones left out or not; 0 for none.
bool ownNumberHolder(const QString& key, bool liveOnly, int32_t& recNo) {
    recNo = 0;
    if (key.isEmpty()) return true;
    QList<QString> keys, names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!Fnc_SearchDHead(0, 1, 0, key, keys, numbers, names, stores, slipNos, orders, deliveries, actuals, records,
                         count, position, liveOnly ? 1 : 0))
        return false;
    if (count > 0) recNo = records[0];
    return true;
}


// The sync of a header a step has written: on a failure the header is put
// back as it was stored, durable (TakenBack), else written again as the step
// wrote it and left standing (Stands); Failed when a write fails.
enum class HeaderSync { Synced, TakenBack, Stands, Failed };
HeaderSync syncHeaderOrTakeBack(int32_t recNo, const QByteArray& storedBytes, const DHeadRecord& h,
                                RetryCounter& retry) {
    if (syncSlots({kHeadWrite})) return HeaderSync::Synced;
    if (writeRecordBytes(kHeadWrite, recNo, storedBytes, retry) && syncSlots({kHeadWrite})) return HeaderSync::TakenBack;
    return writeRecord(kHeadWrite, recNo, h, retry) ? HeaderSync::Stands : HeaderSync::Failed;
}

}  // namespace

bool readStoredImages(int32_t recNo) {
    RetryCounter retry;
    DHeadRecord h;
    std::array<DMeisaiRecord, kSlipLines> lines;
    if (recNo <= 0 || !readHeader(kSlotDHead, recNo, h) || !readLines(kSlotDMeisai, h, lines, retry)) return false;
    DHeadBuff[0] = h;
    for (size_t i = 0; i < kSlipLines; ++i) DMeisaiBuff[i][0] = lines[i];
    return true;
}

bool loadStoredSlip(int32_t recNo) {
    Fnc_ClearDenpyouBuff();
    DenpyouRecNo = 0;
    if (!readStoredImages(recNo) || DHeadBuff[0].DeleteFlag == 1) {
        Fnc_ClearDenpyouBuff();
        return false;
    }
    DHeadBuff[1] = Fnc_CopyDHead(DHeadBuff[0]);
    for (auto& line : DMeisaiBuff) line[1] = Fnc_CopyDMeisai(line[0]);
    DenpyouRecNo = recNo;
    return true;
}

bool findSlipByOwnNo(const QString& key, int32_t& recNo) {
    // Deleted slips are not called up: a register would write over them.
    return ownNumberHolder(key.trimmed(), true, recNo);
}

bool pageSlip(int32_t current, bool next, int32_t& found) {
    found = 0;
    if (current <= 0) return Fnc_GetDHeadFirstLast(next ? 1 : 0, found);
    keyindex::KeySession keys(KeyFamily::DHead, false);
    int32_t p = 0, b = 0, blocks = 0, regions = 0;
    if (!keys.readMirror(0, current, p)) return false;
    if (p <= 0) return true;  // the slip has no entry: nowhere to go from
    if (!keys.entryBlockNo(0, p, b)) return false;
    if (b < 1 || !keys.counts(0, blocks, regions)) return b < 1;
    QByteArray block, entry;
    if (!keys.readBlock(0, b, block)) return false;
    // Every entry is looked at once at most, whatever the files hold.
    for (int64_t steps = 0; steps <= int64_t(blocks) * 200; ++steps) {
        if (next ? p >= keyindex::blockEndOf(block) : p <= keyindex::blockStartOf(block)) {
            // On to the neighbouring block that holds entries.
            do {
                b += next ? 1 : -1;
                if (b < 1 || b > blocks) return true;
                if (!keys.readBlock(0, b, block)) return false;
            } while (keyindex::blockStartOf(block) == 0);
            p = next ? keyindex::blockStartOf(block) : keyindex::blockEndOf(block);
        } else {
            p += next ? 1 : -1;
        }
        if (!keys.readEntry(0, p, entry)) return false;
        DHeadKeyEntry e;
        if (!DHeadKeyEntry::fromBytes(entry, e)) return false;
        if (e.DeleteFlag == 0) {
            found = e.RecNo;
            return true;
        }
    }
    return true;
}

SlipDeleteResult deleteStoredSlip(int32_t recNo) {
    using R = SlipDeleteResult;
    if (recNo <= 0) return R::Failed;
    SlipWrite files;
    if (!files.lock()) return R::LockRefused;
    // The header and its lines are read again under the lock: the deletion
    // works on what is stored, not on the window's copy. Everything is read
    // before the first write.
    RetryCounter retry;
    DHeadRecord h;
    std::array<DMeisaiRecord, kSlipLines> lines;
    KanriRecord counts;
    QByteArray storedBytes;
    if (!readHeader(kHeadWrite, recNo, h) ||
        !readRecordBytes(kHeadWrite, recNo, DHeadRecord::kSize, storedBytes, retry))
        return R::Failed;
    if (h.DeleteFlag == 1) return R::AlreadyDeleted;
    if (!readLines(kLineWrite, h, lines, retry) || !recordInFile(kKanriWrite, kSlipLock) ||
        !readRecord(kKanriWrite, kSlipLock, counts, retry))
        return R::Failed;
    keyindex::KeySession keys(KeyFamily::DHead, true);
    for (int16_t k = 0; k < kSlipKeys; ++k) {
        int32_t pos = 0;
        QByteArray entry;
        bool present = false;
        if (!keys.recordEntry(k, recNo, pos, entry, present)) return R::Failed;
        if (!present) continue;  // a key without it: nothing to mark
        entry[kEntryDeleted] = 1;
        if (!keys.writeEntry(k, pos, entry)) return R::Failed;
    }

    // The intent before the first write; the header's deleted flag durable
    // before the lines' (whoever finishes a deletion cut off puts the lines
    // in step with their header), both before the stored-slip count follows
    // them (one too high at worst).
    if (!keys.beginIntent(IntentKind::SlipDelete, {recNo})) {
        keys.discard();
        return keys.beginFailedAtSync() ? R::NotSynced : R::Failed;
    }
    keyindex::IntentScope intent(keys);
    h.DeleteFlag = 1;
    if (!Fnc_FileRecordPad(kHeadWrite, recNo) || !writeRecord(kHeadWrite, recNo, h, retry)) return R::Failed;
    // A header whose sync failed is put back, durable; else the deletion
    // stands as every program reads it and goes on.
    const HeaderSync synced = syncHeaderOrTakeBack(recNo, storedBytes, h, retry);
    if (synced == HeaderSync::TakenBack) return R::NotSynced;
    if (synced == HeaderSync::Failed) return R::Failed;
    const bool mayBe = synced == HeaderSync::Stands;
    for (size_t i = 0; i < kSlipLines; ++i) {
        const int32_t n = h.MeisaiRecNo[i];
        if (n == 0) continue;
        lines[i].DeleteFlag = 1;
        if (!writeRecord(kLineWrite, n, lines[i], retry)) return R::Failed;
    }
    // Deleted from here on: lines whose flags the disk lost are put in step
    // with their header by whoever finishes the journal, and a stored-slip
    // count is one too high at worst.
    syncSlots({kLineWrite});
    if (!intent.flush()) return R::Failed;
    if (counts.NumA[kStoredCount] > 0) --counts.NumA[kStoredCount];
    if (!writeRecord(kKanriWrite, kSlipLock, counts, retry)) return R::Failed;
    syncSlots({kKanriWrite});
    return mayBe ? R::MayBeDeleted : R::Deleted;
}

OwnSlipNoChangeResult ownSlipNoCheck(const QString& text, int16_t kind) {
    using R = OwnSlipNoChangeResult;
    const QString digits = text.trimmed();
    bool numeric = !digits.isEmpty() && digits.size() <= 8;
    for (QChar c : digits) numeric = numeric && c >= u'0' && c <= u'9';
    if (!numeric || digits.toLongLong() < 1 || digits.toLongLong() > kOwnSlipNoMax) return R::NotANumber;
    if (isNumericOwnSlipKind(kind)) return R::Changed;
    // The text the numbering of these kinds gives: YYMM, then the serial.
    const int month = digits.mid(2, 2).toInt(), serial = digits.mid(4, 4).toInt();
    if (digits.size() != 8 || month < 1 || month > 12 || serial < 1) return R::NotAYearMonthNumber;
    return R::Changed;
}

OwnSlipNoChangeResult changeOwnSlipNo(int32_t recNo, int64_t loadedOwnSlipNo, const QString& newNumber) {
    using R = OwnSlipNoChangeResult;
    if (const R c = ownSlipNoCheck(newNumber, OwnSlipNoKind); c != R::Changed) return c;
    if (recNo <= 0) return R::Failed;
    const QString digits = newNumber.trimmed();
    const int64_t value = digits.toLongLong();

    SlipWrite files;
    if (!files.lock()) return R::LockRefused;
    // A key flush another program left unfinished is put right first: the
    // number is looked up in the keys.
    keyindex::KeySession keys(KeyFamily::DHead, true);
    if (!keys.recover()) return R::Failed;
    RetryCounter retry;
    KanriRecord counts, invoice;
    if (!readRecord(kKanriWrite, kSlipLock, counts, retry) || !readRecord(kKanriWrite, 39, invoice, retry))
        return R::Failed;
    // The numbering in force, as the writer numbers by it.
    const int16_t kind = normalOwnSlipKind(counts.NumA[3]);
    if (const R c = ownSlipNoCheck(digits, kind); c != R::Changed) return c;
    const bool numeric = isNumericOwnSlipKind(kind);
    keys.setNumericSlipNo(numeric);
    DHeadRecord h;
    QByteArray storedBytes;
    if (!readHeader(kHeadWrite, recNo, h) ||
        !readRecordBytes(kHeadWrite, recNo, DHeadRecord::kSize, storedBytes, retry))
        return R::Failed;
    if (h.OwnSlipNo != loadedOwnSlipNo) return R::ChangedElsewhere;
    // Looked up under the lock, where no other program can take the number
    // meanwhile; a deleted slip's number is taken too.
    int32_t holder = 0;
    if (!ownNumberHolder(digits, false, holder)) return R::Failed;
    if (holder > 0) return R::NumberTaken;

    // Every copy of the number: the header's number and its text, and the
    // entries of all five keys, worked out before anything is written (a key
    // step that fails leaves the files as they were). Each entry is built
    // from the header whole, so its printed flag and origin stay with it.
    h.OwnSlipNo = value * plat::vb::Currency::kScale;
    h.OwnSlipNoText = numeric ? QString::number(value) : digits;
    bool staged = true;
    for (int16_t k = 0; k < kSlipKeys && staged; ++k) {
        const QByteArray entry = dheadKeyEntry(k, h, recNo, numeric, invoice.NumA[2]).toBytes();
        int32_t pos = 0;
        QByteArray old;
        bool present = false;
        if (!keys.recordEntry(k, recNo, pos, old, present)) return R::Failed;
        staged = present ? keys.rewriteEntry(k, entry, keys.entryText(k, old.constData())) : keys.insertEntry(k, entry);
    }
    if (!staged || !keys.beginIntent(IntentKind::OwnSlipNumber, {recNo})) {
        keys.discard();
        return staged && keys.beginFailedAtSync() ? R::NotSynced : R::Failed;
    }
    keyindex::IntentScope intent(keys);
    if (!Fnc_FileRecordPad(kHeadWrite, recNo) || !writeRecord(kHeadWrite, recNo, h, retry)) return R::Failed;
    // The stored number back, durable; else the new one stands.
    const HeaderSync synced = syncHeaderOrTakeBack(recNo, storedBytes, h, retry);
    if (synced == HeaderSync::TakenBack) return R::NotSynced;
    if (synced == HeaderSync::Failed) return R::Failed;
    const bool mayBe = synced == HeaderSync::Stands;
    if (!intent.flush() && !mayBe) return R::Failed;
    return mayBe ? R::MayBeChanged : R::Changed;
}

}  // namespace belvick
