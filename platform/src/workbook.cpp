// The one-sheet workbook model and its .xlsx writer (libxlsxwriter).
#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <xlsxwriter.h>

namespace plat::xls {

namespace {

// Line heights in points of the default font (Calibri 11), and of a line
// with characters of the Japanese fallback font, which stands taller.
constexpr double kLineHeight = 15.0;
constexpr double kWideLineHeight = 16.5;
// Column widths count widths of the digit "0"; a full-width character is
// about two of them, a little more in the fallback font.
constexpr double kWideChar = 2.2;
constexpr double kLetter = 1.1;
// Added to the widest text of a column before autoFitColumns rounds up to a quarter of a unit, so
// a text never fills the column to its very edge.
constexpr double kFitPadding = 1.0;

// Works on single UTF-16 units with a plain threshold. A character outside the basic plane arrives
// as two surrogates, both above 0x2000, and so counts as two wide characters.
bool isWide(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF61 && u <= 0xFF9F) return false;  // half-width katakana
    return u >= 0x2000;
}

// The wide test comes first, so a full-width digit gets the wide width, not 1.0. Signs that are
// neither digit, punctuation nor space, such as "¥", count as letters with 1.1.
double charWidth(QChar c) {
    return isWide(c) ? kWideChar : (c.isDigit() || c.isPunct() || c.isSpace() ? 1.0 : kLetter);
}

// The widths of the characters below 0x80, worked out once.
struct AsciiWidths {
    // Indexed directly by the character code, so a reader must check for a code below 128 first,
    // as textWidth does.
    double w[128];
    AsciiWidths() {
        for (int i = 0; i < 128; ++i) w[i] = charWidth(QChar(char16_t(i)));
    }
};

// Measures one line; a line break in the argument would count as a space, so callers with longer
// text split it first. The table is built on the first call and kept.
double textWidth(QStringView line) {
    static const AsciiWidths ascii;
    double w = 0;
    for (QChar c : line) w += c.unicode() < 128 ? ascii.w[c.unicode()] : charWidth(c);
    return w;
}

bool anyWide(const QString& s) { return std::any_of(s.begin(), s.end(), isWide); }

// Declared ahead because Fit::width falls back on it for values it cannot measure by counting
// digits.
QString shownText(const Value& v, const QString& format);

// How a column's values are fitted: a grouped whole number (the yen and
// counting formats) by its digits, anything else by its shown text.
struct Fit {
    // Kept for the fallback to shownText, which takes the format text itself rather than the flags
    // worked out below.
    QString format;
    bool grouped = false;
    bool general = false;  // shown in the general form
    double prefix = 0;     // the yen sign
    // Looks at the part before the first ";" alone, the section for positive numbers. "#,##0"
    // gives grouped, a format without "#,##0" gives general, and "#,##0.00" gives neither, so its
    // values are measured through shownText.
    explicit Fit(const QString& f) : format(f) {
        const QString first = f.section(u';', 0, 0);
        grouped = first.contains(QStringLiteral("#,##0")) && !first.contains(u'.');
        general = !first.contains(QStringLiteral("#,##0"));
        prefix = first.contains(u'¥') ? textWidth(QStringLiteral("¥")) : 0;
    }
    // Expects a value that is not negative; zero counts as one digit.
    static int digitsOf(int64_t whole) {
        int digits = 1;
        for (int64_t x = whole; x >= 10; x /= 10) ++digits;
        return digits;
    }
    double width(const Value& v) const {
        // The bound of 1e15 keeps the rounded value well inside int64_t. NaN and infinity fail the
        // comparison and go on to the text path.
        if (v.kind() == Value::Kind::Number && grouped && std::fabs(v.number()) < 1e15) {
            const int digits = digitsOf(int64_t(std::llround(std::fabs(v.number()))));
            // One separator per full group of three beyond the first digit: -1234567 has 7 digits,
            // (7 - 1) / 3 = 2 separators and a sign, so it is 10 wide. The result must agree with
            // what shownText would produce, as both stand for the same display.
            return prefix + (v.number() < 0 ? 1 : 0) + digits + (digits - 1) / 3;
        }
        // A whole number of up to 11 digits shows in the general form as its
        // digits and its sign, each as wide as a digit.
        const double n = v.number();
        // From 1e11 on, the 11 significant digits of the general form no longer hold every whole
        // number, so such values are measured by their text. Negative zero is also left to
        // shownText, because the test n < 0 would miss its sign.
        if (v.kind() == Value::Kind::Number && general && std::fabs(n) < 1e11 && n == std::trunc(n) &&
            !(n == 0 && std::signbit(n)))
            return digitsOf(int64_t(std::fabs(n))) + (n < 0 ? 1 : 0);
        const QString shown = v.kind() == Value::Kind::Text ? v.text() : shownText(v, format);
        // The widest line decides, not the sum: "ab\ncde" has lines of 2.2 and 3.3 and gives 3.3.
        // Splitting by views avoids a copy for each line, and the last line, with no break after
        // it, ends the loop.
        double w = 0;
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = shown.indexOf(u'\n', start);
            w = std::max(w, textWidth(QStringView(shown).mid(start, end < 0 ? -1 : end - start)));
            if (end < 0) return w;
            start = end + 1;
        }
    }
};

// A number format of the Japanese locale form in the file's form: "\" is the
// yen sign there.
QString universalFormat(const QString& local) {
    QString out;
    // Tracks whether the scan is inside a quoted literal, where a backslash is ordinary text and
    // has to stay as it is.
    bool quoted = false;
    for (QChar c : local) {
        if (c == u'"') quoted = !quoted;
        // "\#,##0" becomes "¥" in quotes followed by #,##0. The quotes make the sign a literal of
        // the format; Fit and shownText then find it by looking for "¥".
        if (!quoted && c == u'\\') out += QStringLiteral("\"¥\"");
        else out += c;
    }
    return out;
}

