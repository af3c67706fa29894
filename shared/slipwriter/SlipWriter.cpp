#include "slipwriter/SlipWriter.h"

#include "datastore/CutNullStr.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_Date.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "platform/files.h"
#include "keyindex/KeySession.h"
#include "platform/clock.h"
#include "slipwriter/SlipNumbering.h"

#include <QSet>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace zd {

// ---------------------------------------------------------------- host

bool SlipWriterHost::Fnc_InputNecessaryCheck(int16_t& IntPara_NecessaryCheckNo, int16_t& IntPara_GyouNo) {
    IntPara_NecessaryCheckNo = -1;
    IntPara_GyouNo = 0;
    return true;
}
bool SlipWriterHost::MoveNecessaryCtrl(int16_t, int16_t) { return true; }
void SlipWriterHost::showMessage(const QString&, SlipMsgIcon) {}

namespace {

constexpr const KeyLayout& kSlips = keyLayout(KeyFamily::DHead);
constexpr int kKanriLock = kSlips.lockRecord;  // management record 4
constexpr int kSlotKanriWrite = kWriteSet + kSlotKanri;
constexpr int kSlotHeadWrite = kWriteSet + kSlips.ledgerSlot;
constexpr int kSlotLineWrite = kWriteSet + kSlips.linesSlot;
constexpr int kSlotCheckWrite = kWriteSet + kSlips.checkSlot;
constexpr int kLineDeleteFlag = 156;
constexpr int kLineRecordLength = 256;

// Bytes of management record 24.
constexpr int kAutoSlipNo = 50;
constexpr int kAutoSlipNoDigits = 51;
constexpr int kAutoSlipNoZeroFill = 52;
constexpr int kRewriteUnprinted = 59;

// Elements of management record 4's first numbers.
constexpr int kHeaderCount = 0;
constexpr int kSequence = 1;
constexpr int kStoredCount = 2;
constexpr int kOwnSlipKind = 3;
constexpr int kDetailCount = kSlips.linesCount;

const QString kMsgNecessary = QStringLiteral("必須入力項目が入力されていません。");
const QString kMsgNoLines = QStringLiteral("明細行が入力されていません。");
const QString kMsgLineLimit = QStringLiteral("では明細行数は6行まです。");
const QString kMsgSplitSlip = QStringLiteral("7行目からの明細は別の伝票に分けて登録して下さい。");
const QString kMsgFailed = QStringLiteral("登録に失敗しました。");
const QString kMsgKeysMissing =
    QStringLiteral("伝票は登録されましたが、検索キーの更新が終わっていません。"
                   "もう一度登録するか、検索キーの再構築を行って下さい。");
// Own slip numbers of kinds 2 and 3 need the year and month of the date.
const QString kMsgNoOrderDate =
    QStringLiteral("発注日から自社伝票№を採番できません。発注日を正しく入力して下さい。");
const QString kMsgNoDeliveryDate =
    QStringLiteral("納品日から自社伝票№を採番できません。納品日を正しく入力して下さい。");
const QString kMsgNoNumberLeft =
    QStringLiteral("採番できる自社伝票№が残っていません。自社伝票№の設定を確認して下さい。");
const QString kMsgKanriShort =
    QStringLiteral("管理ファイル(KANRI.KMB)が壊れています。バックアップから戻して下さい。");
const QString kMsgDone = QStringLiteral("登録しました。");
const QString kMsgOtherWriting = othersWritingText(QStringLiteral("伝票"), QStringLiteral("登録"));
const QString kMsgOwnSlipNo = QStringLiteral("自社伝票№：");
const QString kSlip = QStringLiteral("伝票");
const QString kRegister = QStringLiteral("登録");

SlipWriterHost*& host() {
    static SlipWriterHost* h = nullptr;
    return h;
}
SlipWriterOptions& options() {
    static SlipWriterOptions o;
    return o;
}
std::function<bool(SlipWriteStep)>& faultHook() {
    static std::function<bool(SlipWriteStep)> f;
    return f;
}

bool stepAllowed(SlipWriteStep step) { return !faultHook() || faultHook()(step); }

// Management record 4 as the last registration of this program that
// stored everything left it, with its data folder.
std::pair<QString, QByteArray>& lastRecord4() {
    static std::pair<QString, QByteArray> r;
    return r;
}

QString slipKindName(uint8_t kind) {
    switch (kind) {
    case 0: return QStringLiteral("ターンアラウンド用 1型");
    case 2: return QStringLiteral("タイプ用");
    case 3: return QStringLiteral("タイプ用1型");
    case 4: return QStringLiteral("手書用");
    }
    return QString();
}

// Locks management record 4 of the write set, trying again for the wait the
// options give.
bool lockRecord4() {
    int16_t err = 0;
    if (FileSlot[kSlotKanriWrite] == 0) return false;
    return Fnc_FileLockWait(FileSlot[kSlotKanriWrite], kKanriLock, options().lockWaitMs, err);
}

// Closes up the edit lines: lines holding data move up in order and get the
// numbers 1, 2, ...; the rest become empty. The number of lines.
int16_t closeUpLines() {
    int16_t count = 0;
    for (int i = 0; i < kSlipLines; ++i) {
        DMeisaiRecord line = Fnc_CopyDMeisai(DMeisaiBuff[size_t(i)][1]);
        if (!lineHoldsData(line)) continue;
        line.LineNo = uint8_t(count + 1);
        DMeisaiBuff[size_t(count)][1] = line;
        ++count;
    }
    for (int i = count; i < kSlipLines; ++i) DMeisaiBuff[size_t(i)][1] = Fnc_InitDMeisai();
    return count;
}

// The slip number given when the clerk left it empty: the own slip number's
// digits, the last N of them (N from the settings, at most the field's 11),
// with leading zeros to N digits when asked.
void autoSlipNo(DHeadRecord& e) {
    const auto& b = InputRegistSettings.Bytes;
    if (b[kAutoSlipNo] != 1 || !Fnc_CutNullStr(e.SlipNo, 1).isEmpty()) return;
    const int n = qMin(int(b[kAutoSlipNoDigits]), 11);
    const QString d = slipNumberKeyText(e.OwnSlipNo);
    if (b[kAutoSlipNoZeroFill] == 1) e.SlipNo = (QString(n, u'0') + d).right(n);
    else e.SlipNo = d.size() > n ? d.right(n) : d;
}

// One registration under the lock, with everything it works out before it
// writes.
class SlipWriteRun {
public:
    SlipWriteRun(uint8_t inputKind, int32_t invoiceDateKind, int16_t lineCount)
        : inputKind_(inputKind), dateKind_(invoiceDateKind), count_(lineCount) {}

