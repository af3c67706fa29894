// The function keys of the print settings dialogs, which read their own copy
// of the key table when they load.
#pragma once

#include "datastore/FKey.h"

#include <cstdint>
#include <functional>

namespace zd {

// Compares KeyCode with the keys of actions 0, 1, 2, 4, 5, 6, 7 and 9 in that
// order, the first match deciding: 登録 (4) consumes the key and runs ok,
// 閉じる (9) consumes it and runs cancel, the others do nothing here. False
// when the key is none of them (a code of 0 matches nothing).
bool settingsDialogKey(int16_t& KeyCode, const FKeySetting& keys, const std::function<void()>& ok,
                       const std::function<void()>& cancel);

}  // namespace zd
