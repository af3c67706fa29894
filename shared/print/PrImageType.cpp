// タイプ用 on the preview: the engine's rows 9.7 columns right and 1.1 lines
// down (伝票番号 10.7 columns, 品名 and 規格 9.4; the own slip number's marks
// at the top half a line higher), detail and footer columns from the base
// column 5.2; G欄(1) and the corrected totals one character to a box 1.8
// columns apart.
#include "print/PrImageLayouts.h"

namespace zd::primage {

namespace {

// Added to the offsets of the detail and footer items: 品名 at offset 4.7 lands at column 9.9.
// Header entries hold final columns, so changing this value does not move them.
constexpr float kBase = 5.2f;  // detail and footer columns
// Added to footer lines only, as in 1.1 + 22.5 = 23.6; the header lines and detailStart already
// include their shift.
constexpr float kLine = 1.1f;  // footer lines

// Blanks trimmed at both ends, a NUL kept in its place.
QString trimBlanks(const QString& s) {
    // Only the plain space is dropped, so full-width spaces stay, which QString::trimmed() would
    // remove. The range is half open: for "  12 " from ends at 2 and to at 4, giving "12". For a
    // blank string both loops meet and the result is empty.
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == ' ') ++from;
    while (to > from && s.at(to - 1) == ' ') --to;
    return s.mid(from, to - from);
}

void drawCharacter(Sheet& sheet, const Row& row, QChar ch, float column, float line) {
    // The result of the call is dropped, so a box that could not be drawn does not show in what
    // leftBoxes and rightBoxes return.
    Fnc_PicItemData(sheet.canvas, QString(ch), column, line, row.item, 0, QString(), 0, 0, false, true);
}

// G欄(1): character k at the row's column + 1.8 k.
bool leftBoxes(const Row& row, Sheet& sheet, float line, int index) {
    // Leading blanks are removed first, so the text starts in the first box; blanks inside it
    // still use up a box. With the row at 18.2 the characters go to 18.2, 20.0, 21.8 and so on,
    // with no upper limit on their number. Empty text draws nothing and still returns true.
    const QString s = trimBlanks(rowText(row, sheet, index));
    for (qsizetype k = 0; k < s.size(); ++k) drawCharacter(sheet, row, s.at(k), row.column + 1.8f * float(k), line);
    return true;
}

// The corrected totals: the last character in the rightmost of nine boxes.
bool rightBoxes(const Row& row, Sheet& sheet, float line, int index) {
    // Indexed from the right: entry 0 is the last box and each further entry is 1.8 columns to the
    // left. For a row at column 49.5 the boxes run from 50.3 to 64.7.
    static constexpr float offsets[9] = {15.2f, 13.4f, 11.6f, 9.8f, 8.0f, 6.2f, 4.4f, 2.6f, 0.8f};
    const QString s = trimBlanks(rowText(row, sheet, index));
    for (qsizetype i = 0; i < s.size(); ++i) {
        // For "123" the values are 3, 2, 1, so the digits go to offsets 11.6, 13.4 and 15.2, and
        // the last one is in the rightmost box whatever the length.
        const qsizetype r = s.size() - i;  // 1 for the last character
        // The test keeps the index inside the table. Of a text of ten characters the first is left
        // out and the last nine are drawn.
        if (r <= 9) drawCharacter(sheet, row, s.at(i), row.column + offsets[r - 1], line);
    }
    return true;
}

}  // namespace

