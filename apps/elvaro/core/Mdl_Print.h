// Printing on the invoice grid: a cell is as high as the letter "A" of the
// row font and as wide as the "A" of the column font (or has a fixed size),
// columns and rows count from 1 and may be fractional, offset by a left and
// a top margin. All lengths here are twips (1440 to the inch). A text at
// row r has its top edge where a line at row r + 1 runs:
//     lines: x = (column - 1) W + X0, y = (row - 1) H + Y0
//     texts: x = (column - 1) W + X0, y = row H + Y0
// The drawing goes to the program's printer, or to the surface set with
// setPrintDevice (the preview). One grid for the whole program: every
// caller sets it before it draws.
#pragma once

#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/SPrintFiles.h"

#include <QString>
#include <cstdint>

namespace plat::print {
class Device;
}

namespace elvaro {

// A font as the callers keep the base fonts and their sample fonts.
struct PrintFontInfo {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    float Size = 0;  // points; 0 or less keeps the current size
    bool StrikeThrough = false;
    bool Underline = false;
};

// The base font of record 1 or 2: its name, size and bold; italic,
// strikethrough and underline off.
PrintFontInfo baseFontInfo(const SPrintFontRecord& r);

// Where the drawing goes: nullptr (the default) the program's printer.
void setPrintDevice(plat::print::Device* device);
plat::print::Device& printDevice();

// The grid back at 0 (as at the start of the program).
void resetPrintGrid();

// Whether the printer in use follows the system's default printer. The
// program's printer never changes the system default, so this only keeps
// the flag. True.
bool Fnc_SetTrackDefault(bool track);
bool trackDefault();

// Makes the printer of exactly that device name (letter case counts) the
// printer in use; False, the printer unchanged, when there is none.
bool Fnc_SelectPrinter(const QString& deviceName);

// Sets the font: a name that is not blank (cut at NUL and trimmed), bold, a
// size above 0, strikethrough and underline. The surfaces have no italic
// face: italic is not drawn (no invoice font asks for it).
bool Fnc_SetPrinterFont(const PrintFontInfo& font);
// Sets the font of one layout item: its name unless blank, bold, a size
// above 0, underline; italic and strikethrough off.
bool Fnc_SetPrintFontItem(const SPrintFontRecord& item);

// H from the "A" of the row font, W from the "A" of the column font, which
// stays set.
bool Fnc_SetBaseSizeByFont(const PrintFontInfo& rowFont, const PrintFontInfo& columnFont);
bool Fnc_SetBaseHeight(float height);
bool Fnc_SetBaseWidth(float width);
// Top first: Y0 := top, X0 := left.
bool Fnc_SetPrintMargin(float top, float left);
bool Fnc_GetBaseSize(float& height, float& width, float& left, float& top);

// The text at a cell, the background transparent; a temporary size other
// than 0 prints it in that size and the size before is set again.
bool Fnc_PrintString(float column, float row, const QString& text, float temporarySize);
// The text with its top-left corner at x, y (twips).
bool Fnc_PrintAt(float x, float y, const QString& text);

// A ruled line between two cells: width in printer pixels, style 0-6
// (1-4 with a width above 1 draw solid, 5 draws no outline), figure 0 box,
// 1 straight line, 2 filled box (any other draws nothing, True), an RGB
// colour (red in the low byte).
bool Fnc_PrintLine(float x1, float y1, float x2, float y2, int16_t width, int16_t style,
                   int16_t figure, int32_t colour = 0);
// The same at printer positions (twips); both ends move up by the width.
bool Fnc_DrawLine(float x1, float y1, float x2, float y2, int16_t width, int16_t style,
                  int16_t figure, int32_t colour);

// The grid of general records 1 and 2 as the print run sets it: the base
// sizes from the two fonts, the fixed height and width where they are in
// force, the top and left margins.
bool setPrintGrid(const GeneralLayout& general);

// The grid setPrintGrid would set, measured on device; the grid, the device
// in use and the device's font stay as they were.
struct PrintGrid {
    float height = 0, width = 0, left = 0, top = 0;  // twips
};
bool measurePrintGrid(const GeneralLayout& general, plat::print::Device& device, PrintGrid& grid);

}  // namespace elvaro
