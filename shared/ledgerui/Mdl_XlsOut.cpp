/*
 * Helpers shared by workbook exports: they turn column numbers and letters into each other,
 * compose range addresses, write row blocks, draw the print decoration and save and open the book.
 * In the addresses 0 means that a column or row is not given. Block writing and decoration both
 * get their ranges from Fnc_GetRangeAddress, which in turn uses Fnc_XlsColumnConvert.
 */
#include "ledgerui/Mdl_XlsOut.h"

#include "platform/fs.h"
#include "platform/ui/desktop.h"
#include "platform/vbrt.h"

#include <cmath>

namespace ledgerui {

namespace {

constexpr int32_t kContinuous = 1;
constexpr int32_t kHairline = 1;
constexpr int32_t kThin = 2;
constexpr uint32_t kHeaderGrey = 11447982;

// Full-width Latin as its half-width form.
QString narrow(const QString& s) {
    // The full-width forms lie 0xFEE0 above ASCII in the same order: U+FF21 becomes U+0041, "A".
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) c = QChar(char16_t(c.unicode() - 0xFEE0));
    return out;
}

// Text must pass the VB number rules, other types a plain conversion; false also when CLng does
// not accept the value.
bool numberOf(const QVariant& v, int32_t& n) {
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        if (!plat::vb::IsNumeric(v.toString()) || !plat::vb::CDbl(v.toString(), d)) return false;
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok) return false;
    }
    return plat::vb::CLng(d, n);
}

QString lettersOf(int32_t n) {
    QString s;
    while (n > 0) {
        int32_t r = n % 26;
        // Column letters have no zero digit, so a remainder of 0 is Z and borrows one from the
        // next place: 52 gives Z, then 51 / 26 = 1 gives A, hence "AZ". Zero or less gives an
        // empty text.
        if (r == 0) n -= 1;
        n /= 26;
        s.prepend(r == 0 ? QChar(u'Z') : QChar(char16_t(r + 64)));
    }
    return s;
}

bool numberOfLetters(const QString& text, int32_t& n) {
    const QString t = narrow(text).toUpper();
    if (t.isEmpty()) return false;
    // Characters without an upper and a lower case, such as digits, are refused.
    for (QChar c : t)
        if (c.toUpper() == c.toLower()) return false;
    double sum = 0;
    // "AB" gives 1 x 26 + 2 = 28. Summing in a double lets a long text reach CLng as a large value
    // instead of wrapping an integer.
    for (int i = 0; i < t.size(); ++i) sum = std::pow(26.0, double(t.size() - i - 1)) * (t[i].unicode() - 64) + sum;
    return plat::vb::CLng(std::round(sum), n);
}

}  // namespace

// Mode 1 converts numbers to letters, mode 2 letters to numbers, and mode 0 tries both, numbers
// first: 28 or "28" gives "AB", "AB" gives 28. What cannot be converted gives an empty string.
QVariant Fnc_XlsColumnConvert(const QVariant& value, int16_t mode) {
    if (mode < 0 || mode > 2) return QString();
    int32_t n = 0;
    if (mode != 2 && numberOf(value, n)) return lettersOf(n);
    if (mode != 1 && value.typeId() == QMetaType::QString && numberOfLetters(value.toString(), n)) return n;
    return QString();
}

QString Fnc_GetRangeAddress(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) {
    if (startColumn < 0 || startRow < 0 || (startColumn == 0 && startRow == 0)) return QString();
    // A whole column or row ends where it starts: (3, 0, 0, 0) gives "C:C" and (0, 5, 0, 0) gives
    // "5:5".
    if (startRow == 0) endColumn = startColumn;
    if (startColumn == 0) endRow = startRow;
    auto letters = [](int32_t c) { return Fnc_XlsColumnConvert(c, 0).toString(); };
    QString s;
    if (startColumn != 0) s += letters(startColumn);
    if (startRow != 0) s += QString::number(startRow);
    // Without an end the address is a single cell: (1, 1, 0, 0) gives "A1", while (2, 1, 4, 6)
    // gives "B1:D6".
    if (endColumn + endRow != 0) {
        s += u':';
        if (endColumn != 0) s += letters(endColumn);
        if (endRow != 0) s += QString::number(endRow);
    }
    return s;
}

plat::xls::Block emptyRowBlock(int columns) {
    return plat::xls::Block(kBlockRows, QList<plat::xls::Value>(columns, plat::xls::Value::text(QString())));
}

bool Fnc_XlsOutBlockWrite(plat::xls::Sheet& sheet, const plat::xls::Block& block, int32_t startRow,
                          int32_t rowCount) {
    if (block.isEmpty() || rowCount < 1) return false;
    const int32_t width = int32_t(block.first().size());
    // Five columns from row 8 with two rows give "A8:E9"; the block itself may hold more rows than
    // rowCount.
    return sheet.setValues(Fnc_GetRangeAddress(1, startRow, width, startRow + rowCount - 1), block);
}

bool decorateForPrint(plat::xls::Sheet& sheet, bool rowLines) {
    const QString used = sheet.usedRange();
    const int32_t n = sheet.usedColumnCount();
    if (used.isEmpty()) return false;
    // Stops at the first step that fails. The thin line over rows 1 to 2 separates header and data
    // and must follow the hairlines, which would otherwise replace it.
    return sheet.borderAround(used, kContinuous, kThin) && sheet.setBorder(used, 11, kContinuous, kHairline) &&
           (!rowLines || sheet.setBorder(used, 12, kContinuous, kHairline)) &&
           sheet.setBorder(Fnc_GetRangeAddress(1, 1, n, 2), 12, kContinuous, kThin) &&
           sheet.setInteriorColor(Fnc_GetRangeAddress(1, 1, n, 1), kHeaderGrey) &&
           sheet.setPrintTitleRows(plat::xls::Sheet::rowAddress(1));
}

XlsShown saveAndShow(plat::xls::Workbook& book, const QString& fileName, QString& path, QString& failure) {
    // A book no program opens would be lost in the temporary folder (shared,
    // emptied at a restart): it goes to the desktop folder, where the clerk
    // finds it again.
    const bool program = plat::ui::desktop().hasProgramFor(fileName + QStringLiteral(".xlsx"));
    const bool saved = program ? book.saveInTemporaryFolder(fileName, path, &failure)
                               : book.saveInFolder(plat::fs::desktopFolder(), fileName, path, &failure);
    if (!saved) {
        // A failed save leaves no path for the caller to show.
        path.clear();
        return XlsShown::Failed;
    }
    // The book is saved at this point and path names it, though nothing opens it.
    if (!program) return XlsShown::NoProgram;
    switch (plat::ui::openInDesktopProgram(path)) {
    case plat::ui::OpenResult::Opened: return XlsShown::Opened;
    case plat::ui::OpenResult::NoProgram: return XlsShown::NoProgram;
    case plat::ui::OpenResult::Failed: return XlsShown::NotOpened;
    }
    return XlsShown::NotOpened;
}

}  // namespace ledgerui