// The text a cell shows, for fitting: grouped whole numbers and the yen
// sign of the formats the exports use, else the general form.
QString shownText(const Value& v, const QString& format) {
    if (v.kind() == Value::Kind::Text) return v.text();
    if (v.kind() == Value::Kind::Empty) return QString();
    const QString first = format.section(u';', 0, 0);
    // Without grouping the number is written with up to 11 significant digits, whatever else the
    // format says. Date or percent formats are therefore fitted as plain numbers.
    if (!first.contains(QStringLiteral("#,##0"))) return QString::number(v.number(), 'g', 11);
    // Counts the zeros straight after the point: "#,##0.00" gives 2, and a format without a point
    // gives 0.
    const int point = int(first.indexOf(u'.'));
    int decimals = 0;
    while (point >= 0 && point + 1 + decimals < first.size() && first[point + 1 + decimals] == u'0') ++decimals;
    // Formatted without its sign, so that the separators are counted from digits alone; the sign
    // is put back at the end.
    QString digits = QString::number(std::fabs(v.number()), 'f', decimals);
    const int whole = digits.contains(u'.') ? int(digits.indexOf(u'.')) : int(digits.size());
    // Runs from right to left so that the positions still to come stay valid. For "1234567.5"
    // whole is 7: a comma goes in at 4, then at 1, giving "1,234,567.5".
    for (int i = whole - 3; i > 0; i -= 3) digits.insert(i, u',');
    // The yen sign stands before the minus, as in "¥-1,234".
    return (first.contains(u'¥') ? QStringLiteral("¥") : QString()) + (v.number() < 0 ? "-" : "") + digits;
}

// Rows and columns are counted from 1 throughout the model, which leaves 0 free to mean "none".
// The writer subtracts 1 when it calls the library.
bool isSheetRow(int32_t r) { return r >= 1 && r <= kMaxRows; }
bool isSheetColumn(int32_t c) { return c >= 1 && c <= kMaxColumns; }

// One part of an address: column letters, row digits or both.
bool parsePart(const QString& text, int32_t& column, int32_t& row) {
    // Gives 0 for the half that is absent: "B" yields column 2 and row 0, "7" yields column 0 and
    // row 7. The caller decides from these zeros what kind of range it has.
    QString t = text;
    t.remove(u'$');
    int i = 0;
    while (i < t.size() && t[i].isLetter() && t[i].unicode() < 0x80) ++i;
    const QString letters = t.left(i), digits = t.mid(i);
    column = letters.isEmpty() ? 0 : columnNumber(letters);
    // Letters that name no column must fail here, since a column of 0 would otherwise read as "no
    // letters given".
    if (!letters.isEmpty() && column == 0) return false;
    row = 0;
    if (!digits.isEmpty()) {
        // The digits are checked one by one because toInt would also take a sign, so "+5" would
        // pass as row 5. Digits of other scripts are refused too.
        for (QChar c : digits)
            if (!c.isDigit() || c.unicode() >= 0x80) return false;
        bool ok = false;
        row = digits.toInt(&ok);
        if (!ok || !isSheetRow(row)) return false;
    }
    // Refuses a part with nothing in it, such as "$" alone or the empty half of "A1:".
    return !letters.isEmpty() || !digits.isEmpty();
}

}  // namespace

// ---------------------------------------------------------------- addresses

