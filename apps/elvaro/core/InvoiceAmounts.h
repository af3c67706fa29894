// The sums of an invoice in fixed-point amounts (value x 10,000, no binary
// fractions anywhere): what a slip or a detail line counts, the tax of the
// invoice amount by the rounding of management record 39, and the number
// texts of the detail columns.
#pragma once

#include "platform/vbrt.h"

#include <QString>
#include <cstdint>

namespace elvaro {

using plat::vb::Currency;

// Tax rounding codes of management record 39 (number 1 of its first list).
constexpr int32_t kTaxTruncate = 0;  // the fraction dropped
constexpr int32_t kTaxHalfUp = 1;    // 0.5 added, the fraction dropped
constexpr int32_t kTaxUp = 2;        // 0.9 added, the fraction dropped

// What a slip total or a line amount counts: a corrected text (cut at NUL,
// trimmed) stands for the stored amount when it is not empty, and then
// counts its value when it is numeric and nothing when it is not.
Currency countedAmount(const QString& corrected, int64_t storedRaw);

// The rate in percent that applies: the customer's own rate (an amount) when
// it is not 0, else the base rate of management record 39.
Currency taxRate(int64_t customerRateRaw, int32_t baseRate);

// amount x rate / 100, exact and rounded half to even at the fourth
// decimal, then rounded by the code: 0, 1 and 2 round the magnitude, so a
// negative amount gets the tax of its positive amount with the sign (a
// credit of -100.3 gives -100 under code 1, as 100.3 gives 100); any other
// code keeps the four decimals.
Currency invoiceTax(Currency amount, Currency ratePercent, int32_t rounding);

// A quantity in tenths as the detail columns print it: the shortest
// decimal text of tenths / 10 ("2", "12.5", "-1"), right-aligned in 7
// characters and cut to its last 7.
QString tenthsText(int32_t tenths);

// The quantity column: the corrected quantity (a text of tenths, cut at
// NUL and trimmed) when it is given, else the stored quantity. False, with
// an empty text, when the corrected text is given but is no number.
bool quantityText(const QString& corrected, int32_t quantityTenths, QString& text);

// An amount field: the value with 0 decimals, fractions dropped, with
// thousands separators right-aligned in 11 characters or without them in 9,
// so that the figures end at the right of their column; empty when it does
// not fit.
QString amountText(Currency value, bool separators);
// The same for a corrected text given in place of the amount (empty when it
// is no number).
QString amountText(const QString& corrected, bool separators);

// The unit price field: the selling unit price as stored with 0 decimals,
// or the cost unit price (stored x 100) with 2 decimals filled with "0";
// with separators in 10 characters, else 9; further digits dropped.
QString unitPriceText(bool selling, int64_t costUnitPriceRaw, int64_t sellingUnitPriceRaw, bool separators);

}  // namespace elvaro
