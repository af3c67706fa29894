/*
 * Builds a price list workbook row by row. Fnc_XlsOutStart makes the sheet and header,
 * Fnc_XlsOutTankaData collects rows in block_ and flushBlock writes them out, with isLast sending
 * the remainder. The print style, which counts on the header being in row 1, and all price rows
 * must come before Fnc_XlsOutTitle, which pushes the sheet down. Fnc_XlsOutFinish_Tanka then saves
 * and opens the book. The methods share book_ and refuse to work while it is null.
 */
#include "ledgerui/Mdl_CustomerGoodsTanka_xlsOut.h"

#include "datastore/CGTanka.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Tokui.h"
#include "ledgerui/Mdl_XlsOut.h"

namespace ledgerui {

using plat::xls::Value;

namespace {

const QString kText = QStringLiteral("@");
const QString kYen = QStringLiteral("\\#,##0;\\-#,##0");

struct Column {
    QString header, format;
};

// The order here must match the order in which Fnc_XlsOutTankaData fills a row, as values are
// placed by position alone.
QList<Column> columnsOf(int16_t view) {
    if (view == 1)
        return {{QStringLiteral("グループ区分"), kText},
                {QStringLiteral("得意先№\r\nグループ№"), kText},
                {QStringLiteral("得意先名\r\nグループ名"), kText},
                {QStringLiteral("売価"), kYen},
                {QStringLiteral("原価の設定有無"), kText},
                {QStringLiteral("原単価"), kYen}};
    return {{QStringLiteral("商品№"), kText},
            {QStringLiteral("商品名"), kText},
            {QStringLiteral("売価"), kYen},
            {QStringLiteral("原価の設定有無"), kText},
            {QStringLiteral("原単価"), kYen}};
}

QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

// The stored prices as currency amounts in yen: the cost is held x 100.
Value sellingOf(const zd::CGTankaRecord& p) { return Value::number(double(p.SellingUnitPrice) / 10000.0); }
// Prices are integers scaled by 10000, and the cost by another 100: a cost of 150 yen is held as
// 150000000, a selling price of 150 yen as 1500000.
Value costOf(const zd::CGTankaRecord& p) { return Value::number(double(p.CostUnitPrice) / 1000000.0); }
// The flag is -1 for set and 0 for not set; another value leaves the cell empty.
Value costFlagOf(const zd::CGTankaRecord& p) {
    if (p.CostPriceSet == -1) return Value::text(QStringLiteral("○"));
    if (p.CostPriceSet == 0) return Value::text(QStringLiteral("Ｘ"));
    return Value::text(QString());
}

}  // namespace

// Rows may be added only after this has returned true, since block_ gets its shape at the very
// end. fileName_ is not reset, so it can be set before or after the start.
bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutStart(const QString& sheetName, int16_t viewKind) {
    rowsInBlock_ = 0;
    // Row 1 holds the header.
    nextBlockRow_ = 2;
    rowsWritten_ = 0;
    columns_ = 0;
    path_.clear();
    failure_.clear();
    book_ = std::make_unique<plat::xls::Workbook>();
    prices_ = std::make_unique<zd::RecordRuns>(zd::kSlotCGTanka);
    customerRuns_ = std::make_unique<zd::RecordRuns>(zd::kSlotTokui);
    // Emptied along with the readers, so a new run does not show owners read in an earlier one.
    customers_.clear();
    products_ = std::make_unique<zd::RecordRuns>(zd::kSlotGoods);
    groups_.clear();
    plat::xls::Sheet& sheet = book_->sheet();
    if (!sheet.setName(sheetName)) return false;
    const QList<Column> columns = columnsOf(viewKind);
    for (int i = 0; i <= 10 && i < columns.size(); ++i) {
        // For i = 3 the header goes to "D1", and the format below to the whole column "D:D".
        if (!sheet.setValue(Fnc_GetRangeAddress(i + 1, 1, 0, 0), Value::text(columns[i].header))) return false;
        if (!columns[i].format.isEmpty() &&
            !sheet.setNumberFormatLocal(Fnc_GetRangeAddress(i + 1, 0, i + 1, 0), columns[i].format))
            return false;
        ++columns_;
    }
    block_ = emptyRowBlock(columns_);
    return true;
}

bool Mdl_CustomerGoodsTanka_xlsOut::flushBlock() {
    const bool ok = Fnc_XlsOutBlockWrite(book_->sheet(), block_, nextBlockRow_, rowsInBlock_);
    // Advances by a whole block even when fewer rows were written, so a short block has to be the
    // last one; another row after it would leave a gap.
    nextBlockRow_ += kBlockRows;
    rowsInBlock_ = 0;
    block_ = emptyRowBlock(columns_);
    return ok;
}

bool Mdl_CustomerGoodsTanka_xlsOut::readOwner(const zd::CGTankaRecord& p, zd::TokuiRecord& customer,
                                              zd::GroupRecord& group) {
    // Kind 0 makes Buyer a customer record number, any other kind a group number. The same number
    // can occur in both, hence two maps. Only the matching output is filled, and a failed read is
    // not remembered.
    if (p.Kind == 0) {
        auto it = customers_.find(p.Buyer);
        if (it == customers_.end()) {
            if (!customerRuns_->read(p.Buyer, customer)) return false;
            it = customers_.emplace(p.Buyer, customer).first;
        }
        customer = it->second;
        return true;
    }
    auto it = groups_.find(p.Buyer);
    if (it == groups_.end()) {
        if (!zd::Fnc_ReadGroup(p.Buyer, group)) return false;
        it = groups_.emplace(p.Buyer, group).first;
    }
    group = it->second;
    return true;
}

bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutTankaData(int32_t priceRecordNo, bool isLast, int16_t viewKind) {
    if (!book_) return false;
    zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
    zd::TokuiRecord customer;
    zd::GroupRecord group;
    zd::GoodsRecord product;
    // The order matters: the owner and product are looked up through Buyer and GoodsRecNo, which
    // the price read fills in.
    const bool read = priceRecordNo > 0 && prices_->read(priceRecordNo, p) && readOwner(p, customer, group) &&
                      products_->read(p.GoodsRecNo, product);
    if (!read) {
        // The rows held still reach the sheet when the last price is left out.
        if (isLast && rowsInBlock_ > 0) flushBlock();
        return false;
    }
    // Taken after the reads have succeeded, so a skipped price leaves no empty row. The reference
    // must not be used after flushBlock, which replaces block_.
    QList<Value>& row = block_[rowsInBlock_];
    if (viewKind == 1) {
        const bool isCustomer = p.Kind == 0;
        row = {Value::text(isCustomer ? QStringLiteral("得意先") : QStringLiteral("グループ")),
               Value::text(isCustomer ? cut(customer.TokuiNo) : QString::number(p.Buyer)),
               Value::text(isCustomer ? cut(customer.CompanyName) + u' ' + cut(customer.StoreName) : cut(group.GroupName)),
               sellingOf(p), costFlagOf(p), costOf(p)};
    } else {
        row = {Value::text(cut(product.GoodsNo)), Value::text(cut(product.Name)), sellingOf(p), costFlagOf(p),
               costOf(p)};
    }
    while (row.size() < columns_) row << Value::text(QString());
    // Keeps the row exactly as wide as the header, because the block write takes its width from
    // the first row.
    row = row.mid(0, columns_);
    ++rowsWritten_;
    // With blocks of six, 20 prices are written after the 6th, 12th, 18th and 20th, to rows 2-7,
    // 8-13, 14-19 and 20-21.
    if (isLast || rowsInBlock_ == kBlockRows - 1) {
        ++rowsInBlock_;
        return flushBlock();
    }
    ++rowsInBlock_;
    return true;
}

bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutPrintStyle_Tanka() {
    // With no price rows the lines between rows are left out.
    return book_ && decorateForPrint(book_->sheet(), rowsWritten_ > 0);
}

bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutTitle(const QStringList& titleLines, int16_t count) {
    if (!book_ || count < 0 || count > titleLines.size()) return false;
    plat::xls::Sheet& sheet = book_->sheet();
    // The widths first, so that the long titles do not widen column A.
    if (!sheet.autoFitColumns(QStringLiteral("A:XFD"))) return false;
    // Two title lines insert rows "1:3": the titles take A1 and A2, row 3 stays empty and the
    // header moves to row 4. nextBlockRow_ does not follow.
    if (!sheet.insertRows(QStringLiteral("1:") + QString::number(count + 1))) return false;
    for (int k = 1; k <= count; ++k)
        if (!sheet.setValue(QStringLiteral("A") + QString::number(k), Value::text(titleLines[k - 1]))) return false;
    return true;
}

bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutColumnWidth(const QString& columnsAddress, float width) {
    return book_ && book_->sheet().setColumnWidth(columnsAddress, width);
}

bool Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutRowAutoFit(int16_t row) {
    // Column 0 stands for none, so row 5 becomes "5:5".
    return book_ && book_->sheet().autoFitRows(Fnc_GetRangeAddress(0, row, 0, 0));
}

XlsShown Mdl_CustomerGoodsTanka_xlsOut::Fnc_XlsOutFinish_Tanka(bool autoFitColumns) {
    if (!book_) {
        failure_ = QStringLiteral("no workbook");
        return XlsShown::Failed;
    }
    // A failed fit affects the looks alone and does not stop the save.
    if (autoFitColumns) book_->sheet().autoFitColumns(QStringLiteral("A:XFD"));
    return saveAndShow(*book_, fileName_, path_, failure_);
}

}  // namespace ledgerui
