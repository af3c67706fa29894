// The unit price fields of the product and price screens: the texts a cost
// unit price (2 decimals, at most 11 characters) and a selling unit price
// (whole yen, at most 7) show, and the values a typed text stores (the
// cost x 100, both as currency).
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// Rounding kind of both unit prices on the screens: a dropped 5 or more rounds up.
constexpr int16_t kPriceRoundKind = 5;

// The cost unit price field as it is left: 2 decimals with separators in at
// most 11 characters, trimmed; empty when the text is no number or too wide.
QString formatCostPrice(const QString& text, int16_t roundKind = kPriceRoundKind);
// The selling unit price field: 0 decimals in at most 7 characters.
QString formatSellingPrice(const QString& text, int16_t roundKind = kPriceRoundKind);

// The texts of stored prices (the cost x 100, both as currency raw values),
// formatted as their fields are; empty when too wide.
QString storedCostText(int64_t costRaw, int16_t roundKind = kPriceRoundKind);
QString storedSellingText(int64_t sellingRaw, int16_t roundKind = kPriceRoundKind);

// Stored values of the typed texts; a text that is no number counts as 0.
// Cost unit price x 100, as a currency (raw value x 10,000).
int64_t costPriceValue(const QString& text);
// Selling unit price as typed, as a currency; the text is not trimmed.
int64_t sellingPriceValue(const QString& text);

}  // namespace zd
