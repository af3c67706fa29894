/*
 * Turns grid positions of a slip into places on a print device and draws texts, lines and bar
 * codes there. The item procedures trim the text, look up the item's offsets in the canvas tables,
 * leave a note if the device takes notes, and pass the result to the primitives. The primitives
 * add offset and grid position, check or clamp against the printable area, and give the device
 * inches. The canvas must have its Target bound first, since the primitives return false without
 * one. An item procedure fails on a bad offset, but not when a primitive cuts its text.
 */
#include "print/PrImagePaint.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Text.h"
#include "platform/print/device.h"
#include "platform/text.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

// 567 twips make a centimetre and 1440 an inch, so 10 mm gives 0.39375 inch, not the exact 0.3937.
double mmToInch(double mm) { return mm / 10 * 567 / 1440; }
// Four decimals, ties to even (the default rounding mode).
double round4(double v) { return std::nearbyint(v * 10000) / 10000; }
double twipsWide(const plat::print::Device& d) { return d.printableWidth() * 1440; }
double twipsHigh(const plat::print::Device& d) { return d.printableHeight() * 1440; }

// Whole millimetres, ties to even; false when out of range.
bool wholeMm(Currency mm, int16_t& out) { return plat::vb::CInt(mm.toDouble(), out); }

// The numeric test comes first, so a text that is no number never counts as zero. Fnc_IsZero
// answers with a Currency, and a value other than 0 means yes.
bool isZeroNumber(const QString& s) { return plat::vb::IsNumeric(s) && Fnc_IsZero(s) != Currency(); }

// The text's characters one by one (a surrogate pair is one character).
QList<QString> characters(const QString& text) {
    QList<QString> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            out << text.mid(i, 2);
            ++i;
        } else {
            out << QString(text[i]);
        }
    }
    return out;
}

// y of a text in twips, or false when its line lies outside the surface.
bool textLine(const plat::print::Device& d, float y, Currency yOffsetMm, float hPitch, double& twips) {
    twips = round4(mmToInch(yOffsetMm.toDouble()) + double(y) / hPitch) * 1440;
    return !(twips < 0 || twips + 1.0 / hPitch > twipsHigh(d));
}

bool cellAt(const plat::print::Device& d, float x, int cells, Currency xOffsetMm, float wPitch, double& twips) {
    // cells is the number of columns already used by the text. Column 10.6 after 2 cells at 10 per
    // inch is 1.26 inch or 1814.4 twips; the rounding also removes the noise of the float column.
    twips = round4(mmToInch(xOffsetMm.toDouble()) + double(cells) / wPitch + double(x) / wPitch) * 1440;
    return !(twips < 0 || twips + 1.0 / wPitch > twipsWide(d));
}

// Both ends of a line or a bar code's corner, 32-bit float, clamped.
QPointF gridCorner(const plat::print::Device& d, float x, float y, int16_t xOffsetMm, int16_t yOffsetMm,
                   float wPitch, float hPitch) {
    // Unlike textLine and cellAt, this works in float and does not round to four decimals. At
    // column 0 without offset, x is -0.01 inch and the clamp brings it back to 0.
    const float ty = (float(mmToInch(yOffsetMm)) + y / hPitch) * 1440.0f;
    const float tx = (float(mmToInch(xOffsetMm)) + (x / wPitch - 0.01f)) * 1440.0f;
    return {std::clamp(double(tx), 0.0, twipsWide(d)), std::clamp(double(ty), 0.0, twipsHigh(d))};
}

void noteItem(PrImageCanvas& c, int16_t item, float column, float line, const QString& text) {
    if (c.Target && c.Target->takesNotes())
        c.Target->note(QStringLiteral("%1 @%2,%3 \"%4\"")
                           .arg(item)
                           .arg(double(column), 0, 'g', 6)
                           .arg(double(line), 0, 'g', 6)
                           .arg(text));
}

}  // namespace

