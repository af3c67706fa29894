// Fixed-width number texts of the amount, quantity and price fields, and the
// n-th field of a delimited text.
#pragma once

#include "platform/vbrt.h"

#include <QString>
#include <cstdint>

namespace zd {

// The value right-aligned in exactly width characters with the given
// decimals, rounding mode (1 up; 2-9 up when the first dropped digit is at
// least the mode, 5 being half up; any other cuts off), "," grouping, a
// one-byte fill for decimal places without a significant digit (else a
// blank) and a blank for a point with no digit after it unless
// showEmptyPoint. False with an empty result when the value is not numeric,
// does not fit, or decimals is negative.
bool Fnc_NumFormat(double value, int16_t width, int16_t decimals, bool commas, int16_t roundMode,
                   const QString& fill, bool showEmptyPoint, QString& result);
bool Fnc_NumFormat(const QString& value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result);
// An amount with all its digits.
bool Fnc_NumFormat(plat::vb::Currency value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result);

// Field n (from 1) of text split at delimiter (exact, may be longer than one
// character); empty past the last field, for n < 1, an empty delimiter or an
// empty text. Always True.
bool Fnc_GetSplitItem(const QString& text, const QString& delimiter, int32_t n, QString& field);

}  // namespace zd
