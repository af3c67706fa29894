#include "elvaro/core/InvoicePaper.h"

#include "platform/print/device.h"

#include <QPageSize>
#include <limits>

namespace elvaro {

void setInvoicePaper(const InvoiceLayout& layout, plat::print::Printer& printer) {
    // Nothing of an earlier job's paper stays: a printer that holds its paper
    // prints on the paper it holds.
    printer.usePaperHeld();
    const int32_t paper = layout.paperSize();
    if (layout.setPaperSize() && paper > 0 && paper <= std::numeric_limits<int16_t>::max() &&
        printer.setPaperSize(int16_t(paper)))
        return;
    printer.setPageInches(QPageSize(QPageSize::A4).size(QPageSize::Millimeter) / 25.4);
}

}  // namespace elvaro
