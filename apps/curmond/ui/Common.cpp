#include "curmond/ui/Common.h"

#include "datastore/FKey.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

namespace curmond {

using namespace plat::ui;

MsgBoxFn windowMsgBox() {
    return [](const QString& prompt, int32_t style) { return MsgBox(prompt, style); };
}

void showMessages(const QList<zd::ShownMessage>& messages) {
    for (const zd::ShownMessage& m : messages) {
        int32_t icon = 0;
        if (m.icon == zd::MsgIcon::Exclamation) icon = vbExclamation;
        if (m.icon == zd::MsgIcon::Critical) icon = vbCritical;
        MsgBox(m.text, vbOKOnly + icon);
    }
}

QString actionKeyLabel(int action) { return zd::Fnc_GetKeyName(zd::FKeySet.KeyCode[size_t(action)]); }

int actionOfKey(int16_t code) {
    if (code == 0) return -1;
    for (int a = 0; a < 10; ++a)
        if (zd::FKeySet.KeyCode[size_t(a)] == code) return a;
    return -1;
}

void paintFocus(TextBox* box, bool focused) {
    // The colours are set at start-up; a dialog shown on its own has the defaults.
    const int32_t focus = zd::FocusColor ? zd::FocusColor : zd::kFocusColor;
    const int32_t normal = zd::NormalColor ? zd::NormalColor : zd::kNormalColor;
    setBackColor(box, uint32_t(focused ? focus : normal));
}

}  // namespace curmond
