// The detail-line calculation that slip entry and the import program share.
// The detail grid is nine lines of twenty cells (cell = line x 20 + column);
// a cell's text is cut to its column's width in code page 932 bytes, taken
// into its line (quantities as tenths in 32-bit integers, the cost unit price
// as currency x 100, the selling unit price and the amounts as currency,
// corrections as digit texts that are blank when not given), and what
// depends on it is written into its own cell and handled in turn: quantity
// from cases x units per case, amounts from quantity x unit price, corrected
// amounts from the corrected quantity, and the six slip totals of the
// header. Every amount is rounded to whole units by its entry of the
// rounding-kind table.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Mdl_Format.h"
#include "datastore/Mdl_Text.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zd {

constexpr int16_t kMeisaiColumns = 20;
constexpr int16_t kMeisaiCells = kSlipLines * kMeisaiColumns;

// The twenty columns of a detail line.
enum MeisaiColumn : int16_t {
    kColGoodsNo = 0,            // 商品№ (product entry finds the product)
    kColName = 1,               // 品名
    kColSpec = 2,               // 規格
    kColGoodsCode1 = 3,         // 商品コード1
    kColGoodsCode2 = 4,         // 商品コード2
    kColColor = 5,              // 色
    kColUnitsPerCase = 6,       // 入数, tenths
    kColSize = 7,               // サイズ
    kColCases = 8,              // ケース, tenths
    kColUnit = 9,               // 単位
    kColCorrectedQuantity = 10,  // 訂正数量, digits of the tenths
    kColQuantity = 11,          // 数量, tenths
    kColInquiry = 12,           // 引合
    kColCategory = 13,          // 区分
    kColCostUnitPrice = 14,     // 原単価, currency x 100
    kColCorrectedCost = 15,     // 訂正原価金額, digits
    kColCost = 16,              // 原価金額
    kColSellingUnitPrice = 17,  // 売単価
    kColCorrectedSelling = 18,  // 訂正売価金額, digits
    kColSelling = 19,           // 売価金額
};

// Byte width to which a column's text is cut; 0 for a column out of range.
int16_t meisaiColumnWidth(int16_t column);

// The rounding-kind table: one rounding kind of Fnc_NumFormat per entry (1
// away from zero for any dropped digit, 2-9 away from zero from that first
// dropped digit on, 5 half away from zero, any other value truncation).
enum RoundEntry : int {
    kRoundCostUnitPrice = 0,
    kRoundCorrectedCost = 1,
    kRoundCost = 2,
    kRoundSellingUnitPrice = 3,
    kRoundCorrectedSelling = 4,
    kRoundSelling = 5,
    kRoundCostTotal = 6,
    kRoundCorrectedCostTotal = 7,
    kRoundSellingTotal = 8,
    kRoundCorrectedSellingTotal = 9,
};
using RoundKindTable = std::array<int16_t, 10>;

// Half away from zero everywhere but the cost side (corrected cost amount and
// cost amount), which follows the cost rounding setting: 0 truncation, 2
// away from zero for any remainder, anything else half away from zero.
RoundKindTable roundKindTable(int16_t costRounding);

// Footer boxes of the six totals.
enum FooterTotalBox : int16_t {
    kBoxTotalQuantity = 21,
    kBoxCorrectedTotalQuantity = 22,
    kBoxCostTotal = 23,
    kBoxCorrectedCostTotal = 24,
    kBoxSellingTotal = 25,
    kBoxCorrectedSellingTotal = 26,
};

// Aggregation kinds of the corrected total quantity (group setting).
constexpr int16_t kTotalCorrectedOnly = 0;      // 訂正数のみを集計
constexpr int16_t kTotalCorrectedAndRest = 1;   // 訂正数と数量を集計

// What the program works out itself; a value switched off is left as read or
// typed. Slip entry keeps them all on.
struct CalcSwitches {
    bool quantity = true;            // from cases and units per case
    bool correctedCost = true;
    bool cost = true;
    bool correctedSelling = true;
    bool selling = true;
    bool correctedTotalQuantity = true;
    bool totalQuantity = true;
    bool correctedCostTotal = true;
    bool costTotal = true;
    bool correctedSellingTotal = true;
    bool sellingTotal = true;
};

struct SlipCalcSettings {
    RoundKindTable round = roundKindTable(0);
    int16_t totalTeiseiKind = kTotalCorrectedOnly;
    CalcSwitches switches;
    // Byte width of the product number cell, which is only cut and written
    // back; 0 leaves that cell alone.
    int16_t goodsNoWidth = 8;
    // An amount or selling unit price too wide for its display form: off, no
    // text and 0, as slip entry takes it; on, its plain whole number where
    // that fits the cell, so that the line keeps the slip's value.
    bool keepWideValues = false;
    // The clerk's own typing into a unit price or amount cell (typingCell):
    // an emptied cell stays empty (counting 0) until it is left, and a number
    // is taken whole, not cut to the cell's width, so that the commas put in
    // as it is typed never push a digit out. The window refuses a number the
    // cell cannot hold (cellNumberLimit) before it gets here.
    bool keepTypedNumbers = false;
};

