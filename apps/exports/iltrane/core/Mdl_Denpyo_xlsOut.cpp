/*
 * Turns stored slips into spreadsheet rows, one per detail line or one per slip. start()
 * translates the pattern's item codes into columns for the driver and into sources_, which holds
 * the source of each column in the same order. Fnc_XlsOutDenpyouData() then has slipRows() read
 * one slip and build its rows from headerValue() and lineValue(), and hands them to the driver.
 * The corrected-value mode, the own-slip-number kind and the caches of customer and product
 * numbers last for one run, so start() must come before any slip.
 */
#include "iltrane/core/Mdl_Denpyo_xlsOut.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/Tokui.h"
#include "exports/common/core/ItemPatterns.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <algorithm>

namespace iltrane {

using plat::xls::Value;

// The items in the order of the per-line codes 1 to 55.
enum Mdl_Denpyo_xlsOut::Source : int {
    // The position of a name is its index in itemColumns(), and sourceOf() and isLineSource()
    // count on the blocks: 0 to 19 the slip's, 20 to 39 the line's, 40 to 54 the slip's again. A
    // name added or moved here needs the same change in the table and in those two functions.
    OwnSlipNo, ColumnA, ColumnB, ColumnC, ColumnD, Correction, ActualDeliveryDate, PartnerName, ColumnE,
    TokuiNo, CompanyName, StoreName, CompanyStoreCode, ClassCode, SlipCategory, SlipNo, SupplierCode,
    OrderDate, DeliveryDate, Shipment,
    // the line's
    GoodsNo, Name, Spec, GoodsCode1, GoodsCode2, Color, UnitsPerCase, Size, Cases, Unit, CorrectedQuantity,
    Quantity, Inquiry, Category, CostUnitPrice, CorrectedCostAmount, CostAmount, SellingUnitPrice,
    CorrectedSellingAmount, SellingAmount,
    // the slip's again
    ColumnF, ColumnG, ColumnH, ColumnI, ColumnJ, ColumnK, ColumnL, TotalQuantity, CorrectedTotalQuantity,
    CostTotal, CorrectedCostTotal, SellingTotal, CorrectedSellingTotal, SlipType, BillingDate,
};

namespace {

// The text format keeps codes as typed, so that a number with leading zeros does not lose them in
// the cell.
const QString kText = QStringLiteral("@");
const QString kDate = QStringLiteral("yyyy/mm/dd");
const QString kCount = QStringLiteral("#,##0");
const QString kYen = QStringLiteral("\\#,##0");
const QString kYenCents = QStringLiteral("\\#,##0.00;\\-#,##0.00");

// Header caption and format of every item, in per-line code order. The
// first item's format depends on the own-slip-number kind.
const std::array<exports::XlsColumn, 55>& itemColumns() {
    // Built on first use and then shared. Entry and Source share one order. An empty format gives
    // the column no format of its own; only the first entry's is filled in later, by slipColumn().
    static const std::array<exports::XlsColumn, 55> c = {{
        {QStringLiteral("自社伝票№"), QString()}, {QStringLiteral("A欄"), kText}, {QStringLiteral("B欄"), kText},
        {QStringLiteral("C欄"), kText}, {QStringLiteral("D欄"), kText}, {QStringLiteral("訂正区分"), kText},
        {QStringLiteral("実納品日"), kDate}, {QStringLiteral("取引先名"), kText}, {QStringLiteral("E欄"), kText},
        {QStringLiteral("得意先№"), kText}, {QStringLiteral("社名"), kText}, {QStringLiteral("店名"), kText},
        {QStringLiteral("社・店コード"), kText}, {QStringLiteral("分類コード"), kText},
        {QStringLiteral("伝票区分"), kText}, {QStringLiteral("伝票番号"), kText},
        {QStringLiteral("取引先コード"), kText}, {QStringLiteral("発注日"), kDate}, {QStringLiteral("納品日"), kDate},
        {QStringLiteral("便"), kText},
        {QStringLiteral("商品№"), kText}, {QStringLiteral("品名"), kText}, {QStringLiteral("規格"), kText},
        {QStringLiteral("商品コード1"), kText}, {QStringLiteral("商品コード2"), kText}, {QStringLiteral("色"), kText},
        {QStringLiteral("入り数"), QString()}, {QStringLiteral("サイズ"), kText}, {QStringLiteral("ケース"), QString()},
        {QStringLiteral("単位"), kText}, {QStringLiteral("訂正数量"), kCount}, {QStringLiteral("数量"), kCount},
        {QStringLiteral("引合"), kText}, {QStringLiteral("区分"), kText}, {QStringLiteral("原単価"), kYenCents},
        {QStringLiteral("訂正原価金額"), kYen}, {QStringLiteral("原価金額"), kYen}, {QStringLiteral("売単価"), kYen},
        {QStringLiteral("訂正売価金額"), kYen}, {QStringLiteral("売価金額"), kYen},
        {QStringLiteral("F欄"), kText}, {QStringLiteral("G欄"), kText}, {QStringLiteral("H欄"), kText},
        {QStringLiteral("I欄"), kText}, {QStringLiteral("J欄"), kText}, {QStringLiteral("K欄"), kText},
        {QStringLiteral("L欄"), kText}, {QStringLiteral("合計数量"), kCount}, {QStringLiteral("合計訂正数量"), kCount},
        {QStringLiteral("原価金額合計"), kYen}, {QStringLiteral("訂正後原価金額合計"), kYen},
        {QStringLiteral("売価金額合計"), kYen}, {QStringLiteral("訂正後売価金額合計"), kYen},
        {QStringLiteral("伝票種類"), QString()}, {QStringLiteral("請求日"), kDate},
    }};
    return c;
}

// The item of a code of the unit's table: per slip, codes 21 to 35 are the
// slip items that follow the line's.
int sourceOf(int code, int16_t unit) { return unit == kPerSlip && code > 20 ? code + 19 : code - 1; }

// Items 21 to 40 of the per-line order are the line's.
bool isLineSource(int s) { return s >= 20 && s < 40; }

template <std::size_t N>
QString joined(const std::array<QString, N>& parts) {
    // The parts are cut one by one before joining, since a NUL left inside an early part would
    // hide the parts after it. They are joined without a separator.
    QString s;
    for (const QString& p : parts) s += zd::Fnc_CutNullStr(p, 1);
    return s;
}

// A fixed text as the record holds it; a NUL ends it, since no cell can hold one.
Value fixedText(const QString& text) { return Value::text(plat::cp932::cutAtNul(text)); }

// Amounts are stored as whole numbers scaled like a VB Currency: with four decimal places,
// 12345000 becomes 1234.5.
Value currency(int64_t raw) { return Value::number(double(raw) / double(plat::vb::Currency::kScale)); }
// Quantities are stored times ten: 125 becomes 12.5.
Value tenths(int64_t storedTimesTen) { return Value::number(double(storedTimesTen) / 10.0); }

// A corrected quantity (digits of the quantity x 10) when it is numeric.
bool correctedTenths(const QString& stored, Value& out) {
    // The text holds the digits of the tenfold quantity, so "125" gives 12.5. Empty or non-numeric
    // text, or a number that CLng refuses, returns false and leaves out untouched; callers then
    // use the original value or a blank.
    const QString t = zd::Fnc_CutNullStr(stored, 1);
    int32_t n = 0;
    if (!plat::vb::IsNumeric(t) || !plat::vb::CLng(t, n)) return false;
    out = tenths(n);
    return true;
}

// A corrected amount when it is numeric.
bool correctedAmount(const QString& stored, Value& out) {
    // Unlike a corrected quantity, the text is the amount itself: "1500" gives 1500. On false, out
    // is left untouched.
    const QString t = zd::Fnc_CutNullStr(stored, 1);
    plat::vb::Currency c;
    if (!plat::vb::IsNumeric(t) || !plat::vb::Currency::fromText(t, c)) return false;
    out = Value::number(c.toDouble());
    return true;
}

// The blank cell for an item without a value, one shared object.
const Value& emptyText() {
    static const Value v = Value::text(QString());
    return v;
}

}  // namespace

exports::XlsColumn slipColumn(int code, int16_t unit, bool numericOwnSlipNo) {
    // Code 21 is the product number (20) per line, but column F (40) per slip. Code 0 gives -1 and
    // code 36 per slip gives 55; both lie outside the table and yield an empty column.
    const int s = sourceOf(code, unit);
    if (s < 0 || s >= int(itemColumns().size())) return {};
    exports::XlsColumn c = itemColumns()[size_t(s)];
    // The copy is changed, not the shared table. A number under "#" shows no thousands separators,
    // and a zero shows as an empty cell.
    if (s == 0) c.format = numericOwnSlipNo ? QStringLiteral("#") : kText;
    return c;
}

QString slipTypeName(const zd::DHeadRecord& header) {
    // Only slips whose Status[1] is 0 have a type name; for those Status[2] chooses it, and values
    // without a case of their own get the general name.
    if (header.Status[1] != 0) return QString();
    switch (header.Status[2]) {
    case 0: return QStringLiteral("ターンアラウンド用 1型");
    case 1: return QStringLiteral("ターンアラウンド用 2型");
    case 2: return QStringLiteral("タイプ用");
    case 3: return QStringLiteral("タイプ用1型");
    case 4: return QStringLiteral("手書用");
    default: return QStringLiteral("ターンアラウンド");
    }
}

Value dateCell(const QString& yyyymmdd) {
    // Cut or padded to exactly eight characters, so that the year, month and day parts below exist
    // for short input too.
    const QString t = plat::cp932::cutAtNul(yyyymmdd).leftJustified(8, u' ', true);
    if (t.trimmed().isEmpty()) return Value::text(QString());
    const QString text = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
    bool y = false, m = false, d = false;
    // "20240101" is a real date and becomes the day number 45292. "20240230" is not, and stays the
    // text "2024/02/30", so the user sees what is stored.
    const QDate date(t.left(4).toInt(&y), t.mid(4, 2).toInt(&m), t.mid(6, 2).toInt(&d));
    // Needed beside the conversions, because toInt() also accepts signs and spaces: "+1" would
    // pass as a month.
    const bool digits = std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The spreadsheet takes a complete date text as its date number.
    if (digits && y && m && d && date.isValid() && date.year() >= 1900)
        return Value::number(double(QDate(1899, 12, 30).daysTo(date)));
    return Value::text(text);
}

bool Mdl_Denpyo_xlsOut::start(const QString& sheetName, const QList<int>& codes, int16_t mode, int16_t unit) {
    // Nothing of an earlier run may remain: the line count decides which row is the last, and the
    // emptied caches make the customer and product records be read afresh.
    linesHandled_ = 0;
    customers_.clear();
    products_.clear();
    sources_.clear();
    mode_ = mode;
    // Read once for the run, so that the format of the own-slip-number column and the values
    // written under it agree.
    numericOwnSlipNo_ = zd::isNumericOwnSlipKind(zd::OwnSlipNoKind);
    const exports::ItemTable table = unit == kPerSlip ? exports::ItemTable::Slip : exports::ItemTable::Detail;
    // Checked before the codes are used, as sources_ takes them without a range check of its own.
    if (!exports::patternProblem(table, codes).isEmpty()) {
        driver_.Fnc_XlsOutEnd(true);  // the earlier run's workbook is let go all the same
        return false;
    }
    QList<exports::XlsColumn> columns;
    // Columns and sources grow together, one entry per code; slipRows() relies on this to put each
    // value under its header.
    for (int code : codes) {
        columns << slipColumn(code, unit, numericOwnSlipNo_);
        sources_ << Source(sourceOf(code, unit));
    }
    return driver_.Fnc_XlsOutStart(sheetName, columns);
}

// A way to start that reads the pattern and the mode itself. IltraneSteps has read both during its
// search and calls start() directly.
bool Mdl_Denpyo_xlsOut::Fnc_XlsOutStart_Denpyo(const QString& title, const QString& sheetName, int16_t pattern,
                                               int16_t unit) {
    (void)title;
    QList<int> codes;
    int16_t mode = 0;
    const exports::ItemTable table = unit == kPerSlip ? exports::ItemTable::Slip : exports::ItemTable::Detail;
    if (!exports::readPattern(table, pattern, codes) || !exports::readCorrectedMode(mode)) return false;
    return start(sheetName, codes, mode, unit);
}

QString Mdl_Denpyo_xlsOut::customerNo(int32_t recNo) {
    // Record number 0 means that the slip names no customer.
    if (recNo == 0) return QString();
    auto it = customers_.find(recNo);
    if (it == customers_.end()) {
        zd::TokuiRecord t;
        zd::Fnc_ReadTokui(recNo, t);
        // The number is kept for the rest of the run, an empty one included, so slips of the same
        // customer cost a single read.
        it = customers_.emplace(recNo, zd::Fnc_CutNullStr(t.TokuiNo, 1)).first;
    }
    return it->second;
}

// Works like customerNo(): 0 gives an empty number, and each product is read once per run.
QString Mdl_Denpyo_xlsOut::productNo(int32_t recNo) {
    if (recNo == 0) return QString();
    auto it = products_.find(recNo);
    if (it == products_.end()) {
        zd::GoodsRecord g;
        zd::Fnc_ReadGoods(recNo, g);
        it = products_.emplace(recNo, zd::Fnc_CutNullStr(g.GoodsNo, 1)).first;
    }
    return it->second;
}

Value Mdl_Denpyo_xlsOut::headerValue(Source s, const zd::DHeadRecord& h) {
    Value corrected;
    switch (s) {
    // The record has a numeric and a text form of this number; the kind noted by start() decides
    // which is output.
    case OwnSlipNo: return numericOwnSlipNo_ ? currency(h.OwnSlipNo) : fixedText(h.OwnSlipNoText);
    case ColumnA: return Value::text(joined(h.ColumnA));
    case ColumnB: return Value::text(joined(h.ColumnB));
    case ColumnC: return Value::text(joined(h.ColumnC));
    case ColumnD: return Value::text(joined(h.ColumnD));
    case Correction:
        // Both flags can be set, and the cell then shows both characters.
        return Value::text(QString(h.CorrectionWith ? QStringLiteral("有") : QString()) +
                           (h.CorrectionWithout ? QStringLiteral("無") : QString()));
    case ActualDeliveryDate: return dateCell(h.ActualDeliveryDate);
    case PartnerName: return Value::text(joined(h.PartnerName));
    case ColumnE: return Value::text(joined(h.ColumnE));
    case TokuiNo: return Value::text(customerNo(h.TokuiRecNo));
    case CompanyName: return fixedText(h.CompanyName);
    case StoreName: return fixedText(h.StoreName);
    case CompanyStoreCode: return fixedText(h.CompanyStoreCode);
    case ClassCode: return fixedText(h.ClassCode);
    case SlipCategory: return fixedText(h.SlipCategory);
    case SlipNo: return fixedText(h.SlipNo);
    case SupplierCode: return fixedText(h.SupplierCode);
    case OrderDate: return dateCell(h.OrderDate);
    case DeliveryDate: return dateCell(h.DeliveryDate);
    case Shipment: return fixedText(h.Shipment);
    case ColumnF: return Value::text(joined(h.ColumnF));
    case ColumnG: return Value::text(joined(h.ColumnG));
    case ColumnH: return Value::text(joined(h.ColumnH));
    case ColumnI: return Value::text(joined(h.ColumnI));
    case ColumnJ: return Value::text(joined(h.ColumnJ));
    case ColumnK: return Value::text(joined(h.ColumnK));
    case ColumnL: return Value::text(joined(h.ColumnL));
    case TotalQuantity:
        // In mode 0 a corrected total takes the place of the original: with 100 stored and "80" as
        // correction the cell shows 8. In any other mode it shows 10, and the 8 appears only in
        // the corrected column. Without a numeric correction the original is output in every mode.
        // The cost and selling totals follow the same rule.
        if (mode_ == 0 && correctedTenths(h.CorrectedTotalQuantity, corrected)) return corrected;
        return tenths(h.TotalQuantity);
    case CorrectedTotalQuantity:
        // The corrected column is filled whatever the mode, and is blank without a numeric
        // correction.
        return correctedTenths(h.CorrectedTotalQuantity, corrected) ? corrected : emptyText();
    case CostTotal:
        if (mode_ == 0 && correctedAmount(h.CorrectedCostTotal, corrected)) return corrected;
        return currency(h.CostTotal);
    case CorrectedCostTotal: return correctedAmount(h.CorrectedCostTotal, corrected) ? corrected : emptyText();
    case SellingTotal:
        if (mode_ == 0 && correctedAmount(h.CorrectedSellingTotal, corrected)) return corrected;
        return currency(h.SellingTotal);
    case CorrectedSellingTotal:
        return correctedAmount(h.CorrectedSellingTotal, corrected) ? corrected : emptyText();
    case SlipType: return Value::text(slipTypeName(h));
    case BillingDate: return dateCell(h.BillingDate);
    default: return emptyText();
    }
}

Value Mdl_Denpyo_xlsOut::lineValue(Source s, const zd::DMeisaiRecord& l) {
    Value corrected;
    switch (s) {
    // The line holds only the product's record number; the number shown comes from the product
    // record, by way of the cache.
    case GoodsNo: return Value::text(productNo(l.GoodsRecNo));
    case Name: return fixedText(l.Name);
    case Spec: return fixedText(l.Spec);
    case GoodsCode1: return fixedText(l.GoodsCode1);
    case GoodsCode2: return fixedText(l.GoodsCode2);
    case Color: return fixedText(l.Color);
    case UnitsPerCase: return tenths(l.UnitsPerCase);
    case Size: return fixedText(l.Size);
    case Cases: return tenths(l.Cases);
    case Unit: return fixedText(l.Unit);
    case CorrectedQuantity: return correctedTenths(l.CorrectedQuantity, corrected) ? corrected : emptyText();
    case Quantity:
        // The same choice as for the slip totals: mode 0 puts a numeric correction in place of the
        // original. The cost and selling amounts below follow it.
        if (mode_ == 0 && correctedTenths(l.CorrectedQuantity, corrected)) return corrected;
        return tenths(l.Quantity);
    case Inquiry: return fixedText(l.Inquiry);
    case Category: return fixedText(l.Category);
    // Stored x 100: one division of the stored value keeps the cents exact.
    case CostUnitPrice: return Value::number(double(l.CostUnitPrice) / double(plat::vb::Currency::kScale * 100));
    case CorrectedCostAmount: return correctedAmount(l.CorrectedCostAmount, corrected) ? corrected : emptyText();
    case CostAmount:
        if (mode_ == 0 && correctedAmount(l.CorrectedCostAmount, corrected)) return corrected;
        return currency(l.CostAmount);
    case SellingUnitPrice: return currency(l.SellingUnitPrice);
    case CorrectedSellingAmount:
        return correctedAmount(l.CorrectedSellingAmount, corrected) ? corrected : emptyText();
    case SellingAmount:
        if (mode_ == 0 && correctedAmount(l.CorrectedSellingAmount, corrected)) return corrected;
        return currency(l.SellingAmount);
    default: return emptyText();
    }
}

bool Mdl_Denpyo_xlsOut::slipRows(int32_t recNo, int16_t unit, QList<QList<Value>>& rows, int16_t& lineCount) {
    rows.clear();
    zd::DHeadRecord header;
    QList<zd::DMeisaiRecord> lines;
    lineCount = 0;
    // A slip that cannot be read leaves rows empty and returns false, which IltraneSteps reports
    // as a skipped row.
    if (!zd::Fnc_ReadDenpyouData(recNo, header, lines, lineCount, 1)) return false;

    // The slip's items once; they repeat on every line row.
    QList<Value> slipValues(sources_.size());
    // Line columns stay unset here and are filled for each row below.
    for (qsizetype c = 0; c < sources_.size(); ++c)
        if (!isLineSource(sources_[c])) slipValues[c] = headerValue(sources_[c], header);

    // The lines of the slip are those of its slots that name a record.
    for (qsizetype slot = 0; slot < lines.size() && rows.size() < lineCount; ++slot) {
        // Slots and lines share their index, so an unused slot is passed over without shifting the
        // others: with slots 1 and 3 in use, the rows come from lines[0] and lines[2].
        if (header.MeisaiRecNo[size_t(slot)] == 0) continue;
        const zd::DMeisaiRecord& line = lines[slot];
        QList<Value> row = slipValues;
        for (qsizetype c = 0; c < sources_.size(); ++c)
            if (isLineSource(sources_[c])) row[c] = lineValue(sources_[c], line);
        rows << row;
        // Per slip, the first used slot gives the only row; sourceOf() yields no line items for
        // that unit, so it does not matter which line it was. A slip without lines gives no row.
        if (unit == kPerSlip) break;
    }
    return true;
}

bool Mdl_Denpyo_xlsOut::Fnc_XlsOutDenpyouData(int32_t recNo, int64_t totalLines, int16_t unit) {
    // Without a started workbook there is nothing to write to; the slip is not even read.
    if (!driver_.started()) return false;
    QList<QList<Value>> rows;
    int16_t count = 0;
    if (!slipRows(recNo, unit, rows, count)) return false;
    for (const QList<Value>& row : rows) {
        // The driver's current row must be filled before Fnc_XlsOutNextRow() is called for it.
        driver_.row() = row;
        // Lines are counted even when one row stands for a whole slip, because totalLines counts
        // lines. Per slip, two slips of 3 and 5 lines bring the count to 3 and then 8, so with a
        // total of 8 the second row is announced as the last.
        linesHandled_ += unit == kPerSlip ? count : 1;
        if (!driver_.Fnc_XlsOutNextRow(linesHandled_ >= totalLines)) return false;
    }
    return true;
}

}  // namespace iltrane
