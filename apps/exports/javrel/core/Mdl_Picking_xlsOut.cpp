/*
 * Builds the matrix through the driver's row buffer and its sheet. The start hands over the
 * header, each row is checked against the column count that follows from it, and the formulas,
 * fitting, panes and shading are then set directly on the sheet. Columns and rows count from 1:
 * the n value columns are 3 to n + 2 and the row totals stand in n + 3. The print decoration finds
 * the totals through the used range, so it has to come after the last row.
 */
#include "javrel/core/Mdl_Picking_xlsOut.h"

#include "datastore/CutNullStr.h"
#include "datastore/Goods.h"
#include "datastore/Tokui.h"
#include "ledgerui/Mdl_XlsOut.h"

namespace javrel {

using exports::XlsColumn;
using ledgerui::Fnc_GetRangeAddress;
using plat::xls::Value;

namespace {

constexpr int32_t kDotPattern = 17;  // 16 % grey
constexpr double kStartWidth = 30;

QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

}  // namespace

void entityTexts(bool customer, int32_t recNo, QString& code, QString& label) {
    if (customer) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        // Initialised again after a failed read, so that nothing the read may have put into t
        // reaches the sheet. The label is then a lone line feed, not an empty text.
        if (recNo < 1 || !zd::Fnc_ReadTokui(recNo, t)) t = zd::Fnc_InitTokui();
        code = cut(t.TokuiNo);
        label = cut(t.CompanyName) + u'\n' + cut(t.StoreName);
    } else {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        if (recNo < 1 || !zd::Fnc_ReadGoods(recNo, g)) g = zd::Fnc_InitGoods();
        code = cut(g.GoodsNo);
        label = cut(g.Name) + u'\n' + cut(g.Spec);
    }
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutStart_Picking(const QString& sheetName, int16_t orientation,
                                                   const QList<PickingEntity>& columns) {
    rowsHanded_ = 0;
    const bool rowsGoods = orientation == kRowsGoods;
    QList<XlsColumn> header;
    header << XlsColumn{rowsGoods ? QStringLiteral("商品№") : QStringLiteral("得意先№"), QStringLiteral("@")}
           << XlsColumn{rowsGoods ? QStringLiteral("商品名") : QStringLiteral("得意先名"), QStringLiteral("@")};
    // The labels as the ledgers hold them now.
    for (const PickingEntity& e : columns) {
        QString code, label;
        // The columns hold the other kind than the rows: with products down, rowsGoods is true and
        // asks for customers.
        entityTexts(rowsGoods, e.recNo, code, label);
        header << XlsColumn{label, QString()};
    }
    header << XlsColumn{QStringLiteral("合計"), QString()};
    if (!driver_.Fnc_XlsOutStart(sheetName, header)) return false;
    return driver_.sheet()->setColumnWidth(Fnc_GetRangeAddress(1, 0, int32_t(header.size()), 0), kStartWidth);
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutPickingRow(const QString& code, const QString& label, const QList<double>& values,
                                               int n, bool last) {
    // Code, label, n values and the row total make n + 3 cells; the total's cell is left to
    // totalFormulas.
    if (!driver_.started() || driver_.columnCount() != n + 3 || values.size() < n) return false;
    QList<Value>& row = driver_.row();
    row[0] = Value::text(code);
    row[1] = Value::text(label);
    for (int k = 0; k < n; ++k)
        row[k + 2] = values[k] != 0 ? Value::number(values[k]) : Value::text(QString());
    ++rowsHanded_;
    return driver_.Fnc_XlsOutNextRow(last);
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutSumFormula(int32_t column, int32_t row, int32_t firstColumn, int32_t firstRow,
                                               int32_t lastColumn, int32_t lastRow) {
    plat::xls::Sheet* sheet = driver_.sheet();
    return sheet && sheet->setFormula(Fnc_GetRangeAddress(column, row, 0, 0),
                                      QStringLiteral("=SUM(") +
                                          Fnc_GetRangeAddress(firstColumn, firstRow, lastColumn, lastRow) + u')');
}

bool Mdl_Picking_xlsOut::totalFormulas(int32_t rows, int n) {
    // Without value columns or without data rows a sum would take in its own
    // cell or the header: those totals are left out.
    bool ok = true;
    // With n = 28 and rows = 2, AE2 gets =SUM(C2:AD2). The call stands before "&& ok", so a
    // formula that fails does not keep the later ones from being written.
    if (n > 0)
        for (int32_t r = 2; r <= rows + 1; ++r) ok = Fnc_XlsOutSumFormula(n + 3, r, 3, r, n + 2, r) && ok;
    // Runs on to n + 3 so that the corner cell sums the row totals, AE4 as =SUM(AE2:AE3) in the
    // same example.
    if (rows > 0)
        for (int32_t c = 3; c <= n + 3; ++c) ok = Fnc_XlsOutSumFormula(c, rows + 2, c, 2, c, rows + 1) && ok;
    return ok;
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutAutoSize(int16_t mode) {
    plat::xls::Sheet* sheet = driver_.sheet();
    if (!sheet) return false;
    if (mode == 1) return sheet->autoFitRows(QStringLiteral("1:1048576"));
    if (mode == 0 || mode == 2) return sheet->autoFitColumns(QStringLiteral("A:XFD"));
    return false;
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutFreezePanes(int32_t splitColumn, int32_t splitRow) {
    plat::xls::Sheet* sheet = driver_.sheet();
    return sheet && sheet->freezePanes(splitColumn, splitRow);
}

bool Mdl_Picking_xlsOut::Fnc_XlsOutPrintStyle_Picking() {
    plat::xls::Sheet* sheet = driver_.sheet();
    if (!sheet || !ledgerui::decorateForPrint(*sheet, true)) return false;
    plat::xls::Range used;
    if (!plat::xls::parseRange(sheet->usedRange(), used)) return false;
    // The last used column and row are taken as the totals. Two products by two customers give
    // E2:E4 and A4:E4; starting the column at row 2 leaves the header its own fill.
    const int32_t c = used.lastColumn, l = used.lastRow;
    return sheet->setInteriorPattern(Fnc_GetRangeAddress(c, 2, c, l), kDotPattern) &&
           sheet->setInteriorPattern(Fnc_GetRangeAddress(1, l, c, l), kDotPattern);
}

}  // namespace javrel
