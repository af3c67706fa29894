/*
 * Converts unit prices between field text and currency raw values, in which 1 is 10,000. Typed and
 * stored prices go through the same Fnc_NumFormat settings, so a price looks the same after saving
 * and reloading. Failures do not surface as errors: a text comes back empty, a value as 0.
 */
#include "datastore/PriceTexts.h"

#include "datastore/Mdl_Format.h"
#include "platform/vbrt.h"

namespace zd {

using plat::vb::Currency;

namespace {

QString formatted(bool ok, const QString& out) { return ok ? plat::vb::Trim(out) : QString(); }

// A number as a currency; 0 for any other text.
Currency currencyOf(const QString& text) {
    Currency c;
    return numericValue(text, c) ? c : Currency();
}

QString typedPrice(const QString& text, int16_t width, int16_t decimals, int16_t roundKind) {
    Currency v;
    QString out;
    const bool ok = numericValue(text, v) &&
                    Fnc_NumFormat(v, width, decimals, true, roundKind, QStringLiteral("0"), false, out);
    return formatted(ok, out);
}

}  // namespace

QString formatCostPrice(const QString& text, int16_t roundKind) { return typedPrice(text, 11, 2, roundKind); }

QString formatSellingPrice(const QString& text, int16_t roundKind) { return typedPrice(text, 7, 0, roundKind); }

QString storedCostText(int64_t costRaw, int16_t roundKind) {
    QString out;
    // The price / 100 keeps four decimals, enough for the third one that the
    // rounding looks at.
    const bool ok = Fnc_NumFormat(Currency::fromRaw(costRaw / 100), 11, 2, true, roundKind, QStringLiteral("0"),
                                  false, out);
    return formatted(ok, out);
}

QString storedSellingText(int64_t sellingRaw, int16_t roundKind) {
    QString out;
    const bool ok =
        Fnc_NumFormat(Currency::fromRaw(sellingRaw), 7, 0, true, roundKind, QStringLiteral("0"), false, out);
    return formatted(ok, out);
}

// The text "12.34" gives raw 123,400 and, times 100, 12,340,000. A product beyond the currency
// range is stored as 0.
int64_t costPriceValue(const QString& text) {
    const Currency c = currencyOf(plat::vb::Trim(text)) * int64_t(100);
    return c.overflowed() ? 0 : c.raw();
}

int64_t sellingPriceValue(const QString& text) { return currencyOf(text).raw(); }

}  // namespace zd
