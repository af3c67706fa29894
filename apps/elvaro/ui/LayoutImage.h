// The invoice page as the layout makes it, drawn through the printer
// primitives of Mdl_Print on their device (the program's printer, or the
// surface set with setPrintDevice): the ruled lines in list order, then
// every layout item whose print switch is on, data items with fixed sample
// values. The preview (SFrm_PrintImage) draws it on a picture, the sample
// print on a printer; both take the grid as the caller set it.
#pragma once

#include "elvaro/core/InvoiceLayout.h"

#include <QString>
#include <functional>

namespace elvaro {

// What an item shows in the invoice view (true) or the copy view ("控え":
// the title with "(控え)", the message of the second and later sheets, no
// amounts); empty when it draws nothing.
QString sampleText(const InvoiceLayout& layout, int item, bool invoiceView);
// The detail values, drawn once a detail line.
bool isDetailItem(int item);

// The lines in use, in drawing order; widthOf turns a stored width into the
// width drawn (the preview's pixels), unchanged when not given.
bool drawRuledLines(const QList<RuledLine>& lines, const std::function<int16_t(int16_t)>& widthOf = {});

// Draws one text at a grid cell; the font is set.
using TextAtCell = std::function<bool(float column, float row, const QString& text)>;

// The items of the 57 the layout prints, each in its font at its cell; the
// detail values at Y, Y + rows a line, ... for the lines of a page. placer
// draws each text (Fnc_PrintString when not given).
bool drawLayoutItems(const InvoiceLayout& layout, bool invoiceView, const TextAtCell& placer = {});

// The layout's page on the program's printer, as the print run sets it up
// (printer of the layout, paper, grid of records 1 and 2), then the job
// ended. False when the layout's printer is gone or a step fails.
bool printLayoutImage(const InvoiceLayout& layout, bool invoiceView);

// The print run's set-up of the program's printer for the layout: not
// following the default printer, the layout's printer when it names one
// that is installed, the paper size when the layout says so. False when the
// named printer is not installed (the current one stays).
bool preparePrinter(const InvoiceLayout& layout);

}  // namespace elvaro
