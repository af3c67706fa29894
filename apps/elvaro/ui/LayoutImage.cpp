/*
 * Draws the invoice page from a layout: ruled lines first, then the items, each as its stored text
 * or a fixed sample. sampleText decides what an item shows, and drawLayoutItems places it once, or
 * once per detail line when isDetailItem says so. printLayoutImage runs the same drawing as a
 * print job, after preparePrinter has chosen the printer and the grid has been set. The drawing
 * functions go on after a failed line or item and report the failure in their result.
 */
#include "elvaro/ui/LayoutImage.h"

#include "datastore/Mdl_Format.h"
#include "elvaro/core/InvoicePaper.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/Mdl_Print.h"
#include "elvaro/core/SenderCheck.h"
#include "platform/print/device.h"

namespace elvaro {

namespace {

// The nine-digit sample of an amount, with thousands separators when the
// layout's switch n says so.
QString amountSample(const InvoiceLayout& layout, int separator) {
    // The width has to hold the separators too: 999,999,999 takes 11 characters, 999999999 takes
    // 9.
    const bool commas = layout.General.separator(separator);
    QString out;
    zd::Fnc_NumFormat(QStringLiteral("999999999"), commas ? 11 : 9, 0, commas, 10, QStringLiteral(" "), false, out);
    return out;
}

QString unitPriceSample(const InvoiceLayout& layout) {
    // Two decimals count in the width: 999,999.99 takes 10 characters, 999999.99 takes 9.
    const bool commas = layout.General.separator(4);
    QString out;
    zd::Fnc_NumFormat(QStringLiteral("999999.99"), commas ? 10 : 9, 2, commas, 10, QStringLiteral(" "), false, out);
    return out;
}

}  // namespace

// Item 151 is listed here but has no case of its own in sampleText, so its stored text is what
// gets repeated on the detail lines.
bool isDetailItem(int item) {
    switch (item) {
    case 151: case 153: case 155: case 156: case 158: case 159: case 161:
    case 162: case 164: case 165: case 167: case 169: case 171: case 173:
        return true;
    default:
        return false;
    }
}

// An empty result makes drawLayoutItems skip the item. The view changes only items 0, 17, 104, 106
// and 108; the samples of 171, 173 and 201 appear in both views.
QString sampleText(const InvoiceLayout& layout, int item, bool invoiceView) {
    const QString text = storedText(layout.Texts.value(item));
    switch (item) {
    case 0: return invoiceView ? text : text + QStringLiteral("(控え)");
    case 17: return invoiceView ? QString() : text;
    case 50: return text + QStringLiteral("999-9999");
    case 51: return QStringLiteral("********************* 住  所  1 ******************");
    case 52: return QStringLiteral("********************* 住  所  2 ******************");
    case 53: return QStringLiteral("● -------------  請 求 書 名 称  ------------- ●") + text;
    case 104: return invoiceView ? amountSample(layout, 1) : QString();
    case 106: return invoiceView ? amountSample(layout, 2) : QString();
    case 108: return invoiceView ? amountSample(layout, 3) : QString();
    case 153: return QStringLiteral("99999999999");
    case 155: return QStringLiteral("* ------  品名  ------- *");
    case 156: return QStringLiteral("* ------  規格  ------- *");
    case 158: return QStringLiteral("* 商品コード1*");
    case 159: return QStringLiteral("* 商品コード2*");
    case 161: return QStringLiteral("Color**");
    case 162: return QStringLiteral("9999999");
    case 164: return QStringLiteral("SIZE*");
    case 165: return QStringLiteral("99999");
    case 167: return QStringLiteral("個");
    case 169: return QStringLiteral("999999.9");
    case 171: return unitPriceSample(layout);
    case 173: return amountSample(layout, 5);
    case 201: return amountSample(layout, 6);
    // A bank line's sample is no bank: not printed, so not shown.
    case 8: case 9: case 10: case 11: case 12: return isSampleBankLine(item, text) ? QString() : text;
    default: return text;  // captions, own-company lines, patterns as stored
    }
}

bool drawRuledLines(const QList<RuledLine>& lines, const std::function<int16_t(int16_t)>& widthOf) {
    bool ok = true;
    for (const RuledLine& l : lines) {
        // An empty std::function throws when called, so it is tested before use.
        const int16_t width = widthOf ? widthOf(l.Width) : l.Width;
        // The call stands left of && so that a line is still drawn after an earlier one failed;
        // with ok first, the rest would be skipped.
        ok = Fnc_PrintLine(l.X1, l.Y1, l.X2, l.Y2, width, l.Style, l.Box, l.Color) && ok;
    }
    return ok;
}

bool drawLayoutItems(const InvoiceLayout& layout, bool invoiceView, const TextAtCell& placer) {
    // The caller's placer replaces only the placing of the text; choice of items, fonts and rows
    // stays the same for every target.
    const TextAtCell put = placer ? placer : [](float column, float row, const QString& text) {
        return Fnc_PrintString(column, row, text, 0);
    };
    const int lines = layout.General.detailLinesPerPage();
    const int rowsPerLine = layout.General.rowsPerDetailLine();
    bool ok = true;
    for (const LayoutItemInfo& info : layoutItems()) {
        const SPrintFontRecord item = layout.Items.value(info.item);
        if (item.PrintFlag == 0) continue;
        const QString text = sampleText(layout, info.item, invoiceView);
        if (text.isEmpty()) continue;
        // Without its font the item is left out rather than drawn in the font of the item before
        // it; the others still follow.
        if (!Fnc_SetPrintFontItem(item)) {
            ok = false;
            continue;
        }
        if (!isDetailItem(info.item)) {
            ok = put(item.X, item.Y, text) && ok;
            continue;
        }
        // With Y 20 and 3 rows a line, the first three lines land on rows 20, 23 and 26. A page of
        // 0 lines draws no detail values.
        for (int k = 0; k < lines; ++k) ok = put(item.X, item.Y + float(k * rowsPerLine), text) && ok;
    }
    return ok;
}

bool preparePrinter(const InvoiceLayout& layout) {
    Fnc_SetTrackDefault(false);
    bool ok = true;
    if (!layout.PrinterName.isEmpty()) ok = Fnc_SelectPrinter(layout.PrinterName);
    // Comes after the selection so that the paper is set on the printer just chosen. It is also
    // set when the selection failed, on the printer that stayed current.
    setInvoicePaper(layout, plat::print::printer());
    return ok;
}

bool printLayoutImage(const InvoiceLayout& layout, bool invoiceView) {
    if (!preparePrinter(layout)) return false;
    // Output goes back to the program's printer, in case a drawing surface was set before.
    setPrintDevice(nullptr);
    plat::print::Printer& printer = plat::print::printer();
    printer.setDocumentName(QStringLiteral("請求書レイアウト"));
    // The grid must be set before anything is placed by cell. The chain stops at the first failing
    // step, and the job is then killed instead of ending as a partial page.
    const bool drawn = setPrintGrid(layout.General) && drawRuledLines(layout.Lines) &&
                       drawLayoutItems(layout, invoiceView);
    if (!drawn) {
        printer.killDoc();
        return false;
    }
    return printer.endDoc();
}

}  // namespace elvaro
