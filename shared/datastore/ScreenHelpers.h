// Small shared procedures of the screens: the default strike-through flags,
// the caption of a print-settings pattern, and the key-press filter of entry
// fields by input kind.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace zd {

// Strike-through flags of the group settings (21 each, 0 off, -1 on): entries
// 0 to 18 get the defaults (one: 9, 14, 17 on; all: 9, 13, 14, 16, 17 on);
// 19 and 20 stay. True.
bool Fnc_SetDefReadSetting(std::array<int16_t, 21>& cancelLineOne,
                           std::array<int16_t, 21>& cancelLineAll);
// The same on the shared GroupSettingsWork.
bool Fnc_SetDefReadSetting();

// "標準" for 0, else the number followed by "パターン".
QString Fnc_GetPatternName(int32_t pattern);

// Whether a key press may go into a field of the input kind: 1 single-byte
// characters, 2 double-byte, 3 ASCII digits, 4 digits "." "-", 5 digits "/"
// "-", other kinds everything; Enter, Backspace, Tab and Esc always. key is
// the code page 932 code (a double-byte character as its two-byte code).
bool Fnc_InputKeyCheck(int16_t kind, int16_t key);

// The same test for a typed character given as text.
bool inputCharAccepted(int16_t kind, const QString& ch);

}  // namespace zd
