#include "elvaro/core/InvoicePaper.h"

#include "platform/print/device.h"
#include "platform/print/papers.h"

#include <QPageSize>
#include <limits>
#include <memory>

namespace elvaro {

namespace {

// A page size in inches to the hundredth of a millimetre, not the rounded
// inches Qt gives (A4 is 8.2677 inches wide, not 8.27).
QSizeF inchesOf(const QPageSize& size) { return size.size(QPageSize::Millimeter) / 25.4; }

bool validPaperNumber(int32_t paper) { return paper > 0 && paper <= std::numeric_limits<int16_t>::max(); }

}  // namespace

void setInvoicePaper(const InvoiceLayout& layout, plat::print::Printer& printer) {
    // Nothing of an earlier job's paper stays: a printer that holds its paper
    // prints on the paper it holds.
    printer.usePaperHeld();
    const int32_t paper = layout.paperSize();
    if (layout.setPaperSize() && validPaperNumber(paper) && printer.setPaperSize(int16_t(paper))) return;
    printer.setPageInches(inchesOf(QPageSize(QPageSize::A4)));
}

QSizeF printedArea(const plat::print::Printer& printer) {
    const QSizeF area(printer.printableWidth(), printer.printableHeight());
    return area.width() > 0 && area.height() > 0 ? area : QSizeF();
}

QSizeF invoiceArea(const InvoiceLayout& layout, const plat::print::Printer* printer) {
    if (printer)
        if (const QSizeF area = printedArea(*printer); !area.isEmpty()) return area;
    if (layout.setPaperSize() && validPaperNumber(layout.paperSize()))
        if (const std::optional<QPageSize> size = plat::print::pageSizeOf(int16_t(layout.paperSize())))
            return inchesOf(*size);
    return inchesOf(QPageSize(QPageSize::A4));
}

QSizeF invoiceArea(const InvoiceLayout& layout) {
    const QString name = layout.PrinterName.isEmpty() ? plat::print::printer().deviceName() : layout.PrinterName;
    std::unique_ptr<plat::print::Printer> printer = name.isEmpty() ? nullptr : plat::print::printerSystem().open(name);
    if (printer) setInvoicePaper(layout, *printer);
    return invoiceArea(layout, printer.get());
}

}  // namespace elvaro
