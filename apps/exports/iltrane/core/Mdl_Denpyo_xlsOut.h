// The rows of the slip export: the 35 slip items (one row per slip) and the
// 55 detail items (one row per detail line; codes 1-20 and 41-55 the slip's,
// 21-40 the line's), each with the header caption of its column, the
// column's number format and its value taken from the slip header, the
// detail line, the customer or the product. Quantities are stored x 10, the
// cost unit price x 100, the selling unit price and the amounts as they
// are; corrected values are digit texts and replace the value in its
// column (mode 0) or have a column of their own (mode 1).
#pragma once

#include "datastore/DHead.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

namespace iltrane {

// Output unit: one row per detail line, or one row per slip.
constexpr int16_t kPerLine = 0;
constexpr int16_t kPerSlip = 1;

// The header caption and the number format of an item code of the output
// unit's table; the code must lie in the table (1-55 per line, 1-35 per slip).
exports::XlsColumn slipColumn(int code, int16_t unit, bool numericOwnSlipNo);

// The slip type name of a header: by status byte 2 when status byte 1 is 0.
QString slipTypeName(const zd::DHeadRecord& header);

// The cell of a date item: a date the stored YYYYMMDD names as the
// spreadsheet's date number, blanks as an empty cell, anything else as the
// text "YYYY/MM/DD" of the characters as they stand.
plat::xls::Value dateCell(const QString& yyyymmdd);

class Mdl_Denpyo_xlsOut {
public:
    explicit Mdl_Denpyo_xlsOut(exports::XlsOutDriver& driver) : driver_(driver) {}

    // The workbook of a run with the sheet sheetName: the item codes of the
    // pattern (checked against the unit's table, see exports::patternProblem)
    // as its columns, their captions in row 1 and their formats. mode is the
    // corrected-value column mode. False (no workbook) when the codes cannot
    // be output.
    bool start(const QString& sheetName, const QList<int>& codes, int16_t mode, int16_t unit);
    // The same with pattern (0 or 1) and mode read from KANRI2.
    bool Fnc_XlsOutStart_Denpyo(const QString& title, const QString& sheetName, int16_t pattern, int16_t unit);

    // The rows of slip header recNo into the row block, the block to the
    // sheet when it is full or when the lines handled reach totalLines.
    // False, writing no row of it, when the slip cannot be read.
    bool Fnc_XlsOutDenpyouData(int32_t recNo, int64_t totalLines, int16_t unit);

    // The rows of slip header recNo with the columns of the run, without
    // writing them: one per detail line, or one for the slip (none for a
    // slip without lines). False when the slip cannot be read.
    bool slipRows(int32_t recNo, int16_t unit, QList<QList<plat::xls::Value>>& rows, int16_t& lineCount);

    int32_t linesHandled() const { return linesHandled_; }

private:
    enum Source : int;
    plat::xls::Value headerValue(Source s, const zd::DHeadRecord& h);
    plat::xls::Value lineValue(Source s, const zd::DMeisaiRecord& line);
    QString customerNo(int32_t recNo);
    QString productNo(int32_t recNo);

    exports::XlsOutDriver& driver_;
    QList<Source> sources_;  // one per column
    int16_t mode_ = 0;
    bool numericOwnSlipNo_ = true;
    int32_t linesHandled_ = 0;
    // The ledgers' numbers of one run, each record read once.
    std::map<int32_t, QString> customers_, products_;
};

}  // namespace iltrane
