#include "curmond/core/SearchKeyReNew.h"

#include "curmond/core/SlipRepair.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"

#include <algorithm>
#include <limits>

namespace curmond {

using namespace plat::ui;

namespace {

struct LedgerInfo {
    int32_t lockRecord;             // its first number is the ledger's record count
    int32_t firstCount, lastCount;  // management records of the key counts
    bool stopAtFirstFailure;
    int ledgerSlot;
    int twinSlot;                   // the ledger's other data file, -1 none
    bool detailed;                  // which has a record at each of the ledger's numbers
    zd::KeyFamily family;
    const char16_t* word;           // the ledger as a message names it
};

// Any other number is taken for the unit prices.
LedgerInfo infoOf(int ledger) {
    const zd::KeyFamily f = zd::knownKeyFamily(ledgerFamily(ledger)) ? ledgerFamily(ledger) : zd::KeyFamily::CGTanka;
    const zd::KeyLayout& t = zd::keyLayout(f);
    return {t.lockRecord,
            t.kanriFirst,
            t.kanriFirst + t.kinds - 1,
            f == zd::KeyFamily::CGTanka,
            t.ledgerSlot,
            t.detailSlot >= 0 ? t.detailSlot : t.linesSlot,
            t.detailSlot >= 0,
            f,
            t.word};
}

// Bytes of a ledger file (the dialog opens no ledger).
int64_t bytesOnDisk(int slot) { return std::max<int64_t>(plat::fs::fileSize(zd::slotPath(slot)), 0); }

// Records a ledger file holds, by its size.
int64_t recordsOnDisk(int slot) { return zd::recordsPresent(bytesOnDisk(slot), zd::fileRecordLength(slot)); }

// The first data file of the ledger that ends inside a record; empty when
// none does. Its last record lost its end: nothing is rebuilt or repaired
// over it.
QString cutLedgerFile(const LedgerInfo& info) {
    for (int slot : {info.ledgerSlot, info.twinSlot})
        if (slot >= 0 && !zd::ledgerLengthWhole(slot, bytesOnDisk(slot))) return plat::fs::fileName(zd::slotPath(slot));
    return QString();
}

// The file found damaged and what was found.
struct Damage {
    QString file;
    zd::DamageCause cause = zd::DamageCause::Value;
};

enum class Prepared { Ready, Refused, Damaged };

// A record count its ledger files cannot hold, checked before the keys are
// deleted. Where one of the ledger's files holds every record counted, the
// other lost its end: refused (its keys keep their bytes), damaged naming
// that file, as the rebuild itself names it. Where none does, the count is
// the one wrong (a backup copied file by file while a program wrote): it is
// set to the records every file of the ledger holds, and mended says from
// what to what.
Prepared ledgerCountFits(const LedgerInfo& info, Damage& damaged, QString& mended) {
    if (const QString cut = cutLedgerFile(info); !cut.isEmpty()) {
        damaged = {cut, zd::DamageCause::Cut};
        return Prepared::Damaged;
    }
    zd::KanriRecord r;
    if (!zd::Fnc_ReadKanri(info.lockRecord, r, false)) return Prepared::Refused;
    const int64_t count = r.NumA[0];
    const int32_t slack = zd::ledgerCountSlack(info.ledgerSlot);
    auto holds = [&](int slot) { return count >= 0 && count <= recordsOnDisk(slot) + slack; };
    if (holds(info.ledgerSlot)) return Prepared::Ready;
    const bool twin = info.detailed;
    if (twin && holds(info.twinSlot)) {
        damaged = {plat::fs::fileName(zd::slotPath(info.ledgerSlot)), zd::DamageCause::Cut};
        return Prepared::Damaged;
    }
    int64_t present = recordsOnDisk(info.ledgerSlot);
    if (twin) present = std::min(present, recordsOnDisk(info.twinSlot));
    r.NumA[0] = int32_t(std::min<int64_t>(present, std::numeric_limits<int32_t>::max()));
    // Written under the ledger's lock record, which this slot holds.
    if (!zd::writeRecord(zd::kSlotKanri, info.lockRecord, r) || !zd::syncSlots({zd::kSlotKanri}))
        return Prepared::Refused;
    mended = QStringLiteral("管理ファイル(KANRI.KMB)の") + QString::fromUtf16(info.word) +
             QStringLiteral("の登録数が、データのファイルにある件数と合っていませんでした。") + kCrLf +
             QStringLiteral("登録数を ") + QString::number(count) + QStringLiteral(" 件から ") +
             QString::number(r.NumA[0]) + QStringLiteral(" 件に直して、検索キーを再構築します。");
    return Prepared::Ready;
}

void showInitFailure(const MsgBoxFn& msgBox) {
    msgBox(QStringLiteral("初期化に失敗しました。") + kCrLf +
               QStringLiteral("他のプログラムが起動している場合は、終了して再度実行してください。"),
           vbCritical);
}

bool zeroCounts(int32_t from, int32_t to) {
    bool ok = true;
    for (int32_t n = from; n <= to; ++n) {
        zd::KanriRecord r;
        ok = zd::Fnc_ReadKanri(n, r, false) && ok;
        r.NumA.fill(0);
        // Written under the ledger's lock record, which this slot holds.
        ok = zd::writeRecord(zd::kSlotKanri, n, r) && ok;
    }
    return ok;
}

// Steps 1 to 4 of a ledger, and for the slips the new check file.
Prepared prepare(int ledger, Damage& damaged, QString& mended) {
    const LedgerInfo info = infoOf(ledger);
    const int16_t file = zd::FileSlot[zd::kSlotKanri];
    int16_t err = 0;
    if (!zd::Fnc_FileLock(file, info.lockRecord, err)) return Prepared::Refused;
    if (const Prepared fits = ledgerCountFits(info, damaged, mended); fits != Prepared::Ready) {
        zd::Fnc_FileUnLock(file, info.lockRecord, err);
        return fits;
    }

    QStringList files = ledgerKeyFiles(ledger);
    if (ledger == kLedgerDHead) files << zd::Paths.SCheck;
    // The family's batch done with, on the disk, before its key files go: a
    // power cut while they are emptied leaves no batch to replay over them.
    zd::RetryCounter retry;
    if (!zd::clearKeyFlushMark(info.family, zd::kSlotKanri, retry)) {
        zd::Fnc_FileUnLock(file, info.lockRecord, err);
        return Prepared::Refused;
    }
    bool deleted = true;
    for (const QString& f : files) {
        if (Fnc_KillFile(f)) continue;
        deleted = false;
        if (info.stopAtFirstFailure) break;
    }
    // A key flush that did not end has nothing left to finish in emptied files.
    bool ok = deleted && zeroCounts(info.firstCount, info.lastCount) &&
              zd::clearKeyFlushMark(info.family, zd::kSlotKanri, retry);
    if (ok && ledger == kLedgerDHead) ok = zd::Fnc_SCheckFileInit();
    zd::Fnc_FileUnLock(file, info.lockRecord, err);
    return ok ? Prepared::Ready : Prepared::Refused;
}

// Said here, in the run's own order: other programs have nothing to do with
// it, so the initialisation text would mislead.
void showDamage(const Damage& damaged, const MsgBoxFn& msgBox) {
    msgBox(zd::damageMessage(damaged.file, damaged.cause), vbOKOnly + vbExclamation);
}

bool reNew(int ledger, const MsgBoxFn& msgBox, const std::function<void()>& rebuild) {
    Damage damaged;
    QString mended;
    switch (prepare(ledger, damaged, mended)) {
    case Prepared::Ready:
        if (!mended.isEmpty()) msgBox(mended, vbOKOnly + vbExclamation);
        break;
    case Prepared::Refused: showInitFailure(msgBox); return true;
    case Prepared::Damaged: showDamage(damaged, msgBox); return true;
    }
    if (!zd::RebuildStopFlag) rebuild();
    return true;
}

}  // namespace

bool Fnc_KillFile(const QString& path) {
    bool isFile = false;
    if (!zd::Fnc_IsPathExist(path, isFile)) return true;
    return plat::fs::removeFile(path) == 0;
}

zd::KeyFamily ledgerFamily(int ledger) {
    switch (ledger) {
    case kLedgerGoods: return zd::KeyFamily::Goods;
    case kLedgerTokui: return zd::KeyFamily::Tokui;
    case kLedgerDHead: return zd::KeyFamily::DHead;
    case kLedgerCGTanka: return zd::KeyFamily::CGTanka;
    default: return zd::KeyFamily(-1);
    }
}

QStringList ledgerKeyFiles(int ledger) {
    QStringList files;
    for (int slot : zd::familyKeySlots(ledgerFamily(ledger))) files << zd::slotPath(slot);
    return files;
}

bool resetLedgerKeys(int ledger) {
    Damage damaged;
    QString mended;
    const Prepared p = prepare(ledger, damaged, mended);
    if (p == Prepared::Damaged) zd::reportDamageOf(damaged.file, damaged.cause);
    return p == Prepared::Ready;
}

bool Fnc_SyouhinSearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress) {
    return reNew(kLedgerGoods, msgBox, [&] { zd::Fnc_SyouhinSearchKeyBuild(progress, QString()); });
}

