// Output on the typewriter grid of the slip forms: a column is 1/characters
// per inch wide and a row 1/lines per inch high (10 and 6 for every slip
// form), both counted from 0 and fractional where a form needs it; a
// double-byte character of code page 932 takes two columns. Offsets are
// millimetres, turned into inches as mm / 10 x 567 / 1440. Text goes cell by
// cell and stops at the first cell outside the printable area; lines and bar
// codes are clamped to the page. Pages below the start page only count.
#pragma once

#include "platform/vbrt.h"

#include <QString>
#include <cstdint>

namespace zd {

using plat::vb::Currency;

// Grid state of the printer in use.
extern int16_t DotStartPage;
extern int16_t DotCurrentPage;
extern int32_t DotPageHeight;  // printable height, twips
extern int32_t DotPageWidth;   // printable width, twips

// An offset in millimetres as inches (the 567-per-centimetre factor).
double mmToInches(double mm);

// Chooses the printer of exactly that name, sets its font and measures the
// page; the page counter starts at 1. False when no printer has the name.
bool Fnc_DotPrintStart(const QString& deviceName, const QString& fontName, float fontSize, int16_t startPage);

// Prints text cell by cell from column, row. False at the first character
// outside the printable area (those before it stay printed), and for a row
// outside it (nothing printed).
bool Fnc_DotPrintText(float column, float row, const QString& text, Currency xOffsetMm, Currency yOffsetMm,
                      float cpi, float lpi);
// The same test without printing.
bool Fnc_DotPrintTextCheck(float column, float row, const QString& text, Currency xOffsetMm,
                           Currency yOffsetMm, float cpi, float lpi);

// A straight line in the draw style, both ends 0.01 inch to the left,
// clamped to the page. True.
bool Fnc_DotPrintLine(float column1, float row1, float column2, float row2, int16_t drawStyle,
                      int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi);

// A bar code with its top-left corner at the grid position (0.01 inch to the
// left), through the bar-code drawer. False when the drawer drew nothing.
bool Fnc_DotPrintBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                         int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi);
// The drawer's fit test at the same place.
bool Fnc_DotCheckBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                         int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi);

// New page (counted only below the start page). False once the counter
// would pass 32767, after the page was started.
bool Fnc_NewPage();
// Ends the print job; False when the printer could not take it.
bool Fnc_EndDoc();

}  // namespace zd
