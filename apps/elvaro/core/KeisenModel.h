// What the ruled-line editor "罫線設定" (Sfrm_Keisen) edits: the list of
// ruled lines as the rows of List1 show them (eight columns joined by tabs:
// X1, X2, Y1, Y2, 幅, 種類, Box, 色), the selected row, and the fields
// Text1(0)-Text1(7) that edit it. Read from SPRINT.KMB records 3-22 (never
// more than their 160 slots, whatever the count says); on 登録 every row is
// checked, then the records whose bytes differ from what was read are
// written together (RecordBatch), or none of them.
#pragma once

#include "elvaro/core/InvoiceLayout.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace elvaro {

constexpr int kKeisenColumns = 8;
constexpr int kMaxKeisenRows = 150;  // the add command stops here

inline const QString kNoMoreLines = QStringLiteral("これ以上罫線は追加できません。");
inline const QString kSelectData = QStringLiteral("データを選択してください。");
inline const QString kDeleteQuestion = QStringLiteral("選択データを削除します。\r\nよろしいですか？");

struct KeisenRegistration {
    bool written = false;
    QString message;   // for a message box with an OK button
    int row = -1;      // a refused row: it is selected, the focus put on column's field
    int column = -1;
};

class KeisenModel {
public:
    // Fnc_ReadData: the rows from the file, none selected. False when a
    // record could not be read (nothing is registered until the dialog is
    // opened again); message then kReadFailed, or the damage message when
    // the count or the file's end cannot be right (the rows show what the
    // 160 slots hold).
    bool read(QString* message = nullptr);

    const QStringList& rows() const { return rows_; }
    int selected() const { return selected_; }
    // Selects a row (-1 none); a number beyond the list selects none.
    void select(int row);
    // List1_Click: the columns of a row, each trimmed of blanks, for the
    // eight fields.
    QStringList fields(int row) const;
    // The swatch of a row: its colour column as a 32-bit number, 0 (black)
    // when it is none.
    int32_t swatch(int row) const;

    // Text1_Change(i): the text field i keeps (cut to 7, 7, 7, 7, 2, 1, 1,
    // 11 bytes, never inside a double-byte character); the selected row's
    // column i takes it: a coordinate as formatted (empty when it is no
    // number or 1000 or more), the width right-aligned in two when it is a
    // number whose whole value is not 0, the others when they are numbers.
    QString editField(int field, const QString& text);

    // The key filter of the fields: one byte of code page 932, and digits
    // and "." for a coordinate, digits for the width, 0-6 for the line kind,
    // 0-2 for the figure, digits, "-", "&", "h", "H" and a-f, A-F for the
    // colour. The window lets "." and Backspace through before it.
    static bool Fnc_InputCodeCheck(int field, QChar c);

    // 追加: a new row (coordinates 0, width 1, solid, box, black), selected;
    // at 150 rows kNoMoreLines and nothing added. Returns the message (empty
    // when added).
    QString add();
    // 削除, after the window's question was answered Yes: removes the
    // selected row and selects the one now in its place (the new last row,
    // or none). False when no row is selected.
    bool remove();
    // ▼ (down true) and ▲: swap the selected row with the next or previous
    // one and select it; nothing at the end. kSelectData when no row is
    // selected, else empty.
    QString move(bool down);
    // 標準に戻す: the 29 standard lines, none selected. Nothing is written.
    void setDefaults();

    // 登録: each row's columns checked in order (coordinates numbers 0 or
    // more and below 1000, kept to three decimals; width a whole 1 to 99;
    // line kind 0 to 6; figure 0 to 2; colour a 32-bit number); the first
    // failure gives kBadValue with its row and column and nothing written.
    KeisenRegistration write();

    // The row text of a line; the colour as "&H" and upper-case hex digits.
    static QString rowText(const RuledLine& line);
    static QString colourText(int32_t colour);
    // A colour field as a 32-bit number (decimal or "&H" hex); False when it
    // is no number or beyond 32 bits.
    static bool colourValue(const QString& text, int32_t& colour);

private:
    QStringList rows_;
    int selected_ = -1;
    KeisenTable stored_{};   // the records as read (as registered last)
    bool readable_ = false;
};

}  // namespace elvaro