bool Fnc_CustomerSearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress) {
    return reNew(kLedgerTokui, msgBox, [&] {
        zd::Fnc_SearchTableInit();
        zd::Fnc_CustomerSearchKeyBuild(progress, QString());
    });
}

bool Fnc_DenpyouSearchKeyReNew(const ReNewRequest& request, const MsgBoxFn& msgBox,
                               const zd::RebuildProgress& progress) {
    // The repairs write slips and detail lines: none over a file cut short.
    if (const QString cut = cutLedgerFile(infoOf(kLedgerDHead)); !cut.isEmpty()) {
        showDamage({cut, zd::DamageCause::Cut}, msgBox);
        return true;
    }
    if (request.repairOwnSlipNo) {
        const QString ask =
            QStringLiteral("重複伝票№を確認し、存在する場合は自動的にあらたな伝票№に割り当てます。") +
            kCrLf + QStringLiteral("重複伝票№の修復を行います。") + kCrLf + kCrLf +
            QStringLiteral("よろしいですか？");
        if (msgBox(ask, vbYesNo) == vbYes) Fnc_DenpyouNoDuplicateRepair(progress);
    }
    if (request.repairLinks) {
        const QString ask = QStringLiteral("明細行の連動を確認し、存在する場合は自動的に分岐します。") +
                            kCrLf + QStringLiteral("よろしいですか？");
        if (msgBox(ask, vbYesNo) == vbYes) Fnc_MeisaiLinkRepair(progress, msgBox);
    }
    return reNew(kLedgerDHead, msgBox, [&] { zd::Fnc_DenpyouSearchKeyBuild(progress, QString()); });
}

