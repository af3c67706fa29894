/*
 * Gives dialogs and core procedures their common helpers: a message box wrapped as a callable, a
 * lookup from key code to action, and an open and close that both work on the management file's
 * one slot.
 */
#include "curmond/ui/Common.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

MsgBoxFn windowMsgBox() {
    return [](const QString& prompt, int32_t style) { return MsgBox(prompt, style); };
}

// Action 0 is a real result, so a caller must test for a negative value, not for zero.
int actionOfKey(int16_t code) { return ledgerui::firstActionOfKey(code, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); }

bool openKanriForDialog() {
    int16_t err = 0;
    if (!zd::Fnc_FileOpenRandom(Gbl.KanriFileName, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3, 4,
                                zd::kKanriRecordLength, err)) {
        MsgBox(QStringLiteral("管理ファイルのオープンに失敗しました。"), vbCritical);
        return false;
    }
    return true;
}

void closeKanriForDialog() {
    int16_t err = 0;
    zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
}

}  // namespace curmond
