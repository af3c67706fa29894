// The paper an invoice prints on: the paper size of the printer settings
// where it is set and the printer offers it; else, on a printer that makes
// its pages (the PDF printer), A4, the paper the invoice layout is drawn
// for, whatever paper an earlier job had. A printer that holds its own
// paper prints on it (its default), whatever paper an earlier job set.
//
// Where on it an item may start is asked of the printer as it will print
// (invoiceArea), so that the editor, the preview and the run bound the
// items by the same paper.
#pragma once

#include "elvaro/core/InvoiceLayout.h"

#include <QSizeF>

namespace plat::print {
class Printer;
}

namespace elvaro {

void setInvoicePaper(const InvoiceLayout& layout, plat::print::Printer& printer);

// The area the invoice of layout prints on, in inches from the point the
// printer draws from: what printer, set up for the invoice (setInvoicePaper
// done), prints of its paper (its printable area); where there is no
// printer or it cannot say, the paper the printer settings name (SPRINT3.KMB
// record 300 with its switch on), else A4.
QSizeF invoiceArea(const InvoiceLayout& layout, const plat::print::Printer* printer);

// The same without printing: the invoice's printer (the one the layout
// names, else the program's) opened on its own and set up for the invoice,
// so that the program's printer stays as it is.
QSizeF invoiceArea(const InvoiceLayout& layout);

}  // namespace elvaro