    SlipWriteReport run();

    DHeadRecord edit;      // the header as it is stored
    DHeadRecord stored;    // the stored header of a rewrite
    int32_t recNo = 0;

private:
    SlipWriteReport fail(SlipWriteOutcome o, const QString& why) {
        SlipWriteReport r;
        r.outcome = o;
        r.reason = why;
        r.message = message_;
        r.syncFailed = syncFailed_;
        if (o == SlipWriteOutcome::StoredIncomplete || o == SlipWriteOutcome::MayBeStored) r.headerRecNo = recNo;
        return r;
    }
    bool readState(QString& why);
    bool prepare(QString& why);
    bool number(int16_t kind, const QString& prefix, QString& why);
    bool stageKeys(keyindex::KeySession& keys, QString& why);
    bool stagePrevious(keyindex::KeySession& keys, QString& why);
    bool writeLines();
    bool writeHeader();
    bool writeCounts(const KanriRecord& r);
    bool markOldLines();
    bool addBillingDate(SlipWriteStep step, const QString& date, int32_t delta);
    bool countBillingDate(const QString& date, int32_t delta);
    bool takeBackCounts();
    bool takeBackHeader();

    uint8_t inputKind_;
    int32_t dateKind_;
    int16_t count_;
    bool rewrite_ = false;
    std::vector<int32_t> completed_;  // stored slips completed here (keys never written), latest first
    QSet<QString> taken_;   // own slip number key texts of the slips completed here
    QString message_;       // what the clerk can do about a refusal
    QString syncFailed_;    // the file whose sync failed
    QByteArray storedBytes_;  // the stored header of a rewrite as its record holds it
    int16_t ownKind_ = 0;
    const plat::vb::Date today_ = slipToday();  // the computer's date for the whole registration
    KanriRecord before_;  // record 4 as read under the lock
    KanriRecord after_;   // record 4 as this registration leaves it
    RetryCounter retry_;
    bool sameDate_ = false;  // a rewrite that keeps the billing date's record
};

// Gives the edit header a new own slip number of the kind (kinds 1 to 3 by
// the prefix); a new slip raises the sequence. False with the reason.
bool SlipWriteRun::number(int16_t kind, const QString& prefix, QString& why) {
    NumberingStatus s;
    if (kind == 0) {
        int32_t seq = after_.NumA[kSequence];
        s = nextSequenceNumber(seq, edit.OwnSlipNo, edit.OwnSlipNoText, taken_);
        if (s == NumberingStatus::Ok) after_.NumA[kSequence] = seq;
    } else {
        s = prefix.isEmpty() ? NumberingStatus::NoDate
                             : nextPrefixNumber(prefix, edit.OwnSlipNo, edit.OwnSlipNoText, taken_);
        // Raised for every new slip whatever the kind.
        if (s == NumberingStatus::Ok && !rewrite_ && after_.NumA[kSequence] < INT32_MAX) ++after_.NumA[kSequence];
    }
    switch (s) {
    case NumberingStatus::Ok: return true;
    case NumberingStatus::NoDate:
        why = QStringLiteral("no year and month to number by");
        message_ = kind == 2 ? kMsgNoOrderDate : kMsgNoDeliveryDate;
        break;
    case NumberingStatus::Exhausted:
        why = QStringLiteral("no own slip number left");
        message_ = kMsgNoNumberLeft;
        break;
    case NumberingStatus::ReadFailed: why = QStringLiteral("own slip number key unreadable"); break;
    }
    return false;
}

// Reads record 4 and, for a rewrite, the stored header. False with the
// reason.
bool SlipWriteRun::readState(QString& why) {
    // A management file that ends before record 4 would read as counts of
    // 0, and the new slip would go over the first stored one.
    int64_t kanriBytes = 0;
    if (plat::files::length(FileSlot[kSlotKanriWrite], kanriBytes) != 0 ||
        kanriBytes < int64_t(kKanriLock - 1) * kKanriRecordLength + KanriRecord::kSize) {
        why = QStringLiteral("management file ends before record 4");
        message_ = kMsgKanriShort;
        return false;
    }
    if (!readRecord(kSlotKanriWrite, kKanriLock, before_, retry_)) {
        why = QStringLiteral("management record 4 unreadable");
        return false;
    }
    // The counts name the last header and detail line written: the slip
    // files hold them, and the new records go right after.
    // Headers the first key's mirror holds but the header file lacks: the
    // header file lost its end.
    if (!countFitsLedger(kSlotHeadWrite, before_.NumA[kHeaderCount], kSlotKanriWrite,
                         FileSlot[kWriteSet + kSlips.mirrorSlot] ? kWriteSet + kSlips.mirrorSlot
                                                                 : kSlips.mirrorSlot) ||
        !countFitsFile(kSlotLineWrite, before_.NumA[kDetailCount], kSlotKanriWrite)) {
        why = QStringLiteral("management record 4 counts more slips than their files hold");
        return false;
    }
    after_ = before_;
    ownKind_ = normalOwnSlipKind(before_.NumA[kOwnSlipKind]);
    OwnSlipNoKind = ownKind_;
    rewrite_ = DenpyouRecNo != 0;

    if (rewrite_) {
        recNo = DenpyouRecNo;
        if (recNo < 1 || recNo > before_.NumA[kHeaderCount]) {
            why = QStringLiteral("no stored slip at this record");
            return false;
        }
        // One read: the header's bytes, for a failed sync to put back, and the header.
        if (!readRecordBytes(kSlotHeadWrite, recNo, DHeadRecord::kSize, storedBytes_, retry_)) {
            why = QStringLiteral("stored header unreadable");
            return false;
        }
        decode(RecordBytes(storedBytes_, DHeadRecord::kSize), stored);
        // Its old lines are marked deleted later: each must be a line written.
        for (int i = 0; i < kSlipLines; ++i) {
            const int32_t n = stored.MeisaiRecNo[size_t(i)];
            if (n != 0 && !recordFitsFile(kSlotLineWrite, n, kSlotHeadWrite)) {
                why = QStringLiteral("stored header names a detail line that is not there");
                return false;
            }
        }
        Fnc_ReadDHead(recNo, DHeadBuff[0], true);
        // Rewriting a slip deleted meanwhile would bring it back uncounted.
        if (stored.DeleteFlag != 0) {
            why = QStringLiteral("the stored slip is deleted");
            return false;
        }
    }
    return true;
}

// Works out the header to store: its record, own slip number, detail
// records, origin, printed flag and slip number, and record 4 as it will be
// left. Nothing is written. False with the reason.
bool SlipWriteRun::prepare(QString& why) {
    if (rewrite_) {
        if (InputRegistSettings.Bytes[kRewriteUnprinted] == 1) edit.Status[0] = 0;
        if (ownKind_ == 2 || ownKind_ == 3) {
            const QString& was = ownKind_ == 2 ? stored.OrderDate : stored.DeliveryDate;
            const QString& is = ownKind_ == 2 ? edit.OrderDate : edit.DeliveryDate;
            if (Fnc_CutNullStr(was, 0).mid(2, 4) != Fnc_CutNullStr(is, 0).mid(2, 4) &&
                !number(ownKind_, ownSlipPrefix(ownKind_, edit, today_), why))
                return false;
        }
    } else {
        if (before_.NumA[kHeaderCount] == INT32_MAX) {
            why = QStringLiteral("no header record number left");
            return false;
        }
        recNo = before_.NumA[kHeaderCount] + 1;
        after_.NumA[kHeaderCount] = recNo;
        if (!number(ownKind_, ownSlipPrefix(ownKind_, edit, today_), why)) return false;
        edit.Status[3] = inputKind_;
        ++after_.NumA[kStoredCount];
    }

    // Every stored line gets a new detail record: a rewrite never writes
    // over the lines the stored header still names.
    if (int64_t(after_.NumA[kDetailCount]) + count_ > INT32_MAX) {
        why = QStringLiteral("no detail record number left");
        return false;
    }
    const int32_t first = after_.NumA[kDetailCount] + 1;
    for (int i = 0; i < kSlipLines; ++i) edit.MeisaiRecNo[size_t(i)] = i < count_ ? first + i : 0;
    after_.NumA[kDetailCount] = first + count_ - 1;

    autoSlipNo(edit);
    edit.Status[1] = 0;
    return true;
}

// Enters the five entries of the header in the key session (in memory): a
// rewrite replaces the slip's entries, a new slip adds them.
bool SlipWriteRun::stageKeys(keyindex::KeySession& keys, QString& why) {
    for (int16_t k = 0; k < kSlips.kinds; ++k) {
        const QByteArray entry =
            dheadKeyEntry(k, edit, recNo, isNumericOwnSlipKind(ownKind_), dateKind_).toBytes();
        bool entered = false;
        QByteArray old;
        int32_t pos = 0;
        if (rewrite_ && !keys.recordEntry(k, recNo, pos, old, entered)) {
            why = QStringLiteral("key %1 unreadable").arg(k);
            return false;
        }
        // A stored slip without an entry (its registration ended early) is
        // entered anew; the old text is the stored entry's own.
        const bool ok = entered ? keys.rewriteEntry(k, entry, keys.entryText(k, old.constData()))
                                : keys.insertEntry(k, entry);
        if (!ok) {
            why = QStringLiteral("key %1 refused the entry").arg(k);
            return false;
        }
    }
    return true;
}

// Only the slips stored last can lack their key entries: a registration
// that ended between writing the counts and writing its keys (its program
// was killed, or the key files refused) leaves its slip as the newest, and
// every later registration looks here first. Walking back from the newest
// header to the first one whose entries are all there, the missing entries
// are entered with this registration's, and their own slip numbers are
// taken before this slip is numbered. Their billing dates were counted
// before they were stored.
bool SlipWriteRun::stagePrevious(keyindex::KeySession& keys, QString& why) {
    constexpr int32_t kLookBack = 16;
    const int32_t top = before_.NumA[kHeaderCount];
    for (int32_t h = top; h >= 1 && h > top - kLookBack; --h) {
        if (rewrite_ && h == recNo) continue;  // its own entries are staged with the rewrite
        QList<int16_t> missing;
        for (int16_t k = 0; k < kSlips.kinds; ++k) {
            int32_t pos = 0;
            QByteArray e;
            bool present = false;
            if (!keys.recordEntry(k, h, pos, e, present)) {
                why = QStringLiteral("key %1 unreadable").arg(k);
                return false;
            }
            if (!present) missing << k;
        }
        if (missing.isEmpty()) return true;
        DHeadRecord header;
        if (!readRecord(kSlotHeadWrite, h, header, retry_)) {
            why = QStringLiteral("header %1 unreadable").arg(h);
            return false;
        }
        // A header never written (older data) is no slip to complete.
        if (header.OwnSlipNo == 0 && Fnc_CutNullStr(header.OwnSlipNoText, 1).isEmpty()) return true;
        const bool numeric = isNumericOwnSlipKind(ownKind_);
        for (int16_t k : missing) {
            const QByteArray e = dheadKeyEntry(k, header, h, numeric, dateKind_).toBytes();
            if (!keys.insertEntry(k, e)) {
                why = QStringLiteral("key %1 refused the entry of header %2").arg(k).arg(h);
                return false;
            }
        }
        taken_ << (numeric ? slipNumberKeyText(header.OwnSlipNo) : Fnc_CutNullStr(header.OwnSlipNoText, 1));
        completed_.push_back(h);
    }
    return true;
}

// The edit lines at their new detail records.
bool SlipWriteRun::writeLines() {
    if (!stepAllowed(SlipWriteStep::Lines)) return false;
    if (!Fnc_FileRecordPad(kSlotLineWrite, edit.MeisaiRecNo[0])) return false;
    if (slotRecordCount(kSlotLineWrite) < edit.MeisaiRecNo[0]) {
        // Past the end of the file: one write of the lines, the bytes after
        // each packed line zero as the file's growth would leave them.
        const int64_t length = int64_t(count_ - 1) * kLineRecordLength + DMeisaiRecord::kSize;
        QByteArray bytes(qsizetype(length), '\0');
        for (int i = 0; i < count_; ++i) {
            const QByteArray line = packed(DMeisaiBuff[size_t(i)][1]);
            std::memcpy(bytes.data() + int64_t(i) * kLineRecordLength, line.constData(), size_t(line.size()));
        }
        const plat::files::Span span{int64_t(edit.MeisaiRecNo[0] - 1) * kLineRecordLength, bytes.constData(),
                                     int32_t(bytes.size())};
        return retried(retry_, [&] { return plat::files::putSpans(FileSlot[kSlotLineWrite], &span, 1); }) == 0;
    }
    for (int i = 0; i < count_; ++i)
        if (!writeRecord(kSlotLineWrite, edit.MeisaiRecNo[size_t(i)], DMeisaiBuff[size_t(i)][1], retry_))
            return false;
    return true;
}

// The edit header at its record.
bool SlipWriteRun::writeHeader() {
    if (!stepAllowed(SlipWriteStep::Header)) return false;
    return Fnc_FileRecordPad(kSlotHeadWrite, recNo) && writeRecord(kSlotHeadWrite, recNo, edit, retry_);
}

// Management record 4 as this registration leaves it.
bool SlipWriteRun::writeCounts(const KanriRecord& r) {
    if (!stepAllowed(SlipWriteStep::Counts)) return false;
    return writeRecord(kSlotKanriWrite, kKanriLock, r, retry_);
}

// Only the deleted flag of each old line changes; its other bytes stay.
bool SlipWriteRun::markOldLines() {
    if (!stepAllowed(SlipWriteStep::OldLines)) return false;
    for (int i = 0; i < kSlipLines; ++i) {
        const int32_t n = stored.MeisaiRecNo[size_t(i)];
        if (n == 0 || std::find(edit.MeisaiRecNo.begin(), edit.MeisaiRecNo.begin() + 9, n) !=
                          edit.MeisaiRecNo.begin() + 9)
            continue;
        QByteArray bytes;
        if (!readRecordBytes(kSlotLineWrite, n, DMeisaiRecord::kSize, bytes, retry_)) return false;
        bytes[kLineDeleteFlag] = 1;
        if (!Fnc_FileRecordPad(kSlotLineWrite, n) || !writeRecordBytes(kSlotLineWrite, n, bytes, retry_))
            return false;
    }
    return true;
}

// Adds delta to the count of the date's SCHECK.KMB record (none for an
// empty or undated billing date).
bool SlipWriteRun::addBillingDate(SlipWriteStep step, const QString& date, int32_t delta) {
    return stepAllowed(step) && countBillingDate(date, delta);
}

bool SlipWriteRun::countBillingDate(const QString& date, int32_t delta) {
    int32_t n = 0;
    if (!billingDateRecord(date, n, today_)) return true;
    SCheckRecord c;
    if (!readRecord(kSlotCheckWrite, n, c, retry_)) return false;
    c.Count += delta;
    return Fnc_FileRecordPad(kSlotCheckWrite, n) && writeRecord(kSlotCheckWrite, n, c, retry_);
}

// After the sync of a new slip's counts failed: record 4 as it was read and
// the billing date uncounted, durable, so that no program, and no holder
// finishing the journal, takes the slip for stored. False when that is not
// durable: record 4 is then left as the registration wrote it, the slip
// stored as every program reads it (unless that write fails too: then no
// program reads it as stored).
bool SlipWriteRun::takeBackCounts() {
    if (!writeRecord(kSlotKanriWrite, kKanriLock, before_, retry_)) return false;
    const bool uncounted = countBillingDate(edit.BillingDate, -1);
    if (syncSlots({kSlotKanriWrite, kSlotCheckWrite})) return true;
    if (uncounted) countBillingDate(edit.BillingDate, +1);
    return !writeRecord(kSlotKanriWrite, kKanriLock, after_, retry_);
}

// After the sync of a rewrite's header failed: the stored header back at
// its record, durable (its old lines are still whole), then the new lines'
// reservation and the new date's count given back. False when the old
// header is not durable: the new one is then written again, the rewrite
// standing as every program reads it.
bool SlipWriteRun::takeBackHeader() {
    if (!writeRecordBytes(kSlotHeadWrite, recNo, storedBytes_, retry_)) return false;
    if (!syncSlots({kSlotHeadWrite})) return !writeRecord(kSlotHeadWrite, recNo, edit, retry_);
    writeRecord(kSlotKanriWrite, kKanriLock, before_, retry_);
    if (!sameDate_) countBillingDate(edit.BillingDate, -1);
    // A count left too high or a reservation left standing harms nothing.
    syncSlots({kSlotKanriWrite, kSlotCheckWrite});
    return true;
}

// Works everything out, then writes in the order that keeps every stored
// slip whole (see the header of this file).
SlipWriteReport SlipWriteRun::run() {
    QString why;
    if (!readState(why)) return fail(SlipWriteOutcome::NotStored, why);
    const std::pair<QString, QByteArray> last = std::exchange(lastRecord4(), {});

    keyindex::KeySession keys(KeyFamily::DHead, true);
    keys.setNumericSlipNo(isNumericOwnSlipKind(ownKind_));
    // The number of headers, the mirrors' length, is record 4's: it holds
    // still under its lock until writeCounts, after every key is staged.
    keys.setDataCountCached(true);
    // Before anything reads the keys (the numbering searches them).
    if (!keys.recover()) return fail(SlipWriteOutcome::NotStored, QStringLiteral("slip keys not put right"));
    // Record 4 as this program's last registration left it: no slip was
    // stored since, so none lacks its keys.
    const bool unchanged = last.first == Paths.DataFolder && last.second == packed(before_);
    if ((!unchanged && !stagePrevious(keys, why)) || !prepare(why) || !stageKeys(keys, why)) {
        keys.discard();
        return fail(SlipWriteOutcome::NotStored, why);
    }

    // What is under way, in the journal with the key writes, before the
    // first byte of the slip is written: whoever takes the lock next after
    // an end half-way finishes the keys or puts them back in step with what
    // was stored. Its entry is synced with the first records (lines past the
    // counts, which nothing reads yet) and is on the disk, with the mark
    // active, before anything the keys follow changes.
    std::vector<int32_t> named{recNo};
    named.insert(named.end(), completed_.begin(), completed_.end());
    if (!stepAllowed(SlipWriteStep::Intent) ||
        !keys.beginIntent(rewrite_ ? IntentKind::SlipRewrite : IntentKind::NewSlip, named, false)) {
        keys.discard();
        return fail(SlipWriteOutcome::NotStored, QStringLiteral("intent not written"));
    }
    // A failure after the intent leaves files half-written: the keys are put
    // in step with what the files hold before the lock goes.
    keyindex::IntentScope intent(keys);
    auto notStored = [&](const char* step) { return fail(SlipWriteOutcome::NotStored, QString::fromLatin1(step)); };
    // A billing date is counted before its slip is stored and uncounted only
    // after it is replaced: an ended registration may leave a count too high,
    // never one too low (a count is only asked whether it is 0).
    sameDate_ = rewrite_ && [&] {
        int32_t a = 0, b = 0;
        const bool hasA = billingDateRecord(stored.BillingDate, a, today_);
        const bool hasB = billingDateRecord(edit.BillingDate, b, today_);
        return hasA == hasB && a == b;
    }();
    const bool sameDate = sameDate_;
    // A failed sync is named in the report; what it made visible is taken
    // back, or the registration goes on and says the slip may be stored.
    auto syncFailed = [&](const char* step) {
        syncFailed_ = failedSyncFile();
        return fail(SlipWriteOutcome::NotStored, syncFailed_ + QLatin1String(step));
    };
    bool mayBeStored = false;
    auto uncount = [&] {
        if (!sameDate) addBillingDate(SlipWriteStep::OldBillingDate, edit.BillingDate, -1);
    };
    // Each sync below ends a step of that order on the disk too: after a
    // power cut a file holds what was synced and any part of what came after.
    if (!rewrite_) {
        // Lines and header past the counts, durable with the intent; then
        // its billing date counted and the counts make it stored, durable
        // before the slip is reported. A count the power kept without the
        // other is put right by the replay that follows every cut.
        if (!writeLines()) return notStored("lines not written");
        if (!writeHeader()) return notStored("header not written");
        if (!keys.syncIntent({kSlotLineWrite, kSlotHeadWrite})) return syncFailed(" not synced with the intent");
        if (!addBillingDate(SlipWriteStep::BillingDate, edit.BillingDate, +1))
            return notStored("billing date not counted");
        if (!writeCounts(after_)) {
            uncount();
            return notStored("management record 4 not written");
        }
        if (!syncSlots({kSlotKanriWrite, kSlotCheckWrite})) {
            syncFailed_ = failedSyncFile();
            if (takeBackCounts()) return syncFailed(" not synced with the counts, taken back");
            mayBeStored = true;
        }
    } else {
        // New lines durable, then reserved in record 4 (a count that reached
        // the disk before its lines would name records the file lacks), then
        // the header names them.
        if (!writeLines()) return notStored("lines not written");
        if (!keys.syncIntent({kSlotLineWrite})) return syncFailed(" not synced with the intent");
        if (!writeCounts(after_)) return notStored("management record 4 not written");
        if (!sameDate && !addBillingDate(SlipWriteStep::BillingDate, edit.BillingDate, +1)) {
            writeRecord(kSlotKanriWrite, kKanriLock, before_, retry_);
            return notStored("billing date not counted");
        }
        if (!syncSlots({kSlotKanriWrite, kSlotCheckWrite})) {
            // The stored header still names its old lines: the slip is as
            // it was, the reservation and the new date's count given back.
            uncount();
            writeRecord(kSlotKanriWrite, kKanriLock, before_, retry_);
            return syncFailed(" not synced with the counts");
        }
        if (!writeHeader()) {
            // Give the reserved records and the count back; the stored slip
            // is untouched.
            uncount();
            writeRecord(kSlotKanriWrite, kKanriLock, before_, retry_);
            return notStored("header not written");
        }
        if (!syncSlots({kSlotHeadWrite})) {
            syncFailed_ = failedSyncFile();
            if (takeBackHeader()) return syncFailed(" not synced with the header, taken back");
            mayBeStored = true;
        }
    }

    // Stored. What follows can no longer be undone; a failure leaves the
    // slip stored with its keys to complete.
    QString missing;
    if (rewrite_ && (!markOldLines() || !syncSlots({kSlotLineWrite})))
        missing += QStringLiteral("old lines not marked; ");
    // The old date uncounted once the new header is durable, and durable
    // itself before the keys settle the registration: a registration cut off
    // before has its dates counted again by whoever finishes it.
    if (rewrite_ && !sameDate &&
        (!addBillingDate(SlipWriteStep::OldBillingDate, stored.BillingDate, -1) || !syncSlots({kSlotCheckWrite})))
        missing += QStringLiteral("old billing date not uncounted; ");
    if (!stepAllowed(SlipWriteStep::Keys)) {
        // Left as a program that ended here leaves them: the next holder
        // finishes them from the journal.
        intent.leave();
        missing += QStringLiteral("keys not written; ");
    } else if (!intent.flush()) {
        missing += QStringLiteral("keys not written; ");
    }
    if (mayBeStored) return fail(SlipWriteOutcome::MayBeStored, syncFailed_ + QStringLiteral(" not synced; ") + missing.trimmed());
    if (!missing.isEmpty()) return fail(SlipWriteOutcome::StoredIncomplete, missing.trimmed());

    SlipWriteReport r;
    r.outcome = SlipWriteOutcome::Stored;
    r.headerRecNo = recNo;
    r.completedRecNo = completed_.empty() ? 0 : completed_.back();  // the earliest
    lastRecord4() = {Paths.DataFolder, packed(after_)};
    return r;
}

// Shows a message through the window when messages are on.
void show(bool on, const QString& text, SlipMsgIcon icon) {
    if (on && host()) host()->showMessage(text, icon);
}

}  // namespace

