#include "ledgerui/LedgerCommon.h"

#include "datastore/FKey.h"
#include "platform/text.h"
#include "platform/ui/controls.h"

namespace ledgerui {

using namespace plat::ui;

QString actionKeyLabel(int action) {
    if (action < 0 || action >= 20) return QString();
    return zd::Fnc_GetKeyName(zd::FKeySet.KeyCode[size_t(action)]);
}

int firstActionOfKey(int16_t code, std::initializer_list<int> actions) {
    if (code == 0) return -1;
    for (int a : actions)
        if (a >= 0 && a < 20 && zd::FKeySet.KeyCode[size_t(a)] == code) return a;
    return -1;
}

void paintFocus(TextBox* box, bool focused) {
    // The colours are set at start-up; a dialog shown on its own has the defaults.
    const int32_t focus = zd::FocusColor ? zd::FocusColor : zd::kFocusColor;
    const int32_t normal = zd::NormalColor ? zd::NormalColor : zd::kNormalColor;
    setBackColor(box, uint32_t(focused ? focus : normal));
}

QString cutToBytes(const QString& text, int maxBytes) {
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        const int step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int n = int(plat::cp932::byteLength(text.mid(i, step)));
        if (bytes + n > maxBytes) break;
        bytes += n;
        i += step;
    }
    return text.left(i);
}

void keepByteLimit(TextBox* box, int maxBytes) {
    const QString text = box->text();
    const QString cut = cutToBytes(text, maxBytes);
    if (cut == text) return;
    const int caret = box->selStart();
    box->setText(cut);
    if (caret != 0 && box->selStart() == 0) box->setSelStart(int(cut.size()));
}

}  // namespace ledgerui
