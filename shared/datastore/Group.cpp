/*
 * Packs and unpacks one customer group's record, builds the group a new data folder starts with,
 * and reads and writes groups by number. A write holds a lock in the management file while the
 * group's record goes out through the write slot, so the management file has to be open before the
 * lock and stay open until the release. The globals defined here only pass a choice or a working
 * copy between dialogs; the record functions do not touch them.
 */
#include "datastore/Group.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/Mdl_Lock.h"

namespace zd {

int16_t GroupListMode = 0;
int16_t SelectedGroupNo = 0;
QString SelectedGroupName;
bool GroupChosen = false;
GroupSettings GroupSettingsWork;
int16_t CalcDialogMode = 0;
std::array<int16_t, 2> GenkaRoundMode{};

void encode(const GroupRecord& r, RecordBytes& out) {
    const GroupSettings& s = r.Settings;
    out.text(0, 128, r.GroupName);
    out.i16(128, s.GenkaRound);
    out.i16(130, s.CancelLineKind);
    // Two runs of 21 flags lie back to back: the last of the first sits at 132 + 2 x 20 = 172, so
    // the second starts at 174 and ends at 216.
    for (int i = 0; i < 21; ++i) out.i16(132 + 2 * i, s.CancelLineOne[i]);
    for (int i = 0; i < 21; ++i) out.i16(174 + 2 * i, s.CancelLineAll[i]);
    out.i16(216, s.ZeroPrint);
    out.i16(218, s.OverFlowOff);
    out.i16(220, s.DPGentanka);
    out.i16(222, s.DPSuu);
    out.i16(224, s.TotalTeiseiKind);
    out.raw(226, 286, r.Reserve);
}

void decode(const RecordBytes& in, GroupRecord& r) {
    GroupSettings& s = r.Settings;
    r.GroupName = in.text(0, 128);
    s.GenkaRound = in.i16(128);
    s.CancelLineKind = in.i16(130);
    for (int i = 0; i < 21; ++i) s.CancelLineOne[i] = in.i16(132 + 2 * i);
    for (int i = 0; i < 21; ++i) s.CancelLineAll[i] = in.i16(174 + 2 * i);
    s.ZeroPrint = in.i16(216);
    s.OverFlowOff = in.i16(218);
    s.DPGentanka = in.i16(220);
    s.DPSuu = in.i16(222);
    s.TotalTeiseiKind = in.i16(224);
    r.Reserve = in.raw(226, 286);
}

GroupRecord Fnc_InitGroup() { return emptyRecord<GroupRecord>(); }

GroupRecord defaultGroupRecord(int32_t groupNo) {
    GroupRecord r = Fnc_InitGroup();
    r.GroupName = groupNo == 0 ? QStringLiteral("未選択")
                               : QString::number(groupNo).rightJustified(3, u'0') +
                                     QStringLiteral("グループ");
    r.Settings.GenkaRound = 3;
    r.Settings.CancelLineKind = 0;
    Fnc_SetDefReadSetting(r.Settings.CancelLineOne, r.Settings.CancelLineAll);
    r.Settings.ZeroPrint = 0;
    return r;
}

bool Fnc_ReadGroup(int32_t groupNo, GroupRecord& record) {
    // Emptied before the number is tested, so a refused negative number leaves no values of an
    // earlier group behind either.
    record = Fnc_InitGroup();
    if (groupNo < 0) return false;
    return readRecord(kSlotGroup, groupNo + 1, record);
}

bool Fnc_WriteGroup(int32_t groupNo, const GroupRecord& record, bool keepKanriOpen) {
    constexpr int groupSlot = kWriteSet + kSlotGroup;
    constexpr int kanriSlot = kWriteSet + kSlotKanri;
    if (groupNo < 0 || groupNo >= kGroupCount) return false;

    // The openings are not tested: a file that did not open fails the lock
    // or the write below.
    Fnc_OpenGroupFile2();
    if (!keepKanriOpen) Fnc_OpenKanriFile2();

    bool written = false;
    int16_t err = 0;
    // Kept in a variable so that the lock and both attempts to release it name the same open file.
    const int16_t lockFile = FileSlot[kanriSlot];
    bool locked = Fnc_FileLock(lockFile, kGroupLockRecord, err);
    if (locked) {
        RetryCounter retry;
        written = writeRecord(groupSlot, groupNo + 1, record, retry);
        // `locked` stays true only when this release fails; it is then tried once more below,
        // before the management file is closed. A failed release does not change the result, which
        // tells only whether the record was written.
        if (Fnc_FileUnLock(lockFile, kGroupLockRecord, err)) locked = false;
    }

    Fnc_CloseGroupFile2();
    if (locked) Fnc_FileUnLock(lockFile, kGroupLockRecord, err);
    if (!keepKanriOpen) Fnc_CloseKanriFile2();
    return written;
}

}  // namespace zd