// Built on the first call and shared afterwards. Entries are drawn in list order, and the item
// numbers match those of the other layouts even where this form has fewer lines of a column.
const Layout& previewLayoutType() {
    using enum Src;
    static const Layout layout = [] {
        Layout l;
        l.kind = 2;
        // Set by the two タイプ layouts only; the ターンアラウンド ones leave the member as Layout has it.
        l.roundCancelled = true;
        // Column A has a single line here, at 3.1 between the two own items. The slip number has
        // ten digits, and its bar code repeats both its position and its placeholder, so the two
        // entries change together.
        l.header = {
            text(1, B0, "*B1*", 32.2f, 1.6f),
            text(2, C0, "*C1*", 36.2f, 1.6f),
            text(3, D0, "*D1*", 40.2f, 1.6f),
            text(15, E0, "*---- E(1) -----*", 58.2f, 1.6f),
            text(1, B1, "*B2*", 32.2f, 2.6f),
            text(2, C1, "*C2*", 36.2f, 2.6f),
            text(3, D1, "*D2*", 40.2f, 2.6f),
            text(15, E1, "*---- E(2) -----*", 58.2f, 2.6f),
            own(RowKind::OwnFirst, OwnAt::Top, 4.9f, 2.6f),
            text(0, A0, "*A1*", 10.2f, 3.1f),
            own(RowKind::OwnSecond, OwnAt::Top, 4.9f, 3.6f),
            text(1, B2, "*B3*", 32.2f, 3.6f),
            text(2, C2, "*C3*", 36.2f, 3.6f),
            text(3, D2, "*D3*", 40.2f, 3.6f),
            text(15, E2, "*---- E(3) -----*", 58.2f, 3.6f),
            text(4, Company, "*-----社名欄-----*", 12.2f, 5.6f),
            text(9, SlipNo, "0123456789", 57.7f, 5.6f).rj(10),
            barcode(57, "0123456789", 57.7f, 5.6f),
            text(14, Name1, "*----取引先名(1)---*", 71.5f, 5.6f),
            text(14, Name2, "*----取引先名(2)---*", 71.5f, 6.6f),
            text(5, Store, "*-----店名欄-----*", 12.2f, 7.6f),
            text(6, CompanyStoreCode, "999999", 32.0f, 7.6f).rj(6),
            text(7, ClassCode, "1234", 40.0f, 7.6f).rj(4),
            text(8, SlipCategory, "99", 49.0f, 7.6f),
            text(16, OrderDate, "999999", 53.0f, 7.6f).st(Last6),
            text(10, SupplierCode, "012345", 61.0f, 7.6f).rj(6),
            text(14, Name3, "*----取引先名(3)---*", 71.5f, 7.6f),
        };
        // Adds the base column and the settings common to detail items; row is 0 or 1 within the
        // detail line. The bar code does not go through it and therefore adds kBase itself.
        auto d = [](int16_t item, Src src, const char* placeholder, float offset, float row) {
            return text(item, src, placeholder, kBase + offset, row).m(Mark::Detail).v(Corr::Line);
        };
        // The fields from 18.8 to 24.8 are three columns wide with no gap between them. Corrected
        // quantity and quantity share offset 36.8, the corrected one on the upper row.
        l.detail = {
            d(19, Name, "*--品名(%n)--*", 4.7f, 0),
            barcode(58, "0123456%n", kBase + 4.7f, 0),
            d(24, UnitsPerCase, "123", 18.8f, 0).st(Div10).w(3),
            d(26, Cases, "999", 21.8f, 0).st(Div10).w(3),
            d(27, Unit, "箱", 24.8f, 0),
            d(21, Code1, "0123456%n", 26.8f, 0).rj(8),
            d(29, CorrQuantity, "999999", 36.8f, 0).st(Zero00 | ZeroQty).w(6).n(1).noZ().s(Dec::Quantity),
            d(30, Inquiry, "01", 47.0f, 0).rj(2),
            d(34, CorrCostAmount, "12345678", 62.8f, 0).st(ZeroAmt).w(8).noZ(),
            d(37, CorrSellingAmount, "12345678", 79.8f, 0).st(ZeroAmt).w(8).noZ(),
            d(20, Spec, "*--規格(%n)--*", 4.7f, 1),
            d(25, Size, "Siz", 18.8f, 1),
            d(23, Color, "Iro", 21.8f, 1),
            d(22, Code2, "9000000%i", 26.8f, 1).rj(8),
            d(28, Quantity, "999999", 36.8f, 1).w(6).n(1).s(Dec::Quantity).v(Corr::LineCorrQty),
            d(31, Category, "02", 47.0f, 1).rj(2),
            d(32, CostPrice, "99999901", 52.8f, 1).w(8).n(2).s(Dec::Price),
            d(33, CostAmount, "99999999", 62.8f, 1).w(8).v(Corr::CancelElseCost),
            d(35, SellingPrice, "999999", 72.8f, 1).w(6),
            d(36, SellingAmount, "99999999", 79.8f, 1).w(8).v(Corr::CancelElseSell),
        };
        // Only the start is set here; the line counts stay as Layout has them.
        l.detailStart = 9.6f;
        l.footer = {
            text(52, TotalCorrQuantity, "999999", kBase + 36.8f, kLine + 21.5f)
                .st(Zero00).w(6).n(1).noZ().s(Dec::Quantity),
            text(38, F0, "*---F---*", kBase + 19.6f, kLine + 22.5f),
            text(51, TotalQuantity, "999999", kBase + 36.8f, kLine + 22.5f)
                .w(6).n(1).s(Dec::Quantity).m(Mark::Kind).v(Corr::TotalCorrQty),
            text(53, CostTotal, "999999999", kBase + 51.8f, kLine + 22.5f).w(9).m(Mark::Kind).v(Corr::TotalCorrCost),
            text(54, SellingTotal, "999999999", kBase + 69.8f, kLine + 22.5f)
                .w(9).m(Mark::Kind).v(Corr::TotalCorrSell),
            own(RowKind::OwnFirst, OwnAt::Bottom, kBase - 0.3f, kLine + 25),
            custom(leftBoxes, 39, G0, "*---G---*", kBase + 13, kLine + 25),
            custom(rightBoxes, 55, CorrCostTotal, "999999999", kBase + 44.3f, kLine + 25),
            custom(rightBoxes, 56, CorrSellingTotal, "999999999", kBase + 62.5f, kLine + 25),
            own(RowKind::OwnSecond, OwnAt::Bottom, kBase - 0.3f, kLine + 26),
            text(46, L0, "*--------L(1)--------*", kBase + 4, kLine + 26.5f),
            text(47, L1, "*--------L(2)--------*", kBase + 26, kLine + 26.5f),
            text(48, L2, "*--------L(3)--------*", kBase + 48, kLine + 26.5f),
            text(49, L3, "*--------L(4)--------*", kBase + 70, kLine + 26.5f),
        };
        return l;
    }();
    return layout;
}

}  // namespace zd::primage
