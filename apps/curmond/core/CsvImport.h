// The comma-separated import files of products (12 fields) and customers
// (28 fields): one record per line, fields separated by "," and optionally
// enclosed in '"', every field read by its position. The file is read as
// Ostrane reads other systems' files, through the same record reader
// (helpers/RecordReader.h, helpers/CsvCut.h): a quoted value holds commas
// and line breaks (its lines make one record), one not closed within ten
// lines is told and its line left out, and a file that begins with the
// UTF-8 byte order mark is UTF-8; any other file is code page 932. This
// reader turns the bytes of a file into the records of its lines; it opens
// no file and writes nothing, so a file is read whole, and its bad lines
// known, before the ledger is touched.
#pragma once

#include "datastore/Goods.h"
#include "datastore/Tokui.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace curmond {

// The two kinds of import file (the list entries of the import dialog).
constexpr int kImportGoods = 0;
constexpr int kImportTokui = 1;

// Every field of a record, cut as the reading of other systems' files cuts
// it (quotes dropped).
QStringList splitCsvLine(const QString& text);

// One line of a file, read into its records. fault is empty for a line
// that may be handed to the writer; else it says why the line is left out.
struct ImportLine {
    int32_t lineNo = 0;    // from 1
    int32_t lastLine = 0;  // the last line it was joined from; lineNo when it is one line
    QString number;      // field 1, trimmed (with automatic numbering given at the write)
    zd::GoodsRecord goods = zd::Fnc_InitGoods();
    zd::TokuiRecord tokui = zd::Fnc_InitTokui();
    zd::Tokui2Record details = zd::Fnc_InitTokui2();
    QString fault;
};

// A record (decoded, without its line end) into the records of kind.
// Without automatic numbering field 1 must be a number of at most 8 bytes;
// a value the ledger's window would refuse (入り数, the prices, the tax
// rate outside their ranges) leaves the line out.
ImportLine parseImportLine(int kind, const QString& line, bool autoNumber);

// A whole file: its records numbered by the lines each spans, the first
// one left out with skipFirst, each parsed (a record of bytes that are no
// character, or of a quoted value never closed, left out with its fault).
// False, with nothing parsed, when the bytes are no text (a NUL byte).
// How the file's bytes were taken, for the run to say (or refuse).
struct ImportFileBytes {
    bool markNotUtf8 = false;  // a UTF-8 mark before code page 932 text: read after it
    bool looksUtf8 = false;    // no mark, yet UTF-8 beyond ASCII throughout
};
bool parseImportFile(int kind, const QByteArray& bytes, bool autoNumber, bool skipFirst,
                     QList<ImportLine>& lines, ImportFileBytes* how = nullptr);

// The mappings of the customer fields (exposed for their tables of cases):
// the value, or -1 for a digit text that gives no allowed value.
int slipKindOf(const QString& trimmed);
int billingMonthOf(const QString& trimmed);
int circleOf(const QString& trimmed);
int amountKindOf(const QString& trimmed);

}  // namespace curmond
