/*
 * Recalculates a slip while its detail cells are edited. A changed cell enters through
 * Fnc_MeisaiCalc, handle stores its value in the line record, and the cells that depend on it are
 * written through handle again, so one edit runs on from quantity or price to amount and then to
 * the totals in the header and footer. The switches in the settings decide which of these steps
 * run. A guard keeps the calculator's own writes to the view from starting a second calculation.
 * The same code also runs on a private copy of the slip to find out beforehand whether an edit
 * would overflow a field.
 */
#include "slipwriter/SlipCalc.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Format.h"
#include "platform/text.h"

#include <QHash>
#include <algorithm>

namespace zd {

using plat::vb::Currency;

namespace {

// Cell widths by column, measured in bytes of code page 932. The price and amount cells have a
// separate display width in shownWidth, and the two can differ: the cost unit price has 10 here
// but is shown in up to 11 characters, as in -999,999.99.
constexpr std::array<int16_t, kMeisaiColumns> kWidths = {8,  25, 25, 13, 13, 7, 7, 5,  5,  3,
                                                          6,  6,  2,  2,  10, 11, 11, 7, 11, 11};
// Width of the corrected total texts of the header.
constexpr int kCorrectedAmountTotalChars = 9;
// Counts the digits of the total in tenths, sign included: 9999999 stands for 999,999.9 and
// -999999 for -99,999.9.
constexpr int kCorrectedQuantityTotalChars = 7;

int16_t cellOf(int16_t line, int16_t column) { return int16_t(line * kMeisaiColumns + column); }

// The value of a digits field of a record (corrected quantity or amount):
// cut at its first NUL and trimmed; False when blank or not numeric.
bool fieldValue(const QString& field, Currency& value) {
    // Most corrected fields are blank or unwritten (NULs): no cut needed to see it.
    if (field.isEmpty() || field[0] == QChar(0)) return false;
    const QString t = Fnc_CutNullStr(field, 1);
    return !t.isEmpty() && numericValue(t, value);
}

// Tenths held in a corrected quantity field.
bool fieldTenths(const QString& field, int64_t& tenths) {
    Currency v;
    if (!fieldValue(field, v)) return false;
    // The field already holds tenths, so its number is taken as it stands: the text 125 gives 125
    // tenths, a quantity of 12.5. textToTenths, in contrast, multiplies a typed text by ten.
    tenths = v.raw() / Currency::kScale;
    return true;
}

QString withoutCommas(QString text) { return plat::vb::Trim(text.remove(u',')); }

// A whole amount as the number formatter writes it with "," every three
// digits and the decimals as zeros (no rounding can apply to it): empty
// when wider than width. False for an amount with a fraction, which the
// formatter itself writes. Most amounts of a slip are whole; the formatter
// goes through the runtime's Format and costs far more.
bool wholeAmountText(Currency value, int16_t width, int16_t decimals, QString& out) {
    // Because fractions are refused here, the result does not depend on a rounding kind, and the
    // kept texts need none in their key.
    if (value.overflowed() || value.raw() % Currency::kScale != 0 || decimals < 0 || decimals > 4) return false;
    // A slip's lines and totals show the same amounts again and again: the
    // texts last made are kept by value, width and decimals.
    struct Made {
        int64_t raw = 1;  // never a whole amount: no entry at first
        int16_t width = 0, decimals = 0;
        QString text;
    };
    // A slot holds one entry and a later amount replaces it, so value, width and decimals must all
    // match before its text is used. An empty text is kept as well, as the answer for an amount
    // that is too wide. Each thread has its own array, so no lock is needed.
    thread_local std::array<Made, 256> made;
    // The top eight bits of the product give a slot from 0 to 255; the shift and the array size
    // have to change together.
    Made& m = made[size_t((uint64_t(value.raw()) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (m.raw == value.raw() && m.width == width && m.decimals == decimals) {
        out = m.text;
        return true;
    }
    const int64_t units = value.raw() / Currency::kScale;
    // Adding one before the sign is turned, and again afterwards, yields the magnitude without
    // ever negating the smallest int64_t.
    uint64_t rest = units < 0 ? uint64_t(-(units + 1)) + 1 : uint64_t(units);
    // Right to left into a buffer wide enough for 19 digits, their commas,
    // the sign and the decimals.
    char16_t buf[40];
    // The longest text takes 19 digits, 6 commas, a sign, a point and 4 decimals, 31 characters in
    // all.
    int at = 40;
    for (int i = 0; i < decimals; ++i) buf[--at] = u'0';
    if (decimals > 0) buf[--at] = u'.';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) buf[--at] = u',';
        buf[--at] = char16_t(u'0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest != 0);
    if (units < 0) buf[--at] = u'-';
    const int size = 40 - at;
    // Commas and sign count toward the width: 1234567 becomes 1,234,567, nine characters, and
    // gives an empty text for width 7.
    out = size > width ? QString() : QString(reinterpret_cast<const QChar*>(buf + at), size);
    m.raw = value.raw();
    m.width = width;
    m.decimals = decimals;
    m.text = out;
    return true;
}

// The text cut to maxBytes of code page 932 as cutToBytes cuts it; a text
// that fits for certain (no character takes more than two bytes, ASCII one)
// is not encoded to be measured.
QString fitBytes(const QString& text, int maxBytes) {
    if (text.size() * 2 <= maxBytes) return text;
    if (text.size() <= maxBytes) {
        bool ascii = true;
        for (const QChar c : text)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) return text;
    }
    return cutToBytes(text, maxBytes);
}

// A number the clerk is still typing: a sign or a point alone so far, or a
// number with a decimal point, which the whole-unit display form would lose.
bool unfinishedNumber(const QString& text) {
    const QString t = plat::vb::Trim(text);
    if (t.isEmpty()) return false;
    QStringView rest(t);
    if (rest.front() == u'+' || rest.front() == u'-') rest = rest.mid(1);
    // Covers a lone sign, a lone point, and a sign followed by a point.
    if (rest.isEmpty() || rest == u".") return true;
    // Both 12. and 12.5 count as unfinished, while 12 does not and may be reformatted at once.
    return t.contains(u'.') && isNumberText(t);
}

bool quantityColumn(int16_t c) {
    return c == kColUnitsPerCase || c == kColCases || c == kColCorrectedQuantity || c == kColQuantity;
}
bool priceColumn(int16_t c) { return c >= kColCostUnitPrice && c <= kColSelling; }

// Width of the display form of a unit price or amount cell.
int16_t shownWidth(int16_t column) { return column == kColSellingUnitPrice ? 7 : 11; }

// The display form of a value in a unit price or amount cell (a total:
// column -1) under rounding kind: an amount in 11 characters, the selling
// unit price in 7, the cost unit price with 2 decimals in 11; empty when
// too wide.
QString shownForm(Currency v, int16_t column, int16_t kind) {
    const int16_t width = shownWidth(column);
    const int16_t decimals = column == kColCostUnitPrice ? 2 : 0;
    QString s;
    // True with an empty text means the amount is too wide, and that answer is final. Only an
    // amount with a fraction goes on to the formatter, where the rounding kind matters.
    if (wholeAmountText(v, width, decimals, s)) return s;
    if (!Fnc_NumFormat(v, width, decimals, true, kind, QStringLiteral("0"), false, s)) return {};
    return plat::vb::Trim(s);
}

// A value fits the display form of its cell.
bool fitsShown(Currency v, int16_t kind, int16_t column) {
    // Zero is accepted without forming a text, which spares the many empty cells the work.
    if (v.raw() == 0) return true;
    return !v.overflowed() && !shownForm(v, column, kind).isEmpty();
}

// A value as a message gives it: rounded as its field rounds, with commas;
// empty beyond any amount.
QString valueWithCommas(Currency v, int16_t decimals, int16_t kind) {
    QString s;
    if (v.overflowed() || !Fnc_NumFormat(v, 40, decimals, true, kind, QStringLiteral("0"), false, s)) return {};
    return plat::vb::Trim(s);
}

// The cost unit price as stored (x 100) brought back to the price.
Currency costPrice(int64_t stored) { return Currency::fromRaw(stored / 100); }

QString amountLimit() { return QStringLiteral("-99,999,999から999,999,999まで"); }

}  // namespace

// Returns an empty text when there is nothing to complain about, which includes a blank cell and a
// text that is not a number. Otherwise the result is the range the cell can take, ready for
// cellLimitMessage.
QString cellNumberLimit(int16_t column, const QString& text, const RoundKindTable& round) {
    const QString t = plat::vb::Trim(text);
    if (t.isEmpty() || !isNumberText(t)) return {};
    if (quantityColumn(column)) {
        // Quantities are not reformatted: the cell's width is the limit.
        const int16_t width = meisaiColumnWidth(column);
        int32_t tenths = 0;
        if (plat::cp932::byteLength(text) <= width && textToTenths(t, tenths)) return {};
        return QStringLiteral("符号・小数点を含めて%1文字まで").arg(width);
    }
    if (!priceColumn(column)) return {};
    Currency v;
    // The display form is the test: priceCellText gives an empty text for a number whose rounded
    // form is too wide for the cell.
    if (numericValue(t, v) && !priceCellText(column, t, round).isEmpty()) return {};
    // What the cell's display form can show (its width, commas included).
    return overflowFieldLimit({0, column, -1, {}});
}

QString cellLimitMessage(const QString& caption, const QString& limit) {
    return caption + QStringLiteral("は") + limit + QStringLiteral("の数で入力して下さい。");
}

// A cell the clerk emptied gets its zero form on leaving. The two corrected amounts stay blank
// instead, because a blank there means that the line has no correction, while a 0 would count as a
// correction to nothing.
QString leftCellText(int16_t column, const QString& text, const RoundKindTable& round, bool emptied) {
    if (!emptied || !plat::vb::Trim(text).isEmpty()) return priceCellText(column, text, round);
    if (column == kColCostUnitPrice) return QStringLiteral("0.00");
    if (column == kColCorrectedCost || column == kColCorrectedSelling) return {};
    return QStringLiteral("0");
}

QString overflowFieldName(const CalcOverflow& o) {
    static const QHash<int16_t, QString> cells = {
        {kColQuantity, QStringLiteral("数量")},         {kColCostUnitPrice, QStringLiteral("原単価")},
        {kColCorrectedCost, QStringLiteral("訂正後原価金額")}, {kColCost, QStringLiteral("原価金額")},
        {kColSellingUnitPrice, QStringLiteral("売単価")},  {kColCorrectedSelling, QStringLiteral("訂正後売価金額")},
        {kColSelling, QStringLiteral("売価金額")}};
    static const QHash<int16_t, QString> totals = {
        {kBoxCorrectedTotalQuantity, QStringLiteral("訂正後合計数量")},
        {kBoxCostTotal, QStringLiteral("原価金額合計")},
        {kBoxCorrectedCostTotal, QStringLiteral("訂正後原価金額合計")},
        {kBoxSellingTotal, QStringLiteral("売価金額合計")},
        {kBoxCorrectedSellingTotal, QStringLiteral("訂正後売価金額合計")}};
    // A negative column marks a footer total, named by its box; otherwise line and column name a
    // detail cell. Lines count from 0 in the record and from 1 in the message.
    if (o.column < 0) return totals.value(o.box);
    return QStringLiteral("明細%1行目の").arg(o.line + 1) + cells.value(o.column);
}

QString overflowFieldLimit(const CalcOverflow& o) {
    switch (o.column) {
    case -1:
        // The header keeps the corrected total quantity as 7 digits of tenths.
        return o.box == kBoxCorrectedTotalQuantity ? QStringLiteral("-99,999.9から999,999.9まで") : amountLimit();
    case kColCostUnitPrice: return QStringLiteral("-999,999.99から999,999.99まで");
    case kColSellingUnitPrice: return QStringLiteral("-99,999から999,999まで");
    case kColCorrectedCost:
    case kColCost:
    case kColCorrectedSelling:
    case kColSelling: return amountLimit();
    default: return QStringLiteral("符号・小数点を含めて%1文字まで").arg(meisaiColumnWidth(o.column));
    }
}

QString overflowMessage(const CalcOverflow& o, const QString& putRight) {
    const QString value = o.value.isEmpty() ? QString() : o.value + QStringLiteral("になり、");
    return overflowFieldName(o) + QStringLiteral("が") + value + overflowFieldLimit(o) +
           QStringLiteral("に収まりません。") + putRight + QStringLiteral("を直して下さい。");
}

int16_t meisaiColumnWidth(int16_t column) {
    return column >= 0 && column < kMeisaiColumns ? kWidths[size_t(column)] : 0;
}

// Only the cost amount and the corrected cost amount follow the setting. Every other entry keeps
// kind 5, as do these two for a setting other than 0 or 2.
RoundKindTable roundKindTable(int16_t costRounding) {
    RoundKindTable t;
    t.fill(5);
    const int16_t cost = costRounding == 0 ? 10 : costRounding == 2 ? 1 : 5;
    t[kRoundCorrectedCost] = cost;
    t[kRoundCost] = cost;
    return t;
}


// Tenths become the raw value of a Currency, which counts ten-thousandths: 125 tenths are raw
// 125000, shown as 12.5.
QString tenthsText(int64_t tenths) { return Currency::fromRaw(tenths * (Currency::kScale / 10)).toString(); }

// Digits past the first decimal are cut, not rounded: 12.56 gives 125 tenths and -12.56 gives
// -125. On failure tenths is left untouched, so callers set their own default.
bool textToTenths(const QString& text, int32_t& tenths) {
    Currency v;
    if (!numericValue(text, v)) return false;
    const int64_t t = v.raw() / (Currency::kScale / 10);
    if (t < INT32_MIN || t > INT32_MAX) return false;
    tenths = int32_t(t);
    return true;
}

QString amountText(Currency value, int16_t roundKind, int16_t width) {
    QString s;
    if (wholeAmountText(value, width, 0, s)) return s;
    if (!Fnc_NumFormat(value, width, 0, true, roundKind, QStringLiteral("0"), false, s)) return {};
    return plat::vb::Trim(s);
}

QString priceCellText(int16_t column, const QString& text, const RoundKindTable& round) {
    if (!priceColumn(column)) return text;
    Currency v;
    if (!numericValue(plat::vb::Trim(text), v)) return {};
    // The rounding entries follow the columns 14 to 19 in order.
    return shownForm(v, column, round[size_t(column - kColCostUnitPrice)]);
}

// Turns a cell's display text back into a value, so that what is stored agrees with what is shown.
// An empty text, as a too wide value leaves it, counts as 0.
Currency shownValue(const QString& text) {
    Currency v;
    return numericValue(text, v) ? v : Currency();
}

Currency priceTimesTenths(Currency unitPrice, int64_t tenths) {
    return unitPrice * Currency::fromRaw(tenths * (Currency::kScale / 10));
}

// A price of 12.34 is stored as the raw form of 1234. With 25 tenths the second factor is 0.025,
// and 1234 x 0.025 gives 30.85, the same as 12.34 x 2.5. Going through priceTimesTenths instead
// would give an amount a hundred times too large.
Currency costPriceTimesTenths(int64_t storedCostUnitPrice, int64_t tenths) {
    // stored = price x 100: tenths / 1000 brings it to price x quantity.
    return Currency::fromRaw(storedCostUnitPrice) * Currency::fromRaw(tenths * (Currency::kScale / 1000));
}

// Without a single corrected quantity there is no corrected total, and the result is False with
// tenths unchanged. With corrections of 30 and 20 tenths and a third line of quantity 50,
// kTotalCorrectedOnly gives 50 and kTotalCorrectedAndRest gives 100.
bool correctedTotalQuantity(const std::array<const DMeisaiRecord*, kSlipLines>& lines,
                            int16_t kind, int64_t& tenths) {
    if (kind != kTotalCorrectedOnly && kind != kTotalCorrectedAndRest) return false;
    bool any = false;
    int64_t sum = 0;
    for (const DMeisaiRecord* m : lines) {
        int64_t t = 0;
        if (fieldTenths(m->CorrectedQuantity, t)) {
            any = true;
            sum += t;
        } else if (kind == kTotalCorrectedAndRest) {
            sum += m->Quantity;
        }
    }
    if (!any) return false;
    tenths = sum;
    return true;
}

// ---------------------------------------------------------------- SlipCalc

SlipCalc::SlipCalc(SlipCalcView& view, DHeadRecord& head,
                   const std::array<DMeisaiRecord*, kSlipLines>& lines)
    : view_(view), head_(head), lines_(lines) {}

// Under keepWideValues, a value too wide with its commas gets a second chance without them: a
// selling unit price of 1234567 does not fit as 1,234,567 but does as seven plain digits. An empty
// result means that even this form is too wide, or that the setting is off.
QString SlipCalc::amountShown(Currency value, int16_t roundKind, int16_t column) const {
    const QString shown = amountText(value, roundKind, shownWidth(column));
    if (!shown.isEmpty() || !settings.keepWideValues || value.raw() == 0 || value.overflowed()) return shown;
    QString plain;
    if (!Fnc_NumFormat(value, 24, 0, false, roundKind, QStringLiteral("0"), false, plain)) return {};
    plain = plat::vb::Trim(plain);
    // A footer total (column -1) has no cell width to keep to.
    return column < 0 || plain.size() <= meisaiColumnWidth(column) ? plain : QString();
}

// The entry for a change in the grid. A change reported while putBack is writing to the view is
// the calculator's own and is accepted without any work; otherwise each write would set off the
// calculation again.
bool SlipCalc::Fnc_MeisaiCalc(int16_t index) {
    if (guard_) return true;
    return handle(index);
}

// The guard covers only the write to the view. It is down again before writeCell goes on to
// handle, so dependent cells are still worked out, by direct call and not by way of a change
// event.
void SlipCalc::putBack(int16_t index, const QString& text) {
    guard_ = true;
    view_.putCellText(index, text);
    guard_ = false;
}

// Sets a computed cell and then treats it as if it had been entered, which stores its value in the
// record and carries the change on to whatever depends on it. A False from further down, such as a
// total out of range, stops the chain.
bool SlipCalc::writeCell(int16_t index, const QString& text) {
    putBack(index, text);
    return handle(index);
}

// Line and column come from the one cell index, which runs line by line. The text is read from the
// view, so the new text has to be in the cell before this is called.
bool SlipCalc::handle(int16_t index) {
    if (index < 0 || index >= kMeisaiCells) return false;
    const int16_t l = index / kMeisaiColumns;
    const int16_t c = index % kMeisaiColumns;
    // Remembers a cell blanked by typing. Typing a text into it, or a calculated write to it,
    // drops the mark, so a blank left by the calculation is not taken for one the clerk made.
    if (index == typingCell) emptied_ = plat::vb::Trim(view_.cellText(index)).isEmpty() ? index : int16_t(-1);
    else if (index == emptied_) emptied_ = -1;
    if (c == kColGoodsNo) {
        // The goods number is only cut to its width here and is not stored in the line record; a
        // width of 0 leaves it as it is.
        if (settings.goodsNoWidth > 0) putBack(index, fitBytes(view_.cellText(index), settings.goodsNoWidth));
        return true;
    }
    const QString typed = view_.cellText(index);
    // Cutting a number to the cell's width would drop digits and leave a different number. With
    // keepTypedNumbers, a number being typed into a price or amount cell therefore stays whole and
    // is judged by its value later on.
    const bool clerkNumber = settings.keepTypedNumbers && index == typingCell && c >= kColCostUnitPrice;
    const QString t = clerkNumber && isNumberText(typed) ? typed : fitBytes(typed, meisaiColumnWidth(c));
    DMeisaiRecord& m = line(l);
    // Decides what the screen shows, not what is stored. While the clerk is in the middle of 12.5,
    // reformatting would take the point away, so the cell keeps the typed text and the value goes
    // on into the record and the calculation. With keepTypedNumbers a cell just emptied also stays
    // blank instead of turning into a zero.
    const bool asTyped = index == typingCell && c >= kColCostUnitPrice &&
                         (unfinishedNumber(t) || (clerkNumber && plat::vb::Trim(t).isEmpty()));
    switch (c) {
    case kColUnitsPerCase:
    case kColCases:
        return takeQuantityFactor(l, c, t);
    case kColCorrectedQuantity:
        return takeCorrectedQuantity(l, t);
    case kColQuantity:
        return takeQuantity(l, t);
    case kColCostUnitPrice:
        return takeCostUnitPrice(l, t, asTyped);
    case kColSellingUnitPrice:
        return takeSellingUnitPrice(l, t, asTyped);
    case kColCorrectedCost:
    case kColCorrectedSelling:
        return takeCorrectedAmount(l, c, t, asTyped);
    case kColCost:
    case kColSelling:
        return takeAmount(l, c, t, asTyped);
    case kColName: m.Name = t; break;
    case kColSpec: m.Spec = t; break;
    case kColGoodsCode1: m.GoodsCode1 = t; break;
    case kColGoodsCode2: m.GoodsCode2 = t; break;
    case kColColor: m.Color = t; break;
    case kColSize: m.Size = t; break;
    case kColUnit: m.Unit = t; break;
    case kColInquiry: m.Inquiry = t; break;
    case kColCategory: m.Category = t; break;
    default: break;
    }
    putBack(index, t);
    return true;
}

bool SlipCalc::takeQuantityFactor(int16_t l, int16_t column, const QString& text) {
    DMeisaiRecord& m = line(l);
    int32_t v = 0;
    if (!textToTenths(text, v)) v = 0;
    (column == kColUnitsPerCase ? m.UnitsPerCase : m.Cases) = v;
    putBack(cellOf(l, column), text);
    if (!settings.switches.quantity) return true;
    QString q = QStringLiteral("0");
    if (m.UnitsPerCase != 0) {
        // Exact: tenths x tenths are hundredths, cut toward zero to tenths.
        const int64_t tenths = int64_t(m.Cases) * m.UnitsPerCase / 10;
        if (tenths != 0) q = tenthsText(tenths);
    }
    // A quantity wider than its cell stays blank rather than being cut to
    // other digits.
    if (plat::cp932::byteLength(q) > meisaiColumnWidth(kColQuantity)) {
        noteBeyond(l, kColQuantity, -1, q);
        q.clear();
    }
    return writeCell(cellOf(l, kColQuantity), q);
}

// The quantity has to be in the record before any other cell or total is worked out, because the
// totals sum the records and not the cells. A quantity or price of 0 gives an amount of 0, which
// is written as well, so an earlier amount does not stay behind.
bool SlipCalc::takeQuantity(int16_t l, const QString& text) {
    DMeisaiRecord& m = line(l);
    int32_t q = 0;
    if (!textToTenths(text, q)) q = 0;
    m.Quantity = q;
    putBack(cellOf(l, kColQuantity), text);
    Currency cost, selling;
    if (q != 0) {
        if (m.CostUnitPrice != 0) cost = costPriceTimesTenths(m.CostUnitPrice, q);
        if (m.SellingUnitPrice != 0) selling = priceTimesTenths(Currency::fromRaw(m.SellingUnitPrice), q);
    }
    const SlipCalcSettings& s = settings;
    if (s.switches.cost) {
        noteUnshown(l, kColCost, cost, s.round[kRoundCost]);
        if (!writeCell(cellOf(l, kColCost), amountShown(cost, s.round[kRoundCost], kColCost))) return false;
    }
    if (s.switches.selling) {
        noteUnshown(l, kColSelling, selling, s.round[kRoundSelling]);
        if (!writeCell(cellOf(l, kColSelling), amountShown(selling, s.round[kRoundSelling], kColSelling)))
            return false;
    }
    if (s.switches.totalQuantity && !totalQuantity()) return false;
    // Under aggregation kind 1 the quantity of a line without a correction
    // counts in the corrected total quantity.
    if (s.switches.correctedTotalQuantity && !correctedQuantityTotal()) return false;
    return (!s.switches.correctedCostTotal || correctedAmountTotal(true)) &&
           (!s.switches.correctedSellingTotal || correctedAmountTotal(false));
}

// A blank means no correction and is stored as an empty text, while a typed 0 is stored as 0 and
// counts as a correction to nothing; 2.5 is stored as 25. Without a correction or a unit price the
// corrected amount goes blank, and the corrected total then falls back on the line's ordinary
// amount.
bool SlipCalc::takeCorrectedQuantity(int16_t l, const QString& text) {
    DMeisaiRecord& m = line(l);
    int32_t k = 0;
    const bool given = textToTenths(text, k);
    m.CorrectedQuantity = given ? QString::number(k) : QString();
    putBack(cellOf(l, kColCorrectedQuantity), text);
    const SlipCalcSettings& s = settings;
    if (s.switches.correctedCost) {
        const QString cost = given && m.CostUnitPrice != 0
                                 ? correctedAmount(l, kColCorrectedCost, costPriceTimesTenths(m.CostUnitPrice, k))
                                 : QString();
        if (!writeCell(cellOf(l, kColCorrectedCost), cost)) return false;
    }
    if (s.switches.correctedSelling) {
        const QString selling =
            given && m.SellingUnitPrice != 0
                ? correctedAmount(l, kColCorrectedSelling, priceTimesTenths(Currency::fromRaw(m.SellingUnitPrice), k))
                : QString();
        if (!writeCell(cellOf(l, kColCorrectedSelling), selling)) return false;
    }
    if (s.switches.correctedTotalQuantity && !correctedQuantityTotal()) return false;
    return (!s.switches.correctedCostTotal || correctedAmountTotal(true)) &&
           (!s.switches.correctedSellingTotal || correctedAmountTotal(false));
}

// The price keeps its decimals in the record, unlike the selling unit price, which is stored as
// shown. No total is touched here: the totals follow from the amount cells written below, through
// takeAmount and takeCorrectedAmount.
bool SlipCalc::takeCostUnitPrice(int16_t l, const QString& text, bool asTyped) {
    DMeisaiRecord& m = line(l);
    QString shown = plat::vb::Trim(text);
    Currency v;
    Currency stored;
    const bool numeric = numericValue(text, v);
    // The stored form is a hundred times the price, so a price can be a valid Currency and still
    // overflow here. That is why the overflow is passed to noteUnshown separately from the price
    // itself.
    if (numeric) stored = v * int64_t(100);
    if (numeric) noteUnshown(l, kColCostUnitPrice, v, settings.round[kRoundCostUnitPrice], stored.overflowed());
    // Not a number, or a price the stored form cannot hold: no price.
    if (stored.overflowed() || !numeric) {
        shown = QStringLiteral("0.00");
        stored = Currency();
    }
    putBack(cellOf(l, kColCostUnitPrice), asTyped ? text : shown);
    m.CostUnitPrice = stored.raw();
    const SlipCalcSettings& s = settings;
    if (s.switches.cost) {
        const Currency cost = m.Quantity != 0 ? costPriceTimesTenths(m.CostUnitPrice, m.Quantity) : Currency();
        noteUnshown(l, kColCost, cost, s.round[kRoundCost]);
        if (!writeCell(cellOf(l, kColCost), amountShown(cost, s.round[kRoundCost], kColCost))) return false;
    }
    if (s.switches.correctedCost) {
        int64_t k = 0;
        const QString corrected = fieldTenths(m.CorrectedQuantity, k)
                                      ? correctedAmount(l, kColCorrectedCost, costPriceTimesTenths(m.CostUnitPrice, k))
                                      : QString();
        if (!writeCell(cellOf(l, kColCorrectedCost), corrected)) return false;
    }
    return true;
}

// Price and amounts rest on the rounded price the cell shows: if 100.6 is shown as 101, a quantity
// of 2 gives 202. A price too wide to show is stored as 0, and its amounts become 0 with it.
bool SlipCalc::takeSellingUnitPrice(int16_t l, const QString& text, bool asTyped) {
    DMeisaiRecord& m = line(l);
    Currency v;
    if (!numericValue(text, v)) v = Currency();
    const int16_t kind = settings.round[kRoundSellingUnitPrice];
    noteUnshown(l, kColSellingUnitPrice, v, kind);
    const QString shown = amountShown(v, kind, kColSellingUnitPrice);
    putBack(cellOf(l, kColSellingUnitPrice), asTyped ? text : shown);
    const Currency price = shownValue(shown);
    m.SellingUnitPrice = price.raw();
    const SlipCalcSettings& s = settings;
    if (s.switches.selling) {
        const Currency selling = m.Quantity != 0 ? priceTimesTenths(price, m.Quantity) : Currency();
        noteUnshown(l, kColSelling, selling, s.round[kRoundSelling]);
        if (!writeCell(cellOf(l, kColSelling), amountShown(selling, s.round[kRoundSelling], kColSelling))) return false;
    }
    if (s.switches.correctedSelling) {
        int64_t k = 0;
        const QString corrected =
            fieldTenths(m.CorrectedQuantity, k) ? correctedAmount(l, kColCorrectedSelling, priceTimesTenths(price, k))
                                                : QString();
        if (!writeCell(cellOf(l, kColCorrectedSelling), corrected)) return false;
    }
    return true;
}

// The record keeps the amount as text without commas, where an empty text means no correction. An
// entry that is not a number, or one too wide to show, ends up as such an empty text.
bool SlipCalc::takeCorrectedAmount(int16_t l, int16_t column, const QString& text, bool asTyped) {
    const bool cost = column == kColCorrectedCost;
    Currency v;
    QString shown;
    if (numericValue(text, v)) shown = correctedAmount(l, column, v);
    putBack(cellOf(l, column), asTyped ? text : shown);
    (cost ? line(l).CorrectedCostAmount : line(l).CorrectedSellingAmount) = withoutCommas(shown);
    const bool on = cost ? settings.switches.correctedCostTotal : settings.switches.correctedSellingTotal;
    return !on || correctedAmountTotal(cost);
}

// The stored amount is read back from the shown text, so the totals add up the rounded figures on
// the screen and not the exact products. This runs for typed amounts and for those that a quantity
// or price has produced.
bool SlipCalc::takeAmount(int16_t l, int16_t column, const QString& text, bool asTyped) {
    const bool cost = column == kColCost;
    Currency v;
    if (!numericValue(text, v)) v = Currency();
    const int16_t kind = settings.round[cost ? kRoundCost : kRoundSelling];
    noteUnshown(l, column, v, kind);
    const QString shown = amountShown(v, kind, column);
    putBack(cellOf(l, column), asTyped ? text : shown);
    (cost ? line(l).CostAmount : line(l).SellingAmount) = shownValue(shown).raw();
    const CalcSwitches& w = settings.switches;
    if ((cost ? w.costTotal : w.sellingTotal) && !amountTotal(cost)) return false;
    // The corrected total counts this amount on a line without a correction.
    return !(cost ? w.correctedCostTotal : w.correctedSellingTotal) || correctedAmountTotal(cost);
}

// Forms the text of a corrected amount. One that is too wide comes back empty and, in a dry run,
// is noted as an overflow with its full value.
QString SlipCalc::correctedAmount(int16_t l, int16_t column, Currency value) {
    const int16_t kind = settings.round[column == kColCorrectedCost ? kRoundCorrectedCost : kRoundCorrectedSelling];
    const QString shown = amountText(value, kind);
    if (shown.isEmpty()) noteBeyond(l, column, -1, valueWithCommas(value, 0, kind));
    return shown;
}

// On a sum outside 32 bits the header and the footer keep their former total, and the False ends
// the calculation.
bool SlipCalc::totalQuantity() {
    int64_t sum = 0;
    for (const DMeisaiRecord* m : lines_) sum += m->Quantity;
    if (sum < INT32_MIN || sum > INT32_MAX) return false;
    head_.TotalQuantity = int32_t(sum);
    view_.putFooterText(kBoxTotalQuantity, tenthsText(sum));
    return true;
}

bool SlipCalc::correctedQuantitySum(int64_t& tenths) const {
    std::array<const DMeisaiRecord*, kSlipLines> lines;
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = lines_[i];
    return correctedTotalQuantity(lines, settings.totalTeiseiKind, tenths);
}

// The header takes the plain digits of the tenths and the footer the readable form: a sum of 125
// is stored as 125 and shown as 12.5. Both are emptied together when no total exists or it is too
// long.
bool SlipCalc::correctedQuantityTotal() {
    int64_t sum = 0;
    QString digits, shown;
    if (correctedQuantitySum(sum)) {
        digits = QString::number(sum);
        shown = tenthsText(sum);
        // A total the header's 7 characters cannot hold is left out, never cut.
        if (digits.size() > kCorrectedQuantityTotalChars) {
            noteBeyond(-1, -1, kBoxCorrectedTotalQuantity, shown);
            digits.clear(), shown.clear();
        }
    }
    head_.CorrectedTotalQuantity = digits;
    view_.putFooterText(kBoxCorrectedTotalQuantity, shown);
    return true;
}

Currency SlipCalc::amountSum(bool cost) const {
    Currency sum;
    for (const DMeisaiRecord* m : lines_) sum = sum + Currency::fromRaw(cost ? m->CostAmount : m->SellingAmount);
    return sum;
}

// A line without a correction counts with its ordinary amount: a correction to 800 beside an
// uncorrected 500 makes 1300. The result tells whether any line has a correction at all; the sum
// is filled in either way.
bool SlipCalc::correctedAmountSum(bool cost, Currency& sum) const {
    bool any = false;
    sum = Currency();
    for (const DMeisaiRecord* m : lines_) {
        Currency v;
        if (fieldValue(cost ? m->CorrectedCostAmount : m->CorrectedSellingAmount, v)) {
            any = true;
            sum = sum + v;
        } else {
            sum = sum + Currency::fromRaw(cost ? m->CostAmount : m->SellingAmount);
        }
    }
    return any;
}

// The note comes before the overflow test, so that a dry run still learns which total went out of
// range. An overflowed sum leaves the header and footer as they were.
bool SlipCalc::amountTotal(bool cost) {
    const Currency sum = amountSum(cost);
    const int16_t box = cost ? kBoxCostTotal : kBoxSellingTotal;
    const int16_t kind = settings.round[cost ? kRoundCostTotal : kRoundSellingTotal];
    noteUnshown(-1, -1, sum, kind, false, box);
    if (sum.overflowed()) return false;
    (cost ? head_.CostTotal : head_.SellingTotal) = sum.raw();
    view_.putFooterText(box, amountShown(sum, kind, -1));
    return true;
}

// Without any correction both the header text and the footer box go blank rather than repeating
// the ordinary total. The header holds the sum without commas, so its limit is nine plain
// characters: 999999999 fits, and of the negative amounts -99999999 still does.
bool SlipCalc::correctedAmountTotal(bool cost) {
    Currency sum;
    const bool any = correctedAmountSum(cost, sum);
    const int16_t box = cost ? kBoxCorrectedCostTotal : kBoxCorrectedSellingTotal;
    const int16_t kind = settings.round[cost ? kRoundCorrectedCostTotal : kRoundCorrectedSellingTotal];
    if (any && (sum.overflowed() || sum.toString().size() > kCorrectedAmountTotalChars))
        noteBeyond(-1, -1, box, valueWithCommas(sum, 0, kind));
    if (sum.overflowed()) return false;
    QString text, shown;
    if (any) {
        text = sum.toString();
        shown = amountText(sum, kind);
        // The header's 9 characters cannot hold it: left out, never cut.
        if (text.size() > kCorrectedAmountTotalChars) text.clear(), shown.clear();
    }
    (cost ? head_.CorrectedCostTotal : head_.CorrectedSellingTotal) = text;
    view_.putFooterText(box, shown);
    return true;
}

// ---------------------------------------------------------------- values beyond their fields

void SlipCalc::noteUnshown(int16_t l, int16_t column, Currency v, int16_t kind, bool beyond, int16_t box) {
    // Only the copy of a dry run looks: an edit itself shows what fits.
    if (!original_ || overflow_) return;
    // The beyond flag reports a value whose stored form fails although its display form might fit.
    if (beyond || !fitsShown(v, kind, column))
        noteBeyond(l, column, box, valueWithCommas(v, column == kColCostUnitPrice ? 2 : 0, kind));
}

// Keeps the first overflow only, since later ones usually follow from it. A field that was already
// beyond its limit before the edit is passed over, so an old value does not get blamed on the
// present change.
void SlipCalc::noteBeyond(int16_t l, int16_t column, int16_t box, const QString& value) {
    if (!original_ || overflow_ || original_->beyondField(l, column, box)) return;
    overflow_ = CalcOverflow{column < 0 ? int16_t(-1) : l, column, column < 0 ? box : int16_t(-1), value};
}

// Judges the slip as it now stands, from its records and without changing anything. The limits
// mirror those of the calculation, so a change to a width or rounding there has to be made here
// too.
bool SlipCalc::beyondField(int16_t l, int16_t column, int16_t box) const {
    const RoundKindTable& r = settings.round;
    if (column < 0) {
        Currency sum;
        switch (box) {
        case kBoxCorrectedTotalQuantity: {
            int64_t tenths = 0;
            return correctedQuantitySum(tenths) && QString::number(tenths).size() > kCorrectedQuantityTotalChars;
        }
        case kBoxCostTotal:
        case kBoxSellingTotal:
            // Column -1 asks for the width of a footer total.
            return !fitsShown(amountSum(box == kBoxCostTotal), r[box == kBoxCostTotal ? kRoundCostTotal : kRoundSellingTotal], -1);
        case kBoxCorrectedCostTotal:
        case kBoxCorrectedSellingTotal:
            return correctedAmountSum(box == kBoxCorrectedCostTotal, sum) &&
                   (sum.overflowed() || sum.toString().size() > kCorrectedAmountTotalChars);
        default: return false;
        }
    }
    if (l < 0 || l >= kSlipLines) return false;
    const DMeisaiRecord& m = *lines_[size_t(l)];
    Currency v;
    switch (column) {
    case kColQuantity: return plat::cp932::byteLength(tenthsText(m.Quantity)) > meisaiColumnWidth(kColQuantity);
    case kColCostUnitPrice: return !fitsShown(costPrice(m.CostUnitPrice), r[kRoundCostUnitPrice], column);
    case kColCorrectedCost: return fieldValue(m.CorrectedCostAmount, v) && !fitsShown(v, r[kRoundCorrectedCost], column);
    case kColCost: return !fitsShown(Currency::fromRaw(m.CostAmount), r[kRoundCost], column);
    case kColSellingUnitPrice:
        return !fitsShown(Currency::fromRaw(m.SellingUnitPrice), r[kRoundSellingUnitPrice], column);
    case kColCorrectedSelling:
        return fieldValue(m.CorrectedSellingAmount, v) && !fitsShown(v, r[kRoundCorrectedSelling], column);
    case kColSelling: return !fitsShown(Currency::fromRaw(m.SellingAmount), r[kRoundSelling], column);
    default: return false;
    }
}

// Plays the writes on a copy of the texts, lines and header and returns the first field that would
// overflow, or nothing. The slip itself and its view are left alone.
std::optional<CalcOverflow> SlipCalc::overflowOf(const QList<CellWrite>& writes, int16_t typing) const {
    // Texts alone work nothing out.
    if (std::none_of(writes.begin(), writes.end(), [](const CellWrite& w) {
            const int16_t c = int16_t(w.index % kMeisaiColumns);
            return quantityColumn(c) || priceColumn(c);
        }))
        return std::nullopt;
    // The cells as a grid of texts alone: no window sees the copy's writes.
    struct Cells final : SlipCalcView {
        std::array<QString, kMeisaiCells> text;
        QString cellText(int16_t i) const override { return text[size_t(i)]; }
        void putCellText(int16_t i, const QString& t) override { text[size_t(i)] = t; }
        void putFooterText(int16_t, const QString&) override {}
    } cells;
    for (int16_t i = 0; i < kMeisaiCells; ++i) cells.text[size_t(i)] = view_.cellText(i);
    DHeadRecord head = head_;
    std::array<DMeisaiRecord, kSlipLines> lines;
    std::array<DMeisaiRecord*, kSlipLines> of;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = *lines_[i];
        of[i] = &lines[i];
    }
    // The copy works on the local lines through the pointer array, so these have to outlive it.
    // They are declared before it and are therefore destroyed after it.
    SlipCalc copy(cells, head, of);
    copy.settings = settings;
    copy.typingCell = typing;
    // This link is what turns the calculator into a dry run: with it set, the note methods record
    // overflows, and they ask the original whether a field was already beyond its limit.
    copy.original_ = this;
    for (const CellWrite& w : writes) {
        if (w.index < 0 || w.index >= kMeisaiCells) continue;
        // The text is placed in the grid first because handle reads it from there. The writes
        // share one copy, so a later one builds on the results of those before it, as when units
        // per case and cases change together.
        cells.text[size_t(w.index)] = w.text;
        copy.handle(w.index);
        if (copy.overflow_) break;
    }
    return copy.overflow_;
}

bool SlipCalc::Fnc_TeiseiGenkaGoukeiCalc() { return correctedAmountTotal(true); }

bool SlipCalc::Fnc_TeiseiBaikaGoukeiCalc() { return correctedAmountTotal(false); }

// Works one total out from the line records whatever the switches say. False means an unknown box
// or a sum out of range.
bool SlipCalc::recomputeTotal(int16_t box) {
    switch (box) {
    case kBoxTotalQuantity: return totalQuantity();
    case kBoxCorrectedTotalQuantity: return correctedQuantityTotal();
    case kBoxCostTotal: return amountTotal(true);
    case kBoxCorrectedCostTotal: return correctedAmountTotal(true);
    case kBoxSellingTotal: return amountTotal(false);
    case kBoxCorrectedSellingTotal: return correctedAmountTotal(false);
    default: return false;
    }
}

// The totals are worked out in this order and the first failure stops the rest, so after a False
// some may be new and others old. The amounts of the lines are not recalculated.
bool SlipCalc::recomputeTotals() {
    return totalQuantity() && correctedQuantityTotal() && correctedAmountTotal(true) &&
           correctedAmountTotal(false) && amountTotal(true) && amountTotal(false);
}

}  // namespace zd
