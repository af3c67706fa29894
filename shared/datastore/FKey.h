// Function-key settings: an 80-byte block at the start of management record 23
// (KANRI.KMB, slot 0): 20 signed 16-bit key indexes (0-15 F1-F16, 16 Esc) at
// offset 0, then 20 signed 16-bit virtual key codes at offset 40, one per
// action; actions 0-9 are the ten screen commands, 10-19 stay 0. Also the key
// labels and the two field colours every screen sets up.
#pragma once

#include "datastore/RecordBytes.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zd {

struct FKeySetting {
    static constexpr int kSize = 80;
    std::array<int16_t, 20> KeyIndex{};  // 0
    std::array<int16_t, 20> KeyCode{};   // 40
    bool operator==(const FKeySetting&) const = default;
};

void encode(const FKeySetting& r, RecordBytes& out);
void decode(const RecordBytes& in, FKeySetting& r);

// The program's shared copy, read at start-up.
extern FKeySetting FKeySet;

// Background of an entry field with and without the focus (BGR values of the
// window system; the normal one is the system window colour).
extern int32_t FocusColor;
extern int32_t NormalColor;
constexpr int32_t kFocusColor = 0xC0FFFF;
constexpr int32_t kNormalColor = int32_t(0x80000005u);

// All 80 bytes 0.
FKeySetting Fnc_InitFKeySetting();

// Reads record 23 into settings; a record whose actions 2 to 9 all have key
// index 0 was never set and gets the defaults. False (all keys 0) when the
// record cannot be read.
bool Fnc_ReadFKeySetting(FKeySetting& settings);

// Puts the default keys into actions 0 to 9 (F2, F3, F4, F6, F7, F8, F9, F10,
// F12, Esc); 10 to 19 stay. True.
bool Fnc_SetFKeyDefault(FKeySetting& settings);

// "F1" to "F16" for codes 112 to 127, "ESC" for 27, else empty; label gets
// the same text.
QString Fnc_GetKeyName(int16_t code, QString& label);
QString Fnc_GetKeyName(int16_t code);

// Sets the two field colours. True.
bool Fnc_SetInputColor();

}  // namespace zd
