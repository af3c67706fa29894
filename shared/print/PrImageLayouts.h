// The preview layouts of the printed slip kinds as tables, and the one
// procedure that draws a slip (or the placeholders) with them on a canvas
// (PrImagePaint.h).
//
// A layout is three lists of rows in drawing order: the header, the rows of
// one detail line (drawn for each line shown, from the line's upper row) and
// the footer. A row says: what it draws (a text item, a half of the own slip
// number, a bar code, or a procedure of its own), the print item (its on/off
// flag and offsets; -1 none), the text source, the placeholder, the grid
// column and line, and the options of the item call (W width, R width when
// the item's alignment is right, N zero-strip count, Z blank-zero, S by a
// decimals option, the correction mark and its corrected value). Every item
// is drawn only when its flag is on.
//
// A layout is declared in its own .cpp by a function returning a static
// Layout (previewLayoutT1() ...); previewLayoutOfKind() maps slip kinds to
// them.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Kanri.h"
#include "print/PrImagePaint.h"
#include "print/SlipForms.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace zd::primage {

using slipform::Src;

enum class RowKind : uint8_t {
    Text,       // Fnc_PicItemData with the row's options
    OwnFirst,   // "0000" where the own slip number's first half goes
    OwnSecond,  // "0001"
    BarCode,    // item 57 or 58 by its bar code settings (bars or a bar-code font)
    Custom,     // the row's draw procedure
};

// Own slip number rows: drawn when the switch is on and the position is.
enum class OwnAt : uint8_t { Top = 1, Bottom = 2 };

// Text steps before the item call, in this order; Last6, Div10 and Zero00
// apply to real data only, the others to placeholders as well.
enum Step : uint16_t {
    Last6 = 1 << 0,     // the last six characters (YYMMDD of a date)
    Div10 = 1 << 1,     // the decimal text of value / 10 (120 -> 12, 125 -> 12.5)
    Zero00 = 1 << 2,    // a numeric zero becomes "00" (also in the preview's copy of the line)
    ZeroQty = 1 << 3,   // Fnc_PicZeroToSpace as a quantity, with the line's cancelled flag
    ZeroAmt = 1 << 4,   // Fnc_PicZeroToSpace as an amount
    Fixed9 = 1 << 5,    // the nine characters of a fixed text of 9, blanks included
    Wide = 1 << 6,      // half-width characters in their full-width forms
};

// S: strip only when the named decimals option of the customer is 0.
enum class Dec : uint8_t { Always, Quantity, Price };

// M: the correction mark kind passed.
enum class Mark : uint8_t {
    None,
    Detail,  // the line's mark kind of detail item j = item - 19
    Kind,    // the strike kind itself (totals)
};

// V: the corrected value passed.
enum class Corr : uint8_t {
    None,
    Line,             // "1" on a cancelled line, else empty
    LineCorrQty,      // the line's 訂正数量
    CancelElseCost,   // "1" on a cancelled line, else its 訂正原価金額
    CancelElseSell,   // "1" on a cancelled line, else its 訂正売価金額
    TotalCorrQty,     // the header's 合計訂正数量
    TotalCorrCost,    // 訂正後原価金額合計
    TotalCorrSell,    // 訂正後売価金額合計
};

struct Sheet;
struct Row;
// A row's own procedure: line is the row's line (detail: the upper or lower
// row already added), index the 0-based detail line (-1 outside the detail
// block). Its result is not looked at.
using RowProc = bool (*)(const Row& row, Sheet& sheet, float line, int index);

struct Row {
    RowKind kind = RowKind::Text;
    int16_t item = -1;
    Src src = Src::None;
    // "%n" becomes the 1-based line number, "%i" the 0-based index.
    const char* placeholder = "";
    float column = 0;
    float line = 0;           // header, footer: the line; detail: 0 upper row, 1 lower row
    uint16_t steps = 0;
    int16_t width = 0;        // W
    int16_t rjWidth = 0;      // W when the item's alignment is right (the text trimmed first)
    int16_t strip = 0;        // N
    bool blankZero = true;    // Z
    Dec dec = Dec::Always;
    Mark mark = Mark::None;
    Corr corr = Corr::None;
    OwnAt own = OwnAt::Top;
    RowProc proc = nullptr;

