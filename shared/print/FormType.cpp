// タイプ用: every column is a fixed offset less 4.5 (the tables give the
// result); header rows 0.5 to 6.5, six detail lines of two rows from row 9.5,
// totals rows 21.5 to 26.5, G欄(1) and the corrected totals in boxes of 1.8
// cells.
#include "print/Mdl_PrintDenpyoK.h"
#include "print/SlipForms.h"

namespace zd {

namespace slipform {

// Builds the table of fields for the typewriter form once and passes it to the shared routines for
// printing and for the position check. Most fields are plain text at one column, while a few
// totals fields are spread over lists of box columns. The row of a detail field is relative and is
// completed by the base rows, whereas header and totals rows stand as they are. Both functions at
// the end read the same object, so what is checked is the layout that prints.
const Layout& layoutType() {
    using enum Src;
    using S = StrikeText;
    static const Layout layout = [] {
        Layout l;
        l.kind = 2;
        l.paperName = "タイプ用";
        // The narrowest of the three papers: 10 against 10.5 and 11, with the same 5 for the other
        // side.
        l.paper = {10, 5};
        // Also set for the handwritten form, while the turnaround layout leaves it at its default.
        l.checkSetsStrikeKind = true;
        // Columns already have the 4.5 taken off: 社名 at 2.5 has the offset 7. The own entries at
        // -4.8 therefore begin left of column zero. They stand on rows 2 and 3, as does A欄(1) on
        // row 2, while the other header fields keep to half rows. A欄 has one row here, and there
        // are no entries for the delivery dates or the shipment.
        l.header = {
            text(1, "B欄(1)", B0, Z, 22.5f, 0.5f, 4, "BBBB"),
            text(2, "C欄(1)", C0, Z, 26.5f, 0.5f, 7, "CCCC"),
            text(3, "D欄(1)", D0, Z, 30.5f, 0.5f, 10, "DDDD"),
            text(15, "E欄(1)", E0, Z, 48.5f, 0.5f, 26, "EEEEEEEEEEEEEEEEE"),
            text(1, "B欄(2)", B1, Z, 22.5f, 1.5f, 5, "BBBB"),
            text(2, "C欄(2)", C1, Z, 26.5f, 1.5f, 8, "CCCC"),
            text(3, "D欄(2)", D1, Z, 30.5f, 1.5f, 11, "DDDD"),
            text(15, "E欄(2)", E1, Z, 48.5f, 1.5f, 27, "EEEEEEEEEEEEEEEEE"),
            own(Kind::OwnFirst, Cond::OwnTop, -4.8f, 2),
            text(0, "A欄(1)", A0, Z, 0.5f, 2, 1, "AAAA"),
            text(1, "B欄(3)", B2, Z, 22.5f, 2.5f, 6, "BBBB"),
            text(2, "C欄(3)", C2, Z, 26.5f, 2.5f, 9, "CCCC"),
            text(3, "D欄(3)", D2, Z, 30.5f, 2.5f, 12, "DDDD"),
            text(15, "E欄(3)", E2, Z, 48.5f, 2.5f, 28, "EEEEEEEEEEEEEEEEE"),
            own(Kind::OwnSecond, Cond::OwnTop, -4.8f, 3),
            text(4, "社名", Company, Z, 2.5f, 4.5f, 13, "ABCDEFGHIJKLMNOPQR"),
            text(9, "伝票番号", SlipNo, rj(11) | Z, 47.0f, 4.5f, 18, "A123456789"),
            barcode(57, "伝票番号のバーコード", BarCodeSlipNo, 47.0f, 4.5f, 78, "0123456789"),
            text(14, "取引先名(1)", Name1, Z, 61.8f, 4.5f, 23, "ABCDEFGHIJKLMNOPQRST"),
            text(14, "取引先名(2)", Name2, Z, 61.8f, 5.5f, 24, "ABCDEFGHIJKLMNOPQRST"),
            text(5, "店名", Store, Z, 2.5f, 6.5f, 14, "ABCDEFGHIJKLMNOPQR"),
            text(6, "社・店コード", CompanyStoreCode, rj(6) | Z, 22.3f, 6.5f, 15, "999999"),
            text(7, "分類コード", ClassCode, rj(4) | Z, 30.3f, 6.5f, 16, "1234"),
            text(8, "伝票区分", SlipCategory, Z, 39.3f, 6.5f, 17, "12"),
            text(16, "発注日", OrderDate, steps(Last6) | Z, 43.3f, 6.5f, 29, "999999"),
            text(10, "取引先コード", SupplierCode, rj(6) | Z, 51.3f, 6.5f, 19, "A12345"),
            text(14, "取引先名(3)", Name3, Z, 61.8f, 6.5f, 25, "ABCDEFGHIJKLMNOPQRST"),
        };
        // Row 0 holds the corrections and row 1 the values they correct, in the same column: 訂正後数量
        // over 数量 at 32.3, 訂正原価金額 over 原価金額 at 58.3, 訂正売価金額 over 売価金額 at 75.3. Move such a pair
        // together. 数量 and the two amounts take strike texts that depend on the correction, unlike
        // the other fields, which use Cancel.
        l.detail = {
            text(19, "品名", Name, Z | strike(0, S::Cancel), 0.5f, 0, 32, "A123456789012"),
            barcode(58, "品名・規格用バーコード", BarCodeGoods, 0.5f, 0, 79, "01234567"),
            text(24, "入り数", UnitsPerCase, steps(Div10) | w(3) | Z | strike(5, S::Cancel), 14.3f, 0, 37, "999"),
            text(26, "ケース", Cases, steps(Div10) | w(3) | Z | strike(7, S::Cancel), 17.3f, 0, 39, "999"),
            text(27, "単位", Unit, Z | strike(8, S::Cancel), 20.3f, 0, 40, "ABC"),
            text(21, "商品コード1(上段)", Code1, rj(8) | Z | strike(2, S::Cancel), 22.3f, 0, 34, "A1234567"),
            text(29, "訂正後数量", CorrQuantity,
                 steps(Zero00 | ZeroQty) | w(6) | strip(1, StripOpt::Quantity) | strike(10, S::Cancel), 32.3f, 0,
                 42, "999999"),
            text(30, "引合", Inquiry, rj(2) | Z | strike(11, S::Cancel), 42.5f, 0, 43, "AA"),
            text(34, "訂正原価金額", CorrCostAmount, steps(ZeroAmt) | w(8) | strike(15, S::Cancel), 58.3f, 0, 47,
                 "99999999"),
            text(37, "訂正売価金額", CorrSellingAmount, steps(ZeroAmt) | w(8) | strike(18, S::Cancel), 75.3f, 0,
                 50, "999999999"),
            text(20, "規格", Spec, Z | strike(1, S::Cancel), 0.5f, 1, 33, "A123456789012"),
            text(25, "サイズ", Size, Z | strike(6, S::Cancel), 14.3f, 1, 38, "ABC"),
            text(23, "色", Color, Z | strike(4, S::Cancel), 17.3f, 1, 36, "ABC"),
            text(22, "商品コード2(下段)", Code2, rj(8) | Z | strike(3, S::Cancel), 22.3f, 1, 35, "A1234567"),
            text(28, "数量", Quantity, w(6) | strip(1, StripOpt::Quantity) | Z | strike(9, S::LineCorrQty), 32.3f,
                 1, 41, "999999"),
            text(31, "区分", Category, rj(2) | Z | strike(12, S::Cancel), 42.5f, 1, 44, "AA"),
            text(32, "原単価", CostPrice, w(8) | strip(2, StripOpt::UnitPrice) | Z | strike(13, S::Cancel), 48.3f,
                 1, 45, "99999901"),
            text(33, "原価金額", CostAmount, w(8) | Z | strike(14, S::CancelElseCorrCost), 58.3f, 1, 46, "99999999"),
            text(35, "売単価", SellingPrice, w(6) | Z | strike(16, S::Cancel), 68.3f, 1, 48, "999999"),
            text(36, "売価金額", SellingAmount, w(8) | Z | strike(17, S::CancelElseCorrSell), 75.3f, 1, 49,
                 "99999999"),
        };
        // Two rows a line: the first prints on 9.5 and 10.5, the last on 19.5 and 20.5. The totals
        // begin on the very next row, 21.5, so there is no spare row for a seventh line.
        l.lineRows = {9.5f, 11.5f, 13.5f, 15.5f, 17.5f, 19.5f};
        // The corrected quantity comes first, on the row above the total it corrects. G欄(1) has 17
        // columns from 8.5 to 37.3; the pair at the end of its entry repeats the first and ninth
        // of them, so a shift has to change both lists. The corrected amounts have nine columns
        // each, filled from the right: 12345 in the cost boxes runs from 47.8 to 55.0. The four L欄
        // texts share one row and start 22 columns apart, the first at -0.5, an offset of 4 less
        // 4.5.
        l.totals = {
            text(52, "合計訂正数量", TotalCorrQuantity, steps(Zero00) | w(6) | strip(1, StripOpt::Quantity), 32.3f,
                 21.5f, 73, "999999"),
            text(38, "F欄(1)", F0, Z, 15.1f, 22.5f, 51, "FFFFFFFFF"),
            text(51, "合計数量", TotalQuantity,
                 w(6) | strip(1, StripOpt::Quantity) | Z | strikeTotal(S::TotalCorrQty), 32.3f, 22.5f, 72,
                 "999999"),
            text(53, "原価金額合計", CostTotal, w(9) | Z | strikeTotal(S::TotalCorrCost), 47.3f, 22.5f, 74,
                 "999999999"),
            text(54, "売価金額合計", SellingTotal, w(9) | Z | strikeTotal(S::TotalCorrSell), 65.3f, 22.5f, 75,
                 "999999999"),
            own(Kind::OwnFirst, Cond::OwnBottom, -4.8f, 25),
            boxes(39, "G欄(1)", G0, steps(Trim),
                  {8.5f, 10.3f, 12.1f, 13.9f, 15.7f, 17.5f, 19.3f, 21.1f, 22.9f, 24.7f, 26.5f, 28.3f, 30.1f, 31.9f,
                   33.7f, 35.5f, 37.3f},
                  Align::Left, 25, 53, "G", {8.5f, 22.9f}),
            boxes(55, "訂正後原価金額合計", CorrCostTotal, steps(Trim),
                  {40.6f, 42.4f, 44.2f, 46.0f, 47.8f, 49.6f, 51.4f, 53.2f, 55.0f}, Align::Right, 25, 76, "9"),
            boxes(56, "訂正後売価金額合計", CorrSellingTotal, steps(Trim),
                  {58.8f, 60.6f, 62.4f, 64.2f, 66.0f, 67.8f, 69.6f, 71.4f, 73.2f}, Align::Right, 25, 77, "9"),
            own(Kind::OwnSecond, Cond::OwnBottom, -4.8f, 26),
            text(46, "L欄(1)", L0, Z, -0.5f, 26.5f, 67, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(47, "L欄(2)", L1, Z, 21.5f, 26.5f, 68, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(48, "L欄(3)", L2, Z, 43.5f, 26.5f, 69, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(49, "L欄(4)", L3, Z, 65.5f, 26.5f, 70, "LLLLLLLLLLLLLLLLLLLLLL"),
        };
        return l;
    }();
    return layout;
}

}  // namespace slipform

// Works on the caller's header and lines without copying them, unlike the handwritten form, so
// changes made while printing reach the caller.
bool Fnc_PrintDenpyo_Type(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount) {
    return slipform::printForm(slipform::layoutType(), header, lines, lineCount);
}

// The result is that of the shared check, passed through unchanged along with the message.
bool Fnc_PrintCheck_Type(QString& message) { return slipform::checkForm(slipform::layoutType(), message); }

}  // namespace zd
