/*
 * Builds the columns and rows of the product sheet from a list of item codes. The start keeps the
 * codes and sets up the columns; each later call reads one product, converts its fields in the
 * order of those codes and hands the row to the driver. The start must come first, or the rows
 * would have no codes to follow.
 */
#include "morvane/core/Mdl_Syohin_xlsOut.h"

#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/LedgerExport.h"

namespace morvane {

using plat::xls::Value;

namespace {

const QString kText = QStringLiteral("@");
const QString kYen = QStringLiteral("\\#,##0");
const QString kYenCents = QStringLiteral("\\#,##0.00;\\-#,##0.00");

// The field as stored, trailing blanks and all; a NUL and what follows it
// cannot go into a sheet's cell.
Value stored(const QString& field) {
    const qsizetype nul = field.indexOf(QChar(u'\0'));
    return Value::text(nul < 0 ? field : field.left(nul));
}

}  // namespace

// Codes 7, 10 and 11 are the ones productRow writes as numbers; a code moved between text and
// number must be changed in both functions.
exports::XlsColumn productColumn(int code) {
    const QString caption = exports::itemCaption(exports::ItemTable::Product, code);
    if (caption.isEmpty()) return {};
    switch (code) {
    case 7: return {caption, QString()};
    case 10: return {caption, kYenCents};
    case 11: return {caption, kYen};
    }
    return {caption, kText};
}

QList<Value> productRow(const QList<int>& codes, const zd::GoodsRecord& g) {
    QList<Value> row;
    for (int code : codes) {
        // An unknown code still adds an empty value, which keeps the following values under their
        // captions.
        Value v = Value::text(QString());
        switch (code) {
        case 1: v = stored(g.GoodsNo); break;
        case 2: v = stored(g.Name); break;
        case 3: v = stored(g.Spec); break;
        case 4: v = stored(g.GoodsCode1); break;
        case 5: v = stored(g.GoodsCode2); break;
        case 6: v = stored(g.Color); break;
        // Stored x 10: 125 gives 12.5.
        case 7: v = Value::number(double(g.UnitsPerCase) / 10.0); break;
        case 8: v = stored(g.Size); break;
        case 9: v = stored(g.Unit); break;
        // Currency is held x 10,000; the cost unit price is stored x 100 besides.
        case 10: v = Value::number(double(g.CostUnitPrice) / 10000.0 / 100.0); break;
        // 1500000 gives 150; unlike the cost price, there is no further factor of 100.
        case 11: v = Value::number(double(g.SellingUnitPrice) / 10000.0); break;
        case 12: v = stored(g.DataImportCode); break;
        default: break;
        }
        row << v;
    }
    return row;
}

bool Fnc_GoodsSearchRecRead(int32_t recNo, zd::GoodsRecord& g) {
    // Resets the record first, so nothing from an earlier product is left in it.
    g = zd::Fnc_InitGoods();
    return zd::Fnc_ReadGoods(recNo, g);
}

bool Mdl_Syohin_xlsOut::Fnc_XlsOutStart_Syohin(const QString& sheetName, const QList<int>& codes) {
    codes_ = codes;
    return driver_.Fnc_XlsOutStart(sheetName, exports::columnsOf(codes, &productColumn));
}

bool Mdl_Syohin_xlsOut::Fnc_XlsOutSyouhinData(int32_t recNo, bool last) {
    zd::GoodsRecord g;
    if (!Fnc_GoodsSearchRecRead(recNo, g)) return false;
    driver_.row() = productRow(codes_, g);
    return driver_.Fnc_XlsOutNextRow(last);
}

}  // namespace morvane
