// The standard invoice layout: the general records 1 and 2, the 29 ruled
// lines, the settings and texts of the 57 items and the initial own-company
// lines; the item editor's and the ruled-line editor's "標準に戻す(&R)" take
// the same tables, and the start-up writes them into an empty SPRINT.KMB.
//
// The start-up writes, with SPRINT.KMB and SPRINT2.KMB locked whole (a record
// held by another program stops it before anything is written): SPRINT.KMB
// records 3-22
// (the lines, records 7-22 zero), 1, 2, then per item in group order its
// record n + 50 in SPRINT.KMB and its text n + 50 in SPRINT2.KMB (blank where
// the item has no default text), then SPRINT2.KMB 53-67 again with the
// own-company lines. SPRINT3.KMB gets nothing. Texts and font names are
// padded with blanks; the numbers and bytes of an item record are zero, as
// the item editor writes them.
#pragma once

#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/SPrintFiles.h"

#include <QList>
#include <QString>
#include <array>

namespace elvaro {

struct DefaultItem {
    int item;
    int font;        // entry of invoiceFontNames()
    float size;      // points
    bool bold, underline, print;
    float x, y;      // cells
    QString text;    // empty for an item without a default text
};

// The 57 items in group order and item order.
const QList<DefaultItem>& defaultItems();
// The default of one item; nullptr for a number that is no maintained item.
const DefaultItem* defaultItem(int item);
// The item record the default stores for it.
SPrintFontRecord defaultItemRecord(const DefaultItem& d);

// The 29 ruled lines in drawing order.
const QList<RuledLine>& defaultRuledLines();

// Records 1 and 2.
SPrintFontRecord defaultRowBase();
SPrintFontRecord defaultColumnBase();

// The initial texts of SPRINT2.KMB records 53 to 67 (items 3 to 17).
const std::array<QString, 15>& defaultOwnCompanyTexts();

// Writes the standard layout when SPRINT.KMB (open in slot 49) is empty;
// leaves every file as it is otherwise. True when it ran through, also with
// nothing to do. False, with the message for the user in failure, when a
// file is not open, a lock is refused (nothing written) or a write fails
// (SPRINT.KMB is emptied again, so that the next start writes it afresh).
bool Fnc_SeikyuLayoutFileInit(QString* failure = nullptr);

}  // namespace elvaro
