/*
 * Turns the text typed for a first slip number into a usable number, or into the message that
 * refuses it. Parsing goes through the VB conversion helpers, and no state is kept between calls.
 * Unusable text quietly gives 1, so a caller that wants to tell the user has to ask for the
 * refusal text as well.
 */
#include "curmond/core/OwnSlipNo.h"

#include "platform/vbrt.h"

#include <cmath>

namespace curmond {

namespace {

// The whole number a numeric text stands for; false for no number or one
// beyond any start number.
bool wholeNumber(const QString& text, double& value) {
    double d = 0;
    if (!plat::vb::IsNumeric(text) || !plat::vb::CDbl(text, d)) return false;
    int32_t n = 0;
    if (std::fabs(d) > 2.0e9 || !plat::vb::CLng(d, n)) return false;
    value = n;
    return true;
}

}  // namespace

int32_t highestStartNumber(int kind) { return kind >= 1 && kind <= 3 ? 9999 : 99999999; }

StartBoxRule startBoxRule(int kind) {
    // These literals repeat the limits of highestStartNumber; change both together.
    if (kind >= 1 && kind <= 3) return {4, QStringLiteral("(1～9999)")};
    return {8, QStringLiteral("(1～99999999)")};
}

QString startTextOnKind(int kind, const QString& text) {
    if (kind < 1 || kind > 3) return text;
    double v = 0;
    if (!wholeNumber(text, v)) v = 0;
    if (v < 1 || v > 9999) v = 1;
    return QString::number(int32_t(v));
}

int32_t acceptedStartNumber(int kind, const QString& text) {
    double v = 0;
    // "12345" is taken under kind 0 but gives 1 under kind 2.
    if (wholeNumber(text, v) && v >= 1 && v <= highestStartNumber(kind)) return int32_t(v);
    return 1;
}

QString startNumberRefusal(int kind, const QString& text) {
    if (plat::vb::Trim(text).isEmpty()) return QString();
    double d = 0;
    // Compares the value before any conversion to an integer, so "12.5" is refused.
    const bool whole = plat::vb::IsNumeric(text) && plat::vb::CDbl(text, d) && d == std::floor(d);
    if (whole && d >= 1 && d <= highestStartNumber(kind)) return QString();
    return QStringLiteral("開始伝票№は1～%1の整数で入力して下さい。").arg(highestStartNumber(kind));
}

int invoiceDateOption(int32_t storedValue) {
    return storedValue == 1 || storedValue == 2 ? int(storedValue) : 0;
}

}  // namespace curmond
