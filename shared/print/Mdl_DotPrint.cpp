/*
 * Places text, lines and bar codes on a character grid of the current printer. Fnc_DotPrintStart
 * comes first: it chooses the printer, resets the page counter and measures the page that bar-code
 * positions are clamped to. Text and lines are then placed in inches directly on the printer,
 * while bar codes are turned into twips and handed to the bar-code drawer, whose target and
 * settings the caller must have set. Fnc_NewPage moves the counter that decides whether the
 * drawing calls do anything.
 */
#include "print/Mdl_DotPrint.h"

#include "print/Mdl_PrinterHelpers.h"
#include "platform/print/device.h"
#include "platform/text.h"
#include "print/Mdl_BarCode.h"

#include <cmath>

namespace zd {

int16_t DotStartPage = 1;
int16_t DotCurrentPage = 1;
int32_t DotPageHeight = 0;
int32_t DotPageWidth = 0;

namespace {

// Looked up at each use, because choosing another printer replaces the object.
plat::print::Printer& prn() { return plat::print::printer(); }

// With start page 3, pages 1 and 2 are skipped. The drawing and test calls then return true, so a
// caller runs through these pages as if they had been printed.
bool skipped() { return DotCurrentPage < DotStartPage; }

// Cell by cell over text; print or only test.
bool textCells(float column, float row, const QString& text, Currency xOff, Currency yOff, float cpi, float lpi,
               bool print) {
    if (skipped()) return true;
    plat::print::Printer& p = prn();
    const double y = mmToInches(yOff.toDouble()) + double(row) / lpi;
    // The whole row height must fit: at 6 lines per inch on a printable height of 11 inches, row
    // 66 starts at 11 and is refused.
    if (y < 0 || y + 1.0 / lpi > p.printableHeight()) return false;
    // The printer's position moves even when print is false, so a test run does not leave it as it
    // was.
    p.currentY = y;
    const double x0 = mmToInches(xOff.toDouble()) + double(column) / cpi;
    int k = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        // k counts columns, not characters: in "A漢B" the three start at 0, 1 and 3. Placing each
        // one from x0 keeps the font's own advance widths from pulling the text off the grid.
        const double x = x0 + double(k) / cpi;
        if (x < 0 || x + 1.0 / cpi > p.printableWidth()) return false;
        p.currentX = x;
        if (print && !p.printText(ch)) return false;
        k += plat::cp932::byteLength(ch) >= 2 ? 2 : 1;
    }
    return true;
}

// Twips of a grid position for the bar-code drawer, clamped to the page.
void barCodeCorner(float column, float row, int16_t xOff, int16_t yOff, float cpi, float lpi, int32_t& x,
                   int32_t& y) {
    // Column 10 at 10 per inch without offset gives (1 - 0.01) * 1440 = 1425.6, rounded to 1426
    // twips; column 0 would give -14.4 and is clamped to 0.
    double ty = (mmToInches(yOff) + double(row) / lpi) * 1440;
    double tx = (mmToInches(xOff) + double(column) / cpi - 0.01) * 1440;
    ty = std::clamp(ty, 0.0, double(DotPageHeight));
    tx = std::clamp(tx, 0.0, double(DotPageWidth));
    x = int32_t(std::nearbyint(tx));
    y = int32_t(std::nearbyint(ty));
}

}  // namespace

// 567 twips per centimetre is a rounded factor, so 25.4 mm gives 1.000125 inches rather than
// exactly 1.
double mmToInches(double mm) { return mm / 10 * 567 / 1440; }

bool Fnc_DotPrintStart(const QString& deviceName, const QString& fontName, float fontSize, int16_t startPage) {
    DotStartPage = startPage;
    DotCurrentPage = 1;
    // On failure the page counters are already reset, while the page size keeps its earlier
    // values.
    if (!Fnc_SetPrinterByName(deviceName)) return false;
    plat::print::Printer& p = prn();
    plat::print::Font f = p.font();
    f.name = fontName;
    f.size = fontSize;
    p.setFont(f);
    DotPageHeight = int32_t(std::lround(p.printableHeight() * 1440));
    DotPageWidth = int32_t(std::lround(p.printableWidth() * 1440));
    return true;
}

bool Fnc_DotPrintText(float column, float row, const QString& text, Currency xOffsetMm, Currency yOffsetMm,
                      float cpi, float lpi) {
    return textCells(column, row, text, xOffsetMm, yOffsetMm, cpi, lpi, true);
}

bool Fnc_DotPrintTextCheck(float column, float row, const QString& text, Currency xOffsetMm,
                           Currency yOffsetMm, float cpi, float lpi) {
    return textCells(column, row, text, xOffsetMm, yOffsetMm, cpi, lpi, false);
}

bool Fnc_DotPrintLine(float column1, float row1, float column2, float row2, int16_t drawStyle,
                      int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi) {
    if (skipped()) return true;
    plat::print::Printer& p = prn();
    const double xo = mmToInches(xOffsetMm), yo = mmToInches(yOffsetMm);
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    auto clampX = [&](double v) { return std::clamp(v, 0.0, std::max(0.0, p.printableWidth())); };
    auto clampY = [&](double v) { return std::clamp(v, 0.0, std::max(0.0, p.printableHeight())); };
    const double y1 = clampY(yo + double(row1) / lpi), y2 = clampY(yo + double(row2) / lpi);
    const double x1 = clampX(xo + double(column1) / cpi - 0.01), x2 = clampX(xo + double(column2) / cpi - 0.01);
    return p.line({x1, y1}, {x2, y2}, drawStyle);
}

bool Fnc_DotPrintBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                         int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi) {
    if (skipped()) return true;
    int32_t x = 0, y = 0;
    barCodeCorner(column, row, xOffsetMm, yOffsetMm, cpi, lpi, x, y);
    return Fnc_BarCodePaint(x, y, text, startStop, checkDigit);
}

bool Fnc_DotCheckBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                         int16_t xOffsetMm, int16_t yOffsetMm, float cpi, float lpi) {
    if (skipped()) return true;
    int32_t x = 0, y = 0;
    barCodeCorner(column, row, xOffsetMm, yOffsetMm, cpi, lpi, x, y);
    return Fnc_BarCodeCheck(x, y, text, startStop, checkDigit);
}

bool Fnc_NewPage() {
    // The test looks at the page being left, before the counter moves. With start page 3, leaving
    // pages 1 and 2 feeds nothing, so page 3 lands on the first sheet; leaving page 3 starts a new
    // one.
    if (!skipped()) prn().newPage();
    if (DotCurrentPage == INT16_MAX) return false;
    ++DotCurrentPage;
    return true;
}

bool Fnc_EndDoc() { return prn().endDoc(); }

}  // namespace zd
