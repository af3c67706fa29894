// The rows of the customer export: the 28 customer items, each with the
// header caption of its column, the column's number format and its value
// from the customer record, its detail record or its group. Texts are cut
// at NUL and trimmed; days, and the billing tax rate, are numbers.
#pragma once

#include "datastore/Tokui.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <functional>

namespace lorvick {

// The header caption and number format of a customer item code; an empty
// caption and the general format outside 1 to 28.
exports::XlsColumn customerColumn(int code);

// The row of one customer for the item codes; groupName gives the name of a
// group number (asked for each time item 26 is met).
QList<plat::xls::Value> customerRow(const QList<int>& codes, const zd::TokuiRecord& t, const zd::Tokui2Record& t2,
                                    const std::function<QString(int32_t)>& groupName);

class Mdl_Tokuisaki_xlsOut {
public:
    explicit Mdl_Tokuisaki_xlsOut(exports::XlsOutDriver& driver) : driver_(driver) {}

    // The workbook of a run, its one sheet named sheetName, the captions of
    // the codes in row 1 with their formats. False when there is none.
    bool Fnc_XlsOutStart_Tokuisaki(const QString& sheetName, const QList<int>& codes);
    // Customer recNo's row into the block, the block to the sheet when full
    // or when last. False, and no row, when the customer cannot be read.
    bool Fnc_XlsOutTokuisakiData(int32_t recNo, bool last);

private:
    exports::XlsOutDriver& driver_;
    QList<int> codes_;
};

}  // namespace lorvick
