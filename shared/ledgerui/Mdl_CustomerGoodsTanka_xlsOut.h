// The export of the unit price list to a workbook: one sheet named after
// the moment of the run, the header row of the view's five or six columns
// (views 0 and 2 the products of one customer or group, view 1 the
// customers and groups of one product), one row per listed price from the
// price records, written in blocks of six rows; then the print decoration,
// two title lines above an empty row, and the workbook saved in the
// temporary folder and opened in the desktop's program, where the user
// saves it as they like.
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/Group.h"
#include "datastore/Tokui.h"
#include "datastore/RecordRuns.h"
#include "ledgerui/Mdl_XlsOut.h"
#include "platform/workbook.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

namespace ledgerui {

class Mdl_CustomerGoodsTanka_xlsOut {
public:
    // A new workbook and its header row for view kind viewKind; the earlier
    // run's workbook is let go (its file stays where it was shown).
    bool Fnc_XlsOutStart(const QString& sheetName, int16_t viewKind);
    // The row of price record priceRecordNo into the block; the block to
    // the sheet when full or isLast. False (no row) when the price, its
    // customer or group, or its product cannot be read.
    bool Fnc_XlsOutTankaData(int32_t priceRecordNo, bool isLast, int16_t viewKind);
    bool Fnc_XlsOutPrintStyle_Tanka();
    // Fits the columns, then count + 1 rows above the header for the lines.
    bool Fnc_XlsOutTitle(const QStringList& titleLines, int16_t count);
    bool Fnc_XlsOutColumnWidth(const QString& columnsAddress, float width);
    bool Fnc_XlsOutRowAutoFit(int16_t row);
    // Fits every column when autoFitColumns, then saves the workbook as
    // "<fileName>.xlsx" in the temporary folder and opens it.
    XlsShown Fnc_XlsOutFinish_Tanka(bool autoFitColumns);

    // The title and the file's name of the run (without ".xlsx").
    void setFileName(const QString& name) { fileName_ = name; }
    // Where the last finished run's workbook is, and why it failed.
    QString shownPath() const { return path_; }
    QString failure() const { return failure_; }
    const plat::xls::Workbook* workbook() const { return book_.get(); }

private:
    bool flushBlock();
    // The records of a run, read in runs of records (the list's rows come
    // in record order of their products or owners); each owner once.
    bool readOwner(const zd::CGTankaRecord& p, zd::TokuiRecord& customer, zd::GroupRecord& group);
    std::unique_ptr<zd::RecordRuns> prices_, customerRuns_, products_;
    std::map<int32_t, zd::TokuiRecord> customers_;
    std::map<int32_t, zd::GroupRecord> groups_;

    std::unique_ptr<plat::xls::Workbook> book_;
    plat::xls::Block block_;
    int columns_ = 0;
    int rowsInBlock_ = 0;
    int32_t nextBlockRow_ = 2;
    int32_t rowsWritten_ = 0;
    QString fileName_;
    QString path_;
    QString failure_;
};

}  // namespace ledgerui
