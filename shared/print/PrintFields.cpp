// Field output and its check mode: the text formed (trimmed, right-justified,
// trailing zeros stripped, zero values blanked), moved by the layout's
// margins and the item's offsets, and drawn on the grid or tested there.
#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Text.h"
#include "platform/print/device.h"
#include "print/Mdl_DotPrint.h"
#include "print/Mdl_PrintDenpyoK.h"

namespace zd {

using plat::vb::Trim;

namespace {

// Record 19 (+ kind and pattern) holds the margins as signed 32-bit numbers
// at bytes 0 and 4 of its 16-bit array.
int32_t margin(int index) {
    // The low half comes first: index 0 joins elements 0 and 1, index 1 elements 2 and 3, both
    // from OffsetX, which holds the vertical margin too. The casts through uint16_t keep a
    // negative low half from spreading its sign over the high half.
    const auto& n = PrintState.OffsetX.Num;
    return int32_t(uint32_t(uint16_t(n[2 * index])) | (uint32_t(uint16_t(n[2 * index + 1])) << 16));
}

// The item's offset in millimetres: its whole part, a point and its tenths
// digit read as one number (so the tenths take the whole part's sign).
bool itemOffset(int16_t whole, int16_t tenths, Currency& mm) {
    // Whole -3 with tenths 5 is read as -3.5, not as -3 plus 0.5.
    return Currency::fromText(QString::number(whole) + '.' + QString::number(tenths), mm);
}

int byteLen(const QString& s) {
    int32_t n = 0;
    Fnc_GetByteLen(s, n);
    return n;
}

// The offsets of every item worked out once for the four offset records in
// force (every field asks for them, many times a slip).
struct OffsetTable {
    // The records the table was worked out from, kept by value: a change in PrintState is noticed
    // at the next request, with no call to reset the table.
    std::array<PrtCoordRecord, 4> from;
    bool filled = false;
    Currency marginX, marginY;
    // False where the offset of either axis could not be read as a number; x and y of that item
    // must then not be used.
    std::array<bool, 100> usable{};
    // Margin and item offset already added together, in millimetres.
    std::array<Currency, 100> x, y;
};

// The reference is to the one static table, which is refilled in place when the records change, so
// callers copy out what they need.
const OffsetTable& offsetTable() {
    static OffsetTable t;
    const std::array<PrtCoordRecord, 4> now = {PrintState.OffsetX, PrintState.OffsetY, PrintState.TenthX,
                                               PrintState.TenthY};
    if (t.filled && t.from == now) return t;
    t.from = now;
    t.filled = true;
    // A stored margin of 250 becomes 2.50 mm.
    t.marginX = Currency::fromInteger(margin(0)) * Currency::fromRaw(100);  // hundredths of a mm
    t.marginY = Currency::fromInteger(margin(1)) * Currency::fromRaw(100);
    for (int item = 0; item < 100; ++item) {
        Currency ix, iy;
        // The first 24 elements of each record are not item offsets; item 0 is at element 24 and
        // item 99 at element 123.
        t.usable[size_t(item)] = itemOffset(now[0].Num[size_t(24 + item)], now[2].Num[size_t(24 + item)], ix) &&
                                 itemOffset(now[1].Num[size_t(24 + item)], now[3].Num[size_t(24 + item)], iy);
        t.x[size_t(item)] = t.marginX + ix;
        t.y[size_t(item)] = t.marginY + iy;
    }
    return t;
}

}  // namespace

// A negative item stands for no item and gets the margins alone. On false, x and y hold just the
// margins, so the result has to be tested before they are used.
bool itemOffsets(int16_t item, Currency& x, Currency& y) {
    const OffsetTable& t = offsetTable();
    x = t.marginX;
    y = t.marginY;
    if (item < 0) return true;
    if (item > 99 || !t.usable[size_t(item)]) return false;
    x = t.x[size_t(item)];
    y = t.y[size_t(item)];
    return true;
}

// Margin and item offset are converted as one sum, not one by one, so 0.4 and 0.3 mm are rounded
// once, as 0.7.
bool itemOffsetsWhole(int16_t item, int16_t& x, int16_t& y) {
    Currency cx, cy;
    if (!itemOffsets(item, cx, cy)) return false;
    return plat::vb::CInt(cx.toDouble(), x) && plat::vb::CInt(cy.toDouble(), y);
}

// The text is shaped and both forms of the offsets are found before anything is drawn, so false
// means nothing was printed. What the drawing calls return is not passed on.
bool Fnc_PrintItemData(const QString& text, float column, float row, int16_t item, int16_t strikeKind,
                       const QString& strikeText, int16_t width, int16_t stripCount, int16_t zeroBlank,
                       int16_t stripSwitch) {
    QString s = Fnc_CutNullStr(text, 3);
    // Padding first makes short text fill the field: with width 5, "12" becomes three blanks and
    // "12", while "123456" keeps its last five bytes. A width below 1 leaves the text as it is.
    if (width >= 1 && !Fnc_RightByte(QString(width, ' ') + s, width, s)) return false;
    // Runs after the justification, so the remaining digits keep their columns. No decimal point
    // is looked for: a count of 2 turns "1.50" into "1.5", but also "100" into "1".
    if (stripSwitch)
        for (int i = 0; i < stripCount && s.endsWith('0'); ++i) s.chop(1);
    if (zeroBlank && plat::vb::IsNumeric(s) && Fnc_IsZero(s) != Currency()) s.clear();

    Currency x, y;
    int16_t wx = 0, wy = 0;
    if (!itemOffsets(item, x, y) || !itemOffsetsWhole(item, wx, wy)) return false;
    const float cpi = PrintState.Cpi, lpi = PrintState.Lpi;
    // The test is on the text as passed in, not on the shaped one; the strike marks below depend
    // on strikeText instead.
    if (!Trim(text).isEmpty()) Fnc_DotPrintText(column, row, s, x, y, cpi, lpi);

    if (strikeKind != 0 && !Fnc_CutNullStr(strikeText, 1).isEmpty()) {
        // Strike marks cover the text without its padding: three blanks and "12" give n 5, trimmed
        // 2 and b 3, so a line runs from column + 3 to column + 5. Lines take the whole-millimetre
        // offsets, the text and its overprinted marks the exact ones.
        const int n = byteLen(s);
        const int trimmed = byteLen(Trim(s));
        const float b = float(n - trimmed);
        switch (strikeKind) {
            case 1:
                Fnc_DotPrintLine(column + b, row + 0.5f, column + float(n), row + 0.5f, 0, wx, wy, cpi, lpi);
                break;
            case 2:
                Fnc_DotPrintLine(column + b, row + 0.35f, column + float(n), row + 0.35f, 0, wx, wy, cpi, lpi);
                Fnc_DotPrintLine(column + b, row + 0.55f, column + float(n), row + 0.55f, 0, wx, wy, cpi, lpi);
                break;
            case 3:
            case 4: {
                plat::print::Printer& p = plat::print::printer();
                const bool before = p.transparent();
                // The marks go over text already printed, so their background must not cover it;
                // the mode found is put back for the fields that follow.
                p.setTransparent(true);
                Fnc_DotPrintText(column + b, row, QString(trimmed, strikeKind == 3 ? '=' : '*'), x, y, cpi, lpi);
                p.setTransparent(before);
                break;
            }
            default: break;
        }
    }
    return true;
}

// Shapes the text in the steps of Fnc_PrintItemData but has no strip switch: a stripCount of 0
// turns stripping off. The grid test uses whole-millimetre offsets, and strike marks are not
// tested.
bool Fnc_CheckItemData(const QString& text, float column, float row, int16_t item, int16_t strikeKind,
                       const QString& strikeText, int16_t width, int16_t stripCount, int16_t zeroBlank) {
    (void)strikeKind;
    (void)strikeText;
    QString s = Fnc_CutNullStr(text, 1);
    if (width >= 1 && !Fnc_RightByte(QString(width, ' ') + s, width, s)) return false;
    for (int i = 0; i < stripCount && s.endsWith('0'); ++i) s.chop(1);
    if (zeroBlank && plat::vb::IsNumeric(s) && Fnc_IsZero(s) != Currency()) s.clear();
    int16_t wx = 0, wy = 0;
    if (!itemOffsetsWhole(item, wx, wy)) return false;
    return Fnc_DotPrintTextCheck(column, row, s, Currency::fromInteger(wx), Currency::fromInteger(wy),
                                 PrintState.Cpi, PrintState.Lpi);
}

bool Fnc_PrintItemText(const QString& text, float column, float row, int16_t item) {
    const QString s = Fnc_CutNullStr(text, 1);
    // Blank text passes before the offsets are looked at, so an unusable offset matters only for a
    // field with something to print.
    if (s.isEmpty()) return true;
    Currency x, y;
    if (!itemOffsets(item, x, y)) return false;
    Fnc_PrintTextAt(column, row, s, x, y, PrintState.Cpi, PrintState.Lpi);
    return true;
}

bool Fnc_CheckItemText(const QString& text, float column, float row, int16_t item) {
    (void)column;
    (void)row;
    Currency x, y;
    (void)Fnc_CutNullStr(text, 1);
    return itemOffsets(item, x, y);
}

bool Fnc_PrintTextAt(float column, float row, const QString& text, Currency xOffsetMm, Currency yOffsetMm,
                     float cpi, float lpi) {
    plat::print::Printer& p = plat::print::printer();
    const double y = mmToInches(yOffsetMm.toDouble()) + double(row) / lpi;
    // Room is asked for one line and one character, not for the whole text. Column 20 at 10 cpi
    // with a 25.4 mm offset starts at 3 inches. A refusal leaves the printer's current position
    // untouched.
    if (y < 0 || y + 1.0 / lpi > p.printableHeight()) return false;
    const double x = mmToInches(xOffsetMm.toDouble()) + double(column) / cpi;
    if (x < 0 || x + 1.0 / cpi > p.printableWidth()) return false;
    p.currentX = x;
    p.currentY = y;
    return p.printText(text);
}

namespace {

// A bar code's trimmed text and its item's whole-millimetre offsets handed
// to draw; a blank text draws nothing and passes.
template <typename Draw>
bool withBarCode(const QString& text, int16_t item, Draw draw) {
    const QString s = Fnc_CutNullStr(text, 1);
    if (s.isEmpty()) return true;
    int16_t wx = 0, wy = 0;
    if (!itemOffsetsWhole(item, wx, wy)) return false;
    return draw(s, wx, wy);
}

}  // namespace

bool Fnc_PrintItemBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                          int16_t item) {
    return withBarCode(text, item, [&](const QString& s, int16_t wx, int16_t wy) {
        return Fnc_DotPrintBarCode(s, column, row, startStop, checkDigit, wx, wy, PrintState.Cpi, PrintState.Lpi);
    });
}

