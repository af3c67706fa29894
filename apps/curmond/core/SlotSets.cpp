#include "curmond/core/SlotSets.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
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

// The ledger's files in its group's order (datastore/FileSlot.h), in the
// read set (base 0) or the write set.
std::vector<int> ledgerSet(zd::KeyFamily family, int base) {
    std::vector<int> list;
    for (int s : zd::familyGroupSlots(family)) list.push_back(base + s);
    return list;
}

void closeLedgerSet(zd::KeyFamily family, int base) {
    for (int s : ledgerSet(family, base)) closeSlot(s);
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
    for (int s : ledgerSet(zd::KeyFamily::Tokui, kWriteSet))
        if (!openSlot(s)) return false;
    return true;
}

bool Fnc_CustomerFileClose2() {
    closeLedgerSet(zd::KeyFamily::Tokui, kWriteSet);
    return true;
}

bool Fnc_CustomerFileClose() {
    closeLedgerSet(zd::KeyFamily::Tokui, 0);
    return true;
}

bool Fnc_SyouhinFileClose() {
    closeLedgerSet(zd::KeyFamily::Goods, 0);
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
