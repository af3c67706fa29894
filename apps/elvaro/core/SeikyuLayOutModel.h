// What the item editor "印字位置設定" (SFrm_SeikyuLayOut) edits: per layout
// item its print, font, size, bold, underline, X and Y, and for the items
// with a text field the printed text, as the row controls hold them (texts
// as typed). Read from SPRINT.KMB and SPRINT2.KMB at n + 50 when the dialog
// opens; on 登録 every row is checked, then the records whose bytes differ
// from what was read (the numbers and switches of an item record, which
// this dialog writes as zero, aside) are written together (RecordBatch): a
// record held by
// another program stops the registration before anything is written, and a
// record nobody changed here is not written over another program's change.
#pragma once

#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/OnPaper.h"
#include "elvaro/core/SPrintFiles.h"

#include <QMap>
#include <QString>

namespace elvaro {

struct ItemRow {
    bool print = false;     // Check3(i)
    int font = -1;          // Combo1(i): entry of invoiceFontNames(), -1 none chosen
    QString size;           // Text1(i)
    bool bold = false;      // Check1(i)
    bool underline = false; // Check2(i)
    QString x;              // Text2(i)
    QString y;              // Text3(i)
    QString text;           // Text4(i), items with a text field only
    bool operator==(const ItemRow&) const = default;
};

// The control of a row that a refused registration puts the focus on.
enum class ItemField { Font, Size, X, Y, Text };

struct ItemRegistration {
    bool written = false;   // the files hold the rows now
    QString message;        // for a message box with an OK button
    int item = -1;          // a refused row (its tab is shown, the focus put on field)
    ItemField field = ItemField::Font;
};

class SeikyuLayOutModel {
public:
    // What refuses the size or position of item: the item, the field and its
    // range (a position's in cells of the grid whose limits are given).
    static QString refusalMessage(int item, ItemField field, const PositionLimits& limits = {});

    SeikyuLayOutModel();

    // Fnc_ReadData: every row from the files. False when a record could not
    // be read (rows from there on stay empty and nothing is registered until
    // the dialog is opened again); message then kReadFailed, or the damage
    // message when the files end inside a record (the rows show what is
    // there).
    bool read(QString* message = nullptr);

    ItemRow& row(int item);
    const ItemRow& row(int item) const;

    // Fnc_SetDefData: every row of all groups to the standard layout; the
    // texts of items without a text field stay. Nothing is written.
    void setDefaults();

    // Fnc_WriteData. A row is refused, in group and item order, when no font
    // is chosen, the size (0 when not a number) is not above 0 or is above
    // kMaxItemFontSize, X or Y (0 when not a number) is below 0 or puts the
    // item off the paper at the grid the files hold (OnPaper.h), or the text
    // does not fit the 256 bytes of its record: a message naming the item,
    // the field and its range (in cells), and nothing written. Otherwise
    // message kRegistered, or kRegisterFailed when a record could not be
    // locked or written; kReadFailed when the grid could not be read.
    ItemRegistration write();

private:
    QMap<int, ItemRow> rows_;
    QMap<int, QByteArray> storedItems_;  // packed records as read, by item
    QMap<int, QByteArray> storedTexts_;
    bool readable_ = false;
};

}  // namespace elvaro
