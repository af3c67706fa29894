/*
 * Converts cell positions to twips and then to inches and draws texts, rules and boxes on the
 * device in use. The grid, the device and the underline and strikethrough flags are shared by the
 * whole program, so the result of a drawing call depends on the setters called before it. Set the
 * grid first, then the font, then print. Fnc_PrintString and Fnc_PrintLine apply the grid and pass
 * on to Fnc_PrintAt and Fnc_DrawLine, which take positions in twips.
 */
#include "elvaro/core/Mdl_Print.h"

#include "datastore/CutNullStr.h"
#include "platform/print/device.h"

#include <QColor>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace elvaro {

namespace {

struct Grid {
    // Cell height, cell width, left and top margin, in twips. measurePrintGrid copies them by
    // position into PrintGrid, whose fields follow the same order. While h and w are 0, every cell
    // falls on the margin corner.
    float h = 0, w = 0, x0 = 0, y0 = 0;
};
Grid g_grid;
// Borrowed, not owned: whoever sets a device must set nullptr again before that device goes away.
plat::print::Device* g_device = nullptr;
bool g_trackDefault = true;
// What the device's font cannot carry; drawn here.
bool g_underline = false;
// Both flags are set with the font and read by Fnc_PrintAt, so they hold for all texts until the
// next font is set.
bool g_strike = false;

double inch(double twips) { return twips / 1440.0; }

// Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue. The top byte is ignored.
QColor rgb(int32_t c) {
    const uint32_t v = uint32_t(c);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Only a size that is not finite fails; 0 or a negative size succeeds and keeps the current one.
bool setSize(plat::print::Device& d, float size) {
    if (!std::isfinite(size)) return false;
    if (size > 0) {
        plat::print::Font f = d.font();
        f.size = size;
        d.setFont(f);
    }
    return true;
}

// A band of the pen's width along one edge, in inches.
bool band(plat::print::Device& d, QPointF a, QPointF b, const QColor& c) {
    return d.fillBox(QRectF(a, b).normalized(), c);
}

// A straight line of a wide pen: a band centred on it when it runs along an
// axis, else parallel one-pixel lines across the width.
bool wideLine(plat::print::Device& d, QPointF a, QPointF b, int width, const QColor& c) {
    // A pixel's width and height in inches are kept apart, since the two resolutions may differ.
    const QSizeF px = d.pixelSize();
    const double hw = width * px.width() / 2, hh = width * px.height() / 2;
    // The band also reaches half the pen beyond both ends: a pen of 4 pixels adds 2 at each end
    // and 2 on each side.
    if (a.y() == b.y()) return band(d, {std::min(a.x(), b.x()) - hw, a.y() - hh}, {std::max(a.x(), b.x()) + hw, a.y() + hh}, c);
    if (a.x() == b.x()) return band(d, {a.x() - hw, std::min(a.y(), b.y()) - hh}, {a.x() + hw, std::max(a.y(), b.y()) + hh}, c);
    // Lines along an axis have returned above, so neither difference is 0 and the division by len
    // is sound.
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
    const double nx = -dy / len * px.width(), ny = dx / len * px.height();
    bool ok = true;
    for (int i = 0; i < width; ++i) {
        // Offsets are centred on the line: width 3 gives -1, 0, 1 and width 4 gives -1.5, -0.5,
        // 0.5, 1.5.
        const double k = i - (width - 1) / 2.0;
        // The line is drawn before ok is tested, so one failure does not keep the remaining lines
        // from being drawn.
        ok = d.line({a.x() + k * nx, a.y() + k * ny}, {b.x() + k * nx, b.y() + k * ny},
                    plat::print::vbSolid, c) && ok;
    }
    return ok;
}

// An invisible pen counts as success. The device gets the inside-solid style as plain solid,
// because a line has no inside.
bool straight(plat::print::Device& d, QPointF a, QPointF b, int width, int16_t style, const QColor& c) {
    if (style == plat::print::vbInvisible) return true;
    if (width > 1) return wideLine(d, a, b, width, c);
    return d.line(a, b, style == plat::print::vbInsideSolid ? int16_t(plat::print::vbSolid) : style, c);
}

// Expects a normalized rectangle, as Fnc_DrawLine passes it.
bool outline(plat::print::Device& d, const QRectF& r, int width, int16_t style, const QColor& c) {
    if (style == plat::print::vbInvisible) return true;
    // A box of no height or width is one rule.
    if (r.height() == 0 || r.width() == 0) return straight(d, r.topLeft(), r.bottomRight(), width, style, c);
    if (width <= 1) {
        if (style == plat::print::vbSolid || style == plat::print::vbInsideSolid) return d.outlineBox(r, c);
        return d.line(r.topLeft(), r.topRight(), style, c) && d.line(r.topRight(), r.bottomRight(), style, c) &&
               d.line(r.bottomRight(), r.bottomLeft(), style, c) && d.line(r.bottomLeft(), r.topLeft(), style, c);
    }
    const QSizeF px = d.pixelSize();
    // The pen's thickness in inches. With width 4 a centred pen grows the box by 2 pixels on each
    // side, and the bands then reach 2 pixels inwards from the edge.
    const double pw = width * px.width(), ph = width * px.height();
    // The pen runs on the edge, or inside it for the inside-solid style.
    const QRectF o = style == plat::print::vbInsideSolid
                         ? r
                         : r.adjusted(-pw / 2, -ph / 2, pw / 2, ph / 2);
    // Top and bottom take the full width and the sides only the height between them, so the
    // corners are not painted twice.
    return band(d, o.topLeft(), {o.right(), o.top() + ph}, c) &&
           band(d, {o.left(), o.bottom() - ph}, o.bottomRight(), c) &&
           band(d, {o.left(), o.top() + ph}, {o.left() + pw, o.bottom() - ph}, c) &&
           band(d, {o.right() - pw, o.top() + ph}, {o.right(), o.bottom() - ph}, c);
}

}  // namespace

PrintFontInfo baseFontInfo(const SPrintFontRecord& r) {
    PrintFontInfo f;
    f.Name = r.FontName;
    f.Bold = r.Bold != 0;
    f.Size = r.FontSize;
    return f;
}

void setPrintDevice(plat::print::Device* device) { g_device = device; }

plat::print::Device& printDevice() { return g_device ? *g_device : plat::print::printer(); }

void resetPrintGrid() { g_grid = Grid(); }

bool Fnc_SetTrackDefault(bool track) {
    if (track != g_trackDefault) g_trackDefault = track;
    return true;
}

bool trackDefault() { return g_trackDefault; }

bool Fnc_SelectPrinter(const QString& deviceName) { return plat::print::selectPrinter(deviceName); }

// Starts from the device's current font, so a blank name or a size of 0 keeps what was set before.
bool Fnc_SetPrinterFont(const PrintFontInfo& font) {
    plat::print::Device& d = printDevice();
    plat::print::Font f = d.font();
    const QString name = zd::Fnc_CutNullStr(font.Name, 1);
    if (!name.isEmpty()) f.name = name;
    f.bold = font.Bold;
    d.setFont(f);
    if (!setSize(d, font.Size)) return false;
    g_strike = font.StrikeThrough;
    g_underline = font.Underline;
    return true;
}

// Does the same from a stored record. Strikethrough is cleared so that it does not carry over from
// a font set earlier through Fnc_SetPrinterFont.
bool Fnc_SetPrintFontItem(const SPrintFontRecord& item) {
    plat::print::Device& d = printDevice();
    plat::print::Font f = d.font();
    const QString name = storedFontName(item);
    if (!name.isEmpty()) f.name = name;
    f.bold = item.Bold != 0;
    d.setFont(f);
    if (!setSize(d, item.FontSize)) return false;
    g_strike = false;
    g_underline = item.Underline != 0;
    return true;
}

// Each "A" is measured right after its own font is set, so the two steps cannot be merged. The
// device measures in inches: an "A" 1/6 inch high gives a cell height of 240 twips.
bool Fnc_SetBaseSizeByFont(const PrintFontInfo& rowFont, const PrintFontInfo& columnFont) {
    plat::print::Device& d = printDevice();
    if (!Fnc_SetPrinterFont(rowFont)) return false;
    g_grid.h = float(d.textHeight(QStringLiteral("A")) * 1440);
    if (!Fnc_SetPrinterFont(columnFont)) return false;
    g_grid.w = float(d.textWidth(QStringLiteral("A")) * 1440);
    return true;
}

bool Fnc_SetBaseHeight(float height) {
    g_grid.h = height;
    return true;
}

bool Fnc_SetBaseWidth(float width) {
    g_grid.w = width;
    return true;
}

bool Fnc_SetPrintMargin(float top, float left) {
    g_grid.y0 = top;
    g_grid.x0 = left;
    return true;
}

// Left comes before top here, the reverse of Fnc_SetPrintMargin; all four are floats, so the
// compiler will not notice a swap.
bool Fnc_GetBaseSize(float& height, float& width, float& left, float& top) {
    height = g_grid.h;
    width = g_grid.w;
    left = g_grid.x0;
    top = g_grid.y0;
    return true;
}

bool Fnc_PrintString(float column, float row, const QString& text, float temporarySize) {
    plat::print::Device& d = printDevice();
    // With W 120, X0 300, H 240 and Y0 200, column 3, row 2 gives x 540 and y 680. The row is not
    // reduced by 1, so a ruled line at row 3 has the same y.
    const float x = (column - 1) * g_grid.w + g_grid.x0;
    const float y = row * g_grid.h + g_grid.y0;
    d.setTransparent(true);
    // Read before setSize changes the font, so that the size can be put back after printing.
    const double size = d.font().size;
    if (temporarySize != 0 && !setSize(d, temporarySize)) return false;
    if (!Fnc_PrintAt(x, y, text)) return false;
    if (temporarySize != 0) setSize(d, float(size));
    return true;
}

// Positions that are not finite are refused before the device is touched.
bool Fnc_PrintAt(float x, float y, const QString& text) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    plat::print::Device& d = printDevice();
    d.currentX = inch(x);
    d.currentY = inch(y);
    if (!d.printText(text)) return false;
    if ((g_underline || g_strike) && !text.isEmpty()) {
        // The device's fonts carry no underline or strikethrough: they are
        // ruled under and through the text as the font would draw them.
        const double left = inch(x), right = left + d.textWidth(text), height = d.textHeight(text);
        // The argument is a fraction of the text height, from the top: for a text 0.2 inch high at
        // 1 inch, the underline lies at 1.184 and the strikethrough at 1.11.
        auto rule = [&](double at) {
            const double yy = inch(y) + height * at;
            return d.line({left, yy}, {right, yy}, plat::print::vbSolid, Qt::black);
        };
        if (g_underline && !rule(0.92)) return false;
        if (g_strike && !rule(0.55)) return false;
        // Leaves the current position at the right end of the text, level with its top, after the
        // rules were drawn.
        d.currentX = right;
        d.currentY = inch(y);
    }
    return true;
}

