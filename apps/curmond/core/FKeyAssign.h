// Function-key assignment of the ten screen actions: each action gets one of
// seventeen keys, key number 0 to 15 (F1 to F16, key code 112 to 127) or 16
// (ESC, key code 27), no key serving two actions. Stored in the 80-byte
// block of management record 23 (key numbers at 0, key codes at 40).
#pragma once

#include "datastore/FKey.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace curmond {

constexpr int kAssignedActions = 10;
constexpr int kKeyNumbers = 17;

// "[削除]" ... "[閉じる] & [戻る]" for actions 0 to 9.
const QStringList& fkeyActionNames();

// "<F1>" to "<F16>" for key numbers 0 to 15, "<ESC>" for 16, empty for
// any number this system never stores.
QString fkeyLabel(int keyNumber);

// The key code of a key number: 112 + n for 0 to 15, 27 for 16, 0 for any
// other.
int16_t fkeyCodeOf(int keyNumber);

// The key numbers 0 to 16 no action holds, in key order.
QList<int> freeKeyNumbers(const std::array<int16_t, kAssignedActions>& keys);

// Puts the key numbers of actions 0 to 9 and their key codes into the
// block; a key number outside 0 to 16 leaves that action's code as it was.
// Actions 10 to 19 stay.
void applyAssignment(const std::array<int16_t, kAssignedActions>& keys, zd::FKeySetting& block);

}  // namespace curmond
