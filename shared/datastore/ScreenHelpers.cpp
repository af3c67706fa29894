/*
 * Small helpers for the screens: default cancel-line flags, pattern names and the filter for typed
 * characters.
 */
#include "datastore/ScreenHelpers.h"

#include "datastore/Group.h"
#include "platform/text.h"

namespace zd {

bool Fnc_SetDefReadSetting(std::array<int16_t, 21>& cancelLineOne,
                           std::array<int16_t, 21>& cancelLineAll) {
    // Elements 19 and 20 keep what they held. Flags are -1 for true; 13 and 16 are set only in
    // cancelLineAll.
    for (int i = 0; i <= 18; ++i) {
        cancelLineOne[i] = (i == 9 || i == 14 || i == 17) ? -1 : 0;
        cancelLineAll[i] = (i == 9 || i == 13 || i == 14 || i == 16 || i == 17) ? -1 : 0;
    }
    return true;
}

bool Fnc_SetDefReadSetting() {
    return Fnc_SetDefReadSetting(GroupSettingsWork.CancelLineOne, GroupSettingsWork.CancelLineAll);
}

QString Fnc_GetPatternName(int32_t pattern) {
    if (pattern == 0) return QStringLiteral("標準");
    return QString::number(pattern) + QStringLiteral("パターン");
}

bool inputCharAccepted(int16_t kind, const QString& ch) {
    if (ch.size() == 1) {
        const char16_t c = ch[0].unicode();
        // Enter, Backspace, Tab and Escape pass for every kind, or the field could not be edited
        // or left.
        if (c == 13 || c == 8 || c == 9 || c == 27) return true;
    }
    const bool digit = ch.size() == 1 && ch[0] >= u'0' && ch[0] <= u'9';
    switch (kind) {
    case 1: return plat::cp932::byteLength(ch) == 1;
    case 2: return plat::cp932::byteLength(ch) == 2;
    // Judges one character without its position, so a minus sign is accepted anywhere in the
    // number.
    case 3: return digit;
    case 4: return digit || ch == u"." || ch == u"-";
    case 5: return digit || ch == u"/" || ch == u"-";
    default: return true;
    }
}

bool Fnc_InputKeyCheck(int16_t kind, int16_t key) {
    // A double-byte code arrives negative: -32096 becomes 0x82A0, split into the bytes 82 and A0
    // for decoding.
    const uint16_t code = uint16_t(key);
    QByteArray bytes;
    if (code > 0xFF) bytes.append(char(code >> 8));
    bytes.append(char(code & 0xFF));
    return inputCharAccepted(kind, plat::cp932::decode(bytes));
}

}  // namespace zd