bool Fnc_PrintLine(float x1, float y1, float x2, float y2, int16_t width, int16_t style,
                   int16_t figure, int32_t colour) {
    // Rows and columns are both reduced by 1: with H 240 and Y0 200, row 1 lies at 200, on the
    // margin itself.
    return Fnc_DrawLine((x1 - 1) * g_grid.w + g_grid.x0, (y1 - 1) * g_grid.h + g_grid.y0,
                        (x2 - 1) * g_grid.w + g_grid.x0, (y2 - 1) * g_grid.h + g_grid.y0, width, style,
                        figure, colour);
}

bool Fnc_DrawLine(float x1, float y1, float x2, float y2, int16_t width, int16_t style,
                  int16_t figure, int32_t colour) {
    // Tested first, so an unknown figure returns true even with a bad style or position.
    if (figure < 0 || figure > 2) return true;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        style < 0 || style > 6)
        return false;
    plat::print::Device& d = printDevice();
    // The ends move up by the width, taken in twips.
    const QPointF a(inch(x1), inch(double(y1) - width)), b(inch(x2), inch(double(y2) - width));
    // Width 0 or less draws with one pixel, while the upward shift above uses the width as given.
    const int w = std::max<int>(1, width);
    const QColor c = rgb(colour);
    // Windows draws a dashed pen wider than one pixel solid.
    const int16_t s = (w > 1 && style >= 1 && style <= 4) ? int16_t(plat::print::vbSolid) : style;
    // Boxes may be given by any two opposite corners. The straight line takes a and b instead,
    // because the normalized rectangle no longer tells which diagonal was meant.
    const QRectF r = QRectF(a, b).normalized();
    switch (figure) {
    case 0:
        return outline(d, r, w, s, c);
    case 1:
        return straight(d, a, b, w, s, c);
    default: {
        // The fill reaches out under the pen that frames it.
        const QSizeF px = d.pixelSize();
        // Only a wide, visible, centred pen enlarges the fill: width 4 adds 2 pixels on each side,
        // in line with what outline covers.
        const bool framed = w > 1 && s != plat::print::vbInvisible && s != plat::print::vbInsideSolid;
        const double hw = framed ? w * px.width() / 2 : 0, hh = framed ? w * px.height() / 2 : 0;
        return d.fillBox(r.adjusted(-hw, -hh, hw, hh), c);
    }
    }
}

