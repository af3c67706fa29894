/*
 * Finds the action of a pressed key and clears the key code before running ok or cancel, so it is
 * already consumed if the callback closes the dialog.
 */
#include "print/ui/SettingsKeys.h"

namespace zd {

bool settingsDialogKey(int16_t& KeyCode, const FKeySetting& keys, const std::function<void()>& ok,
                       const std::function<void()>& cancel) {
    if (KeyCode == 0) return false;
    for (int action : {0, 1, 2, 4, 5, 6, 7, 9}) {
        if (keys.KeyCode[size_t(action)] != KeyCode) continue;
        if (action == 4) {
            KeyCode = 0;
            ok();
        } else if (action == 9) {
            KeyCode = 0;
            cancel();
        }
        return true;
    }
    return false;
}

}  // namespace zd
