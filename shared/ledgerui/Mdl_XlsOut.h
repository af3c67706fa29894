// What every spreadsheet export of the suite does alike over the workbook
// layer (platform/workbook.h): column letters and range addresses, the
// block of six rows written to the sheet by one assignment, the print
// decoration of the used range (outline, inner lines, the thin line under
// the header, the grey header, the header as print title), and the
// workbook saved and shown in the desktop's program.
#pragma once

#include "platform/workbook.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace ledgerui {

// Column number to letters (mode 1: 27 gives "AA"), letters to number
// (mode 2: "AA" or "ａｂ" give 27 and 28), mode 0 a number first, then
// letters. An empty text for anything else (0, "A1", another mode).
QVariant Fnc_XlsColumnConvert(const QVariant& value, int16_t mode);

// "A1", "C:C" (row 0: a whole column, the end column follows), "4:4"
// (column 0: a whole row), "A2:E7"; empty when the start column or row is
// negative or both are 0.
QString Fnc_GetRangeAddress(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow);

// Rows of an export's row block: six rows of columns values.
constexpr int kBlockRows = 6;
// A row block of empty texts.
plat::xls::Block emptyRowBlock(int columns);

// The block's top rowCount rows into the sheet from startRow on, columns 1
// to the block's width, by one assignment.
bool Fnc_XlsOutBlockWrite(plat::xls::Sheet& sheet, const plat::xls::Block& block, int32_t startRow,
                          int32_t rowCount);

// The print decoration of the used range (the header in row 1, then the
// data rows): a thin outline, hairlines between the columns and, with
// rowLines, between the rows, a thin line under the header, the header
// grey (&HAEAEAE) and printed on every page.
bool decorateForPrint(plat::xls::Sheet& sheet, bool rowLines);

// How a run ended when it was shown.
enum class XlsShown {
    Opened,     // in the desktop's program
    NoProgram,  // saved in the desktop folder; the desktop has no program for workbooks
    NotOpened,  // saved; the program did not start
    Failed,     // no workbook was written
};

// The workbook saved as "<fileName>.xlsx" in the temporary folder and opened
// in the desktop's program, where the user saves it as they like; without a
// program for workbooks, saved in the desktop folder. path is where it was
// saved (empty when it was not), failure why it was not.
XlsShown saveAndShow(plat::xls::Workbook& book, const QString& fileName, QString& path, QString& failure);

}  // namespace ledgerui
