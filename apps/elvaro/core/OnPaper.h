// Where a layout item may start. X and Y are cells of the invoice grid, and
// the item's top-left corner, x = (X - 1) W + X0 and y = Y H + Y0 in twips
// (Mdl_Print.h), must lie on the paper the invoice prints on (InvoicePaper.h
// invoiceArea) at the grid in force: the cells fixed, or measured on the
// printer the invoice prints on, and the margins. So the limits in cells
// follow the paper and the base settings: a smaller paper, a wider cell or
// a larger margin leaves fewer cells on it. Below, X and Y run from 0; a
// value no editor stores (not finite, negative) is damage of SPRINT.KMB
// (soundItemNumbers), while an item that the grid puts off the paper is the
// layout's to mend in 印字位置設定 and is named before anything prints or
// previews.
#pragma once

#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/Mdl_Print.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <limits>

namespace elvaro {

// The largest X and Y, in cells, at which an item still starts on the
// paper; without limit along an axis whose cell has no size.
struct PositionLimits {
    double maxX = std::numeric_limits<double>::infinity();
    double maxY = std::numeric_limits<double>::infinity();
};
// area: what the printer prints of the paper, inches (invoiceArea).
PositionLimits positionLimits(const PrintGrid& grid, QSizeF area);

// The grid records 1 and 2 make on the printer the invoice prints on (the
// printer named, else the program's printer); the program's printer stays
// as it is.
PrintGrid gridInForce(const GeneralLayout& general, const QString& printerName);

// The limits of the layout files as they stand (records 1 and 2, the
// printer and paper of records 300) on the paper the invoice prints on.
// False when a record cannot be read.
bool readPositionLimits(PositionLimits& limits);

// A limit as a message says it: cut (not rounded) to three decimals, so that
// the number shown is one the limit takes ("223.545", "100").
QString cellsText(double cells);

struct OffPaperItem {
    int item;
    bool isY;      // the Y position, else the X position
    float value;   // cells
    double limit;  // cells
    bool operator==(const OffPaperItem&) const = default;
};
// The items the layout prints (print switch on) that start off the paper,
// in group and item order; an item off along both axes is named for its X.
QList<OffPaperItem> offPaperItems(const InvoiceLayout& layout, const PositionLimits& limits);

// Which items, their positions and limits, that they are not printed, and
// where they are mended (lines end in CR LF); empty when there are none.
QString offPaperNotice(const QList<OffPaperItem>& items);

// Their print switches off in layout: off the paper nothing of them shows,
// and so far off their place would not be a number the drawing takes.
void leaveOut(InvoiceLayout& layout, const QList<OffPaperItem>& items);

}  // namespace elvaro