    // Option modifiers for the tables: text(...).w(9).n(1).s(Dec::Quantity).
    Row w(int16_t n) const { Row r = *this; r.width = n; return r; }
    Row rj(int16_t n) const { Row r = *this; r.rjWidth = n; return r; }
    Row n(int16_t count) const { Row r = *this; r.strip = count; return r; }
    Row noZ() const { Row r = *this; r.blankZero = false; return r; }
    Row s(Dec option) const { Row r = *this; r.dec = option; return r; }
    Row m(Mark kind) const { Row r = *this; r.mark = kind; return r; }
    Row v(Corr value) const { Row r = *this; r.corr = value; return r; }
    Row st(uint16_t s) const { Row r = *this; r.steps = s; return r; }
};

struct Layout {
    int32_t kind = 0;
    QList<Row> header;
    QList<Row> detail;
    QList<Row> footer;
    float detailStart = 0;      // the line before the first detail line
    float lineStep = 2;         // lines per detail line
    int16_t placeholderLines = 6;
    int16_t maxLines = 6;       // real data: min(line count, this)
    // A line is cancelled when its 訂正数量 is numeric and its whole part is 0
    // (roundCancelled: rounded to a whole number, 0).
    bool roundCancelled = false;
};

// Everything one drawing reads, as the preview prepared it.
struct Sheet {
    PrImageCanvas canvas;
    bool placeholders = true;          // data source 0
    DHeadRecord head;                  // the preview's own copies
    std::array<DMeisaiRecord, 9> lines;
    int16_t lineCount = 0;
    PaperRecord font;                  // alignments, own slip number position
    PrintOptionRecord itemFlags;       // byte per catalogue item
    PrintOptionRecord barCodeOption;   // bytes 0 / 10 print on, 11 source of 58
    FontRecord barCode57, barCode58;
    std::array<QString, 3> partnerNames;  // management record 1
    int16_t nameKind = 1;              // 1 the slip's own names, 0 partnerNames
    int16_t strikeKind = 1;            // the customer's cancellation-line kind + 1
    bool ownSlipNo = false;            // the own-slip-number switch
    bool barCodes = true;              // the bar code printing switch

    // Per detail line while it is drawn.
    bool cancelled = false;
    QString lineCorr;                  // "1" on a cancelled line, else empty
    std::array<int16_t, 19> marks{};
};

// Row pieces.
Row text(int16_t item, Src src, const char* placeholder, float column, float line);
Row own(RowKind half, OwnAt at, float column, float line);
Row barcode(int16_t item, const char* placeholder, float column, float line);
Row custom(RowProc proc, int16_t item, float column, float line, const char* placeholder = "");
// The same with the field its procedure reads.
Row custom(RowProc proc, int16_t item, Src src, const char* placeholder, float column, float line);

// The text of a row's source (real data) or its placeholder, before steps.
QString rowText(const Row& row, const Sheet& sheet, int index);
// Draws one row the standard way.
bool drawRow(const Row& row, Sheet& sheet, float line, int index);
// Draws the slip or the placeholders; False when a step of its own failed
// (what was drawn stays).
bool drawLayout(const Layout& layout, Sheet& sheet);

// Half-width characters (katakana too) in their full-width forms.
QString wideText(const QString& s);

const Layout& previewLayoutT1();
const Layout& previewLayoutT2();
const Layout& previewLayoutType();
const Layout& previewLayoutType1();
const Layout& previewLayoutTegaki();
// Slip kind 0..4; nullptr for any other.
const Layout* previewLayoutOfKind(int32_t kind);

}  // namespace zd::primage