QString columnLetters(int32_t n) {
    // A number outside the sheet gives an empty string, not a nearby column.
    if (!isSheetColumn(n)) return QString();
    QString s;
    // There is no digit for zero in this numbering, hence the n - 1 in both steps. For 28: (28 -
    // 1) % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A", so the result is "AB". For 26 it
    // gives "Z" and stops.
    while (n > 0) {
        const int32_t r = (n - 1) % 26;
        s.prepend(QChar(u'A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

// The inverse of columnLetters, in either case: "AB" is 1 * 26 + 2 = 28. The limit of three
// letters keeps n small enough not to overflow, and 0 reports failure.
int32_t columnNumber(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int32_t n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return isSheetColumn(n) ? n : 0;
}

// Reads "B2", "A1:C3", "A:C" and "$2:$5". The corners may come in any order; r receives them
// sorted and is left untouched on failure.
bool parseRange(const QString& address, Range& r) {
    const QStringList parts = address.trimmed().split(u':');
    if (parts.isEmpty() || parts.size() > 2) return false;
    int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!parsePart(parts[0], c1, r1)) return false;
    if (parts.size() == 2) {
        if (!parsePart(parts[1], c2, r2)) return false;
    } else {
        c2 = c1;
        r2 = r1;
    }
    // Both ends must be of the same kind, so "A1:B" is refused. A whole column or row needs the
    // colon form: "C:C" is accepted, "C" alone is not.
    const bool cells = c1 && r1 && c2 && r2;
    const bool columns = c1 && !r1 && c2 && !r2 && parts.size() == 2;
    const bool rows = !c1 && r1 && !c2 && r2 && parts.size() == 2;
    if (!cells && !columns && !rows) return false;
    Range out;
    out.wholeColumns = columns;
    out.wholeRows = rows;
    // The direction left open is filled with the full extent of the sheet. Code that walks the
    // result cell by cell must therefore rule out whole columns and rows first, as cellRange does.
    out.firstColumn = columns || cells ? std::min(c1, c2) : 1;
    out.lastColumn = columns || cells ? std::max(c1, c2) : kMaxColumns;
    out.firstRow = rows || cells ? std::min(r1, r2) : 1;
    out.lastRow = rows || cells ? std::max(r1, r2) : kMaxRows;
    r = out;
    return true;
}

// ---------------------------------------------------------------- values

Value Value::text(const QString& t) {
    Value v;
    v.kind_ = Kind::Text;
    v.text_ = t;
    // The pair has to be replaced before the single "\r", or one "\r\n" would become two line
    // breaks. Row fitting, width fitting and the wrap flag in save all look for "\n" alone.
    v.text_.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return v;
}

// Keeps the formula in the same field as a text, so code reading text() must look at kind() first
// to tell them apart.
Value Value::formula(const QString& f) {
    Value v;
    v.kind_ = Kind::Formula;
    v.text_ = f;
    return v;
}

Value Value::number(double n) {
    Value v;
    v.kind_ = Kind::Number;
    v.number_ = n;
    return v;
}

// ---------------------------------------------------------------- sheet

bool Sheet::setName(const QString& name) {
    // These are the limits spreadsheets set for sheet names: at most 31 characters, no apostrophe
    // at either end and none of the characters below. A refused name leaves the old one in place.
    if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\'')) return false;
    for (QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) return false;
    name_ = name;
    return true;
}

namespace {

// The first cell of the row at or right of column.
template <class R>
auto cellAt(R& row, int32_t column) {
    // Cells mostly come after the last one.
    if (row.empty() || row.back().first < column) return row.end();
    // Relies on the cells of a row being sorted by column. The result may be a cell further right
    // or the end, so callers compare the column before using it.
    return std::lower_bound(row.begin(), row.end(), column, [](const auto& e, int32_t c) { return e.first < c; });
}

}  // namespace

// Calls fn for each cell of the range, row by row, and creates the rows and cells that do not
// exist yet. It keeps both orders sorted, which cellAt and the loops over rows_ depend on. Its
// cost grows with the area of the range, so whole columns must not come here. The reference given
// to fn holds for that call alone, since a later insertion can move the cells.
template <class F>
void Sheet::forEachCell(const Range& r, F&& fn) {
    auto rowIt = rows_.lower_bound(r.firstRow);
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row) {
        // The iterator stands at the first row not before this one, so it is also the right hint,
        // and a new row goes in without a search.
        if (rowIt == rows_.end() || rowIt->first != row) rowIt = rows_.emplace_hint(rowIt, row, Row());
        Row& cells = rowIt->second;
        if (cells.empty()) cells.reserve(size_t(r.columns()));
        auto it = cellAt(cells, r.firstColumn);
        for (int32_t col = r.firstColumn; col <= r.lastColumn; ++col, ++it) {
            // Inserting may invalidate the old iterator, so the loop goes on from the one that
            // emplace returns.
            if (it == cells.end() || it->first != col) it = cells.emplace(it, col, Cell());
            fn(row, col, it->second);
        }
        ++rowIt;
    }
}

// Looks without creating anything, unlike forEachCell, and gives null for a cell that is not
// stored.
const Sheet::Cell* Sheet::findCell(int32_t row, int32_t column) const {
    auto rowIt = rows_.find(row);
    if (rowIt == rows_.end()) return nullptr;
    auto it = cellAt(rowIt->second, column);
    return it != rowIt->second.end() && it->first == column ? &it->second : nullptr;
}

// The gate for operations that store something in each cell: a whole column or row is refused, as
// forEachCell would fill it with cells to the edge of the sheet.
bool Sheet::cellRange(const QString& address, Range& r) const {
    return parseRange(address, r) && !r.wholeColumns && !r.wholeRows;
}

bool Sheet::setValue(const QString& address, const Value& value) {
    Range r;
    if (!cellRange(address, r)) return false;
    forEachCell(r, [&](int32_t, int32_t, Cell& c) {
        c.value = value;
        c.written = true;
    });
    // Writing values is what extends the used range; formats, borders and colours leave it as it
    // is.
    markWritten(r);
    return true;
}

// The block may be larger than the range, and the surplus is ignored. If it is smaller in any row
// the range needs, the call fails.
bool Sheet::setValues(const QString& address, const Block& block) {
    Range r;
    if (!cellRange(address, r) || r.rows() > block.size()) return false;
    // All rows are checked before the first cell changes, so a refused call leaves the sheet as it
    // was and the indexing below stays within the block.
    for (int32_t i = 0; i < r.rows(); ++i)
        if (r.columns() > block[i].size()) return false;
    forEachCell(r, [&](int32_t row, int32_t col, Cell& c) {
        c.value = block[row - r.firstRow][col - r.firstColumn];
        c.written = true;
    });
    markWritten(r);
    return true;
}

// Only the form is checked here: a leading "=" and something after it. Whether a result can be
// worked out is decided later by resultOf.
bool Sheet::setFormula(const QString& address, const QString& formula) {
    if (!formula.startsWith(u'=') || formula.size() < 2) return false;
    return setValue(address, Value::formula(formula));
}

