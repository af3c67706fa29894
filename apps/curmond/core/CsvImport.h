// The comma-separated import files of products (12 fields) and customers
// (28 fields): text in code page 932, one record per line (CR LF; a lone CR
// or LF ends a line too, as the file layer reads lines), fields separated by
// "," and optionally enclosed in '"', every field read by its position.
// This reader turns the bytes of a file into the records of its lines; it
// opens no file and writes nothing, so a file is read whole, and its bad
// lines known, before the ledger is touched.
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

// Field n (from 1) of text: fields start after a separator (the first at
// the start); a field that starts with quote ends at the first quote
// followed by separator from its opening quote on, any other field at the
// next separator; the field with no separator after it runs to the end.
// Beyond the last field, for an empty text or separator, or n below 1: an
// empty text. With strip, a quoted field loses its opening quote and the
// closing one when it has one (quotes inside stay as they are).
QString Fnc_GetCsvItem(const QString& text, const QString& separator, const QString& quote, bool strip,
                       int32_t n);

// Every field of a line by the same rules, with "," and '"', stripped.
QStringList splitCsvLine(const QString& text);

// One line of a file, read into its records. fault is empty for a line
// that may be handed to the writer; else it says why the line is left out.
struct ImportLine {
    int32_t lineNo = 0;  // from 1
    QString number;      // field 1, trimmed (with automatic numbering given at the write)
    zd::GoodsRecord goods = zd::Fnc_InitGoods();
    zd::TokuiRecord tokui = zd::Fnc_InitTokui();
    zd::Tokui2Record details = zd::Fnc_InitTokui2();
    QString fault;
};

// A line (decoded, without its line end) into the records of kind. Without
// automatic numbering field 1 must be a number of at most 8 bytes.
ImportLine parseImportLine(int kind, const QString& line, bool autoNumber);

// The lines of a file's bytes, split as the file layer reads lines (no line
// after a last line end). False when the bytes are no text: a NUL byte.
// badBytes (when given) has, for each line, whether it holds bytes that
// are no character of code page 932.
bool splitImportLines(const QByteArray& bytes, QStringList& lines, QList<bool>* badBytes = nullptr);

// A whole file: its lines from 1, the first one left out with skipFirst,
// each parsed (a line of bad bytes left out with its fault). False, with
// nothing parsed, when the bytes are no text.
bool parseImportFile(int kind, const QByteArray& bytes, bool autoNumber, bool skipFirst,
                     QList<ImportLine>& lines);

// The mappings of the customer fields (exposed for their tables of cases):
// the value, or -1 for a digit text that gives no allowed value.
int slipKindOf(const QString& trimmed);
int billingMonthOf(const QString& trimmed);
int circleOf(const QString& trimmed);
int amountKindOf(const QString& trimmed);

}  // namespace curmond
