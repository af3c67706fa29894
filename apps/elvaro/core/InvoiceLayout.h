// The invoice layout as the print run, the preview and the dialogs take it
// from the layout files: the general records 1 and 2 (the grid, margins and
// switches), the ruled lines of records 3-22 in drawing order, the items and
// their texts, and the printer records 300. Every read goes through the
// record procedures of SPrintFiles.h; nothing here writes.
#pragma once

#include "elvaro/core/SPrintFiles.h"

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <cstdint>

namespace elvaro {

// What a layout's numbers may be: every cell and margin lies on the longest
// paper there is (17 inches), and where an item starts at the grid they make
// on the paper the invoice prints on (OnPaper.h); item sizes are fonts a
// printer has.
inline constexpr float kLongestPaperTwips = 24480;
inline constexpr float kMaxItemFontSize = 200;       // points, items and base fonts
inline constexpr float kMaxRowsPerDetailLine = 9;    // what its field holds
inline constexpr float kMaxDetailLinesPerPage = 99;  // likewise
inline constexpr float kRuledLineEnd = 1000;         // ends lie below it, in grid cells

// One ruled line: the two ends in grid cells, the pen width in printer
// pixels, the pen style, the figure and an RGB colour.
struct RuledLine {
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    int16_t Width = 1;
    int16_t Style = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid
    int16_t Box = 0;     // 0 box, 1 straight line, 2 filled box
    int32_t Color = 0;
    bool operator==(const RuledLine&) const = default;
};

// The images of records 3 to 22.
using KeisenTable = std::array<KeisenRecord, kKeisenRecords>;

RuledLine lineAt(const KeisenTable& table, int n);
void putLine(KeisenTable& table, int n, const RuledLine& line);
// The table of exactly these lines: the count in record 3, every other
// count, slot and reserved byte zero. At most 160 lines are taken.
KeisenTable keisenTableOf(const QList<RuledLine>& lines);

// Reads records 3 to 22 into table and the lines in use, in drawing order:
// as many as the count of record 3 says, never more than the 160 slots of
// the file. damaged is set when the count lies outside 0 to 160, a record
// that holds lines in use is missing from the file or cut by its end, or a
// line in use has an end that is no number from 0 to below kRuledLineEnd.
// False after a failed
// read (what was read so far is kept).
bool readRuledLines(KeisenTable& table, QList<RuledLine>& lines, bool& damaged);

// Records 1 and 2 and what their numbers and switches mean.
struct GeneralLayout {
    SPrintFontRecord RowBase;     // record 1
    SPrintFontRecord ColumnBase;  // record 2

    // The row height comes from the row font unless byte 0 of record 1 says
    // fixed (anything but 1) and the fixed height is not 0; the same for the
    // column width with record 2.
    bool fixedRowHeight() const;
    bool fixedColumnWidth() const;
    float rowHeight() const { return RowBase.Values[0]; }     // twips
    float columnWidth() const { return ColumnBase.Values[0]; }  // twips
    float topMargin() const { return RowBase.Values[1]; }     // twips
    float leftMargin() const { return RowBase.Values[2]; }    // twips
    // Rounded to whole numbers, halves to even.
    int rowsPerDetailLine() const;
    int detailLinesPerPage() const;
    // Thousands separators 1-6: 今回金額, 消費税額, 今回御請求額, 明細単価,
    // 明細金額, 頁計.
    bool separator(int n) const;
};

// The whole layout as the print run and the preview read it.
struct InvoiceLayout {
    GeneralLayout General;
    QList<RuledLine> Lines;
    QMap<int, SPrintFontRecord> Items;  // the 61 items the print run reads, by number
    QMap<int, SPrintTextRecord> Texts;  // their texts, by item number
    SPrintFontRecord CustomPaper;       // SPRINT.KMB 300: width, height (inches), switch
    QString PrinterName;                // SPRINT2.KMB 300, trimmed; empty: the current printer
    zd::KanriRecord Paper;              // SPRINT3.KMB 300: paper number, set-it switch

    bool customPaperSize() const { return CustomPaper.Bytes[0] == 1; }
    int32_t paperSize() const { return Paper.NumA[0]; }
    bool setPaperSize() const { return Paper.NumB[0] == 1; }
};

// Reads the layout from the three files. False after a failed read. damage
// is the message for a damaged file (layoutDamageMessage), empty when all
// is sound; the layout then holds what the files held. Besides a file cut
// short, SPRINT.KMB is damaged when a number the layout uses is one no
// layout dialog stores (records 1 and 2, a ruled line in use, an item's
// size, X or Y; soundGeneralNumbers, soundItemNumbers). An item that starts
// off the paper at the grid is no damage (OnPaper.h).
bool readInvoiceLayout(InvoiceLayout& layout, QString& damage);

// Reads records 1 and 2; damaged when either is cut by the end of the file
// or, record 1 being in the file, their numbers are not sound
// (soundGeneralNumbers).
bool readGeneralLayout(GeneralLayout& general, bool& damaged);

// Every number of records 1 and 2 finite; the cell height and width from 0
// (none fixed) to kLongestPaperTwips, the two margins within that much
// either way, the base font sizes at most kMaxItemFontSize, rows per detail
// line from 1 to kMaxRowsPerDetailLine, detail lines a page from 1 to
// kMaxDetailLinesPerPage.
bool soundGeneralNumbers(const GeneralLayout& general);
// An item's size at most kMaxItemFontSize (0 or less keeps the size), its X
// and Y numbers from 0; how far they may go depends on the grid (OnPaper.h).
bool soundItemNumbers(const SPrintFontRecord& item);

}  // namespace elvaro