// ---- number texts of the detail lines and totals

// Numbers of the cells are read by zd::numericValue (datastore/Mdl_Format.h).

// Tenths as plain decimal text: 125 "12.5", 120 "12", 0 "0", -5 "-0.5".
QString tenthsText(int64_t tenths);

// The value of a numeric text times 10, truncated toward zero; False when
// the text is not numeric or the tenths leave the 32-bit range.
bool textToTenths(const QString& text, int32_t& tenths);

// An amount as the grid shows it: whole units by the rounding kind, "," every
// three digits; empty when it needs more than width characters or the value
// overflowed.
QString amountText(plat::vb::Currency value, int16_t roundKind, int16_t width = 11);

// The text a unit price or amount cell (columns 14 to 19) shows when it is
// left: the cost unit price with 2 decimals in 11 characters, the selling
// unit price in 7, the amounts in 11, "," every three digits, each by its
// entry of the rounding-kind table; empty when it is no number or too wide.
// The text of any other column unchanged.
QString priceCellText(int16_t column, const QString& text, const RoundKindTable& round);

// The value of a shown amount (commas allowed); 0 for an empty or
// non-numeric text.
plat::vb::Currency shownValue(const QString& text);

// Amount of a unit price for a quantity in tenths (4 decimals, overflow
// marked); the cost unit price is stored x 100, hence the second form.
plat::vb::Currency priceTimesTenths(plat::vb::Currency unitPrice, int64_t tenths);
plat::vb::Currency costPriceTimesTenths(int64_t storedCostUnitPrice, int64_t tenths);

// The corrected total quantity of nine lines by aggregation kind: kind 0 the
// sum of the numeric corrected quantities, kind 1 that of the corrected
// quantity where numeric and the quantity elsewhere; False (no total) when
// no line has a numeric corrected quantity or for another kind.
bool correctedTotalQuantity(const std::array<const DMeisaiRecord*, kSlipLines>& lines,
                            int16_t kind, int64_t& tenths);

// ---- what a cell or a total cannot hold

// A number a quantity cell (columns 6, 8, 10, 11) or a unit price or amount
// cell (14 to 19) cannot hold: its limit to tell the clerk
// ("-99,999から999,999まで"); empty when the cell holds it, when the text is
// no number, or for a column that takes no number.
QString cellNumberLimit(int16_t column, const QString& text, const RoundKindTable& round);

// "<caption>は<limit>の数で入力して下さい。"
QString cellLimitMessage(const QString& caption, const QString& limit);

// What a unit price or amount cell shows once the clerk leaves it: its
// display form (priceCellText); a cell the clerk emptied shows what the line
// then holds, "0.00" for the cost unit price, "0" for the selling unit price
// and the amounts, while a corrected amount stays empty.
QString leftCellText(int16_t column, const QString& text, const RoundKindTable& round, bool emptied);

// A value the calculation works out that its field cannot hold: a cell of a
// line (the quantity, a unit price or an amount) or a total of the footer.
struct CalcOverflow {
    int16_t line = -1;    // 0-8, -1 for a total
    int16_t column = -1;  // kColQuantity or kColCostUnitPrice to kColSelling; -1 for a total
    int16_t box = -1;     // kBoxCorrectedTotalQuantity to kBoxCorrectedSellingTotal for a total
    QString value;        // as worked out, with its commas; empty beyond any amount
};

// The field's caption ("明細1行目の売価金額", "売価金額合計") and its limit
// ("-99,999,999から999,999,999まで").
QString overflowFieldName(const CalcOverflow& o);
QString overflowFieldLimit(const CalcOverflow& o);

// "<field>が<value>になり、<limit>に収まりません。<putRight>を直して下さい。"
QString overflowMessage(const CalcOverflow& o, const QString& putRight);

// ---- the calculation

// The screen the calculation reads and writes: the detail cells and the
// footer boxes of the totals. The put calls only set a text; the
// calculation handles every cell it writes itself.
class SlipCalcView {
public:
    virtual ~SlipCalcView() = default;
    virtual QString cellText(int16_t index) const = 0;
    virtual void putCellText(int16_t index, const QString& text) = 0;
    virtual void putFooterText(int16_t box, const QString& text) = 0;
};

class SlipCalc {
public:
    // head and lines are the edit copies the cells are taken into.
    SlipCalc(SlipCalcView& view, DHeadRecord& head,
             const std::array<DMeisaiRecord*, kSlipLines>& lines);

