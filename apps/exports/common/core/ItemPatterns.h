// Item patterns of the spreadsheet exports: the chosen columns of an export,
// kept per computer in KANRI2.KMB (slot 1) in the 100 bytes at offset 140
// of a management record, item codes in column order from byte 0, 0 for no
// item. Two patterns per item table: records 12 and 13 detail items, 15 and
// 16 slip items (Iltrane), 9 and 11 customer items (Lorvick), 10 and 14
// product items (Morvane). Record 8 byte 0 is the corrected-value column
// mode of the slip export. Also the captions the item selection dialog
// shows for the codes of each table.
#pragma once

#include "datastore/Kanri.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace exports {

enum class ItemTable { Detail, Slip, Customer, Product };

struct ItemTableInfo {
    QString dialogCaption;  // the item dialog's caption for the table
    int32_t records[2];     // KANRI2 records of patterns 1 and 2
    int count;              // codes 1 to count
};
const ItemTableInfo& itemTableInfo(ItemTable table);

// The dialog's captions of the table (Fnc_SetItemString): captions[code]
// for codes 1 to N, captions[0] empty; used has N + 1 falses; count N + 1.
void Fnc_SetItemString(ItemTable table, QStringList& captions, QList<bool>& used, int16_t& count);
// The dialog's caption of one code; empty outside 1 to N.
QString itemCaption(ItemTable table, int code);

constexpr int kPatternBytes = 100;

// The codes as the export runs read them: from byte 0 to the first 0, at
// most 100.
QList<int> patternCodes(const zd::KanriRecord& record);
// The codes into the pattern bytes from byte 0, every other byte 0. False,
// storing nothing, for more than 100 codes or a code outside 1 to 255.
bool storePattern(const QList<int>& codes, zd::KanriRecord& record);

// The codes of pattern (0 or 1) of the table read from KANRI2. False when
// the record cannot be read.
bool readPattern(ItemTable table, int pattern, QList<int>& codes);

// What is wrong with codes as the columns of an export of the table, said
// as the clerk is told it; empty when they can be exported.
QString patternProblem(ItemTable table, const QList<int>& codes);

// The corrected-value column mode: record 8 of KANRI2, byte 0 of its
// pattern bytes. 0 one column (a corrected value replaces the value), 1 a
// column of its own; a stored value the settings dialog cannot show (above
// 1) counts as 0, as the dialog shows it.
constexpr int32_t kCorrectedModeRecord = 8;
int16_t correctedModeOf(const zd::KanriRecord& record);
bool readCorrectedMode(int16_t& mode);

}  // namespace exports
