#include "curmond/core/SlotSets.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "platform/ui/vb.h"

namespace curmond {

using zd::closeSlot;
using zd::openSlot;

namespace {

constexpr int kWriteSet = 100;
constexpr int kTokuiKeyKinds = 4;
constexpr int kGoodsKeyKinds = 5;

// Ledger files first, then per key kind its table, mirror and block file.
void closeLedgerSet(int base, std::initializer_list<int> ledgers, int table, int mirror, int block,
                    int kinds) {
    for (int s : ledgers) closeSlot(base + s);
    for (int k = 0; k < kinds; ++k) {
        closeSlot(base + table + k);
        closeSlot(base + mirror + k);
        closeSlot(base + block + k);
    }
}

}  // namespace

bool openManagementSlot(const MsgBoxFn& msgBox) {
    if (zd::Fnc_IsFileOpen(zd::FileSlot[zd::kSlotKanri])) return true;
    int16_t err = 0;
    if (zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3, 4,
                               zd::kKanriRecordLength, err))
        return true;
    msgBox(QStringLiteral("管理ファイルのオープンに失敗しました。"), plat::ui::vbCritical);
    return false;
}

bool Fnc_CustomerFileOpen2() {
    if (!openSlot(kWriteSet + zd::kSlotTokui) || !openSlot(kWriteSet + zd::kSlotTokui2)) return false;
    for (int k = 0; k < kTokuiKeyKinds; ++k) {
        if (!openSlot(kWriteSet + zd::kSlotTokuiKey + k) ||
            !openSlot(kWriteSet + zd::kSlotTokuiKeyMirror + k) ||
            !openSlot(kWriteSet + zd::kSlotTokuiKeyBlock + k))
            return false;
    }
    return true;
}

bool Fnc_CustomerFileClose2() {
    closeLedgerSet(kWriteSet, {zd::kSlotTokui, zd::kSlotTokui2}, zd::kSlotTokuiKey,
                   zd::kSlotTokuiKeyMirror, zd::kSlotTokuiKeyBlock, kTokuiKeyKinds);
    return true;
}

bool Fnc_CustomerFileClose() {
    closeLedgerSet(0, {zd::kSlotTokui, zd::kSlotTokui2}, zd::kSlotTokuiKey, zd::kSlotTokuiKeyMirror,
                   zd::kSlotTokuiKeyBlock, kTokuiKeyKinds);
    return true;
}

bool Fnc_SyouhinFileClose() {
    closeLedgerSet(0, {zd::kSlotGoods}, zd::kSlotGoodsKey, zd::kSlotGoodsKeyMirror,
                   zd::kSlotGoodsKeyBlock, kGoodsKeyKinds);
    return true;
}

bool Fnc_WriteSPrint(int32_t recordNo, const zd::FontRecord& record, bool toSPrint) {
    const int slot = toSPrint ? zd::kSlotSPrint : zd::kSlotKanri;
    const int16_t file = zd::FileSlot[slot];
    int16_t err = 0;
    // The lock retries a refused lock itself; refused, nothing is written and
    // the caller hears of it rather than taking the record as stored.
    if (file == 0 || !zd::Fnc_FileLock(file, recordNo, err)) return false;
    zd::RetryCounter retry;
    const bool written = zd::writeRecordBytes(slot, recordNo, zd::packed(record), retry);
    zd::Fnc_FileUnLock(file, recordNo, err);
    return written;
}

}  // namespace curmond
