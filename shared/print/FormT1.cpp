// ターンアラウンド用 1型: header rows 0 to 6, six detail lines of two rows
// from row 10, totals rows 23 to 27.
#include "print/Mdl_PrintDenpyoK.h"
#include "print/SlipForms.h"

namespace zd {

namespace slipform {

// Describes one pre-printed slip form as a table of fields and hands that table to the shared
// printing and checking routines. An entry ties a source value to its formatting steps, its column
// and row, and a sample text. Header and totals entries give rows on the sheet, while detail
// entries give rows within a line and need a base row from lineRows. Printing and checking use the
// same table, so a position changed here moves in both. The records come in only through the
// printing call; the check works from the layout without them.
const Layout& layoutT1() {
    using enum Src;
    using S = StrikeText;
    // Built on the first call and kept for the rest of the run; later calls return the same
    // object. The lambda lets the fields be assigned one by one while the finished layout stays
    // const. It must not depend on the slip being printed, since it is never built again.
    static const Layout layout = [] {
        Layout l;
        // The value differs for each form: 0 here, 2 and 4 in the other two layouts. The two
        // switches those layouts set, rewritesZeroCorrection and checkSetsStrikeKind, keep the
        // defaults of Layout here.
        l.kind = 0;
        l.paperName = "ターンアラウンド1-2型";
        l.paper = {11, 5};
        // In a text entry the two numbers after the steps are column and row. The number at the
        // front is shared by fields of one group, as 0 is by the three A欄 rows, while the one
        // before the sample is used once in this table, from 1 to 79. A field carries the same
        // pair in the other layouts, so keep them equal when adding or moving one. Columns leave
        // room for the width before them: 社・店コード starts at 23.5 and is 12 wide, ending at 35.5,
        // one short of 分類コード at 36.5.
        l.header = {
            text(0, "A欄(1)", A0, Z, 0.5f, 0, 1, "AAAA"),
            text(1, "B欄(1)", B0, Z, 4.5f, 0, 4, "BBBB"),
            text(2, "C欄(1)", C0, Z, 8.5f, 0, 7, "CCCC"),
            text(3, "D欄(1)", D0, Z, 13.5f, 0, 10, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"),
            text(15, "E欄(1)", E0, Z, 87.5f, 0, 26, "EEEEEEEEEEEEEEEEEE"),
            own(Kind::OwnFirst, Cond::OwnTop, 0, 1),
            text(0, "A欄(2)", A1, Z, 0.5f, 1, 2, "AAAA"),
            text(1, "B欄(2)", B1, Z, 4.5f, 1, 5, "BBBB"),
            text(2, "C欄(2)", C1, Z, 8.5f, 1, 8, "CCCC"),
            text(3, "D欄(2)", D1, Z, 13.5f, 1, 11, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"),
            text(15, "E欄(2)", E1, Z, 87.5f, 1, 27, "EEEEEEEEEEEEEEEEEE"),
            own(Kind::OwnSecond, Cond::OwnTop, 0, 2),
            text(0, "A欄(3)", A2, Z, 0.5f, 2, 3, "AAAA"),
            text(1, "B欄(3)", B2, Z, 4.5f, 2, 6, "BBBB"),
            text(2, "C欄(3)", C2, Z, 8.5f, 2, 9, "CCCC"),
            text(3, "D欄(3)", D2, Z, 13.5f, 2, 12, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"),
            text(11, "訂正区分(有)", MarkWith, Z, 74.9f, 1.5f, 20, "○"),
            text(12, "訂正区分(無)", MarkWithout, Z, 77.3f, 1.5f, 21, "○"),
            text(13, "実納品日", ActualDeliveryDate, steps(Last6) | Z, 80.4f, 1.8f, 22, "999999"),
            text(15, "E欄(3)", E2, Z, 87.5f, 2, 28, "EEEEEEEEEEEEEEEEEE"),
            text(4, "社名", Company, Z, 2.5f, 4, 13, "ABCDEFGHIJKLMNOPQRST"),
            text(14, "取引先名(1)", Name1, Z, 66.5f, 4, 23, "ABCDEFGHIJKLMNOPQRST"),
            text(14, "取引先名(2)", Name2, Z, 66.5f, 5, 24, "ABCDEFGHIJKLMNOPQRST"),
            text(5, "店名", Store, Z, 2.5f, 6, 14, "ABCDEFGHIJKLMNOPQRST"),
            text(6, "社・店コード", CompanyStoreCode, rj(12) | Z, 23.5f, 6, 15, "A12345678901"),
            text(7, "分類コード", ClassCode, rj(4) | Z, 36.5f, 6, 16, "1234"),
            text(8, "伝票区分", SlipCategory, Z, 41.5f, 6, 17, "12"),
            text(9, "伝票番号", SlipNo, rj(11) | Z, 44.5f, 6, 18, "A0000000001"),
            barcode(57, "伝票番号のバーコード", BarCodeSlipNo, 44.5f, 6, 78, "01234567890"),
            text(10, "取引先コード", SupplierCode, rj(6) | Z, 56.5f, 6, 19, "A12345"),
            text(14, "取引先名(3)", Name3, Z, 66.5f, 6, 25, "ABCDEFGHIJKLMNOPQRST"),
            text(16, "発注日", OrderDate, steps(Last6) | Z, 87.35f, 6, 29, "999999"),
            text(17, "納品日", DeliveryDate, steps(Last6) | Z, 94.35f, 6, 30, "999999"),
            text(18, "便", Shipment, rj(3) | Z, 101.4f, 6, 31, "123"),
        };
        // Rows from the line's first row R.
        l.detail = {
            text(19, "品名", Name, Z | strike(0, S::Cancel), 0.5f, 0, 32, "A123456789012345678901234"),
            barcode(58, "品名・規格用バーコード", BarCodeGoods, 0.5f, 0, 79, "0123456789012"),
            text(21, "商品コード1(上段)", Code1, rj(13) | Z | strike(2, S::Cancel), 25.5f, 0, 34, "A123456789012"),
            text(23, "色", Color, Z | strike(4, S::Cancel), 38.5f, 0, 36, "ABCDEFG"),
            text(25, "サイズ", Size, Z | strike(6, S::Cancel), 45.5f, 0, 38, "ABCDE"),
            text(34, "訂正原価金額", CorrCostAmount, steps(ZeroAmt) | w(9) | strike(15, S::Cancel), 80.4f, 0, 47,
                 "999999999"),
            text(37, "訂正売価金額", CorrSellingAmount, steps(ZeroAmt) | w(9) | strike(18, S::Cancel), 95.4f, 0,
                 50, "999999999"),
            text(20, "規格", Spec, Z | strike(1, S::Cancel), 0.5f, 1, 33, "A123456789012345678901234"),
            text(22, "商品コード2(下段)", Code2, rj(13) | Z | strike(3, S::Cancel), 25.5f, 1, 35, "A123456789012"),
            text(24, "入り数", UnitsPerCase, steps(Div10) | w(7) | Z | strike(5, S::Cancel), 38.2f, 1, 37,
                 "9999999"),
            text(26, "ケース", Cases, steps(Div10) | w(5) | Z | strike(7, S::Cancel), 45.2f, 1, 39, "99999"),
            text(27, "単位", Unit, Z | strike(8, S::Cancel), 50.5f, 1, 40, "ABC"),
            text(28, "数量", Quantity, w(6) | strip(1, StripOpt::Quantity) | Z | strike(9, S::LineCorrQty), 53.3f,
                 1, 41, "999999"),
            text(29, "訂正後数量", CorrQuantity,
                 steps(Zero00 | ZeroQty) | w(7) | strip(1, StripOpt::Quantity) | strike(10, S::Cancel), 61.2f, 1,
                 42, "999999"),
            text(30, "引合", Inquiry, rj(2) | Z | strike(11, S::Cancel), 68.4f, 1, 43, "AA"),
            text(31, "区分", Category, rj(2) | Z | strike(12, S::Cancel), 70.4f, 1, 44, "AA"),
            text(32, "原単価", CostPrice, w(8) | strip(2, StripOpt::UnitPrice) | Z | strike(13, S::Cancel), 72.4f,
                 1, 45, "12345699"),
            text(33, "原価金額", CostAmount, w(9) | Z | strike(14, S::CancelElseCorrCost), 80.4f, 1, 46,
                 "999999999"),
            text(35, "売単価", SellingPrice, w(6) | Z | strike(16, S::Cancel), 89.4f, 1, 48, "999999"),
            text(36, "売価金額", SellingAmount, w(9) | Z | strike(17, S::CancelElseCorrSell), 95.4f, 1, 49,
                 "999999999"),
        };
        // A detail entry lands on the base row plus its own row of 0 or 1. For the third line,
        // base 14, 品名 goes to row 14 and 規格 to row 15. The step of 2 therefore has to match the
        // two rows a line takes. The amounts stand edge to edge: 原単価 at 72.4 is 8 wide and ends at
        // 80.4 where 原価金額 begins, which with 9 ends at 89.4 where 売単価 begins. Widening one means
        // moving those after it.
        l.lineRows = {10, 12, 14, 16, 18, 20};
        // The last detail line ends on row 21, so row 22 stays empty before the totals. The two
        // corrected amount totals sit on row 26.5, between two text rows, and are 18 wide against
        // 9 for the plain totals. The first runs from 67.5 to 85.5, one column short of the second
        // at 86.5. The own entries appear both here under OwnBottom and in the header under
        // OwnTop, so a change to that pair usually concerns both places.
        l.totals = {
            text(38, "F欄(1)", F0, Z, 0.5f, 23, 51, "FFFFFFFFFFFFFFFFF"),
            text(42, "H欄(1)", H0, Z, 17.5f, 23, 56, "HHHHHHHHHHHH"),
            text(46, "L欄(1)", L0, Z, 30.5f, 23, 67, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(51, "合計数量", TotalQuantity,
                 w(6) | strip(1, StripOpt::Quantity) | Z | strikeTotal(S::TotalCorrQty), 53.2f, 23, 72, "999999"),
            text(52, "合計訂正数量", TotalCorrQuantity, steps(Zero00) | w(7) | strip(1, StripOpt::Quantity), 61.3f,
                 23, 73, "999999"),
            text(53, "原価金額合計", CostTotal, w(9) | Z | strikeTotal(S::TotalCorrCost), 80.4f, 23, 74,
                 "999999999"),
            text(54, "売価金額合計", SellingTotal, w(9) | Z | strikeTotal(S::TotalCorrSell), 95.4f, 23, 75,
                 "999999999"),
            text(38, "F欄(2)", F1, Z, 0.5f, 24, 52, "FFFFFFFFFFFFFFFFF"),
            text(42, "H欄(2)", H1, Z, 17.5f, 24, 57, "HHHHHHHHHHHH"),
            text(47, "L欄(2)", L1, Z, 30.5f, 24, 68, "LLLLLLLLLLLLLLLLLLLLLL"),
            own(Kind::OwnFirst, Cond::OwnBottom, 0, 25),
            text(39, "G欄(1)", G0, Z, 0.5f, 25, 53, "GGGGGGGGGGGGGGGGG"),
            text(43, "I欄(1)", I0, Z, 17.5f, 25, 58, "IIII"),
            text(44, "J欄(1)", J0, Z, 21.5f, 25, 61, "JJJJ"),
            text(45, "K欄(1)", K0, Z, 25.5f, 25, 64, "KKKK"),
            text(48, "L欄(3)", L2, Z, 30.5f, 25, 69, "LLLLLLLLLLLLLLLLLLLLLL"),
            own(Kind::OwnSecond, Cond::OwnBottom, 0, 26),
            text(40, "G欄(2)", G1, Z, 0.5f, 26, 54, "GGGGGGGGGGGGGGGGG"),
            text(43, "I欄(2)", I1, Z, 17.5f, 26, 59, "IIII"),
            text(44, "J欄(2)", J1, Z, 21.5f, 26, 62, "JJJJ"),
            text(45, "K欄(2)", K1, Z, 25.5f, 26, 65, "KKKK"),
            text(49, "L欄(4)", L3, Z, 30.5f, 26, 70, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(41, "G欄(3)", G2, Z, 0.5f, 27, 55, "GGGGGGGGGGGGGGGGG"),
            text(43, "I欄(3)", I2, Z, 17.5f, 27, 60, "IIII"),
            text(44, "J欄(3)", J2, Z, 21.5f, 27, 63, "JJJJ"),
            text(45, "K欄(3)", K2, Z, 25.5f, 27, 66, "KKKK"),
            text(50, "L欄(5)", L4, Z, 30.5f, 27, 71, "LLLLLLLLLLLLLLLLLLLLLL"),
            text(55, "訂正後原価金額合計", CorrCostTotal, steps(Wide9) | w(18), 67.5f, 26.5f, 76, "999999999"),
            text(56, "訂正後売価金額合計", CorrSellingTotal, steps(Wide9) | w(18), 86.5f, 26.5f, 77, "999999999"),
        };
        return l;
    }();
    return layout;
}

}  // namespace slipform

// Header and lines are passed on as the caller's own objects, so whatever the printing changes in
// them stays changed after the return. The array has nine places for every form, while this layout
// has base rows for six.
bool Fnc_PrintDenpyo_T1(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount) {
    return slipform::printForm(slipform::layoutT1(), header, lines, lineCount);
}

// Message is passed by reference and comes back with whatever the check writes to it.
bool Fnc_PrintCheck_T1(QString& message) { return slipform::checkForm(slipform::layoutT1(), message); }

}  // namespace zd
