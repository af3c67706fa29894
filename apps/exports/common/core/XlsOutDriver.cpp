/*
 * Builds one workbook in memory and moves data rows into it block by block. A caller starts the
 * workbook, fills row() and calls Fnc_XlsOutNextRow for each row, flushes what is left, then shows
 * and ends. book_ is the state the methods share: while it is null, writing, styling and showing
 * report failure.
 */
#include "exports/common/core/XlsOutDriver.h"

#include "ledgerui/Mdl_XlsOut.h"
#include "platform/fs.h"

namespace exports {

using plat::xls::Value;

bool XlsOutDriver::Fnc_XlsOutStart(const QString& sheetName, const QList<XlsColumn>& columns) {
    // Passing true keeps the file of an earlier run on disk.
    Fnc_XlsOutEnd(true);
    path_.clear();
    failure_.clear();
    rowInBlock_ = 0;
    nextSheetRow_ = 2;
    rowsWritten_ = 0;
    columns_ = 0;
    // Held locally until the header is complete, so a failure on the way leaves book_ null.
    auto book = std::make_unique<plat::xls::Workbook>();
    plat::xls::Sheet& sheet = book->sheet();
    if (!sheet.setName(sheetName)) {
        failure_ = QStringLiteral("sheet name %1").arg(sheetName);
        return false;
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Sheet columns count from 1, list indexes from 0.
        const int32_t c = int32_t(i) + 1;
        if (!sheet.setValue(ledgerui::Fnc_GetRangeAddress(c, 1, 0, 0), Value::text(columns[i].caption))) return false;
        if (!columns[i].format.isEmpty() &&
            !sheet.setNumberFormatLocal(ledgerui::Fnc_GetRangeAddress(c, 0, c, 0), columns[i].format))
            return false;
    }
    // Must be set before emptyBlock, which sizes its rows by it.
    columns_ = int(columns.size());
    book_ = std::move(book);
    emptyBlock();
    return true;
}

void XlsOutDriver::emptyBlock() {
    // One empty block made per run and shared: a row put into the block
    // replaces its row whole.
    if (emptyBlock_.isEmpty() || emptyBlock_.first().size() != columns_) emptyBlock_ = ledgerui::emptyRowBlock(columns_);
    block_ = emptyBlock_;
}

bool XlsOutDriver::Fnc_XlsOutBlockWrite(int32_t firstRow, int32_t rowCount) {
    // A sheet without columns has nothing to take.
    if (!book_) return false;
    if (columns_ == 0) return true;
    return ledgerui::Fnc_XlsOutBlockWrite(book_->sheet(), block_, firstRow, rowCount);
}

bool XlsOutDriver::Fnc_XlsOutNextRow(bool last) {
    if (!book_) return false;
    if (last || rowInBlock_ == ledgerui::kBlockRows - 1) {
        // Turns the index of the row just filled into a number of rows: index 5 becomes the 6 rows
        // Fnc_XlsOutFlush writes.
        ++rowInBlock_;
        return Fnc_XlsOutFlush();
    }
    ++rowInBlock_;
    return true;
}

bool XlsOutDriver::Fnc_XlsOutFlush() {
    if (!book_) return false;
    if (rowInBlock_ == 0) return true;
    const int32_t rows = rowInBlock_;
    const bool ok = Fnc_XlsOutBlockWrite(nextSheetRow_, rows);
    // The next block follows the rows written: a block flushed before it
    // was full leaves no empty rows behind it.
    nextSheetRow_ += rows;
    // After a failed write the position still moves on and the block is emptied, but the rows are
    // not counted as written.
    if (ok) rowsWritten_ += rows;
    rowInBlock_ = 0;
    emptyBlock();
    return ok;
}

bool XlsOutDriver::Fnc_XlsOutPrintStyle() {
    return book_ && ledgerui::decorateForPrint(book_->sheet(), true);
}

bool XlsOutDriver::Fnc_XlsOutAutoFit() { return book_ && book_->sheet().autoFitColumns(QStringLiteral("A:XFD")); }

XlsShown XlsOutDriver::Fnc_XlsOutShow(const QString& fileName) {
    path_.clear();
    if (!book_) {
        failure_ = QStringLiteral("no workbook");
        return XlsShown::Failed;
    }
    return ledgerui::saveAndShow(*book_, fileName, path_, failure_);
}

void XlsOutDriver::Fnc_XlsOutEnd(bool keepOpen) {
    // The file must be removed before path_ is cleared, as path_ is the only record of it.
    if (!keepOpen && !path_.isEmpty()) plat::fs::removeFile(path_);
    if (!keepOpen) path_.clear();
    book_.reset();
    block_.clear();
    rowInBlock_ = 0;
}

}  // namespace exports
