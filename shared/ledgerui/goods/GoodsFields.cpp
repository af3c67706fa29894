/*
 * Describes the twelve product fields by index and converts between their texts and a product
 * record. One table holds captions, lengths and alignment, and the range and limit functions add
 * what each box accepts. Loading goes through shownTexts and storing through takeFieldTexts, while
 * refusedFieldMessage judges a typed text beforehand, because the conversions themselves turn a
 * bad number into a value without reporting it. Units per case are held in the record as tenths,
 * so both directions scale by ten.
 */
#include "ledgerui/goods/GoodsFields.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Format.h"
#include "platform/vbrt.h"

namespace ledgerui::goods {

using plat::vb::Currency;

// Rows stand in the order of the Field enum, which indexes them directly. Right alignment doubles
// as the mark of a number field: fieldTextLimit refuses a limit to such rows, so a text field
// aligned right would lose its byte limit.
const std::array<FieldSpec, kFieldCount>& fieldSpecs() {
    static const std::array<FieldSpec, kFieldCount> specs = {{
        {QStringLiteral("商品№(&N):"), 9, 8, false, QStringLiteral("商品№を入力します。")},
        {QStringLiteral("品名(&G):"), 26, 25, false, QStringLiteral("品名を入力します。")},
        {QStringLiteral("規格(&D):"), 26, 25, false, QStringLiteral("規格を入力します。")},
        {QStringLiteral("商品コード1(&C):"), 14, 13, false, QStringLiteral("商品コード1を入力します。")},
        {QStringLiteral("商品コード2(&E):"), 14, 13, false, QStringLiteral("商品コード2を入力します。")},
        {QStringLiteral("色(&R):"), 8, 7, false, QStringLiteral("色を入力します。")},
        {QStringLiteral("入り数(&I):"), 8, 7, true, QStringLiteral("入り数を入力します。")},
        {QStringLiteral("サイズ(&Z):"), 6, 5, false, QStringLiteral("サイズを入力します。")},
        {QStringLiteral("単位(&U):"), 4, 3, false, QStringLiteral("単位を入力します。")},
        {QStringLiteral("原単価(&P):"), 11, 11, true, QStringLiteral("原単価を入力します。")},
        {QStringLiteral("売単価(&S):"), 8, 7, true, QStringLiteral("売単価を入力します。")},
        {QStringLiteral("データ取込コード(&G):"), 16, 15, false, QStringLiteral("データ取込コードを入力します。")},
    }};
    return specs;
}

namespace {

// A number as a currency; 0 for any other text.
Currency currencyOf(const QString& text) {
    Currency c;
    return zd::numericValue(text, c) ? c : Currency();
}

}  // namespace

int32_t unitsPerCaseValue(const QString& text) {
    const Currency c = currencyOf(plat::vb::Trim(text));
    // The currency's tenths are whole units x 10; CLng rounds a half to even.
    int32_t v = 0;
    // The raw currency counts ten-thousandths, so 2.5 is 25000 raw and becomes 25. A value too
    // large for the 32-bit result ends as 0, as a text that is no number does.
    if (!plat::vb::CLng(double(c.raw()) / 1000.0, v)) return 0;
    return v;
}

QString refusedFieldMessage(int index, const QString& text, int16_t costRoundKind, int16_t sellingRoundKind) {
    Currency v;
    // A negative number counts as no number here, so each case below tests only its decimals and
    // its upper end.
    const bool number = zd::numericValue(text, v) && v.raw() >= 0;
    switch (index) {
    // One decimal at most means a raw value divisible by 1000: 12.5 is 125000 raw and passes, 1.25
    // is 12500 raw, leaves 500 and is refused.
    case kFieldUnitsPerCase:
        // Kept in tenths.
        if (number && v.raw() % 1000 == 0 && v <= Currency::fromInteger(9999999)) return QString();
        return QStringLiteral("入り数は0～9999999の数（小数は1桁まで）で入力して下さい。");
    case kFieldCost:
        // The formatter decides the upper end: it gives an empty text for a price that does not
        // fit, so the check follows the same rounding kind as the text shown on leaving the field.
        if (number && !formatCostPrice(text, costRoundKind).isEmpty()) return QString();
        return QStringLiteral("原単価は0～999,999.99の数で入力して下さい。");
    case kFieldSelling:
        if (number && !formatSellingPrice(text, sellingRoundKind).isEmpty()) return QString();
        return QStringLiteral("売単価は0～999,999の数で入力して下さい。");
    default: return QString();
    }
}

bool fieldNumberRange(int index, plat::ui::NumberRange& range) {
    switch (index) {
    case kFieldUnitsPerCase: range = {QStringLiteral("入り数"), 0, 9999999, 1, true, {}}; break;
    case kFieldCost: range = {QStringLiteral("原単価"), 0, 999999.99, 2, true, {}}; break;
    case kFieldSelling: range = {QStringLiteral("売単価"), 0, 999999, plat::ui::NumberRange::kRounded, true, {}}; break;
    default: return false;
    }
    // Asking for the refusal of an empty text keeps the wording in one place; it relies on an
    // empty text not counting as a number.
    range.message = refusedFieldMessage(index, QString());
    return true;
}

bool fieldTextLimit(int index, plat::ui::TextLimit& limit) {
    using plat::ui::TextLimit;
    if (index < 0 || index >= kFieldCount || fieldSpecs()[size_t(index)].rightAligned) return false;
    const bool code = index == kFieldNo || index == kFieldCode1 || index == kFieldCode2 || index == kFieldImportCode;
    QString name = fieldSpecs()[size_t(index)].caption;
    // The caption loses its access key and colon, so 商品コード1(&C): gives 商品コード1. A caption without a
    // parenthesis would leave an empty name.
    name.truncate(name.indexOf(u'('));
    limit = {code ? TextLimit::Code : TextLimit::Text, name, fieldSpecs()[size_t(index)].byteWidth, {}};
    return true;
}

void takeFieldTexts(const GoodsTexts& t, zd::GoodsRecord& b) {
    using plat::vb::Trim;
    b.Name = Trim(t[kFieldName]);
    b.Spec = Trim(t[kFieldSpec]);
    b.GoodsCode1 = Trim(t[kFieldCode1]);
    b.GoodsCode2 = Trim(t[kFieldCode2]);
    b.Color = Trim(t[kFieldColor]);
    // Stored as tenths, unlike the text; shownTexts divides by ten again, so 125 is shown as 12.5.
    b.UnitsPerCase = unitsPerCaseValue(t[kFieldUnitsPerCase]);
    b.Size = Trim(t[kFieldSize]);
    b.Unit = Trim(t[kFieldUnit]);
    b.CostUnitPrice = costPriceValue(t[kFieldCost]);
    b.SellingUnitPrice = sellingPriceValue(t[kFieldSelling]);
    b.DataImportCode = Trim(t[kFieldImportCode]);
}

GoodsTexts shownTexts(const zd::GoodsRecord& b) {
    auto cut = [](const QString& s) { return zd::Fnc_CutNullStr(s, 1); };
    GoodsTexts t;
    t[kFieldNo] = cut(b.GoodsNo);
    t[kFieldName] = cut(b.Name);
    t[kFieldSpec] = cut(b.Spec);
    t[kFieldCode1] = cut(b.GoodsCode1);
    t[kFieldCode2] = cut(b.GoodsCode2);
    t[kFieldColor] = cut(b.Color);
    t[kFieldUnitsPerCase] = plat::vb::CStr(double(b.UnitsPerCase) / 10.0);
    t[kFieldSize] = cut(b.Size);
    t[kFieldUnit] = cut(b.Unit);
    t[kFieldCost] = zd::storedCostText(b.CostUnitPrice);
    t[kFieldSelling] = zd::storedSellingText(b.SellingUnitPrice);
    t[kFieldImportCode] = cut(b.DataImportCode);
    return t;
}

GoodsTexts clearedTexts() {
    GoodsTexts t;
    t[kFieldUnitsPerCase] = QStringLiteral("0");
    t[kFieldCost] = QStringLiteral("0.00");
    t[kFieldSelling] = QStringLiteral("0");
    return t;
}

}  // namespace ledgerui::goods
