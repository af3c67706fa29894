/*
 * Turns the function-key block of the management file into settings and back, and supplies the key
 * labels and field colours. A read starts from zeros, decodes record 23 and lays the defaults over
 * a block that was never set; those defaults go into the caller's copy only and are not written to
 * the record.
 */
#include "datastore/FKey.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace zd {

FKeySetting FKeySet;
int32_t FocusColor = 0;
int32_t NormalColor = 0;

void encode(const FKeySetting& r, RecordBytes& out) {
    for (int i = 0; i < 20; ++i) out.i16(0 + 2 * i, r.KeyIndex[i]);
    for (int i = 0; i < 20; ++i) out.i16(40 + 2 * i, r.KeyCode[i]);
}

void decode(const RecordBytes& in, FKeySetting& r) {
    for (int i = 0; i < 20; ++i) r.KeyIndex[i] = in.i16(0 + 2 * i);
    for (int i = 0; i < 20; ++i) r.KeyCode[i] = in.i16(40 + 2 * i);
}

FKeySetting Fnc_InitFKeySetting() { return FKeySetting{}; }

bool Fnc_ReadFKeySetting(FKeySetting& settings) {
    settings = FKeySetting{};
    if (!readRecord(kSlotKanri, 23, settings)) {
        settings = FKeySetting{};
        return false;
    }
    // Actions 0 and 1 are not looked at, so a record with keys only there still counts as never
    // set and has both overwritten.
    bool neverSet = true;
    for (int a = 2; a <= 9; ++a)
        if (settings.KeyIndex[a] != 0) neverSet = false;
    if (neverSet) Fnc_SetFKeyDefault(settings);
    return true;
}

bool Fnc_SetFKeyDefault(FKeySetting& settings) {
    // The tables run in parallel: an F key's index is its code less 112 (113 gives 1, 123 gives
    // 11), while Esc, code 27, has index 16.
    static constexpr int16_t kIndex[10] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 16};
    static constexpr int16_t kCode[10] = {113, 114, 115, 117, 118, 119, 120, 121, 123, 27};
    for (int a = 0; a < 10; ++a) {
        settings.KeyIndex[a] = kIndex[a];
        settings.KeyCode[a] = kCode[a];
    }
    return true;
}

QString Fnc_GetKeyName(int16_t code, QString& label) {
    if (code >= 112 && code <= 127)
        label = "F" + QString::number(code - 111);
    else if (code == 27)
        label = "ESC";
    else
        label.clear();
    return label;
}

QString Fnc_GetKeyName(int16_t code) {
    QString label;
    return Fnc_GetKeyName(code, label);
}

bool Fnc_SetInputColor() {
    FocusColor = kFocusColor;
    NormalColor = kNormalColor;
    return true;
}

}  // namespace zd
