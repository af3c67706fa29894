// The paper an invoice prints on: the paper size of the printer settings
// where it is set and the printer offers it; else, on a printer that makes
// its pages (the PDF printer), A4, the paper the invoice layout is drawn
// for, whatever paper an earlier job had. A printer that holds its own
// paper prints on it (its default), whatever paper an earlier job set.
#pragma once

#include "elvaro/core/InvoiceLayout.h"

namespace plat::print {
class Printer;
}

namespace elvaro {

void setInvoicePaper(const InvoiceLayout& layout, plat::print::Printer& printer);

}  // namespace elvaro