bool Fnc_PicItemOffset(const PrImageCanvas& c, int16_t item, Currency& x, Currency& y) {
    x = y = Currency();
    if (item == -1) return true;
    if (item < 0 || item > 99) return false;
    // Item offsets start at index 24 of the tables, so item 99 reads index 123; the range check
    // above keeps the index within that.
    const size_t i = size_t(24 + item);
    const auto value = [](int16_t whole, int16_t tenths, Currency& out) {
        // The two numbers are joined as text, so the sign comes from the whole part: -3 and 5 give
        // "-3.5", 0 and 5 give "0.5". Tenths must not be negative, as "0.-5" is not a number.
        return Currency::fromText(QString::number(whole) + '.' + QString::number(tenths), out);
    };
    return value(c.OffsetX.Num[i], c.TenthX.Num[i], x) && value(c.OffsetY.Num[i], c.TenthY.Num[i], y);
}

bool Fnc_PrintPaintOut(PrImageCanvas& c, float x, float y, const QString& data, Currency xOffsetMm,
                       Currency yOffsetMm, float wPitch, float hPitch) {
    if (!c.Target) return false;
    plat::print::Device& d = *c.Target;
    const QString text = Fnc_CutNullStr(data, 3);
    double ty = 0;
    if (!textLine(d, y, yOffsetMm, hPitch, ty)) return false;
    int cells = 0;
    for (const QString& ch : characters(text)) {
        double tx = 0;
        // The characters already drawn stay on the surface; false here means the text was cut.
        if (!cellAt(d, x, cells, xOffsetMm, wPitch, tx)) return false;
        d.currentX = tx / 1440;
        d.currentY = ty / 1440;
        d.printText(ch);
        // The column advance follows the byte length in code page 932: in "A箱B" the characters
        // start at cells 0, 1 and 3.
        cells += plat::cp932::byteLength(ch) == 1 ? 1 : 2;
    }
    return true;
}

bool Fnc_BarcodePrintPaintOut(PrImageCanvas& c, float x, float y, const QString& data, Currency xOffsetMm,
                              Currency yOffsetMm, float wPitch, float hPitch) {
    if (!c.Target) return false;
    plat::print::Device& d = *c.Target;
    double ty = 0, tx = 0;
    // The start position alone is checked, because the font draws the whole code in one piece and
    // a cut code could not be read.
    if (!textLine(d, y, yOffsetMm, hPitch, ty) || !cellAt(d, x, 0, xOffsetMm, wPitch, tx)) return false;
    d.currentX = tx / 1440;
    d.currentY = ty / 1440;
    d.printText(data);
    return true;
}

bool PrintPaintLine(PrImageCanvas& c, float x, float y, float x2, float y2, int16_t style, int16_t xOffsetMm,
                    int16_t yOffsetMm, float wPitch, float hPitch) {
    if (!c.Target) return false;
    plat::print::Device& d = *c.Target;
    // Each end is clamped by itself, so a line wholly beyond the right edge shrinks to a point on
    // that edge.
    const QPointF a = gridCorner(d, x, y, xOffsetMm, yOffsetMm, wPitch, hPitch);
    const QPointF b = gridCorner(d, x2, y2, xOffsetMm, yOffsetMm, wPitch, hPitch);
    d.line(a / 1440, b / 1440, style, Qt::black);
    return true;
}

bool PrintBarPaintLine(PrImageCanvas& c, const QString& data, float x, float y, int16_t startStop,
                       bool checkDigit, int16_t xOffsetMm, int16_t yOffsetMm, float wPitch, float hPitch) {
    if (!c.Target) return false;
    const QPointF at = gridCorner(*c.Target, x, y, xOffsetMm, yOffsetMm, wPitch, hPitch);
    // The drawer is given whole twips and no canvas; c.Target serves here for the clamping alone.
    // The check digit flag is passed as -1 for true and 0 for false.
    Fnc_BarCodePaint(int32_t(std::nearbyint(at.x())), int32_t(std::nearbyint(at.y())), data, startStop,
                     checkDigit ? int16_t(-1) : int16_t(0));
    return true;
}

