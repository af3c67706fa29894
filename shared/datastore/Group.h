// Customer groups: GROUP.KMB, 256 records of 512 bytes (group n is record
// n + 1; slot 53, write set 153), packed little-endian, the name a code page
// 932 text of 128 bytes padded with blanks, flags 16-bit 0 / -1. Writes go
// under the lock of management record 40. Also the shared values through
// which the group dialogs and their callers hand groups to one another.
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace zd {

constexpr int kGroupRecordLength = 512;
constexpr int kGroupCount = 256;
// Management record whose lock serialises every group write.
constexpr int32_t kGroupLockRecord = 40;

// The settings fields of a group, GenkaRound to TotalTeiseiKind (offsets of
// the group record).
struct GroupSettings {
    int16_t GenkaRound = 0;       // 128: 0 cut, 1 half up, 2 up, 3 as the input settings say
    int16_t CancelLineKind = 0;   // 130: 0 line, 1 double, 2 '=', 3 '*'
    std::array<int16_t, 21> CancelLineOne{};  // 132: corrected quantity not 0
    std::array<int16_t, 21> CancelLineAll{};  // 174: corrected quantity 0
    int16_t ZeroPrint = 0;        // 216: 0 both, 1 quantity only, 2 neither
    int16_t OverFlowOff = 0;      // 218: flag
    int16_t DPGentanka = 0;       // 220: 0 zero decimals hidden, 1 shown
    int16_t DPSuu = 0;            // 222
    int16_t TotalTeiseiKind = 0;  // 224: 0 corrected only, 1 corrected and quantities
    bool operator==(const GroupSettings&) const = default;
};

struct GroupRecord {
    static constexpr int kSize = 512;
    QString GroupName;            // 0: 128
    GroupSettings Settings;       // 128
    QByteArray Reserve = QByteArray(286, '\0');  // 226: kept as read
    bool operator==(const GroupRecord&) const = default;
};

void encode(const GroupRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, GroupRecord& r);

// The empty record (all bytes zero), from which every read starts.
GroupRecord Fnc_InitGroup();

// Group n (0-255) as a new data folder receives it: "未選択" for 0, else the
// number in three digits and "グループ"; rounding as the input settings say,
// the default strike-through columns, everything else 0.
GroupRecord defaultGroupRecord(int32_t groupNo);

// Reads group n from slot 53 (record n + 1); a sharing violation is retried
// after the pause, 11 times at most. False (record empty) when not read.
bool Fnc_ReadGroup(int32_t groupNo, GroupRecord& record);

// Writes group n through slot 153 under the lock of management record 40 in
// slot 100; slot 100 is opened and closed here unless keepKanriOpen says the
// caller holds it open. Both write slots are closed and the lock released on
// every path. False with nothing written when the lock is refused.
bool Fnc_WriteGroup(int32_t groupNo, const GroupRecord& record, bool keepKanriOpen);

// ---- shared values of the group dialogs

// 0 maintenance from the settings program (the list opens its own files),
// 1 choosing a group, 2 maintenance from a customer screen.
extern int16_t GroupListMode;
extern int16_t SelectedGroupNo;
extern QString SelectedGroupName;
extern bool GroupChosen;
// The working copy of one group's settings that the edit and settings
// dialogs share; in slip entry the settings in force.
extern GroupSettings GroupSettingsWork;
// 1 disables the fourth rounding choice of the calculation dialog.
extern int16_t CalcDialogMode;
// Rounding mode of cost amounts for the number formatting: 10 cut, 5 half
// up, 1 up; both values always equal.
extern std::array<int16_t, 2> GenkaRoundMode;

}  // namespace zd