// Shares withBarCode with the printing call, so both work on the same trimmed text and offsets.
bool Fnc_CheckItemBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                          int16_t item) {
    return withBarCode(text, item, [&](const QString& s, int16_t wx, int16_t wy) {
        return Fnc_DotCheckBarCode(s, column, row, startStop, checkDigit, wx, wy, PrintState.Cpi, PrintState.Lpi);
    });
}

// Answers -1 for zero and 0 otherwise, so callers compare with Currency(): "0.00" gives -1, "12"
// gives 0, and so does text that is not a number.
Currency Fnc_IsZero(const QString& value) {
    Currency c;
    if (!Currency::fromText(value, c)) return Currency();
    return c == Currency() ? Currency::fromInteger(-1) : Currency();
}

QString Fnc_ZeroToSpace(int16_t enable, const QString& text, int16_t quantity) {
    if (!enable) return text;
    const int16_t setting = CustomerPrintInfo.Settings.ZeroPrint;
    // Setting 2 blanks every zero, setting 1 spares quantities, and other values blank nothing.
    const bool blanks = setting == 2 || (setting == 1 && !quantity);
    if (blanks && plat::vb::IsNumeric(text) && Fnc_IsZero(text) != Currency()) return QString();
    return text;
}

// Returns 0 for the names from the settings and 1 for those of the slip header. The preferred
// source gives way only when all three of its lines are blank; the other is not examined, so it
// may be blank too.
int32_t Fnc_GetNameSource(const DHeadRecord& header) {
    auto allBlank = [](const std::array<QString, 3>& lines) {
        for (const QString& s : lines)
            if (!Trim(Fnc_CutNullStr(s, 0)).isEmpty()) return false;
        return true;
    };
    switch (PrintState.NameSourcePreference) {
        case 0: return allBlank(PrintState.PartnerNames) ? 1 : 0;
        case 1: return allBlank(header.PartnerName) ? 0 : 1;
        default: return 0;
    }
}

}  // namespace zd
