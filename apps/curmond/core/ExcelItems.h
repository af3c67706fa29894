// Spreadsheet output patterns: the byte array of management record 17
// (pattern 1) or 19 (pattern 2) holds the item codes to output in column
// order from Byte 0; a 0 holds no item. Codes 1 to 53 are slip items.
#pragma once

#include "curmond/core/SettingsRecords.h"

#include <QList>
#include <QString>

namespace curmond {

constexpr int kExcelLastCode = 53;
// Bytes of the array read for a pattern.
constexpr int kExcelReadBytes = 54;

// The label of an item code; empty for 0, for the unlabelled codes 8, 10
// and 21, and for any code past 53.
QString excelItemLabel(int code);

struct ExcelLists {
    QList<int> output;     // column order
    QList<int> notOutput;  // code order
};
// The two lists of a pattern: the codes of Bytes 0 to 53 but 0 in their
// order, then the codes 1 to 53 not among them.
ExcelLists excelListsOf(const KanriBytes& pattern);

// Stores the output list: every byte 0, then the codes from Byte 0. False,
// storing nothing, for more codes than the array holds or a code outside
// 1 to 255.
bool storeExcelPattern(const QList<int>& output, KanriBytes& pattern);

}  // namespace curmond