// Works out numbers and formulas of the single form =SUM(range); anything else gives nullopt.
// Formulas inside the range are resolved by recursion, and the depth limit ends a sum that
// includes its own cell, directly or through others.
std::optional<double> Sheet::resultOf(const Cell& c, int depth) const {
    if (c.value.kind() == Value::Kind::Number) return c.value.number();
    if (c.value.kind() != Value::Kind::Formula || depth > 16) return std::nullopt;
    const QString f = c.value.text().trimmed();
    if (!f.startsWith(QStringLiteral("=SUM("), Qt::CaseInsensitive) || !f.endsWith(u')')) return std::nullopt;
    Range r;
    // Cuts away "=SUM(" and the closing bracket: "=SUM(A1:A3)" has 11 characters, so 5 from
    // position 5 are "A1:A3". A list, or a second call behind the first, does not parse as a range
    // and gives no result.
    if (!parseRange(f.mid(5, f.size() - 6), r)) return std::nullopt;
    // A sum over a whole column or row counts the cells there are.
    double sum = 0;
    for (auto rowIt = rows_.lower_bound(r.firstRow); rowIt != rows_.end() && rowIt->first <= r.lastRow; ++rowIt) {
        for (auto it = cellAt(rowIt->second, r.firstColumn); it != rowIt->second.end() && it->first <= r.lastColumn;
             ++it) {
            // Text and empty cells add nothing to the sum.
            const Value::Kind kind = it->second.value.kind();
            if (kind == Value::Kind::Number) {
                sum += it->second.value.number();
            } else if (kind == Value::Kind::Formula) {
                const std::optional<double> inner = resultOf(it->second, depth + 1);
                // One unknown part makes the whole sum unknown; a partial total would look like a
                // correct one.
                if (!inner) return std::nullopt;
                sum += *inner;
            }
        }
    }
    return sum;
}

// Gives nullopt for a missing cell and also for a plain number, as it answers for formulas alone.
std::optional<double> Sheet::formulaResult(int32_t row, int32_t column) const {
    const Cell* c = findCell(row, column);
    if (!c || c->value.kind() != Value::Kind::Formula) return std::nullopt;
    return resultOf(*c, 0);
}

// A formula that cannot be worked out counts as an empty value. It then adds no width to its
// column, and one line of height to its row.
Value Sheet::shownValue(int32_t row, int32_t column, const Cell& c) const {
    if (c.value.kind() != Value::Kind::Formula) return c.value;
    const std::optional<double> result = formulaResult(row, column);
    return result ? Value::number(*result) : Value();
}

void Sheet::markWritten(const Range& r) {
    // 0 means that nothing has been written yet. Taking the minimum with that 0 would pin the
    // range to a row that does not exist, so the first write sets all four bounds.
    if (!usedFirstRow_) {
        usedFirstRow_ = r.firstRow;
        usedLastRow_ = r.lastRow;
        usedFirstColumn_ = r.firstColumn;
        usedLastColumn_ = r.lastColumn;
        return;
    }
    usedFirstRow_ = std::min(usedFirstRow_, r.firstRow);
    usedLastRow_ = std::max(usedLastRow_, r.lastRow);
    usedFirstColumn_ = std::min(usedFirstColumn_, r.firstColumn);
    usedLastColumn_ = std::max(usedLastColumn_, r.lastColumn);
}

bool Sheet::setNumberFormatLocal(const QString& address, const QString& format) {
    Range r;
    // Whole rows are refused, as there is no store for a row's format. Whole columns are kept in
    // columns_ and do not create cells.
    if (!parseRange(address, r) || r.wholeRows) return false;
    const QString f = universalFormat(format);
    if (r.wholeColumns) {
        for (int32_t col = r.firstColumn; col <= r.lastColumn; ++col) {
            // Cells without a format of their own take this one, including those written later,
            // because formatOf and save look it up when they need it.
            columns_[col].format = f;
            // A column's format is every cell's, also of those formatted before.
            for (auto& [row, cells] : rows_)
                if (auto it = cellAt(cells, col); it != cells.end() && it->first == col) it->second.format.reset();
        }
        return true;
    }
    // These cells get their own format, which wins over the column's until the column is formatted
    // again.
    forEachCell(r, [&](int32_t, int32_t, Cell& c) { c.format = f; });
    return true;
}

bool Sheet::setRowHeight(const QString& address, double height) {
    Range r;
    // Written as a negated range test so that NaN is refused as well. A cell address is fine:
    // "B2:C3" sets the heights of rows 2 and 3.
    if (!parseRange(address, r) || r.wholeColumns || !(height >= 0 && height <= 409)) return false;
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row) rowHeights_[row] = height;
    return true;
}

bool Sheet::setColumnWidth(const QString& address, double width) {
    Range r;
    // Accepts cells as well as whole columns; a cell address sets the width of the columns it
    // touches. The bounds are in character widths and NaN fails them.
    if (!parseRange(address, r) || r.wholeRows || !(width >= 0 && width <= 255)) return false;
    for (int32_t col = r.firstColumn; col <= r.lastColumn; ++col) columns_[col].width = width;
    return true;
}

// The cell's own format comes first, then the column's, then an empty text, which stands for the
// general form. The lookup in save follows the same order.
QString Sheet::formatOf(int32_t column, const Cell& c) const {
    if (c.format) return *c.format;
    auto it = columns_.find(column);
    return it == columns_.end() ? QString() : it->second.format;
}

