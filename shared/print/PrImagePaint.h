// Drawing a slip on a picture surface at the grid positions of a preview
// layout: 10 columns and 6 lines per inch (fractions allowed), plus the item
// offsets of the layout settings, with no page margins. Offsets are
// millimetres turned into inches as mm / 10 x 567 / 1440. Positions are
// worked out in twips (1/1440 inch) and handed to the surface in inches.
//
// Text goes cell by cell (a double-byte character of code page 932 takes two
// columns) and is cut at the first character that starts outside the
// surface; a text whose line lies outside it is not drawn. Lines and bar
// codes are clamped to the surface. Every procedure traps its own failures
// (an item index above 99, an offset that is not a number): the item is not
// drawn and the result is False; nothing is reported.
//
// When the surface takes notes (a recording surface in tests) each item's
// drawing is led by a note "item @column,line "text"".
#pragma once

#include "datastore/Kanri.h"
#include "platform/vbrt.h"

#include <QString>
#include <cstdint>

namespace plat::print {
class Device;
}

namespace zd {

using plat::vb::Currency;

// What every primitive draws with; filled by the preview before it draws.
struct PrImageCanvas {
    plat::print::Device* Target = nullptr;  // bound only while a slip is drawn
    float ColumnPitch = 10.0f;              // grid columns per inch
    float LinePitch = 6.0f;                 // grid lines per inch
    // Item offsets from the print settings of the kind and pattern (the
    // tables from index 24): whole millimetres (print block +2, +3) and the
    // decimal digit (bar code block +0, +1).
    PrtCoordRecord OffsetX, OffsetY, TenthX, TenthY;
};

// The offset of item 0..99 as millimetres: the text whole "." tenths read as
// a number (whole -3, tenths 5: -3.5). Item -1: 0 and 0. False for another
// index or a text that is not a number.
bool Fnc_PicItemOffset(const PrImageCanvas& c, int16_t item, Currency& x, Currency& y);

// Text cell by cell from grid column x, line y; offsets in millimetres.
bool Fnc_PrintPaintOut(PrImageCanvas& c, float x, float y, const QString& data, Currency xOffsetMm,
                       Currency yOffsetMm, float wPitch, float hPitch);
// The text unchanged in one piece (a bar-code font) at the first cell.
bool Fnc_BarcodePrintPaintOut(PrImageCanvas& c, float x, float y, const QString& data, Currency xOffsetMm,
                              Currency yOffsetMm, float wPitch, float hPitch);
// A black line in the line style, both ends 0.01 inch left of the grid.
// True.
bool PrintPaintLine(PrImageCanvas& c, float x, float y, float x2, float y2, int16_t style, int16_t xOffsetMm,
                    int16_t yOffsetMm, float wPitch, float hPitch);
// A CODABAR bar code through the bar-code drawer (Mdl_BarCode.h), its
// top-left corner where PrintPaintLine would start. True.
bool PrintBarPaintLine(PrImageCanvas& c, const QString& data, float x, float y, int16_t startStop,
                       bool checkDigit, int16_t xOffsetMm, int16_t yOffsetMm, float wPitch, float hPitch);

// A print item: trimmed, right-justified in width bytes (width >= 1), up to
// stripCount trailing "0" dropped (stripZeros), a numeric zero blanked
// (blankZero), drawn at its item's offsets; then the correction mark of
// markKind (1 line, 2 double line, 3 "=", 4 "*") over it when corrected,
// trimmed, is not empty.
bool Fnc_PicItemData(PrImageCanvas& c, const QString& text, float column, float line, int16_t item,
                     int16_t markKind, const QString& corrected, int16_t width, int16_t stripCount,
                     bool blankZero, bool stripZeros);
// "" for a numeric zero on a line whose corrected quantity is zero when the
// customer's zero-print option (CustomerPrintInfo) blanks it: option 2
// quantity and amounts, option 1 amounts only. Otherwise text.
QString Fnc_PicZeroToSpace(bool zeroQuantity, const QString& text, bool quantity);
// A bar code's characters in one piece, for the bar-code font the layout
// set on the target. Nothing for an empty text. False on a failure.
bool Fnc_PicBarFontItem(PrImageCanvas& c, const QString& text, float column, float line, int16_t item);
// A bar code as bars, the item's offsets rounded to whole millimetres.
bool Fnc_PicBarLineItem(PrImageCanvas& c, const QString& text, float column, float line, int16_t startStop,
                        bool checkDigit, int16_t item);

}  // namespace zd
