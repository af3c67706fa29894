// The CODABAR (NW-7) bar-code drawer as the print engine and the preview call
// it: one target at a time, settings kept between calls (the callers set all
// of them before every bar code), the symbol text with its start/stop and
// check characters, and the painter with its fit test.
//
// Every length is worked in twips and aligned to whole pixels of the target
// (kind 1: the pixel the target aligns bar codes to, a PDF's 1/300 inch;
// kind 0: the display's); the narrow bar is never narrower than its setting.
// Data with a character outside the CODABAR set is refused rather than
// drawn: its bars would read as another number.
#pragma once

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

// Draws on target from now on; kind 1 printer, 0 screen; other kinds are
// taken as 0. The program's printer bound with kind 1 is followed to
// whichever printer is chosen later (the printer object is replaced then).
// True.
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
// (twips on the target), its readable text first, then the bars, then the
// outline. False, nothing drawn, when no target is bound, the data is not
// encodable (barCodeEncodable), the symbol text is empty or a length runs
// past 32 bits; the target's font is put back in every case.
bool Fnc_BarCodePaint(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit);
// Whether the whole bar code, its quiet zones and its text fit the target's
// printable area; nothing is drawn. False for what the painter refuses.
bool Fnc_BarCodeCheck(int32_t x, int32_t y, const QString& text, int16_t startStop, int16_t checkDigit);

// Whether every character of the trimmed data, taken in lower case, is one
// of the twenty CODABAR characters ("0"-"9", "-", "$", ":", "/", ".", "+",
// "a"-"d"); the painter and its fit test refuse data for which it is not.
bool barCodeEncodable(const QString& data);

}  // namespace zd
