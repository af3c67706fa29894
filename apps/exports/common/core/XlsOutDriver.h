// The spreadsheet driver of the export programs over the workbook layer
// (platform/workbook.h, ledgerui/Mdl_XlsOut.h): one workbook of one sheet
// per run, built in memory: the header captions in row 1 with each
// column's number format, the data rows from row 2 in blocks of six rows
// (one assignment per block), the print decoration, then the workbook saved
// in the temporary folder and opened in the desktop's program. Nothing
// reaches the disk before the show step, so a run that ends without it
// (cancelled, stopped, failed) leaves no file behind.
#pragma once

#include "ledgerui/Mdl_XlsOut.h"
#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace exports {

using ledgerui::XlsShown;

// One column of an export's sheet: the caption of its header cell and the
// number format of the whole column (empty: the general format).
struct XlsColumn {
    QString caption;
    QString format;
    bool operator==(const XlsColumn&) const = default;
};

class XlsOutDriver {
public:
    // A new workbook whose one sheet is named sheetName, the captions in row
    // 1 of columns 1 on, each column's format, and an empty row block of
    // that many columns; the earlier run's workbook is let go. False (and no
    // workbook) when the sheet cannot take the name.
    bool Fnc_XlsOutStart(const QString& sheetName, const QList<XlsColumn>& columns);
    bool started() const { return book_ != nullptr; }
    int columnCount() const { return columns_; }

    // The block row being filled, one value per column (empty texts until set).
    QList<plat::xls::Value>& row() { return block_[rowInBlock_]; }
    int rowInBlock() const { return rowInBlock_; }
    // After a complete row: the block goes to the sheet when last is set or
    // the block holds six rows, else the next block row is taken.
    bool Fnc_XlsOutNextRow(bool last);
    // The block's filled rows to the sheet now (nothing when there are
    // none); every row put into the block reaches the sheet this way even
    // when no row was marked last.
    bool Fnc_XlsOutFlush();
    // The sheet row the next block starts at (2 for the first), and the
    // data rows on the sheet so far.
    int32_t nextSheetRow() const { return nextSheetRow_; }
    int32_t rowsWritten() const { return rowsWritten_; }

    // rowCount rows of the block from sheet row firstRow, columns 1 to the
    // column count, in one assignment.
    bool Fnc_XlsOutBlockWrite(int32_t firstRow, int32_t rowCount);

    // The print decoration of the used range: a thin outline, hairlines
    // between columns and rows, a thin line under the header, the header
    // grey, and the header row printed on every page.
    bool Fnc_XlsOutPrintStyle();
    // Every column's width to its widest shown text.
    bool Fnc_XlsOutAutoFit();

    // Saves the workbook as "<fileName>.xlsx" in the temporary folder and
    // opens it in the desktop's program; Failed when nothing was written.
    XlsShown Fnc_XlsOutShow(const QString& fileName);
    QString shownPath() const { return path_; }
    QString failure() const { return failure_; }

    // The end of a run: the workbook is let go. keepOpen is the run that was
    // shown, whose file stays with the user; otherwise the workbook is
    // dropped, and a file of this run that was saved is deleted again.
    void Fnc_XlsOutEnd(bool keepOpen);

    plat::xls::Sheet* sheet() { return book_ ? &book_->sheet() : nullptr; }
    const plat::xls::Workbook* workbook() const { return book_.get(); }

private:
    void emptyBlock();

    std::unique_ptr<plat::xls::Workbook> book_;
    plat::xls::Block block_, emptyBlock_;
    int columns_ = 0;
    int rowInBlock_ = 0;
    int32_t nextSheetRow_ = 2;
    int32_t rowsWritten_ = 0;
    QString path_;
    QString failure_;
};

}  // namespace exports
