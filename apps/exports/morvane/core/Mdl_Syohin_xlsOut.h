// The rows of the product export: the 12 product items, each with the
// header caption of its column, the column's number format and its value
// from the product record. Texts are the stored fields with their trailing
// blanks; the pack quantity is stored x 10, the cost unit price x 100.
#pragma once

#include "datastore/Goods.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/workbook.h"

#include <QList>
#include <QString>

namespace morvane {

// The header caption and number format of a product item code; an empty
// caption and the general format outside 1 to 12.
exports::XlsColumn productColumn(int code);

QList<plat::xls::Value> productRow(const QList<int>& codes, const zd::GoodsRecord& g);

// Product recNo, read with the file layer's retries while another program
// holds the file. False when it cannot be read.
bool Fnc_GoodsSearchRecRead(int32_t recNo, zd::GoodsRecord& g);

class Mdl_Syohin_xlsOut {
public:
    explicit Mdl_Syohin_xlsOut(exports::XlsOutDriver& driver) : driver_(driver) {}

    bool Fnc_XlsOutStart_Syohin(const QString& sheetName, const QList<int>& codes);
    // Product recNo's row into the block, the block to the sheet when full
    // or when last. False, and no row, when the product cannot be read.
    bool Fnc_XlsOutSyouhinData(int32_t recNo, bool last);

private:
    exports::XlsOutDriver& driver_;
    QList<int> codes_;
};

}  // namespace morvane