    SlipCalcSettings settings;
    // The cell the clerk is typing into (-1 none), set by the window for the
    // change of a cell the clerk typed: a unit price or amount there that is
    // a number still being typed (a sign alone, a decimal point and the
    // digits after it) is shown as typed until the cell is left, and the
    // line takes the value it will show then.
    int16_t typingCell = -1;

    // The cell the clerk's last edit (typingCell) emptied, -1 none; a
    // program's write into it ends that.
    int16_t emptiedCell() const { return emptied_; }

    // The text of one cell, as the clerk's edit or a program's fill puts it.
    struct CellWrite {
        int16_t index = 0;
        QString text;
    };
    // The first value the writes would work out beyond its field, each
    // handled in turn as the clerk typing into typing (-1: a program's
    // writes) would have it, on a copy of the slip and its cells: a line's
    // quantity, unit price or amount, or a total. None when every value fits,
    // or its field held a value beyond it already (a slip read so). Nothing
    // of the slip or the screen changes.
    std::optional<CalcOverflow> overflowOf(const QList<CellWrite>& writes, int16_t typing) const;

    // Handles the change of one cell: cuts its text to the column's width,
    // stores it, writes back the text to show and works out what depends on
    // it, cell by cell. A call made while the calculation writes a cell back
    // (the re-entry guard) returns True at once. False when a value could not
    // be taken (the steps before stay done).
    bool Fnc_MeisaiCalc(int16_t index);

    // The corrected cost and selling totals from the nine lines: the sum of
    // the corrected amount where it is numeric and the amount elsewhere, when
    // at least one line has a numeric corrected amount; else blank.
    bool Fnc_TeiseiGenkaGoukeiCalc();
    bool Fnc_TeiseiBaikaGoukeiCalc();

    // All six totals from the nine lines, after lines were moved. False when
    // a sum leaves its field's range.
    bool recomputeTotals();

    // The one total shown in footer box box (21 to 26) from the nine lines.
    // False for another box or when the sum leaves its field's range
    // (nothing written then).
    bool recomputeTotal(int16_t box);

    // True while the calculation writes back the cell it handles.
    bool busy() const { return guard_; }

private:
    DMeisaiRecord& line(int16_t l) { return *lines_[size_t(l)]; }
    bool handle(int16_t index);
    // An amount of the column (-1 a footer total) as shown, by keepWideValues.
    QString amountShown(plat::vb::Currency value, int16_t roundKind, int16_t column) const;
    void putBack(int16_t index, const QString& text);
    bool writeCell(int16_t index, const QString& text);

    bool takeQuantityFactor(int16_t l, int16_t column, const QString& text);
    bool takeCorrectedQuantity(int16_t l, const QString& text);
    bool takeQuantity(int16_t l, const QString& text);
    // asTyped: the text is written back as it stands (a number being typed).
    bool takeCostUnitPrice(int16_t l, const QString& text, bool asTyped);
    bool takeSellingUnitPrice(int16_t l, const QString& text, bool asTyped);
    bool takeCorrectedAmount(int16_t l, int16_t column, const QString& text, bool asTyped);
    bool takeAmount(int16_t l, int16_t column, const QString& text, bool asTyped);

    // A corrected amount as its cell shows it: empty when too wide (noted).
    QString correctedAmount(int16_t l, int16_t column, plat::vb::Currency value);

    bool totalQuantity();
    bool correctedQuantityTotal();
    bool amountTotal(bool cost);
    bool correctedAmountTotal(bool cost);

    // Sums of the nine lines: the cost or selling amounts; the corrected
    // amount where numeric and the amount elsewhere (False when no line has
    // a numeric corrected amount); the corrected total quantity under the
    // aggregation kind (correctedTotalQuantity).
    plat::vb::Currency amountSum(bool cost) const;
    bool correctedAmountSum(bool cost, plat::vb::Currency& sum) const;
    bool correctedQuantitySum(int64_t& tenths) const;

    // While overflowOf runs the calculation on a copy: a value of a line's
    // cell (column) or a total (box, column -1) beyond its field noted, the
    // first, unless it was so on the slip itself already.
    void noteBeyond(int16_t l, int16_t column, int16_t box, const QString& value);
    // The same for value v of a line's cell (column) or a total (box, column
    // -1) when its display form cannot show it under rounding kind, or it is
    // beyond its field already.
    void noteUnshown(int16_t l, int16_t column, plat::vb::Currency v, int16_t kind, bool beyond = false,
                     int16_t box = -1);
    bool beyondField(int16_t l, int16_t column, int16_t box) const;

    SlipCalcView& view_;
    DHeadRecord& head_;
    std::array<DMeisaiRecord*, kSlipLines> lines_;
    bool guard_ = false;
    int16_t emptied_ = -1;
    const SlipCalc* original_ = nullptr;
    std::optional<CalcOverflow> overflow_;
};

}  // namespace zd
