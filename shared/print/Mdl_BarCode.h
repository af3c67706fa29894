// The CODABAR (NW-7) bar-code drawer as the print engine and the preview call
// it: one target at a time, settings kept between calls (the callers set all
// of them before every bar code), the symbol text with its start/stop and
// check characters, and the painter with its fit test.
//
// The painter here is a stand-in until the drawer proper comes: it draws
// nothing visible, writes a note of each call onto the target and keeps the
// calls (barCodeCalls), so that tests see where a bar code was asked for and
// with what; its fit test checks the top-left corner only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace plat::print {
class Device;
}

namespace zd {

// Resets the settings to their defaults (height 5 mm, ratio 2.2, narrow
// width 0.2 mm, gap 1, no quiet zone or outline, text on, below) and unbinds
// the target. True.
bool Fnc_BarCodeTableInit();

// Draws on target from now on; kind 1 printer (the program's printer is
// used whatever target says, since the printer object is replaced when
// another printer is chosen), 0 screen; other kinds are taken as 0. True.
bool Fnc_SetBarCodeTarget(plat::print::Device* target, int16_t kind);

// Settings: mode -1 reads the setting into value, 0 sets it from value, any
// other mode does nothing. True.
bool Fnc_BarCodeHeight(int16_t mode, float& value);       // millimetres
bool Fnc_BarCodeNarrowWidth(int16_t mode, float& value);  // millimetres
bool Fnc_BarCodeRatio(int16_t mode, float& value);
bool Fnc_BarCodeGap(int16_t mode, int16_t& value);        // pixels; a negative value is set as 0
bool Fnc_BarCodeMojiPrint(int16_t mode, int16_t& value);  // readable text: -1 on, 0 off
bool Fnc_BarCodeMojiPos(int16_t mode, int16_t& value);    // 0 above the bars, 1 below
bool Fnc_BarCodeQuietZoneAdd(int16_t mode, int16_t& value);
bool Fnc_BarCodeQuietZoneOut(int16_t mode, int16_t& value);

// "a" to "d" for index 0 to 3, else empty.
QString Fnc_BarCodeStartStopChar(int16_t index);
// The value of the first character: "0"-"9" 0-9, "-" 10, "$" 11, ":" 12,
// "/" 13, "." 14, "+" 15, "a"-"d" 16-19; any other (and empty) 0.
int16_t Fnc_BarCodeCharValue(const QString& text);
// The text with its modulus-16 check character before its last character.
QString Fnc_BarCodeCheckDigit(const QString& text);

// Draws one bar code whose left edge is at x and whose bars start at y
// (twips on the target). False when no target is bound.
bool Fnc_BarCodePaint(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit);
// Whether the bar code would fit the target; nothing is drawn.
bool Fnc_BarCodeCheck(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit);

// ---- the stand-in's record of its calls

struct BarCodeCall {
    bool check = false;  // Fnc_BarCodeCheck, else Fnc_BarCodePaint
    int32_t x = 0, y = 0;
    QString text;        // the symbol text as it would be encoded
    int16_t startStop = 0, checkDigit = 0;
    float height = 0, narrow = 0, ratio = 0;
    int16_t gap = 0, moji = 0, mojiPos = 0, quietZone = 0, outline = 0;
    bool operator==(const BarCodeCall&) const = default;
};
QList<BarCodeCall>& barCodeCalls();

}  // namespace zd