void setSlipWriterHost(SlipWriterHost* h) { host() = h; }
void setSlipWriterOptions(const SlipWriterOptions& o) { options() = o; }
SlipWriterOptions slipWriterOptions() { return options(); }
void setSlipWriteFaultHook(std::function<bool(SlipWriteStep)> hook) { faultHook() = std::move(hook); }

int16_t slipKindLineCount(uint8_t slipKind) {
    return slipKind == 0 || slipKind == 2 || slipKind == 3 || slipKind == 4 ? 6 : kSlipLines;
}

bool lineHoldsData(const DMeisaiRecord& line) {
    // The line number alone is no data: a line whose fields were all cleared
    // still carries the number it was stored with.
    DMeisaiRecord probe = line;
    probe.LineNo = 0;
    bool hasData = false;
    Fnc_MeisaiDataCheck(probe, hasData);
    return hasData;
}

bool billingDateRecord(const QString& billingDate, int32_t& record) {
    return billingDateRecord(billingDate, record, plat::vb::Date::today());
}

bool billingDateRecord(const QString& billingDate, int32_t& record, const plat::vb::Date& today) {
    QString normal;
    if (!Fnc_CreateDateTime(Fnc_CutNullStr(billingDate, 1), normal, kDateKindDate, today)) return false;
    // The date in the form "yyyy/mm/dd" the normalisation gives, read by
    // hand (QDate::fromString parses its format anew at every call).
    auto digits = [&](int at, int n) {
        int v = 0;
        for (int i = at; i < at + n; ++i) {
            if (normal[i] < u'0' || normal[i] > u'9') return -1;
            v = v * 10 + (normal[i].unicode() - u'0');
        }
        return v;
    };
    if (normal.size() != 10 || normal[4] != u'/' || normal[7] != u'/') return false;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0) return false;
    const QDate d(year, month, day);
    const qint64 n = QDate(2000, 1, 1).daysTo(d) + 1;
    if (!d.isValid() || n < 1 || n > std::numeric_limits<int32_t>::max()) return false;
    record = int32_t(n);
    return true;
}

