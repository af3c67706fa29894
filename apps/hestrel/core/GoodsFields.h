// The twelve entry fields of the product master screen and the product
// record fields behind them: what the screen shows for a stored product,
// what the writer stores for the typed texts, and the formats a field takes
// when it is left.
#pragma once

#include "datastore/Goods.h"

#include <QString>
#include <array>
#include <cstdint>

namespace hestrel {

constexpr int kFieldCount = 12;

// Indexes of Text1.
enum Field : int {
    kFieldNo = 0,
    kFieldName = 1,
    kFieldSpec = 2,
    kFieldCode1 = 3,
    kFieldCode2 = 4,
    kFieldColor = 5,
    kFieldUnitsPerCase = 6,
    kFieldSize = 7,
    kFieldUnit = 8,
    kFieldCost = 9,
    kFieldSelling = 10,
    kFieldImportCode = 11,
};

struct FieldSpec {
    QString caption;    // Label1
    int maxLength;      // characters the box takes
    int byteWidth;      // code page 932 bytes the text is cut to while typed
    bool rightAligned;
    QString toolTip;
};
const std::array<FieldSpec, kFieldCount>& fieldSpecs();

using GoodsTexts = std::array<QString, kFieldCount>;

// Rounding kind of both unit prices on the screen: a dropped 5 or more rounds up.
constexpr int16_t kPriceRoundKind = 5;

// The cost unit price field as it is left: 2 decimals with separators in at
// most 11 characters, trimmed; empty when the text is no number or too wide.
QString formatCostPrice(const QString& text, int16_t roundKind = kPriceRoundKind);
// The selling unit price field: 0 decimals in at most 7 characters.
QString formatSellingPrice(const QString& text, int16_t roundKind = kPriceRoundKind);

// Stored values of the typed texts; a text that is no number counts as 0.
// Units per case x 10 rounded half to even (1.25 gives 12, 1.35 gives 14).
int32_t unitsPerCaseValue(const QString& text);
// Cost unit price x 100, as a currency (raw value x 10,000).
int64_t costPriceValue(const QString& text);
// Selling unit price as typed, as a currency; the text is not trimmed.
int64_t sellingPriceValue(const QString& text);

// Fields 1 to 11 into the buffer as the writer takes them; the product
// number and the two fields the screen does not show are left alone.
void takeFieldTexts(const GoodsTexts& texts, zd::GoodsRecord& buffer);

// The texts the screen shows for the buffer (every text cut at its first
// NUL and trimmed, units per case / 10, the prices as their fields format
// them when they are left).
GoodsTexts shownTexts(const zd::GoodsRecord& buffer);

// The fields of a new product: empty texts, units per case "0", cost
// "0.00" and selling price "0".
GoodsTexts clearedTexts();

}  // namespace hestrel
