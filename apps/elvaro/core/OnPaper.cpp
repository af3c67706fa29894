/*
 * Works out how far right and down a text may start and still lie on the paper, and finds the
 * printed items beyond that. The limits come from the print grid and the printable area, either
 * for a layout in hand or, through readPositionLimits, for the stored one. The list from
 * offPaperItems then feeds both the notice to the user and leaveOut, which switches those items
 * off.
 */
#include "elvaro/core/OnPaper.h"

#include "datastore/CutNullStr.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/InvoicePaper.h"
#include "elvaro/core/LayoutItems.h"
#include "platform/print/device.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace elvaro {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The cells of size cell that fit into room; 0 when room is gone.
double cellsIn(double room, float cell) {
    // Without a usable cell size the limit is infinite, so no item is reported as off the paper.
    if (!std::isfinite(cell) || cell <= 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, room / double(cell));
}

}  // namespace

// The area is in inches, the grid in twips. A width of 8 inches is 11520; less a left margin of
// 720, at 120 a cell, that is 90 cells, so maxX is 91.
PositionLimits positionLimits(const PrintGrid& grid, QSizeF area) {
    PositionLimits limits;
    // A text's x counts from column 1, its y from row 0 (its top edge).
    limits.maxX = cellsIn(area.width() * 1440 - double(grid.left), grid.width) + 1;
    limits.maxY = cellsIn(area.height() * 1440 - double(grid.top), grid.height);
    return limits;
}

PrintGrid gridInForce(const GeneralLayout& general, const QString& printerName) {
    // Declared outside the if so that an opened printer lives until the measurement is done. If
    // the named printer cannot be opened, the one in use is measured.
    std::unique_ptr<plat::print::Printer> named;
    plat::print::Printer* printer = &plat::print::printer();
    if (!printerName.isEmpty() && printer->deviceName() != printerName) {
        named = plat::print::printerSystem().open(printerName);
        if (named) printer = named.get();
    }
    PrintGrid grid;
    measurePrintGrid(general, *printer, grid);
    return grid;
}

// limits is written only when all three reads succeed.
bool readPositionLimits(PositionLimits& limits) {
    InvoiceLayout layout;
    bool damaged = false;
    SPrintTextRecord printer;
    if (!readGeneralLayout(layout.General, damaged) || !Fnc_ReadSPrint2(kRecPrinter, printer) ||
        !Fnc_ReadSPrint3(kRecPrinter, layout.Paper))
        return false;
    layout.PrinterName = zd::Fnc_CutNullStr(printer.Text, 1);
    limits = positionLimits(gridInForce(layout.General, layout.PrinterName), invoiceArea(layout));
    return true;
}

QString cellsText(double cells) {
    if (!std::isfinite(cells)) return QString();
    // Rounds down, so the limit shown is not above the real one. The 1e-9 makes up for binary
    // fractions: 1.005 * 1000 comes out just below 1005 and would otherwise show as 1.004. Three
    // decimals are always written, so the pattern turns 100.000 into 100 and not into 1.
    return QString::number(std::floor(cells * 1000 + 1e-9) / 1000, 'f', 3)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QList<OffPaperItem> offPaperItems(const InvoiceLayout& layout, const PositionLimits& limits) {
    QList<OffPaperItem> off;
    for (const LayoutItemInfo& info : layoutItems()) {
        const SPrintFontRecord r = layout.Items.value(info.item);
        if (r.PrintFlag == 0) continue;
        // X is tested first and an item is listed once, so one beyond both limits shows only its
        // X. A position exactly on the limit is accepted.
        if (double(r.X) > limits.maxX) off.append({info.item, false, r.X, limits.maxX});
        else if (double(r.Y) > limits.maxY) off.append({info.item, true, r.Y, limits.maxY});
    }
    return off;
}

QString offPaperNotice(const QList<OffPaperItem>& items) {
    if (items.isEmpty()) return QString();
    QStringList lines;
    for (const OffPaperItem& o : items)
        lines << QStringLiteral("「%1」 %2 %3（文字単位で0～%4）")
                     .arg(itemName(o.item), o.isY ? QStringLiteral("Y位置") : QStringLiteral("X位置"),
                          singleText(o.value), cellsText(o.limit));
    return QStringLiteral("次の項目は印字位置が用紙の外にあるため、印刷されません。") + listedLines(lines) + kCrLf +
           QStringLiteral("ツール → レイアウト設定 → 印字位置設定 で直してください。");
}

// Changes only the layout passed in; the positions stay, and a second offPaperItems call skips
// these items.
void leaveOut(InvoiceLayout& layout, const QList<OffPaperItem>& items) {
    for (const OffPaperItem& o : items) layout.Items[o.item].PrintFlag = 0;
}

}  // namespace elvaro
