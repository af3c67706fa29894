// What the layout base dialog "請求レイアウト設定" (SFrm_LayOut) edits: the
// general records 1 and 2 of SPRINT.KMB, the grid's row height and column
// width (from a font, or fixed in twips), the top and left margins, the rows
// of a detail line, the detail lines of a page and the six thousands
// separators. The records are kept as read and only these fields change;
// 登録 writes both together (RecordBatch) or neither.
#pragma once

#include "elvaro/core/SPrintFiles.h"

#include <QString>
#include <array>
#include <cstdint>

namespace elvaro {

// The dialog's fields as texts and choices; index 0 the row height (record
// 1), 1 the column width (record 2).
struct LayoutBaseFields {
    std::array<bool, 2> fromFont{};     // Option1(1), Option1(3) chosen
    std::array<QString, 2> fixedSize;   // Text1: twips
    std::array<int, 2> font{-1, -1};    // Combo1: entry of invoiceFontNames(), -1 none
    std::array<QString, 2> fontSize;    // Text2: points
    std::array<QString, 2> margins;     // Text3: top, left (twips)
    std::array<QString, 2> counts;      // Text4: rows per detail line, detail lines per page
    std::array<bool, 6> separators{};   // Check1: 今回金額 ... 頁計
    bool operator==(const LayoutBaseFields&) const = default;
};

// The text boxes a refused registration puts the focus on.
enum class BaseField { None, FixedSize, FontSize, Margin, Count };

struct LayoutBaseRegistration {
    bool written = false;
    QString message;  // for a message box with an OK button
    BaseField field = BaseField::None;  // refused: the box, index 0 or 1 of its pair
    int index = 0;
};

class LayoutBaseModel {
public:
    // The bytes of code page 932 each box keeps (its maximum length - 1).
    static int fixedSizeBytes() { return 3; }
    static int fontSizeBytes() { return 6; }
    static int marginBytes() { return 6; }
    static int countBytes(int index) { return index == 0 ? 1 : 2; }

    // Fnc_InputCodeCheck: a one-byte digit, "." or "-".
    static bool Fnc_InputCodeCheck(int16_t keyAscii);
    // The name of box index (0 or 1) of field, and what refuses it: the
    // name and its range.
    static QString fieldName(BaseField field, int index);
    static QString refusalMessage(BaseField field, int index);

    // Reads records 1 and 2. False when a record could not be read (nothing
    // is registered until the dialog opens again); message then kReadFailed,
    // or the damage message for a file that ends inside one.
    bool read(QString* message = nullptr);

    // The fields as the dialog shows them on opening: a size of 0 or less
    // shows "12" and "11", a fixed size of 0 or less "240" and "110"; a font
    // name that is none of the four shows no entry.
    LayoutBaseFields fields() const;
    // "標準に戻す(&R)": the values of the standard layout.
    static LayoutBaseFields defaults();

    // Fnc_WriteData over the fields: the mode switches; the fixed sizes
    // (above 0, at most kLongestPaperTwips) and font sizes (above 0, at most
    // kMaxItemFontSize); the font only when an entry is chosen; the margins
    // (within kLongestPaperTwips either way) and counts (from 1 to
    // kMaxRowsPerDetailLine, kMaxDetailLinesPerPage); the separators 1 or 0.
    // A box in use whose text is no number in its range is refused (field,
    // index and a message naming it and its range; nothing written); the
    // size of the other mode is written only when it is one, else kept.
    // kRegisterFailed when a record is held elsewhere (nothing written) or a
    // write fails.
    LayoutBaseRegistration write(const LayoutBaseFields& fields);

    const SPrintFontRecord& rowBase() const { return row_; }
    const SPrintFontRecord& columnBase() const { return column_; }

private:
    SPrintFontRecord row_, column_;
    bool readable_ = false;
};

}  // namespace elvaro
