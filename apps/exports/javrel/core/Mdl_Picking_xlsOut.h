// The picking matrix on the sheet: the header row (number, name, one
// two-line label per column entity, "合計"), the data rows in blocks of six,
// the totals row, the =SUM formulas of the row and column totals, the fitted
// widths and heights, the frozen header and name columns, and the print
// decoration with the totals in the grey dot pattern.
#pragma once

#include "exports/common/core/XlsOutDriver.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace javrel {

// 0 rows products, columns customers; 1 the reverse.
enum Orientation : int16_t { kRowsGoods = 0, kRowsCustomers = 1 };

// A customer or product met: the list entry text (key padded to 10
// characters, then the record number padded to 10), the record number and
// the index in order of first appearance (its column in a PickingRecord, or
// its record number minus 1).
struct PickingEntity {
    QString text;
    int32_t recNo = 0;
    int32_t index = 0;
    bool operator==(const PickingEntity&) const = default;
};

// "商品名" + LF + "規格" of product recNo, "社名" + LF + "店名" of customer
// recNo, and its number; empty texts when the record cannot be read.
void entityTexts(bool customer, int32_t recNo, QString& code, QString& label);

class Mdl_Picking_xlsOut {
public:
    explicit Mdl_Picking_xlsOut(exports::XlsOutDriver& driver) : driver_(driver) {}

    bool Fnc_XlsOutStart_Picking(const QString& sheetName, int16_t orientation, const QList<PickingEntity>& columns);
    // One row: the code, the label, then values[k] for k = 0..n-1 (blank
    // where 0); the block goes to the sheet when full or last.
    bool Fnc_XlsOutPickingRow(const QString& code, const QString& label, const QList<double>& values, int n,
                              bool last);
    bool Fnc_XlsOutSumFormula(int32_t column, int32_t row, int32_t firstColumn, int32_t firstRow,
                              int32_t lastColumn, int32_t lastRow);
    // The row totals of rows data rows and the column totals below them for
    // n value columns.
    bool totalFormulas(int32_t rows, int n);
    // 0 and 2 the widths of all columns, 1 the heights of all rows.
    bool Fnc_XlsOutAutoSize(int16_t mode);
    bool Fnc_XlsOutFreezePanes(int32_t splitColumn, int32_t splitRow);
    bool Fnc_XlsOutPrintStyle_Picking();

    int32_t rowsHanded() const { return rowsHanded_; }

private:
    exports::XlsOutDriver& driver_;
    int32_t rowsHanded_ = 0;
};

}  // namespace javrel
