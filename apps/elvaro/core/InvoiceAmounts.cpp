/*
 * Computes invoice amounts and turns them into column texts, working on raw integers that hold
 * 10,000 per unit. Corrected texts are cut and trimmed first, and an empty one gives way to the
 * stored number. Tax is multiplied in 128 bits, rounded to the raw scale and then to whole units
 * before it is narrowed back to a Currency.
 */
#include "elvaro/core/InvoiceAmounts.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_Format.h"

#include <limits>

namespace elvaro {

namespace {

constexpr int64_t kUnit = Currency::kScale;
// Products of two amounts need more than 64 bits before they are divided.
__extension__ using Wide = __int128;
constexpr int16_t kCutOff = 10;  // Fnc_NumFormat: further digits dropped

// n / d rounded half to even (d > 0).
Wide divideHalfEven(Wide n, Wide d) {
    // Integer division truncates toward zero, so the rounding works on the magnitude and puts the
    // sign back at the end. A tie goes to the even quotient: 5 / 2 gives 2 and 7 / 2 gives 4.
    const bool negative = n < 0;
    const Wide m = negative ? -n : n;
    Wide q = m / d;
    const Wide r = m % d;
    if (r * 2 > d || (r * 2 == d && (q & 1) != 0)) ++q;
    return negative ? -q : q;
}

Currency fromWide(Wide raw) {
    // A result too low for 64 bits gets the same overflow mark as one too high, so its sign is
    // lost.
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return Currency::fromInteger(std::numeric_limits<int64_t>::max());  // marked overflowed
    return Currency::fromRaw(int64_t(raw));
}

QString formatted(Currency value, int16_t width, int16_t decimals, bool separators, const QString& fill) {
    QString text;
    zd::Fnc_NumFormat(value, width, decimals, separators, kCutOff, fill, false, text);
    return text;
}

}  // namespace

Currency countedAmount(const QString& corrected, int64_t storedRaw) {
    const QString text = zd::Fnc_CutNullStr(corrected, 1);
    if (text.isEmpty()) return Currency::fromRaw(storedRaw);
    Currency value;
    return Currency::fromText(text, value) ? value : Currency();
}

Currency taxRate(int64_t customerRateRaw, int32_t baseRate) {
    // Both branches end in the same scale: a raw customer rate of 80,000 and a base rate of 8 each
    // mean 8 percent.
    return customerRateRaw != 0 ? Currency::fromRaw(customerRateRaw) : Currency::fromInteger(baseRate);
}

Currency invoiceTax(Currency amount, Currency ratePercent, int32_t rounding) {
    // raw tax = amount raw x rate raw / (100 x 10,000)
    const Wide exact = divideHalfEven(Wide(amount.raw()) * ratePercent.raw(), Wide(100) * kUnit);
    const bool negative = exact < 0;
    Wide m = negative ? -exact : exact;
    // Dividing by kUnit and multiplying back clears the four decimals. Code 2 goes up only from a
    // tenth on: 10.05 is raw 100,500, plus 9,000 is 109,500 and gives 10, while 10.1 reaches
    // 110,000 and gives 11.
    switch (rounding) {
    case kTaxTruncate: m = m / kUnit * kUnit; break;
    case kTaxHalfUp: m = (m + kUnit / 2) / kUnit * kUnit; break;
    case kTaxUp: m = (m + kUnit * 9 / 10) / kUnit * kUnit; break;
    default: break;
    }
    return fromWide(negative ? -m : m);
}

QString tenthsText(int32_t tenths) {
    // One tenth is 1,000 raw, so 125 tenths become raw 125,000, "12.5", behind three blanks.
    const QString text = QString(7, u' ') + Currency::fromRaw(int64_t(tenths) * (kUnit / 10)).toString();
    return text.right(7);
}

bool quantityText(const QString& corrected, int32_t quantityTenths, QString& text) {
    const QString given = zd::Fnc_CutNullStr(corrected, 1);
    if (given.isEmpty()) {
        text = tenthsText(quantityTenths);
        return true;
    }
    Currency tenths;
    if (!Currency::fromText(given, tenths)) {
        text.clear();
        return false;
    }
    // The text counts tenths: its value / 10, shown with every digit it has.
    const QString shown = QString(7, u' ') + Currency::fromRaw(tenths.raw() / 10).toString();
    text = shown.right(7);
    return true;
}

QString amountText(Currency value, bool separators) {
    // Both widths hold nine digits; the two extra characters are for the separators, as in
    // "999,999,999".
    return formatted(value, separators ? 11 : 9, 0, separators, QString());
}

QString amountText(const QString& corrected, bool separators) {
    QString text;
    zd::Fnc_NumFormat(zd::Fnc_CutNullStr(corrected, 1), separators ? 11 : 9, 0, separators, kCutOff, QString(),
                      false, text);
    return text;
}

QString unitPriceText(bool selling, int64_t costUnitPriceRaw, int64_t sellingUnitPriceRaw, bool separators) {
    const int16_t width = separators ? 10 : 9;
    if (selling) return formatted(Currency::fromRaw(sellingUnitPriceRaw), width, 0, separators, QString());
    // Stored x 100; the digits past the fourth decimal would be dropped anyway.
    return formatted(Currency::fromRaw(costUnitPriceRaw / 100), width, 2, separators, QStringLiteral("0"));
}

}  // namespace elvaro
