// The slot sets of whole ledgers that Curmond's maintenance opens and
// closes at once (the write set is slot 100 + n of the read set's n), the
// management file's slot of the data commands, and the locked writer of one
// print-settings record.
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/Kanri.h"

#include <cstdint>

namespace curmond {

// Customer write set: TOKUI.KMB (118), TOKUI2.KMB (119), then per key kind
// its table, mirror and block file (120-131). Stops at the first file that
// does not open (False) and leaves the ones before it open; the caller
// closes the set on every path.
bool Fnc_CustomerFileOpen2();
// Close slots 118-131, or the read set 18-31. A closed slot is passed over.
// True.
bool Fnc_CustomerFileClose2();
bool Fnc_CustomerFileClose();
// Closes the product read set 2-17. True.
bool Fnc_SyouhinFileClose();

// Opens the data folder's management file into slot 0 unless it is open
// already; on failure says "管理ファイルのオープンに失敗しました。" and
// returns False.
bool openManagementSlot(const MsgBoxFn& msgBox);

// Writes record at recordNo of KANRI.KMB (toSPrint False, slot 0) or of
// SPRINT.KMB (toSPrint True, slot 49), both opened by the caller, under the
// record's lock. A sharing violation is waited out, at most 11 times in one
// call. False when the lock was refused (nothing written) or a step failed;
// no lock is left behind.
bool Fnc_WriteSPrint(int32_t recordNo, const zd::FontRecord& record, bool toSPrint);

}  // namespace curmond
