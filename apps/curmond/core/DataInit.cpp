#include "curmond/core/DataInit.h"

#include "curmond/core/BackUp.h"
#include "curmond/core/FileSet.h"
#include "curmond/core/SearchKeyReNew.h"
#include "curmond/core/SlotSets.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

namespace {

constexpr int kNumAOffset = 60;  // the first ten 32-bit numbers of a stored record

struct LedgerInfo {
    int32_t lockRecord;
    zd::KeyFamily family;
    QString noun;  // "商品データ"
};

// Any other number is taken for the unit prices.
LedgerInfo infoOf(int ledger) {
    const zd::KeyFamily f = zd::knownKeyFamily(ledgerFamily(ledger)) ? ledgerFamily(ledger) : zd::KeyFamily::CGTanka;
    QString noun = QStringLiteral("得意先商品単価データ");
    switch (ledger) {
    case kLedgerGoods: noun = QStringLiteral("商品データ"); break;
    case kLedgerTokui: noun = QStringLiteral("得意先データ"); break;
    case kLedgerDHead: noun = QStringLiteral("伝票データ"); break;
    }
    return {zd::keyLayout(f).lockRecord, f, noun};
}

// The slips' lock record, which holds their numbering too.
constexpr int32_t kSlipLock = zd::keyLayout(zd::KeyFamily::DHead).lockRecord;

int32_t numberAt(const QByteArray& b, int index) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[kNumAOffset + 4 * index + i]);
    return int32_t(v);
}