// Measures the stored cells of the range but sets the width of the entire column, so "A1:B5" fits
// columns A and B to their first five rows.
bool Sheet::autoFitColumns(const QString& address) {
    Range r;
    if (!parseRange(address, r) || r.wholeRows) return false;
    // By column: the widest text (-1 none) and the fit of the column's format.
    std::vector<double> widest(size_t(r.lastColumn) + 1, -1.0);
    // A column's format is read once, on the first cell that needs it, and used again for the
    // cells below. Cells with their own format must not fill this cache.
    std::vector<std::optional<Fit>> fits(size_t(r.lastColumn) + 1);
    for (auto rowIt = rows_.lower_bound(r.firstRow); rowIt != rows_.end() && rowIt->first <= r.lastRow; ++rowIt) {
        const int32_t row = rowIt->first;
        for (const auto& [col, c] : rowIt->second) {
            if (col < r.firstColumn || col > r.lastColumn) continue;
            // Formulas are measured by their result. The value is bound by reference below, so
            // that the other cells are not copied.
            const Value formulaShown = c.value.kind() == Value::Kind::Formula ? shownValue(row, col, c) : Value();
            const Value& v = c.value.kind() == Value::Kind::Formula ? formulaShown : c.value;
            // Such cells leave the mark at -1; a column with nothing to measure keeps the width it
            // had.
            if (v.kind() == Value::Kind::Empty || (v.kind() == Value::Kind::Text && v.text().isEmpty())) continue;
            double w = 0;
            if (c.format) {
                w = Fit(*c.format).width(v);
            } else {
                std::optional<Fit>& fit = fits[size_t(col)];
                if (!fit) fit.emplace(formatOf(col, c));
                w = fit->width(v);
            }
            double& best = widest[size_t(col)];
            best = std::max(best, w);
        }
    }
    // Rounds up to quarters: "abc" measures 3.3, plus 1 is 4.3, times 4 is 17.2, rounded up 18, so
    // the width is 4.5. The cap is the same 255 that setColumnWidth allows.
    for (int32_t col = r.firstColumn; col <= r.lastColumn; ++col)
        if (widest[size_t(col)] >= 0)
            columns_[col].width = std::min(255.0, std::ceil((widest[size_t(col)] + kFitPadding) * 4) / 4);
    return true;
}

// Adds up the line heights of each cell and takes the tallest cell of the row. A cell with one
// plain line and one with Japanese text needs 15 + 16.5 = 31.5. Rows without stored cells in the
// range keep their height.
bool Sheet::autoFitRows(const QString& address) {
    Range r;
    if (!parseRange(address, r) || r.wholeColumns) return false;
    std::map<int32_t, double> tallest;
    for (auto rowIt = rows_.lower_bound(r.firstRow); rowIt != rows_.end() && rowIt->first <= r.lastRow; ++rowIt) {
        const int32_t row = rowIt->first;
        for (const auto& [col, c] : rowIt->second) {
            if (col < r.firstColumn || col > r.lastColumn) continue;
            double h = 0;
            for (const QString& line : shownText(shownValue(row, col, c), formatOf(col, c)).split(u'\n'))
                h += anyWide(line) ? kWideLineHeight : kLineHeight;
            tallest[row] = std::max(tallest[row], h);
        }
    }
    for (const auto& [row, h] : tallest) rowHeights_[row] = h;
    return true;
}

// The address gives both place and count: "3:4" puts two empty rows before the present row 3,
// which becomes row 5. Rows pushed past the end of the sheet are dropped.
bool Sheet::insertRows(const QString& address) {
    Range r;
    if (!parseRange(address, r) || !r.wholeRows) return false;
    const int32_t at = r.firstRow, n = r.rows();
    // Moving keeps the order: each row goes in at the end, with its cells.
    std::map<int32_t, Row> moved;
    while (!rows_.empty()) {
        // Taking the node out lets the key change and the cells move along without being copied.
        // The keys still rise after the shift, so the hint at the end stays correct.
        auto node = rows_.extract(rows_.begin());
        if (node.key() >= at) node.key() += n;
        if (node.key() <= kMaxRows) moved.insert(moved.end(), std::move(node));
    }
    rows_.swap(moved);
    // The two ends move separately: a used range of rows 2 to 10 becomes 2 to 12 when two rows go
    // in at 3. The 0 of an unused sheet is below any row and stays.
    if (usedFirstRow_ >= at) usedFirstRow_ = std::min(usedFirstRow_ + n, kMaxRows);
    if (usedLastRow_ >= at) usedLastRow_ = std::min(usedLastRow_ + n, kMaxRows);
    std::map<int32_t, double> heights;
    // Heights follow their rows by the same rule as the cells, and those that would fall off the
    // end are left out.
    for (const auto& [row, h] : rowHeights_)
        if (row < at || row + n <= kMaxRows) heights[row >= at ? row + n : row] = h;
    rowHeights_.swap(heights);
    // Print titles at or below the place move too; with none set, both are 0 and stay so.
    if (titleFirst_ >= at) titleFirst_ += n;
    if (titleLast_ >= at) titleLast_ += n;
    return true;
}

// Has the colon form even for one cell, as in "A1:A1", and is empty while nothing has been
// written. usedColumnCount then fails to parse it and returns 0.
QString Sheet::usedRange() const {
    if (!usedFirstRow_) return QString();
    return columnLetters(usedFirstColumn_) + QString::number(usedFirstRow_) + u':' + columnLetters(usedLastColumn_) +
           QString::number(usedLastRow_);
}

int32_t Sheet::usedColumnCount() const {
    Range r;
    return parseRange(usedRange(), r) ? r.columns() : 0;
}

// Gives a whole-row address, "$5:$5" for 5, which parseRange accepts as a row because of the
// colon.
QString Sheet::rowAddress(int32_t n) { return QStringLiteral("$%1:$%1").arg(n); }

// Turns the pair of line style and weight into one style of the library. The weight must be one of
// the four known ones even where the style makes no use of it, as with no line, dotted and double.
bool Sheet::borderStyle(int32_t lineStyle, int32_t weight, uint8_t& style) {
    const bool hair = weight == 1, thin = weight == 2, medium = weight == -4138, thick = weight == 4;
    if (!hair && !thin && !medium && !thick) return false;
    switch (lineStyle) {
    case -4142: style = LXW_BORDER_NONE; return true;
    case 1: style = hair ? LXW_BORDER_HAIR : thin ? LXW_BORDER_THIN : medium ? LXW_BORDER_MEDIUM : LXW_BORDER_THICK; return true;
    // Dashes have two strengths here: medium and thick share the heavier one, hair and thin the
    // lighter.
    case -4115: style = medium || thick ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED; return true;
    case -4118: style = LXW_BORDER_DOTTED; return true;
    case -4119: style = LXW_BORDER_DOUBLE; return true;
    default: return false;
    }
}