bool Fnc_PicItemData(PrImageCanvas& c, const QString& text, float column, float line, int16_t item,
                     int16_t markKind, const QString& corrected, int16_t width, int16_t stripCount,
                     bool blankZero, bool stripZeros) {
    const QString passed = Fnc_CutNullStr(text, 1);
    QString t = passed;
    // Blanks are put in front and the last width bytes kept: with width 5, "123" becomes "  123"
    // and "1234567" becomes "34567", losing its left end.
    if (width >= 1) Fnc_RightByte(QString(width, ' ') + t, width, t);
    // Zeros are dropped after the padding, so the remaining digits keep their columns: "  1500"
    // with a count of 2 becomes "  15". The zero test follows and sees the shortened text.
    if (stripZeros)
        for (int k = 0; k < stripCount && t.endsWith('0'); ++k) t.chop(1);
    if (blankZero && isZeroNumber(t)) t.clear();
    Currency ox, oy;
    if (!Fnc_PicItemOffset(c, item, ox, oy)) return false;
    // The test is on the text before padding and blanking. An empty item leaves no note, while a
    // blanked zero still leaves one with an empty text.
    if (!passed.isEmpty()) {
        noteItem(c, item, column, line, t);
        Fnc_PrintPaintOut(c, column, line, t, ox, oy, c.ColumnPitch, c.LinePitch);
    }
    if (markKind != 0 && !Fnc_CutNullStr(corrected, 1).isEmpty()) {
        const int length = plat::cp932::byteLength(t);
        const int trimmed = plat::cp932::byteLength(plat::vb::Trim(t));
        // t was trimmed before padding, so the difference is the blanks in front. "     120" has
        // length 8 and 3 without blanks, so the mark runs from column + 5 to column + 8.
        const float pad = float(length - trimmed);
        int16_t wx = 0, wy = 0;
        switch (markKind) {
            case 1:
            case 2:
                // The line primitives take whole millimetres, ties to even, so an offset of 2.5
                // moves the text by 2.5 and its strike line by 2. A failure here leaves the text
                // drawn.
                if (!wholeMm(ox, wx) || !wholeMm(oy, wy)) return false;
                if (markKind == 1) {
                    PrintPaintLine(c, column + pad, line + 0.5f, column + float(length), line + 0.5f, 0, wx, wy,
                                   c.ColumnPitch, c.LinePitch);
                } else {
                    for (float at : {0.35f, 0.55f})
                        PrintPaintLine(c, column + pad, line + at, column + float(length), line + at, 0, wx, wy,
                                       c.ColumnPitch, c.LinePitch);
                }
                break;
            case 3:
            case 4:
                // One sign is printed for each byte, so a double-byte character is covered by two.
                // Being text, this mark keeps the tenths of the offset.
                Fnc_PrintPaintOut(c, column + pad, line, QString(trimmed, markKind == 3 ? '=' : '*'), ox, oy,
                                  c.ColumnPitch, c.LinePitch);
                break;
            default: break;
        }
    }
    return true;
}

QString Fnc_PicZeroToSpace(bool zeroQuantity, const QString& text, bool quantity) {
    const int16_t option = CustomerPrintInfo.Settings.ZeroPrint;
    // zeroQuantity must be true for anything to be blanked; a zero on a line that is not cancelled
    // stays whatever the option says.
    if (zeroQuantity && (option == 2 || (option == 1 && !quantity)) && isZeroNumber(text)) return QString();
    return text;
}

bool Fnc_PicBarFontItem(PrImageCanvas& c, const QString& text, float column, float line, int16_t item) {
    const QString t = Fnc_CutNullStr(text, 1);
    if (t.isEmpty()) return true;
    Currency ox, oy;
    if (!Fnc_PicItemOffset(c, item, ox, oy)) return false;
    noteItem(c, item, column, line, t);
    Fnc_BarcodePrintPaintOut(c, column, line, t, ox, oy, c.ColumnPitch, c.LinePitch);
    return true;
}

bool Fnc_PicBarLineItem(PrImageCanvas& c, const QString& text, float column, float line, int16_t startStop,
                        bool checkDigit, int16_t item) {
    const QString t = Fnc_CutNullStr(text, 1);
    if (t.isEmpty()) return true;
    Currency ox, oy;
    int16_t wx = 0, wy = 0;
    // The offsets are settled before the note is written, so a failed item leaves neither a note
    // nor bars.
    if (!Fnc_PicItemOffset(c, item, ox, oy) || !wholeMm(ox, wx) || !wholeMm(oy, wy)) return false;
    noteItem(c, item, column, line, t);
    PrintBarPaintLine(c, t, column, line, startStop, checkDigit, wx, wy, c.ColumnPitch, c.LinePitch);
    return true;
}

}  // namespace zd