void setNumber(QByteArray& b, int index, int32_t value) {
    for (int i = 0; i < 4; ++i) b[kNumAOffset + 4 * index + i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

// Rewrites the first number array of record n through slot 0, the stored
// bytes as read and only the numbers changed.
bool rewriteNumbers(int32_t record, const std::function<void(QByteArray&)>& change) {
    zd::RetryCounter retry;
    QByteArray bytes;
    if (!zd::readRecordBytes(zd::kSlotKanri, record, zd::KanriRecord::kSize, bytes, retry)) return false;
    change(bytes);
    return zd::writeRecordBytes(zd::kSlotKanri, record, bytes, retry);
}

// The kind in element 3 of the slips' lock record as the programs take it
// (0-3, else 0).
int storedOwnSlipKind() {
    zd::RetryCounter retry;
    QByteArray bytes;
    if (!zd::readRecordBytes(zd::kSlotKanri, kSlipLock, zd::KanriRecord::kSize, bytes, retry)) return 0;
    const int32_t kind = numberAt(bytes, 3);
    return kind >= 0 && kind <= 3 ? int(kind) : 0;
}

bool resetRecords(int ledger, bool resetOwnSlipNo) {
    for (int32_t n : ledgerControlRecords(ledger)) {
        bool ok = false;
        if (n == kSlipLock) {
            ok = rewriteNumbers(n, [&](QByteArray& b) {
                const int32_t counter = numberAt(b, 1);
                const int32_t kind = numberAt(b, 3);
                for (int i = 0; i < 10; ++i) setNumber(b, i, 0);
                setNumber(b, 1, resetOwnSlipNo ? Gbl.DenpyouNoStart : counter);
                // Without a new numbering its kind stays as stored.
                setNumber(b, 3, resetOwnSlipNo ? int32_t(Gbl.DenpyouNoKind) : kind);
            });
        } else {
            ok = rewriteNumbers(n, [](QByteArray& b) {
                for (int i = 0; i < 10; ++i) setNumber(b, i, 0);
            });
        }
        if (!ok) return false;
    }
    return true;
}

// Holds the ledger's lock record of slot 0 while it lives.
class LockHeld {
public:
    explicit LockHeld(int32_t record) : record_(record) {
        int16_t err = 0;
        held_ = zd::Fnc_FileLock(zd::FileSlot[zd::kSlotKanri], record_, err);
    }
    ~LockHeld() {
        int16_t err = 0;
        if (held_) zd::Fnc_FileUnLock(zd::FileSlot[zd::kSlotKanri], record_, err);
    }
    LockHeld(const LockHeld&) = delete;
    LockHeld& operator=(const LockHeld&) = delete;
    explicit operator bool() const { return held_; }

private:
    int32_t record_;
    bool held_ = false;
};

QString fileNameOf(const QString& path) {
    const QString p = plat::fs::native(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

const QString kTryAgain = QStringLiteral("他のプログラムを終了してから、再度、初期化を行って下さい。");

void showOutcome(int ledger, LedgerInitResult result, const QString& held, const MsgBoxFn& msgBox) {
    const LedgerInfo info = infoOf(ledger);
    switch (result) {
    case LedgerInitResult::Done:
        msgBox(info.noun + QStringLiteral("を初期化しました。"), vbInformation);
        break;
    case LedgerInitResult::LockRefused:
        msgBox(info.noun + QStringLiteral("は他のプログラムが更新中のため、初期化できません。") + kCrLf + kTryAgain,
               vbCritical);
        break;
    case LedgerInitResult::FileHeld:
        msgBox(QStringLiteral("「") + fileNameOf(held) + QStringLiteral("」を他のプログラムが使用しているため、") +
                   info.noun + QStringLiteral("を初期化できません。") + kCrLf + kTryAgain,
               vbCritical);
        break;
    case LedgerInitResult::DeleteFailed:
    case LedgerInitResult::WriteFailed:
        msgBox(QStringLiteral("初期化中にエラーが発生しました。") + kCrLf +
                   QStringLiteral("ファイルが使用中の可能性があります。") + kCrLf +
                   QStringLiteral("再度、初期化を行って下さい。"),
               vbCritical);
        break;
    }
}

}  // namespace

QStringList ledgerDataFiles(int ledger) {
    // Its data files, its keys, then its billing-date counts.
    QStringList files;
    for (int slot : zd::familyGroupSlots(ledgerFamily(ledger))) files << zd::slotPath(slot);
    return files;
}

QList<int32_t> ledgerControlRecords(int ledger) {
    const zd::KeyFamily f = ledgerFamily(ledger);
    if (!zd::knownKeyFamily(f)) return {};
    // The lock record, then the key counts kind by kind.
    const zd::KeyLayout& t = zd::keyLayout(f);
    QList<int32_t> records{t.lockRecord};
    for (int k = 0; k < t.kinds; ++k) records << t.kanriFirst + k;
    return records;
}

LedgerInitResult initialiseLedger(int ledger, bool resetOwnSlipNo, QString* heldFile) {
    const LedgerInfo info = infoOf(ledger);
    LockHeld lock(info.lockRecord);
    if (!lock) return LedgerInitResult::LockRefused;

    const QStringList files = ledgerDataFiles(ledger);
    // A file another program holds open cannot be deleted: find that out
    // before the first file goes.
    const QString held = firstHeldFile(files);
    if (!held.isEmpty()) {
        if (heldFile) *heldFile = held;
        return LedgerInitResult::FileHeld;
    }
    // The family's batch done with, on the disk, before its files go: a
    // power cut while they are emptied leaves no batch to replay over them.
    zd::RetryCounter retry;
    if (!zd::clearKeyFlushMark(info.family, zd::kSlotKanri, retry)) return LedgerInitResult::WriteFailed;
    bool deleted = true;
    for (const QString& f : files) deleted = Fnc_KillFile(f) && deleted;
    if (!deleted) return LedgerInitResult::DeleteFailed;

    if (!resetRecords(ledger, resetOwnSlipNo)) return LedgerInitResult::WriteFailed;
    // A key flush left unfinished has nothing to finish in emptied files.
    if (!zd::clearKeyFlushMark(info.family, zd::kSlotKanri, retry)) return LedgerInitResult::WriteFailed;
    if (ledger == kLedgerDHead && !zd::Fnc_SCheckFileInit()) return LedgerInitResult::WriteFailed;
    return LedgerInitResult::Done;
}

bool Fnc_DataInit(const DataInitRequest& request, const MsgBoxFn& msgBox, const OwnSlipDialog& ownSlipDialog) {
    static const QString sentences[4] = {
        QStringLiteral("商品データを初期化します。"), QStringLiteral("得意先データを初期化します。"),
        QStringLiteral("伝票データを初期化します。"), QStringLiteral("得意先商品単価データを初期化します。")};
    bool any = false;
    for (bool b : request.ledgers) any = any || b;
    // Files a restore left half-way are put back before any is deleted.
    if (any && !recoverUnfinishedCopy(zd::Paths.DataFolder, msgBox)) return true;
    for (int i = 0; i < 4; ++i) {
        if (!request.ledgers[size_t(i)]) continue;
        const bool newNumbering = i == kLedgerDHead && request.ownSlipNo;
        QString text = sentences[i];
        if (i == kLedgerDHead) {
            if (!openManagementSlot(msgBox)) break;
            int kind = storedOwnSlipKind();
            if (newNumbering) {
                Gbl.DenpyouNoKind = int16_t(kind);
                bool chosen = true;
                do {
                    chosen = !ownSlipDialog || ownSlipDialog();
                } while (chosen && !Fnc_DenpyouNoKindMsg(msgBox));
                // The dialog left without a numbering leaves the slips as they are.
                if (!chosen) continue;
                kind = Gbl.DenpyouNoKind;
            }
            text += kCrLf + QStringLiteral("伝票番号種類：") + denpyouNoKindWord(kind) + kCrLf;
            if (newNumbering) text += QStringLiteral("開始伝票№：") + QString::number(int64_t(Gbl.DenpyouNoStart) + 1);
        }
        if (!newNumbering)
            text += kCrLf + QStringLiteral("データを初期化すると初期化以前のデータは削除され復元できません。") + kCrLf +
                    QStringLiteral("データを初期化しますか？");
        if (msgBox(text, vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) continue;
        if (!openManagementSlot(msgBox)) break;
        QString held;
        const LedgerInitResult result = initialiseLedger(i, newNumbering, &held);
        showOutcome(i, result, held, msgBox);
    }
    int16_t err = 0;
    if (zd::Fnc_IsFileOpen(zd::FileSlot[zd::kSlotKanri])) zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
    return true;
}

}  // namespace curmond