bool Sheet::setBorder(const QString& address, int32_t index, int32_t lineStyle, int32_t weight) {
    Range r;
    uint8_t style = 0;
    if (!cellRange(address, r) || !borderStyle(lineStyle, weight, style)) return false;
    // 7 to 10 are the left, top, bottom and right edges, 11 the vertical lines inside the range
    // and 12 the horizontal ones. The default branch below handles 12 and relies on this check.
    if (index < 7 || index > 12) return false;
    // As the spreadsheet keeps them: each cell its own four sides; a line
    // between two cells of the range on both. An edge touches its cells only.
    Range cells = r;
    // For an edge the range shrinks to the cells along it, so no others are created. The
    // comparisons in the loop still use r, the full range.
    if (index == 7) cells.lastColumn = r.firstColumn;
    if (index == 10) cells.firstColumn = r.lastColumn;
    if (index == 8) cells.lastRow = r.firstRow;
    if (index == 9) cells.firstRow = r.lastRow;
    forEachCell(cells, [&](int32_t row, int32_t col, Cell& c) {
        const bool first = row == r.firstRow, last = row == r.lastRow;
        const bool left = col == r.firstColumn, right = col == r.lastColumn;
        switch (index) {
        case 7: c.left = style; break;
        case 8: c.top = style; break;
        case 9: c.bottom = style; break;
        case 10: c.right = style; break;
        case 11:
            // For A1:C1, A gets a right side, B both and C a left side; the outer edges keep what
            // they had. A range of one column has no inner line and changes nothing.
            if (!left) c.left = style;
            if (!right) c.right = style;
            break;
        default:
            if (!first) c.top = style;
            if (!last) c.bottom = style;
            break;
        }
    });
    return true;
}

// The checks in setBorder give the same answer for all four edges, so a bad address or style fails
// on the first one, before any side is set.
bool Sheet::borderAround(const QString& address, int32_t lineStyle, int32_t weight) {
    for (int32_t index : {7, 8, 9, 10})
        if (!setBorder(address, index, lineStyle, weight)) return false;
    return true;
}

// Expects the colour as 0xBBGGRR and stores it in that order; save turns it round through rgbOf.
bool Sheet::setInteriorColor(const QString& address, uint32_t bgr) {
    Range r;
    if (!cellRange(address, r) || bgr > 0xFFFFFF) return false;
    forEachCell(r, [&](int32_t, int32_t, Cell& c) { c.fill = bgr; });
    return true;
}

bool Sheet::setInteriorPattern(const QString& address, int32_t pattern) {
    Range r;
    uint8_t p = 0;
    // The pattern is translated before the address is parsed, so an unknown one is refused without
    // touching a cell.
    switch (pattern) {
    case 1: p = LXW_PATTERN_SOLID; break;
    case 17: p = LXW_PATTERN_GRAY_125; break;
    case 18: p = LXW_PATTERN_GRAY_0625; break;
    case -4124: p = LXW_PATTERN_LIGHT_GRAY; break;
    case -4125: p = LXW_PATTERN_MEDIUM_GRAY; break;
    case -4126: p = LXW_PATTERN_DARK_GRAY; break;
    case -4142: p = LXW_PATTERN_NONE; break;
    default: return false;
    }
    if (!cellRange(address, r)) return false;
    forEachCell(r, [&](int32_t, int32_t, Cell& c) { c.pattern = p; });
    return true;
}

// One font for the whole sheet. It is held apart from the cells and joins their styles in save, so
// it can be set before or after the values.
bool Sheet::setFont(const QString& name, double size) {
    if (name.trimmed().isEmpty() || !(size >= 1 && size <= 409)) return false;
    fontName_ = name;
    fontSize_ = size;
    return true;
}

bool Sheet::setHorizontalAlignment(const QString& address, int32_t alignment) {
    Range r;
    uint8_t a = 0;
    switch (alignment) {
    case 1: a = LXW_ALIGN_NONE; break;
    case -4131: a = LXW_ALIGN_LEFT; break;
    case -4108: a = LXW_ALIGN_CENTER; break;
    case -4152: a = LXW_ALIGN_RIGHT; break;
    default: return false;
    }
    if (!cellRange(address, r)) return false;
    // The constant of the library is stored as it is; the writer hands it on unless it is 0, which
    // leaves the default alignment.
    forEachCell(r, [&](int32_t, int32_t, Cell& c) { c.hAlign = a; });
    return true;
}

bool Sheet::setVerticalAlignment(const QString& address, int32_t alignment) {
    Range r;
    uint8_t a = 0;
    switch (alignment) {
    case -4160: a = LXW_ALIGN_VERTICAL_TOP; break;
    case -4108: a = LXW_ALIGN_VERTICAL_CENTER; break;
    case -4107: a = LXW_ALIGN_VERTICAL_BOTTOM; break;
    default: return false;
    }
    if (!cellRange(address, r)) return false;
    forEachCell(r, [&](int32_t, int32_t, Cell& c) { c.vAlign = a; });
    return true;
}

// The arguments are how many columns and rows stay in place: (0, 1) holds the first row, and (0,
// 0) removes the split.
bool Sheet::freezePanes(int32_t splitColumn, int32_t splitRow) {
    if (splitColumn < 0 || splitRow < 0 || splitColumn >= kMaxColumns || splitRow >= kMaxRows) return false;
    freezeColumn_ = splitColumn;
    freezeRow_ = splitRow;
    return true;
}

