// 手書用: most codes, quantities and amounts go one character into each box
// of the pre-printed form; every column is the column base -4.5 plus a fixed
// offset (the tables give the result). Detail line k counts from its base
// row: the upper row 1.0 and the lower row 1.95 below it.
#include "print/Mdl_PrintDenpyoK.h"
#include "print/SlipForms.h"

namespace zd {

namespace slipform {

namespace {

// Box columns, left to right.
const QList<float> S6a = {22.9f, 24.5f, 26.1f, 27.7f, 29.3f, 30.9f};        // 社・店コード
// Six columns at a pitch of 1.6, filled from the right end: the last character stands at 70.1.
const QList<float> S6b = {62.1f, 63.7f, 65.3f, 66.9f, 68.5f, 70.1f};        // 取引先コード
const QList<float> S4 = {33.9f, 35.5f, 37.1f, 38.7f};                       // 分類コード
// Pitch 1.55. Both rows of the product code use these columns, so a shift moves the two together.
const QList<float> S8a = {22.85f, 24.4f, 25.95f, 27.5f, 29.05f, 30.6f, 32.15f, 33.7f};  // 商品コード
const QList<float> S8b = {49.55f, 51.1f, 52.65f, 54.2f, 55.75f, 57.3f, 58.85f, 60.4f};  // 原単価
// Shared by the quantity, its correction and the total quantity, which keeps their digits in line
// down the form. A value of 123 takes the last three columns, 40.2, 41.75 and 43.3.
const QList<float> Q6a = {35.55f, 37.1f, 38.65f, 40.2f, 41.75f, 43.3f};     // 数量
const QList<float> Q6b = {73.05f, 74.6f, 76.15f, 77.7f, 79.25f, 80.8f};     // 売単価
// The steps are uneven because the columns form groups of three digits from the right: 1.2 inside
// a group, 1.5 or 1.6 between groups. For 1234567 the 1 stands at 63.1, 234 at 64.6 to 67.0 and
// 567 at 68.6 to 71.0. An even pitch would miss these positions.
const QList<float> A8a = {62.1f, 63.1f, 64.6f, 65.8f, 67.0f, 68.6f, 69.8f, 71.0f};  // 原価金額
// The cost columns moved right by 20.3, with the same grouping.
const QList<float> A8b = {82.4f, 83.4f, 84.9f, 86.1f, 87.3f, 88.9f, 90.1f, 91.3f};  // 売価金額
// Nine columns at an even 1.55, one more than a line amount has, and not grouped. The plain and
// the corrected cost total share them.
const QList<float> T9a = {59.05f, 60.6f, 62.15f, 63.7f, 65.25f, 66.8f, 68.35f, 69.9f, 71.45f};
// The cost total columns moved right by 20.4.
const QList<float> T9b = {79.45f, 81.0f, 82.55f, 84.1f, 85.65f, 87.2f, 88.75f, 90.3f, 91.85f};
// Steps are 1.6 except for two of 1.5, after the first and the fifth column, so the list can't be
// computed from one pitch.
const QList<float> L9 = {2.4f, 3.9f, 5.5f, 7.1f, 8.7f, 10.2f, 11.8f, 13.4f, 15.0f};  // F欄(1), G欄(1)
const QList<float> P2 = {46.5f, 48.0f};                                     // 伝票区分, pitch 1.5
const QList<float> P6 = {51.3f, 52.9f, 54.5f, 56.1f, 57.7f, 59.3f};         // 発注日, pitch 1.6

constexpr float up = 1.0f;     // upper row of a detail line
// The distance between the rows is 0.95, a little under one full row, so the lower row can't be
// had by adding 1 to the upper.
constexpr float low = 1.95f;   // lower row

}  // namespace

// Gives the one shared layout for this form. Entries made with boxes take a list of columns and an
// alignment where text takes a single column; the row follows after them. Right-aligned values end
// in the last column and left-aligned ones begin in the first, so numbers use Right while the date
// and 伝票区分 use Left. The sample of such an entry is a single character.
const Layout& layoutTegaki() {
    using enum Src;
    using S = StrikeText;
    using A = Align;
    static const Layout layout = [] {
        Layout l;
        l.kind = 4;
        l.paperName = "手書用";
        l.paper = {10.5, 5};
        // Set in this layout alone, in keeping with a form that leaves the records as they were.
        l.rewritesZeroCorrection = false;
        l.checkSetsStrikeKind = true;
        // The own entries have column -4.0, left of column zero, which is legal since columns here
        // are already shifted by the base.
        l.header = {
            own(Kind::OwnFirst, Cond::OwnTop, -4.0f, 1.0f),
            text(0, "A欄(1)", A0, Z, 1.0f, 1.0f, 1, "AAAA"),
            text(1, "B欄(1)", B0, Z, 24.5f, 1.0f, 4, "BBBB"),
            text(2, "C欄(1)", C0, Z, 29.0f, 1.0f, 7, "CCCC"),
            text(3, "D欄(1)", D0, Z, 34.0f, 1.0f, 10, "DDDD"),
            own(Kind::OwnSecond, Cond::OwnTop, -4.0f, 2.0f),
            text(0, "A欄(2)", A1, Z, 1.0f, 2.0f, 2, "AAAA"),
            text(1, "B欄(2)", B1, Z, 24.5f, 2.0f, 5, "BBBB"),
            text(2, "C欄(2)", C1, Z, 29.0f, 2.0f, 8, "CCCC"),
            text(3, "D欄(2)", D1, Z, 34.0f, 2.0f, 11, "DDDD"),
            text(9, "伝票番号", SlipNo, rj(10) | Z, 70.0f, 2.5f, 18, "0123456789"),
            barcode(57, "伝票番号のバーコード", BarCodeSlipNo, 70.0f, 2.5f, 78, "0123456789"),
            text(0, "A欄(3)", A2, Z, 1.0f, 3.0f, 3, "AAAA"),
            text(1, "B欄(3)", B2, Z, 24.5f, 3.0f, 6, "BBBB"),
            text(2, "C欄(3)", C2, Z, 29.0f, 3.0f, 9, "CCCC"),
            text(3, "D欄(3)", D2, Z, 34.0f, 3.0f, 12, "DDDD"),
            text(4, "社名", Company, Z, 2.5f, 5.3f, 13, "ABCDEFGHIJKLMNOPQR"),
            text(14, "取引先名(1)", Name1, Z, 75.0f, 5.0f, 23, "ABCDEFGHIJKLMNOPQRST"),
            text(14, "取引先名(2)", Name2, Z, 75.0f, 6.0f, 24, "ABCDEFGHIJKLMNOPQRST"),
            text(5, "店名", Store, Z, 2.5f, 6.7f, 14, "ABCDEFGHIJKLMNOPQR"),
            boxes(6, "社・店コード", CompanyStoreCode, rj(6, Rj::Pad), S6a, A::Right, 6.7f, 15, "A"),
            boxes(7, "分類コード", ClassCode, rj(4, Rj::Pad), S4, A::Right, 6.7f, 16, "1"),
            boxes(8, "伝票区分", SlipCategory, steps(Trim), P2, A::Left, 6.7f, 17, "1"),
            boxes(16, "発注日", OrderDate, steps(Last6), P6, A::Left, 6.7f, 29, "9"),
            boxes(10, "取引先コード", SupplierCode, rj(6, Rj::PadStored), S6b, A::Right, 6.7f, 19, "A"),
            text(14, "取引先名(3)", Name3, Z, 75.0f, 7.0f, 25, "ABCDEFGHIJKLMNOPQRST"),
        };
        // A correction is printed directly above the value it replaces, in the same columns:
        // 訂正原価金額 on the upper row and 原価金額 on the lower both use A8a. The strike numbers 0 to 18
        // belong to the fields and not to their place in the table, and are the same in all three
        // layouts.
        l.detail = {
            text(19, "品名", Name, Z | strike(0, S::Cancel), 2.5f, up, 32, "A123456789012"),
            barcode(58, "品名・規格用バーコード", BarCodeGoods, 2.5f, up, 79, "01234567"),
            text(24, "入り数", UnitsPerCase, steps(Div10) | w(3) | Z | strike(5, S::Cancel), 16.4f, up, 37, "999"),
            text(26, "ケース", Cases, steps(Div10) | w(3) | Z | strike(7, S::Cancel), 19.5f, up, 39, "999"),
            boxes(21, "商品コード1(上段)", Code1, rj(8, Rj::Pad) | strike(2, S::Cancel), S8a, A::Right, up, 34, "1"),
            boxes(29, "訂正後数量", CorrQuantity, steps(Trim | Zero00 | ZeroQty | DecimalRule) | strike(10, S::Cancel),
                  Q6a, A::Right, up, 42, "9"),
            text(27, "単位", Unit, Z | strike(8, S::Cancel), 45.0f, up, 40, "ABC"),
            text(30, "引合", Inquiry, rj(2, Rj::Pad) | w(2) | Z | strike(11, S::Cancel) | checkW(0), 47.0f, up, 43,
                 "AA"),
            boxes(34, "訂正原価金額", CorrCostAmount, steps(Trim | ZeroAmt) | strike(15, S::Cancel), A8a, A::Right,
                  up, 47, "9"),
            boxes(37, "訂正売価金額", CorrSellingAmount, steps(Trim | ZeroAmt) | strike(18, S::Cancel), A8b,
                  A::Right, up, 50, "9"),
            text(20, "規格", Spec, Z | strike(1, S::Cancel), 2.5f, low, 33, "A123456789012"),
            text(25, "サイズ", Size, Z | strike(6, S::Cancel), 16.4f, low, 38, "ABC"),
            text(23, "色", Color, Z | strike(4, S::Cancel), 19.5f, low, 36, "ABC"),
            boxes(22, "商品コード2(下段)", Code2, rj(8, Rj::Pad) | strike(3, S::Cancel), S8a, A::Right, low, 35, "1"),
            boxes(28, "数量", Quantity, steps(ZeroNothing | DecimalRule) | strike(9, S::LineCorrQty), Q6a, A::Right,
                  low, 41, "9"),
            text(31, "区分", Category, rj(2, Rj::Pad) | w(2) | Z | strike(12, S::Cancel) | checkW(0), 47.0f, low, 44,
                 "AA"),
            boxes(32, "原単価", CostPrice, steps(ZeroNothing | PriceRule) | strike(13, S::Cancel), S8b, A::Right, low,
                  45, "9"),
            boxes(33, "原価金額", CostAmount, steps(ZeroNothing) | strike(14, S::CancelElseCorrCost), A8a, A::Right,
                  low, 46, "9"),
            boxes(35, "売単価", SellingPrice, steps(ZeroNothing) | strike(16, S::Cancel) | checkW(6), Q6b, A::Right,
                  low, 48, "9"),
            boxes(36, "売価金額", SellingAmount, steps(ZeroNothing) | strike(17, S::CancelElseCorrSell) | checkW(9),
                  A8b, A::Right, low, 49, "9"),
        };
        // The distances alternate between 1.85 and 1.9, so the rows are listed and not computed.
        // The first line prints at 9.95 and 10.9, the last at 19.3 and 20.25, just above the total
        // quantity at 21.3.
        l.lineRows = {8.95f, 10.8f, 12.7f, 14.55f, 16.45f, 18.3f};
        // One set of boxes serves the total quantity, so its source is TotalQuantityOrCorrected,
        // with no strike and no separate corrected entry as the other forms have. The amount
        // totals do have both: plain at 22.8 and corrected at 25.8, in the same columns. E欄
        // belongs to this part here, not to the header.
        l.totals = {
            boxes(51, "合計数量", TotalQuantityOrCorrected, steps(ZeroNothing | DecimalRule), Q6a, A::Right, 21.3f,
                  72, "9"),
            boxes(38, "F欄(1)", F0, steps(Trim), L9, A::Left, 22.8f, 51, "F"),
            text(15, "E欄(1)", E0, Z, 23.0f, 22.8f, 26, "EEEEEEEEEEEEEEEEE"),
            text(46, "L欄(1)", L0, Z, 39.5f, 22.8f, 67, "LLLLLLLLLLLLLLLLLLLLLL"),
            boxes(53, "原価金額合計", CostTotal, steps(ZeroNothing) | strikeTotal(S::TotalCorrCost), T9a, A::Right,
                  22.8f, 74, "9"),
            boxes(54, "売価金額合計", SellingTotal, steps(ZeroNothing) | strikeTotal(S::TotalCorrSell), T9b,
                  A::Right, 22.8f, 75, "9"),
            text(15, "E欄(2)", E1, Z, 23.0f, 23.8f, 27, "EEEEEEEEEEEEEEEEE"),
            text(47, "L欄(2)", L1, Z, 39.5f, 23.8f, 68, "LLLLLLLLLLLLLLLLLLLLLL"),
            own(Kind::OwnFirst, Cond::OwnBottom, -4.0f, 24.8f),
            text(15, "E欄(3)", E2, Z, 23.0f, 24.8f, 28, "EEEEEEEEEEEEEEEEE"),
            text(48, "L欄(3)", L2, Z, 39.5f, 24.8f, 69, "LLLLLLLLLLLLLLLLLLLLLL"),
            own(Kind::OwnSecond, Cond::OwnBottom, -4.0f, 25.8f),
            boxes(39, "G欄(1)", G0, plain, L9, A::Left, 25.8f, 53, "G"),
            text(49, "L欄(4)", L3, Z, 39.5f, 25.8f, 70, "LLLLLLLLLLLLLLLLLLLLLL"),
            boxes(55, "訂正後原価金額合計", CorrCostTotal, steps(Trim | ZeroNothing), T9a, A::Right, 25.8f, 76, "9"),
            boxes(56, "訂正後売価金額合計", CorrSellingTotal, steps(Trim | ZeroNothing), T9b, A::Right, 25.8f, 77, "9"),
            text(50, "L欄(5)", L4, Z, 39.5f, 26.8f, 71, "LLLLLLLLLLLLLLLLLLLLLL"),
        };
        return l;
    }();
    return layout;
}

}  // namespace slipform

// The parameters are plain references as in the other forms' printing functions, but the caller's
// records come back unchanged, because the shared routine is given local copies.
bool Fnc_PrintDenpyo_Tegaki(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount) {
    // The handwritten form changes neither the header nor the lines.
    DHeadRecord h = header;
    // Copies all nine records whatever lineCount says.
    std::array<DMeisaiRecord, 9> copy = lines;
    return slipform::printForm(slipform::layoutTegaki(), h, copy, lineCount);
}

// Needs no copies, as no records are involved.
bool Fnc_PrintCheck_Tegaki(QString& message) { return slipform::checkForm(slipform::layoutTegaki(), message); }

}  // namespace zd
