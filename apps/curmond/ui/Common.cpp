#include "curmond/ui/Common.h"

#include "platform/ui/dialogs.h"

namespace curmond {

using namespace plat::ui;

MsgBoxFn windowMsgBox() {
    return [](const QString& prompt, int32_t style) { return MsgBox(prompt, style); };
}

int actionOfKey(int16_t code) { return ledgerui::firstActionOfKey(code, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}); }

}  // namespace curmond