bool Sheet::setPrintTitleRows(const QString& address) {
    Range r;
    // Titles are given as whole rows, such as "$1:$2"; a cell address is refused.
    if (!parseRange(address, r) || !r.wholeRows) return false;
    titleFirst_ = r.firstRow;
    titleLast_ = r.lastRow;
    return true;
}

// ---------------------------------------------------------------- writing

namespace {

// Everything that makes one cell look different from another, reduced to comparable values. Equal
// styles share one format of the library. A new member has to go into plain() and key() as well,
// or cells that differ in it would get the same format.
struct Style {
    int format = 0;  // index in the writer's number formats; 0 none
    uint8_t top = 0, bottom = 0, left = 0, right = 0;
    int64_t fill = -1;     // 0xRRGGBB
    // A mark outside the library's patterns, kept apart from LXW_PATTERN_NONE, which is a choice
    // someone can set.
    uint8_t pattern = 0xFF;  // none set
    uint8_t hAlign = 0, vAlign = 0;
    bool wrap = false;
    bool font = false;  // the sheet's font
    bool plain() const {
        return !format && !top && !bottom && !left && !right && fill < 0 && pattern == 0xFF && !hAlign && !vAlign &&
               !wrap && !font;
    }
    auto key() const { return std::tie(format, top, bottom, left, right, fill, pattern, hAlign, vAlign, wrap, font); }
    bool operator<(const Style& o) const { return key() < o.key(); }
    bool operator==(const Style& o) const { return key() == o.key(); }
};

// Swaps the outer bytes and keeps the middle one: 0x336699 becomes 0x996633.
uint32_t rgbOf(uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

// Creates the library's formats on demand and keeps them for reuse during one save. The formats
// belong to the workbook, so its pointers must not be used after workbook_close.
class Writer {
public:
    Writer(lxw_workbook* book, const QString& fontName, double fontSize)
        : book_(book), fontName_(fontName.toUtf8()), fontSize_(fontSize) {}
    // The index of a number format text (0 for none).
    int formatIndex(const QString& text) {
        if (text.isEmpty()) return 0;
        auto it = numberFormats_.find(text);
        if (it != numberFormats_.end()) return it.value();
        texts_.push_back(text.toUtf8());
        // The text has already been added, so the size is its index counted from 1; format()
        // subtracts 1 to find it. This keeps 0 free for "no format".
        return numberFormats_[text] = int(texts_.size());
    }
    lxw_format* format(const Style& s) {
        // A null format makes the library use its default, and it also tells save that an empty
        // cell has nothing to write.
        if (s.plain()) return nullptr;
        auto it = formats_.find(s);
        if (it != formats_.end()) return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (s.format) format_set_num_format(f, texts_[size_t(s.format - 1)].constData());
        if (s.top) format_set_top(f, s.top);
        if (s.bottom) format_set_bottom(f, s.bottom);
        if (s.left) format_set_left(f, s.left);
        if (s.right) format_set_right(f, s.right);
        // A colour without a pattern needs the solid one, otherwise no fill would be drawn. A
        // chosen pattern takes precedence.
        if (s.pattern != 0xFF) format_set_pattern(f, s.pattern);
        else if (s.fill >= 0) format_set_pattern(f, LXW_PATTERN_SOLID);
        // The cell's colour is the background under a pattern.
        if (s.fill >= 0) format_set_bg_color(f, lxw_color_t(s.fill));
        // Both directions go through the same call; the library tells them apart by the constant,
        // so the second does not undo the first.
        if (s.hAlign) format_set_align(f, s.hAlign);
        if (s.vAlign) format_set_align(f, s.vAlign);
        if (s.wrap) format_set_text_wrap(f);
        if (s.font) {
            format_set_font_name(f, fontName_.constData());
            format_set_font_size(f, fontSize_);
        }
        formats_.emplace(s, f);
        return f;
    }

private:
    lxw_workbook* book_;
    QByteArray fontName_;
    double fontSize_;
    QHash<QString, int> numberFormats_;
    std::vector<QByteArray> texts_;
    std::map<Style, lxw_format*> formats_;
};

}  // namespace

// Builds the workbook in a temporary file next to the target and swaps it in at the end. A failure
// while writing leaves an existing file as it was, and the temporary file goes when part is
// destroyed.
bool Workbook::save(const QString& path, QString* error) const {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo target(path);
    if (path.isEmpty() || !target.dir().exists()) return fail(QStringLiteral("no folder %1").arg(target.path()));
    // Written beside the target and renamed into place when complete.
    QTemporaryFile part(target.dir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    if (!part.open()) return fail(part.errorString());
    // Opening served to reserve a unique name; the library opens the file itself by that name.
    part.close();

    lxw_workbook* book = workbook_new(QFile::encodeName(part.fileName()).constData());
    if (!book) return fail(QStringLiteral("workbook not created"));
    const Sheet& s = sheet_;
    lxw_worksheet* ws = workbook_add_worksheet(book, s.name_.toUtf8().constData());
    // Without a worksheet the error is set at once, so the loops and settings below are skipped
    // and control still reaches workbook_close.
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
    Writer w(book, s.fontName_, s.fontSize_);
    const bool font = !s.fontName_.isEmpty();

    std::unordered_map<int32_t, int> columnFormats;
    for (const auto& [col, c] : s.columns_) {
        if (err) break;
        Style st;
        st.font = font;
        // Remembered by column number for the cells further down that have no format of their own,
        // as a cell's style replaces the column's instead of adding to it.
        st.format = columnFormats[col] = w.formatIndex(c.format);
        err = worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), c.width.value_or(LXW_DEF_COL_WIDTH),
                                   w.format(st));
    }
    for (const auto& [row, h] : s.rowHeights_) {
        if (err) break;
        err = worksheet_set_row(ws, lxw_row_t(row - 1), h, nullptr);
    }
    // Holds the last style and its format for each column number; slot 0 stays unused. An empty
    // optional marks a column not met yet, because a null pointer is a valid format here.
    std::vector<std::pair<Style, std::optional<lxw_format*>>> lastStyles;
    for (const auto& [row, cells] : s.rows_) {
        for (const auto& [col, c] : cells) {
            if (err) break;
            Style st;
            if (c.format) {
                st.format = w.formatIndex(*c.format);
            } else if (auto f = columnFormats.find(col); f != columnFormats.end()) {
                st.format = f->second;
            }
            st.top = c.top;
            st.bottom = c.bottom;
            st.left = c.left;
            st.right = c.right;
            if (c.fill) st.fill = rgbOf(*c.fill);
            st.pattern = c.pattern;
            st.hAlign = c.hAlign;
            st.vAlign = c.vAlign;
            st.font = font;
            // An empty text counts as no text and takes the path for blank cells.
            const bool text = c.value.kind() == Value::Kind::Text && !c.value.text().isEmpty();
            // Without the wrap flag the line breaks would not show as separate lines, and the
            // height worked out by autoFitRows would be for nothing.
            st.wrap = text && c.value.text().contains(u'\n');
            // The cells of a column mostly share their style with the one above.
            if (size_t(col) >= lastStyles.size()) lastStyles.resize(size_t(col) + 1);
            // Bound after the resize, which may move the entries.
            auto& [lastStyle, lastFormat] = lastStyles[size_t(col)];
            if (!lastFormat.has_value() || !(lastStyle == st)) {
                lastStyle = st;
                lastFormat = w.format(st);
            }
            lxw_format* f = *lastFormat;
            const lxw_row_t r0 = lxw_row_t(row - 1);
            const lxw_col_t c0 = lxw_col_t(col - 1);
            if (text) {
                err = worksheet_write_string(ws, r0, c0, c.value.text().toUtf8().constData(), f);
            } else if (c.value.kind() == Value::Kind::Number) {
                err = worksheet_write_number(ws, r0, c0, c.value.number(), f);
            } else if (c.value.kind() == Value::Kind::Formula) {
                const QByteArray formula = c.value.text().toUtf8();
                // With its result the sheet shows the sum even where the program
                // that opens it does not recalculate on loading.
                const std::optional<double> result = s.resultOf(c, 0);
                err = result ? worksheet_write_formula_num(ws, r0, c0, formula.constData(), f, *result)
                             : worksheet_write_formula(ws, r0, c0, formula.constData(), f);
            } else if (f) {
                // An empty cell is written just for its look, such as a border or a fill. One
                // without a style leaves no trace in the file.
                err = worksheet_write_blank(ws, r0, c0, f);
            }
        }
        // The break inside leaves the loop over the cells alone; this one ends the rows.
        if (err) break;
    }
    // The library wants the first row and column that scroll, counted from 0, which equals the
    // number of frozen ones, so nothing is subtracted here.
    if (!err && (s.freezeRow_ > 0 || s.freezeColumn_ > 0))
        worksheet_freeze_panes(ws, lxw_row_t(s.freezeRow_), lxw_col_t(s.freezeColumn_));
    if (!err && !s.gridlines_) worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    if (!err && s.titleFirst_ > 0)
        err = worksheet_repeat_rows(ws, lxw_row_t(s.titleFirst_ - 1), lxw_row_t(s.titleLast_ - 1));
    // Called after an error as well: this is where the library writes the file and frees the
    // workbook. An earlier error is the cause, so it is reported before the one from closing.
    const lxw_error closed = workbook_close(book);
    if (err) return fail(QString::fromUtf8(lxw_strerror(err)));
    if (closed) return fail(QString::fromUtf8(lxw_strerror(closed)));
    // Renaming does not overwrite, so the old file has to go first. This happens after the new one
    // is complete on disk.
    if (QFile::exists(path) && !QFile::remove(path)) return fail(QStringLiteral("%1 cannot be replaced").arg(path));
    if (!part.rename(path)) return fail(part.errorString());
    // The object follows the file to its new name and would delete the finished workbook on
    // leaving, so automatic removal ends here, once the rename has worked.
    part.setAutoRemove(false);
    return true;
}

