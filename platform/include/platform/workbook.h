// A workbook of one sheet in place of the spreadsheet application the
// export steps drive: the sheet is built in memory by the calls they make
// (values, formulas and blocks of values, number formats, borders, fills
// and patterns, the font, alignments, column widths and row heights, fitted
// sizes, row insertion, frozen panes, gridlines, print titles) and written as an
// .xlsx file with libxlsxwriter. Rows and columns count from 1; ranges are
// addressed as the spreadsheet addresses them ("A1", "A2:E7", "B:B", "1:3",
// "$1:$1"). Border line styles and weights, and colours, take the
// spreadsheet's own values (line style 1 continuous, weight 1 hairline,
// 2 thin; colours &HBBGGRR).
//
//     plat::xls::Workbook book;
//     plat::xls::Sheet& sheet = book.sheet();
//     sheet.setName("20240115093000");
//     sheet.setValue("A1", plat::xls::Value::text("商品№"));
//     sheet.setNumberFormatLocal("C:C", "\\#,##0;\\-#,##0");
//     sheet.borderAround(sheet.usedRange(), 1, 2);
//     QString path;
//     book.saveInTemporaryFolder("得意先商品単価出力20240115093000", path);
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace plat::xls {

inline constexpr int32_t kMaxRows = 1048576;
inline constexpr int32_t kMaxColumns = 16384;

// Column letters of column n (1 "A", 27 "AA"); empty below 1 or past the last column.
QString columnLetters(int32_t n);
// Column number of letters (either case); 0 when they are no column.
int32_t columnNumber(const QString& letters);

// A rectangle of cells. Whole columns span every row, whole rows every column.
struct Range {
    int32_t firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool wholeColumns = false, wholeRows = false;
    int32_t rows() const { return lastRow - firstRow + 1; }
    int32_t columns() const { return lastColumn - firstColumn + 1; }
};
// Reads "A1", "A1:C6", "B:D", "1:3" (a "$" before a part is allowed). False
// for any other text or a cell outside the sheet.
bool parseRange(const QString& address, Range& range);

// A cell's value.
class Value {
public:
    enum class Kind { Empty, Text, Number, Formula };
    Value() = default;
    static Value text(const QString& t);
    static Value number(double v);
    // A formula as the spreadsheet's Formula property takes it ("=SUM(C2:E2)");
    // text() gives it back.
    static Value formula(const QString& f);
    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    double number() const { return number_; }
    bool operator==(const Value&) const = default;

private:
    Kind kind_ = Kind::Empty;
    QString text_;
    double number_ = 0;
};

// Rows of values, the first index the row.
using Block = QList<QList<Value>>;

class Sheet {
public:
    QString name() const { return name_; }
    // 1 to 31 characters, none of [ ] : * ? / \ and no ' at either end.
    bool setName(const QString& name);

    // Every cell of the range gets the value (a text with line breaks is
    // shown on several lines).
    bool setValue(const QString& address, const Value& value);
    // The block's top rows and left columns into the range, one row of the
    // range per block row: a range larger than the block is refused.
    bool setValues(const QString& address, const Block& block);
    // The formula into every cell of the range; false for a text that does
    // not start with "=". The file gets its result as well where the layer
    // can work it out (a SUM of one range), else the spreadsheet works it out.
    bool setFormula(const QString& address, const QString& formula);
    // The result of the formula of a cell "=SUM(<range>)" over the numbers
    // and SUM results in the range; nothing for another formula or cell.
    std::optional<double> formulaResult(int32_t row, int32_t column) const;

    // The number format of whole columns, or of the cells of a range, in
    // the locale form of a Japanese installation: "\" stands for the yen
    // sign ("\#,##0" shows 1234 as ¥1,234).
    bool setNumberFormatLocal(const QString& address, const QString& format);
    bool setColumnWidth(const QString& address, double width);
    // The height in points (0 to 409) of every row of the range.
    bool setRowHeight(const QString& address, double height);
    // The width of each of the columns to its widest shown text (a column
    // without any keeps its width); the height of each row to its lines.
    bool autoFitColumns(const QString& address);
    bool autoFitRows(const QString& address);

    // Inserts as many empty rows as the address names (whole rows, "1:3")
    // before its first row; every cell, format, size and the print titles
    // from there on move down.
    bool insertRows(const QString& address);

    // The address of the rectangle from the first to the last cell written;
    // empty for a sheet with none.
    QString usedRange() const;
    int32_t usedColumnCount() const;
    // The address of whole row n ("$1:$1").
    static QString rowAddress(int32_t n);

    // The outline of the range, and one of its border lines: 7 left, 8 top,
    // 9 bottom, 10 right edge, 11 the lines between its columns, 12 between
    // its rows. Line style: 1 continuous, -4115 dashes, -4118 dots, -4119
    // double, -4142 none; weight: 1 hairline, 2 thin, -4138 medium, 4 thick.
    bool borderAround(const QString& address, int32_t lineStyle, int32_t weight);
    bool setBorder(const QString& address, int32_t index, int32_t lineStyle, int32_t weight);
    bool setInteriorColor(const QString& address, uint32_t bgr);
    // The interior pattern of the cells (over their colour when they have
    // one): 1 solid, 17 16 % grey dots, 18 8 % grey, -4124 25 %, -4125 50 %,
    // -4126 75 % grey, -4142 none.
    bool setInteriorPattern(const QString& address, int32_t pattern);

    // The sheet's Cells Font: every cell of the sheet in the font and size
    // (points, 1 to 409).
    bool setFont(const QString& name, double size);
    QString fontName() const { return fontName_; }
    // HorizontalAlignment of the cells: 1 general, -4131 left, -4108 centre,
    // -4152 right; VerticalAlignment: -4160 top, -4108 centre, -4107 bottom.
    bool setHorizontalAlignment(const QString& address, int32_t alignment);
    bool setVerticalAlignment(const QString& address, int32_t alignment);

    // The window's frozen panes: the columns left of splitColumn + 1 and the
    // rows above splitRow + 1 stay in view (both 0: none).
    bool freezePanes(int32_t splitColumn, int32_t splitRow);
    // The window's DisplayGridlines.
    void setDisplayGridlines(bool shown) { gridlines_ = shown; }

    // Rows printed on every page ("$1:$1").
    bool setPrintTitleRows(const QString& address);

private:
    friend class Workbook;
    struct Cell {
        Value value;
        bool written = false;           // counts in the used range
        std::optional<QString> format;  // its own number format, else the column's
        std::optional<uint32_t> fill;   // &HBBGGRR
        uint8_t top = 0, bottom = 0, left = 0, right = 0;  // xlsx border styles
        uint8_t pattern = 0xFF;                            // xlsx pattern; 0xFF none set (solid under a fill)
        uint8_t hAlign = 0, vAlign = 0;                    // xlsx alignments, 0 none
    };
    struct Column {
        std::optional<double> width;
        QString format;
    };
    bool cellRange(const QString& address, Range& r) const;
    // A row's cells by column, in column order.
    using Row = std::vector<std::pair<int32_t, Cell>>;
    const Cell* findCell(int32_t row, int32_t column) const;
    // fn(row, column, cell) for every cell of the range, row by row, made
    // where missing.
    template <class F>
    void forEachCell(const Range& r, F&& fn);
    // xlsx border style of a line style and weight; false when unknown.
    static bool borderStyle(int32_t lineStyle, int32_t weight, uint8_t& style);
    QString formatOf(int32_t column, const Cell& c) const;
    std::optional<double> resultOf(const Cell& c, int depth) const;
    // The value a cell shows for fitting: a formula by its result.
    Value shownValue(int32_t row, int32_t column, const Cell& c) const;

    QString name_ = QStringLiteral("Sheet1");
    // The rows that have cells. The exports write rows top down and each
    // row left to right, so a cell is appended to its row, and the cells lie
    // in memory in the order they are fitted and written.
    std::map<int32_t, Row> rows_;
    std::map<int32_t, Column> columns_;
    std::map<int32_t, double> rowHeights_;
    int32_t titleFirst_ = 0, titleLast_ = 0;
    QString fontName_;
    double fontSize_ = 0;
    int32_t freezeRow_ = 0, freezeColumn_ = 0;
    bool gridlines_ = true;
    // The rectangle of the cells written (first row 0: none).
    int32_t usedFirstRow_ = 0, usedLastRow_ = 0, usedFirstColumn_ = 0, usedLastColumn_ = 0;
    void markWritten(const Range& r);
};

class Workbook {
public:
    Sheet& sheet() { return sheet_; }
    const Sheet& sheet() const { return sheet_; }

    // Writes the workbook as an .xlsx file at path, replacing a file there.
    // When it fails, path is as it was, nothing else is left behind and
    // error says why.
    bool save(const QString& path, QString* error = nullptr) const;
    // Saves it as "<baseName>.xlsx" (or "<baseName>-2.xlsx", ... when taken)
    // in the program's folder of the system's temporary folder.
    bool saveInTemporaryFolder(const QString& baseName, QString& path, QString* error = nullptr) const;
    // The same in folder, which must exist.
    bool saveInFolder(const QString& folder, const QString& baseName, QString& path, QString* error = nullptr) const;

private:
    Sheet sheet_;
};

}  // namespace plat::xls