bool Fnc_C_G_T_SearchKeyReNew(const MsgBoxFn& msgBox, const zd::RebuildProgress& progress) {
    return reNew(kLedgerCGTanka, msgBox, [&] { zd::Fnc_C_G_T_SearchKeyBuild(progress); });
}

bool runSearchKeyReNew(const ReNewRequest& request, const MsgBoxFn& msgBox,
                       const zd::RebuildProgress& progress,
                       const std::function<void(bool running)>& running) {
    bool any = false;
    for (bool b : request.ledgers) any = any || b;
    if (!any) {
        msgBox(QStringLiteral("再構築する検索キーを選択してください。"), vbExclamation);
        return false;
    }
    const QString ask =
        QStringLiteral("再構築ではデータ件数によっては数分から数時間かかる場合があります。") + kCrLf +
        QStringLiteral("再構築を行いますか？");
    if (msgBox(ask, vbYesNo + vbInformation + vbDefaultButton2) != vbYes) return false;

    zd::RebuildStopFlag = false;
    if (running) running(true);
    for (int index = 0; index < 4 && !zd::RebuildStopFlag; ++index) {
        if (!request.ledgers[size_t(index)]) continue;
        switch (index) {
        case kLedgerGoods: Fnc_SyouhinSearchKeyReNew(msgBox, progress); break;
        case kLedgerTokui: Fnc_CustomerSearchKeyReNew(msgBox, progress); break;
        case kLedgerDHead: Fnc_DenpyouSearchKeyReNew(request, msgBox, progress); break;
        default: Fnc_C_G_T_SearchKeyReNew(msgBox, progress); break;
        }
    }
    if (running) running(false);
    if (zd::RebuildStopFlag)
        msgBox(QStringLiteral("再構築を中止しました。") + kCrLf + QStringLiteral("再度再構築を行って下さい。"),
               vbCritical);
    else
        msgBox(QStringLiteral("再構築が終了しました。"), vbInformation);
    return true;
}

}  // namespace curmond