// Creates its folder where needed, whereas saveInFolder expects the one it is given to exist.
bool Workbook::saveInTemporaryFolder(const QString& baseName, QString& path, QString* error) const {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/Zidide");
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("no folder %1").arg(folder);
        return false;
    }
    return saveInFolder(folder, baseName, path, error);
}

// Picks a free name and reports it in path, which may differ from the name asked for and is set on
// success only.
bool Workbook::saveInFolder(const QString& folder, const QString& baseName, QString& path, QString* error) const {
    QString base = baseName;
    // Characters that Windows does not allow in file names become "_", which also keeps a name
    // with slashes inside the folder: "a/b" is saved as "a_b".
    for (QChar c : QStringLiteral("/\\:*?\"<>|")) base.replace(c, u'_');
    if (!QFileInfo(folder).isDir()) {
        if (error) *error = QStringLiteral("no folder %1").arg(folder);
        return false;
    }
    QString candidate = folder + u'/' + base + QStringLiteral(".xlsx");
    // An existing file is left alone: after "list.xlsx" come "list-2.xlsx", "list-3.xlsx" and so
    // on, up to the first free name.
    for (int i = 2; QFile::exists(candidate); ++i) candidate = folder + u'/' + base + QStringLiteral("-%1.xlsx").arg(i);
    if (!save(candidate, error)) return false;
    path = candidate;
    return true;
}

}  // namespace plat::xls