bool setPrintGrid(const GeneralLayout& general) {
    if (!Fnc_SetBaseSizeByFont(baseFontInfo(general.RowBase), baseFontInfo(general.ColumnBase)))
        return false;
    // Must follow the font measurement, which sets both sizes; a fixed size then replaces the
    // measured one. The column font stays set on the device either way.
    if (general.fixedRowHeight()) Fnc_SetBaseHeight(general.rowHeight());
    if (general.fixedColumnWidth()) Fnc_SetBaseWidth(general.columnWidth());
    return Fnc_SetPrintMargin(general.topMargin(), general.leftMargin());
}

bool measurePrintGrid(const GeneralLayout& general, plat::print::Device& device, PrintGrid& grid) {
    // setPrintGrid works on the shared state, so that state is saved, the device swapped in, and
    // everything put back whether or not it succeeded. Anything further that setPrintGrid comes to
    // change must be saved here too.
    const Grid before = g_grid;
    plat::print::Device* const deviceBefore = g_device;
    const bool underline = g_underline, strike = g_strike;
    const plat::print::Font font = device.font();
    g_device = &device;
    const bool ok = setPrintGrid(general);
    grid = {g_grid.h, g_grid.w, g_grid.x0, g_grid.y0};
    device.setFont(font);
    g_grid = before;
    g_device = deviceBefore;
    g_underline = underline;
    g_strike = strike;
    return ok;
}

}  // namespace elvaro
