// The layouts of the five printed slip forms as tables, one row per field in
// print order (which is also the order of the range check), and the one
// interpreter that prints, range-checks and measures a slip with them.
//
// A row says, as the layout tables of the forms do: the print item (its
// switch and offsets; -1 none), the name the range check reports, the source
// field, the formation, the grid column and row (detail rows: from the
// line's row), and the range check's tick index and sample text.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Kanri.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>

namespace zd::slipform {

// Where a field's text comes from.
enum class Src : uint8_t {
    None,
    A0, A1, A2, B0, B1, B2, C0, C1, C2, D0, D1, D2, E0, E1, E2, F0, F1, G0, G1, G2,
    H0, H1, I0, I1, I2, J0, J1, J2, K0, K1, K2, L0, L1, L2, L3, L4,
    Company, Store, CompanyStoreCode, ClassCode, SlipCategory, SlipNo, SupplierCode,
    OrderDate, DeliveryDate, ActualDeliveryDate, Shipment,
    MarkWith, MarkWithout,        // "○" when the 訂正区分 byte is exactly 1
    Name1, Name2, Name3,          // trading-partner name lines of the name source
    TotalQuantity, TotalCorrQuantity, CostTotal, SellingTotal, CorrCostTotal, CorrSellingTotal,
    TotalQuantityOrCorrected,     // 合計訂正数量 when it is numeric, else 合計数量
    // detail line
    Name, Spec, Code1, Code2, Color, Size, UnitsPerCase, Cases, Unit, Quantity, CorrQuantity,
    Inquiry, Category, CostPrice, CostAmount, CorrCostAmount, SellingPrice, SellingAmount,
    CorrSellingAmount,
    BarCodeSlipNo,                // 伝票番号, trimmed
    BarCodeGoods,                 // 商品コード1 or 2 by the bar-code option's product-code byte
};

// The text a source gives for header h and detail line m, as stored (the
// printed forms and the preview form it further): partner names from
// partnerNames when nameSource is 0, else the slip's own; the product code of
// a bar code by the bar-code option's byte goodsCodeFrom (0 code 1, 1 code 2).
QString fieldSourceText(Src src, const DHeadRecord& h, const DMeisaiRecord& m,
                        const std::array<QString, 3>& partnerNames, int nameSource, uint8_t goodsCodeFrom);

// The byte of the paper record's alignment settings (from byte 77) that
// right-justifies a code item; -1 for the items that have none.
int alignByteOf(int16_t item);

// Sets the bar-code drawer from a bar code settings record (height, narrow
// width, ratio, text and its place, gap, quiet zone, outline).
void setBarCodeDrawer(const FontRecord& r);

// Formation steps, applied in this order.
enum Step : uint16_t {
    Trim = 1 << 0,          // trimmed on both sides
    Last6 = 1 << 1,         // the last six characters (YYMMDD of a date)
    Div10 = 1 << 2,         // value / 10 as a decimal text (125 -> 12.5)
    Zero00 = 1 << 3,        // a numeric zero becomes "00"
    ZeroQty = 1 << 4,       // Fnc_ZeroToSpace as a quantity, with the line's cancelled state
    ZeroAmt = 1 << 5,       // Fnc_ZeroToSpace as an amount
    ZeroNothing = 1 << 6,   // a numeric zero prints nothing
    Wide9 = 1 << 7,         // its nine characters, blanks included, in full-width characters
    DecimalRule = 1 << 8,   // quantity option 0: a last "0" becomes a space (boxes)
    PriceRule = 1 << 9,     // unit price option 0: a last "00" or "0" becomes spaces (boxes)
};

enum class Rj : uint8_t {
    None,
    Std,        // setting 1: trimmed and right-justified in n cells, else as it is
    Pad,        // setting 1: trimmed, padded on the left to n; else trimmed, padded on the right to n
    PadStored,  // setting 1: as Pad; else its n characters as stored
};
enum class StripOpt : uint8_t { Quantity, UnitPrice };
enum class StrikeText : uint8_t {
    None,
    Cancel,            // "1" on a cancelled line
    LineCorrQty,       // the line's 訂正数量
    CancelElseCorrCost,  // cancel text on a cancelled line, else 訂正原価金額
    CancelElseCorrSell,
    TotalCorrQty,      // 合計訂正数量
    TotalCorrCost,     // 訂正後原価金額合計
    TotalCorrSell,
};

struct Formation {
    uint16_t steps = 0;
    bool z = false;           // zero blank
    int16_t width = 0;        // right-justified into n cells (w n)
    Rj rj = Rj::None;
    int16_t rjWidth = 0;
    int16_t strip = 0;        // trailing "0" removed up to n times unless the option is set
    StripOpt stripOpt = StripOpt::Quantity;
    int16_t strikeColumn = -1;  // detail: index into the line's strike kinds; -2 totals
    StrikeText strikeText = StrikeText::None;
    int16_t checkWidth = -1;  // the range check's width when it is not w n
};
Formation operator|(Formation a, const Formation& b);

// The pieces a table row is made of.
inline constexpr Formation Z{.z = true};
inline constexpr Formation plain{};
Formation steps(uint16_t s);
Formation w(int16_t n);
Formation rj(int16_t n, Rj mode = Rj::Std);
Formation strip(int16_t n, StripOpt option);
Formation strike(int16_t column, StrikeText text);  // detail lines
Formation strikeTotal(StrikeText text);             // totals: the strike kind itself
Formation checkW(int16_t n);

enum class Kind : uint8_t { Text, Boxes, OwnFirst, OwnSecond, BarCode };
enum class Cond : uint8_t { Always, OwnTop, OwnBottom };
enum class Align : uint8_t { Right, Left };

struct Field {
    Kind kind = Kind::Text;
    int16_t item = -1;
    const char* name = "";
    Src src = Src::None;
    Formation f;
    float column = 0;
    float row = 0;
    int16_t check = -1;
    const char* sample = "";
    Cond cond = Cond::Always;
    QList<float> boxes;       // box columns, left to right
    Align align = Align::Right;
    QList<float> checkColumns;  // boxes: the columns the range check tests
};

// Table rows.
Field text(int16_t item, const char* name, Src src, Formation f, float column, float row, int16_t check,
           const char* sample);
Field boxes(int16_t item, const char* name, Src src, Formation f, QList<float> columns, Align align, float row,
            int16_t check, const char* sample, QList<float> checkColumns = {});
// The own slip number's first or second half at the top (position 1) or
// bottom (position 2).
Field own(Kind half, Cond where, float column, float row);
Field barcode(int16_t item, const char* name, Src src, float column, float row, int16_t check, const char* sample);

struct Layout {
    int32_t kind = 0;
    // The paper the pre-printed form is, by the suite's name for it, and its
    // size in inches (width x height).
    const char* paperName = "";
    QSizeF paper;
    QList<Field> header;
    QList<Field> detail;
    QList<Field> totals;
    QList<float> lineRows;  // per detail line, the row its fields count from
    // The 訂正数量 of a cancelled line becomes "00" in the current slip (forms
    // 0 to 3 do this while they print it).
    bool rewritesZeroCorrection = true;
    // The range check sets the strike kind first (タイプ用, 手書用).
    bool checkSetsStrikeKind = false;
};

const Layout& layoutT1();
const Layout& layoutT2();
const Layout& layoutType();
const Layout& layoutType1();
const Layout& layoutTegaki();
// The layout of slip kind 0 to 4; nullptr for any other.
const Layout* layoutOfKind(int32_t kind);

bool printForm(const Layout& layout, DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool checkForm(const Layout& layout, QString& message);
// Whether every place of the form (every detail line's, the fields that the
// layout switches on) lies inside the printer's printable area at the
// layout's margins and offsets, its sample texts standing for the values.
// False with the name of the first place that does not.
bool formFitsPage(const Layout& layout, QString& place);
// A text the form prints shorter than it is stored (a code longer than its
// cells or boxes keeps as many characters as they hold).
struct CutText {
    QString field;    // the field's name on the form
    int16_t cells = 0;
    QString stored;   // trimmed
    QString printed;  // trimmed
};

// Whether the form can show the slip as it is: every line has a place and
// every number fits its cells or boxes. False with the reason. cuts, when
// given, receives the texts it prints cut.
bool slipFitsForm(const Layout& layout, const DHeadRecord& header, const std::array<DMeisaiRecord, 9>& lines,
                  int16_t lineCount, QString& reason, QList<CutText>* cuts = nullptr);

}  // namespace zd::slipform