bool Fnc_DenpyouInputWrite(bool BlnPara_NecessaryCheck, bool BlnPara_MsgDisp,
                           uint8_t BytPara_InputKind) {
    SlipWriteReport report;
    return Fnc_DenpyouInputWrite(BlnPara_NecessaryCheck, BlnPara_MsgDisp, BytPara_InputKind, report);
}

bool Fnc_DenpyouInputWrite(bool BlnPara_NecessaryCheck, bool BlnPara_MsgDisp,
                           uint8_t BytPara_InputKind, SlipWriteReport& report) {
    report = SlipWriteReport();
    const bool msg = BlnPara_MsgDisp;

    if (BlnPara_NecessaryCheck && host()) {
        int16_t item = -1, line = 0;
        host()->Fnc_InputNecessaryCheck(item, line);
        if (item != -1) {
            show(msg, kMsgNecessary, SlipMsgIcon::Exclamation);
            host()->MoveNecessaryCtrl(item, line);
            report.outcome = SlipWriteOutcome::Refused;
            report.reason = QStringLiteral("required item missing");
            return false;
        }
    }

    const int16_t count = closeUpLines();
    if (count == 0) {
        show(msg, kMsgNoLines, SlipMsgIcon::Exclamation);
        report.outcome = SlipWriteOutcome::Refused;
        report.reason = QStringLiteral("no detail line");
        return false;
    }
    const uint8_t slipKind = DHeadBuff[1].Status[2];
    if (count > slipKindLineCount(slipKind)) {
        show(msg, slipKindName(slipKind) + kMsgLineLimit + QStringLiteral("\r\n") + kMsgSplitSlip, SlipMsgIcon::None);
        report.outcome = SlipWriteOutcome::Refused;
        report.reason = QStringLiteral("more than 6 lines for this slip kind");
        return false;
    }

    // A setting that cannot be read must not pass for 0: the fifth key would
    // carry the wrong date.
    KanriRecord r39;
    if (!Fnc_ReadKanri(39, r39, false)) {
        show(msg, kMsgFailed, SlipMsgIcon::Critical);
        report.outcome = SlipWriteOutcome::NotStored;
        report.reason = QStringLiteral("management record 39 unreadable");
        return false;
    }
    Fnc_OpenDenpyoFile2();
    Fnc_OpenKanriFile2();

    if (!lockRecord4()) {
        report.outcome = SlipWriteOutcome::LockRefused;
        report.reason = QStringLiteral("management record 4 locked");
        report.message = kMsgOtherWriting;
    } else {
        // Every writer of the slip files takes record 4 first. In the
        // management file the registration reads and writes only what record
        // 4's lock guards: record 4 itself (its mark bytes included) and the
        // slip key counts.
        SlotLockSession slipFiles{kSlotHeadWrite, kSlotLineWrite, kSlotCheckWrite, kSlotKanriWrite};
        SlipWriteRun reg(BytPara_InputKind, r39.NumA[2], count);
        reg.edit = Fnc_CopyDHead(DHeadBuff[1]);
        report = reg.run();
        if (report.outcome == SlipWriteOutcome::Stored || report.outcome == SlipWriteOutcome::StoredIncomplete ||
            report.outcome == SlipWriteOutcome::MayBeStored) {
            DenpyouRecNo = reg.recNo;
            DHeadBuff[1] = reg.edit;
        }
        slipFiles.end();
        int16_t err = 0;
        Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], kKanriLock, err);
    }
    // On this computer's disks the write set stays open for the next
    // registration (every program sees its writes at once: the page cache is
    // one); on another computer's it is closed, as its opening is what shows
    // this program the others' writes.
    if (FileSlot[kSlotKanriWrite] == 0 || plat::files::onNetwork(FileSlot[kSlotKanriWrite])) {
        Fnc_CloseDenpyoFile2();
        Fnc_CloseKanriFile2();
    }

    const DHeadRecord& h = DHeadBuff[1];
    const QString no = OwnSlipNoKind == 0 ? slipNumberKeyText(h.OwnSlipNo) : Fnc_CutNullStr(h.OwnSlipNoText, 1);
    switch (report.outcome) {
    case SlipWriteOutcome::Stored:
        show(msg, kMsgDone + QStringLiteral("\r\n") + kMsgOwnSlipNo + no, SlipMsgIcon::Information);
        return true;
    case SlipWriteOutcome::StoredIncomplete:
        show(msg, kMsgFailed + QStringLiteral("\r\n") + kMsgKeysMissing, SlipMsgIcon::Critical);
        return false;
    case SlipWriteOutcome::MayBeStored:
        show(msg,
             kMsgFailed + QStringLiteral("\r\n") +
                 syncMaybeDoneText(report.syncFailed, kSlip, kRegister, kMsgOwnSlipNo + no),
             SlipMsgIcon::Critical);
        return false;
    default:
        if (!report.syncFailed.isEmpty())
            show(msg, kMsgFailed + QStringLiteral("\r\n") + syncNotDoneText(report.syncFailed, kSlip, kRegister),
                 SlipMsgIcon::Critical);
        else if (report.message.isEmpty()) show(msg, kMsgFailed, SlipMsgIcon::Critical);
        else show(msg, kMsgFailed + QStringLiteral("\r\n") + report.message, SlipMsgIcon::Exclamation);
        return false;
    }
}

}  // namespace zd
