// タイプ用1型 on the preview: the engine's rows 1.1 lines down and 9.7 to
// 10.2 columns right, detail and footer columns from the base column 5.2; the
// corrected totals in full-width characters, two columns each.
#include "print/PrImageLayouts.h"

#include "platform/text.h"

namespace zd::primage {

namespace {

// Part of the footer below writes the sum out: 10.2 is kBase + 5, 27.2 is kBase + 22 and 40.2 is
// kBase + 35. A change here has to be carried over to those entries, or the lines of one column
// part from each other.
constexpr float kBase = 5.2f;  // detail and footer columns
// Enters every footer line, also those with written-out columns: 1.1 + 23 puts the first totals at
// 24.1.
constexpr float kLine = 1.1f;  // footer lines


// A corrected total: all nine characters of the field, padding included, in
// full-width characters, right-justified in 18 bytes. A blank-padded field
// thus keeps its nine positions; one cut short by a NUL ends in the last.
bool wideTotal(const Row& row, Sheet& sheet, float line, int index) {
    // On a placeholder sheet this is already the nine-digit sample, so the padding step below is
    // left out.
    QString s = rowText(row, sheet, index);
    // The field is brought to its fixed length of nine before widening, since widening doubles the
    // size of whatever is there. Decoding turns it back into a QString, which wideText takes.
    if (!sheet.placeholders) s = plat::cp932::decode(plat::cp932::fixedField(s, 9));
    // 18 is nine characters of two bytes. Padded to nine, "1234" fills the whole width and the
    // justification moves nothing; if only four characters remain they take 8 bytes and end at the
    // right edge. The result of the drawing call is passed on to the caller.
    return Fnc_PicItemData(sheet.canvas, wideText(s), row.column, line, row.item, 0, QString(), 18, 0, false,
                           true);
}

// Ties wideTotal to the nine-digit placeholder, so the two totals differ only in item number,
// source and position.
Row wideRow(int16_t item, Src src, float column, float line) {
    return custom(wideTotal, item, src, "999999999", column, line);
}

}  // namespace

// Built once on the first call. The entries follow the drawing order, line by line from the top,
// with each own item ahead of the texts of its line.
const Layout& previewLayoutType1() {
    using enum Src;
    static const Layout layout = [] {
        Layout l;
        l.kind = 3;
        l.roundCancelled = true;
        // These columns are final values and do not follow kBase. The slip number has seven digits
        // here, and the bar code under it repeats the same text and position. Order date and
        // shipment are the only entries to the right of the last partner name.
        l.header = {
            own(RowKind::OwnFirst, OwnAt::Top, 5.7f, 1.1f),
            text(0, A0, "*A1*", 10.2f, 1.1f),
            text(1, B0, "*B1*", 14.2f, 1.1f),
            text(2, C0, "*C1*", 18.2f, 1.1f),
            text(3, D0, "*---------- D(1) ------------*", 23.2f, 1.1f),
            text(15, E0, "*---- E(1) -----*", 87.7f, 1.1f),
            own(RowKind::OwnSecond, OwnAt::Top, 5.7f, 2.1f),
            text(0, A1, "*A2*", 10.2f, 2.1f),
            text(1, B1, "*B2*", 14.2f, 2.1f),
            text(2, C1, "*C2*", 18.2f, 2.1f),
            text(3, D1, "*---------- D(2) ------------*", 23.2f, 2.1f),
            text(15, E1, "*---- E(2) -----*", 87.7f, 2.1f),
            text(0, A2, "*A3*", 10.2f, 3.1f),
            text(1, B2, "*B3*", 14.2f, 3.1f),
            text(2, C2, "*C3*", 18.2f, 3.1f),
            text(3, D2, "*---------- D(3) ------------*", 23.2f, 3.1f),
            text(15, E2, "*---- E(3) -----*", 87.7f, 3.1f),
            text(4, Company, "*------社名欄------*", 12.2f, 5.1f),
            text(14, Name1, "*----取引先名(1)---*", 73.5f, 5.1f),
            text(14, Name2, "*----取引先名(2)---*", 73.5f, 6.1f),
            text(5, Store, "*------店名欄------*", 12.2f, 7.1f),
            text(6, CompanyStoreCode, "* 社･店ｺｰﾄﾞ*", 34.2f, 7.1f).rj(12),
            text(7, ClassCode, "1234", 47.2f, 7.1f).rj(4),
            text(8, SlipCategory, "99", 52.2f, 7.1f),
            text(9, SlipNo, "0123456", 55.3f, 7.1f).rj(7),
            barcode(57, "0123456", 55.3f, 7.1f),
            text(10, SupplierCode, "012345", 63.2f, 7.1f).rj(6),
            text(14, Name3, "*----取引先名(3)---*", 73.5f, 7.1f),
            text(16, OrderDate, "999999", 94.6f, 7.1f).st(Last6),
            text(18, Shipment, "001", 101.6f, 7.1f).rj(3),
        };
        // Offsets are counted from kBase and row is 0 or 1 within a detail line. The bar code is
        // built without this helper, so it adds kBase itself and gets neither the detail mark nor
        // Corr::Line.
        auto d = [](int16_t item, Src src, const char* placeholder, float offset, float row) {
            return text(item, src, placeholder, kBase + offset, row).m(Mark::Detail).v(Corr::Line);
        };
        // The lower row is packed edge to edge: quantity at 57.2 with width 6 ends where inquiry
        // starts, 63.2; two more columns give 65.2, two more 67.2, and the eight of the cost price
        // lead to 75.2. A wider field would run into its neighbour. The corrected quantity and
        // amounts stand above their counterparts at the same offsets.
        l.detail = {
            d(19, Name, "* ------ 品名 (%n) ------*", 7, 0),
            barcode(58, "012345678900%n", kBase + 7, 0),
            d(21, Code1, "012345678900%n", 32, 0).rj(13),
            d(23, Color, "Color-%n", 45.2f, 0),
            d(25, Size, "SIZE%n", 52.2f, 0),
            d(29, CorrQuantity, "999999", 57.2f, 0).st(Zero00 | ZeroQty).w(6).n(1).noZ().s(Dec::Quantity),
            d(27, Unit, "CAS", 63.2f, 0),
            d(34, CorrCostAmount, "123456789", 75.2f, 0).st(ZeroAmt).w(9).noZ(),
            d(37, CorrSellingAmount, "123456789", 90.3f, 0).st(ZeroAmt).w(9).noZ(),
            d(20, Spec, "* ------ 規格 (%n) ------*", 7, 1),
            d(22, Code2, "900000000000%i", 32, 1).rj(13),
            d(24, UnitsPerCase, "1234567", 45.2f, 1).st(Div10).w(7),
            d(26, Cases, "99999", 52.2f, 1).st(Div10).w(5),
            d(28, Quantity, "999999", 57.2f, 1).w(6).n(1).s(Dec::Quantity).v(Corr::LineCorrQty),
            d(30, Inquiry, "01", 63.2f, 1).rj(2),
            d(31, Category, "02", 65.2f, 1).rj(2),
            d(32, CostPrice, "99999901", 67.2f, 1).w(8).n(2).s(Dec::Price),
            d(33, CostAmount, "999999999", 75.2f, 1).w(9).v(Corr::CancelElseCost),
            d(35, SellingPrice, "999999", 84.3f, 1).w(6),
            d(36, SellingAmount, "999999999", 90.3f, 1).w(9).v(Corr::CancelElseSell),
        };
        // The number of detail lines is not set here and stays as Layout has it. The footer begins
        // at 23.1, so the start and the line count have to leave that line free.
        l.detailStart = 10.1f;
        l.footer = {
            text(52, TotalCorrQuantity, "999999", kBase + 57.2f, kLine + 22)
                .st(Zero00).w(6).n(1).noZ().s(Dec::Quantity),
            text(38, F0, "*-----F(1)------*", kBase + 5, kLine + 23),
            text(42, H0, "*---H(1)---*", kBase + 22, kLine + 23),
            text(46, L0, "*--------L(1)--------*", kBase + 35, kLine + 23),
            text(51, TotalQuantity, "999999", kBase + 57.2f, kLine + 23)
                .w(6).n(1).s(Dec::Quantity).m(Mark::Kind).v(Corr::TotalCorrQty),
            text(53, CostTotal, "999999999", kBase + 75.2f, kLine + 23).w(9).m(Mark::Kind).v(Corr::TotalCorrCost),
            text(54, SellingTotal, "999999999", kBase + 90.3f, kLine + 23)
                .w(9).m(Mark::Kind).v(Corr::TotalCorrSell),
            text(38, F1, "*-----F(2)------*", 10.2f, kLine + 24),
            text(42, H1, "*---H(2)---*", 27.2f, kLine + 24),
            text(47, L1, "*--------L(2)--------*", 40.2f, kLine + 24),
            own(RowKind::OwnFirst, OwnAt::Bottom, kBase + 0.5f, kLine + 25),
            text(39, G0, "*-----G(1)------*", kBase + 5, kLine + 25),
            text(43, I0, "*I1*", kBase + 22, kLine + 25),
            text(44, J0, "*J1*", kBase + 26, kLine + 25),
            text(45, K0, "*K1*", kBase + 30, kLine + 25),
            text(48, L2, "*--------L(3)--------*", kBase + 35, kLine + 25),
            own(RowKind::OwnSecond, OwnAt::Bottom, 5.7f, kLine + 26),
            text(40, G1, "*-----G(2)------*", 10.2f, kLine + 26),
            text(43, I1, "*I2*", 27.2f, kLine + 26),
            text(44, J1, "*J2*", 31.2f, kLine + 26),
            text(45, K1, "*K2*", 35.2f, kLine + 26),
            text(49, L3, "*--------L(4)--------*", 40.2f, kLine + 26),
            text(41, G2, "*-----G(3)------*", 10.2f, kLine + 27),
            text(43, I2, "*I3*", 27.2f, kLine + 27),
            text(44, J2, "*J3*", 31.2f, kLine + 27),
            text(45, K2, "*K3*", 35.2f, kLine + 27),
            text(50, L4, "*--------L(5)--------*", 40.2f, kLine + 27),
            wideRow(55, CorrCostTotal, kBase + 62.5f, kLine + 27 - 0.5f),
            wideRow(56, CorrSellingTotal, kBase + 81.5f, kLine + 27 - 0.5f),
        };
        return l;
    }();
    return layout;
}

}  // namespace zd::primage
