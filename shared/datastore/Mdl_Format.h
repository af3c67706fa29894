// What a typed or read number is, fixed-width number texts of the amount,
// quantity and price fields, and the n-th field of a delimited text.
#pragma once

#include "platform/vbrt.h"

#include <QString>
#include <cstdint>

namespace zd {

// ---- numbers as clerks type them and data files bring them
//
// A number is, with blanks (space, tab) around it and none inside: an
// optional "+" or "-" directly before the digits, digits with "," only
// between two digits before the point, at most one "." (".5" and "5." are
// numbers, "." alone is not). Nothing else is a number: no exponent, no
// "&H" or "&O" form, no full-width digits, no currency sign. Every cell and
// field of slip entry, the import and the ledgers takes its numbers by this
// rule; settings files keep the runtime's conversion (plat::vb::CLng ...).
enum class NumberText {
    NotANumber,
    Value,     // a number the currency holds
    TooLarge,  // a number beyond the currency range: no value
};
// The kind of text, and for Value its value rounded half to even at the
// fourth decimal (value untouched otherwise).
NumberText readNumber(const QString& text, plat::vb::Currency& value);
// True for a number the currency holds, with its value; False (value
// untouched) for any other text, a number too large included.
bool numericValue(const QString& text, plat::vb::Currency& value);
// The text is a number by the rule, whatever its size.
bool isNumberText(const QString& text);
// A number as a whole 32-bit value, a half to the even one (as the
// runtime's CLng); False for any other text and outside 32 bits.
bool wholeNumberValue(const QString& text, int32_t& value);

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
