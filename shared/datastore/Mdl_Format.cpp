#include "datastore/Mdl_Format.h"

#include "platform/text.h"

#include <cmath>

namespace zd {
namespace {

QString field(const QString& text, int32_t n) {
    QString f;
    Fnc_GetSplitItem(text, QStringLiteral("."), n, f);
    return f;
}

// Steps after the value is written as plain text: "-", integer digits, ".",
// the fraction without trailing zeros (the point always there).
bool formatPlain(const QString& plain, int16_t width, int16_t decimals, bool commas,
                 int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    const QString fillChar =
        !fill.isEmpty() && plat::cp932::byteLength(fill) == 1 ? fill : QStringLiteral(" ");
    QString text = plain;
    QString intPart = field(text, 1);
    QString frac = field(text, 2);

    bool roundUp = false;
    if (roundMode == 1) {
        roundUp = frac.size() > decimals;
    } else if (roundMode >= 2 && roundMode <= 9) {
        roundUp = frac.size() > decimals && frac[decimals].unicode() - u'0' >= roundMode;
    }
    if (frac.size() > decimals) {
        frac = frac.left(decimals);
        text = intPart + u'.' + frac;
    }

    if (roundUp) {
        // One unit more in the last kept place, away from zero.
        QString built;
        bool carry = true;
        for (int i = text.size() - 1; i >= 0; --i) {
            const QChar c = text[i];
            if (c == u'.') {
                built.prepend(c);
            } else if (c >= u'0' && c <= u'8') {
                built.prepend(carry ? QChar(c.unicode() + 1) : c);
                carry = false;
            } else if (c == u'9') {
                built.prepend(carry ? QChar(u'0') : c);
            } else if (c == u'-') {
                built.prepend(carry ? QStringLiteral("-1") : QStringLiteral("-"));
                carry = false;
            } else {
                built.prepend(c);
            }
        }
        if (carry) built.prepend(u'1');
        text = built;
    } else if (frac.size() < decimals) {
        frac += fillChar.repeated(decimals - frac.size());
        text = intPart + u'.' + frac;
    }

    // Trailing zeros of the decimals take the fill.
    for (int i = text.size() - 1; i >= 0 && text[i] == u'0'; --i) text.replace(i, 1, fillChar);

    if (commas) {
        const QString digits = field(text, 1);
        QString built;
        int taken = 0;
        for (int i = digits.size() - 1; i >= 0; --i) {
            if (digits[i] == u'-' && built.startsWith(u',')) built.remove(0, 1);
            built.prepend(digits[i]);
            if (++taken % 3 == 0 && i != 0) built.prepend(u',');
        }
        text = built + u'.' + field(text, 2);
    }

    if (!showEmptyPoint && plat::vb::Trim(field(text, 2)).isEmpty())
        text = field(text, 1) + u' ' + field(text, 2);
    if (decimals == 0) text.chop(1);

    if (text.size() > width) return false;
    result = QString(width - text.size(), u' ') + text;
    return true;
}

const QString& plainPicture() {
    static const QString picture = QStringLiteral("0.") + QString(50, u'#');
    return picture;
}

bool numFormat(bool numeric, const QString& plain, int16_t width, int16_t decimals, bool commas,
               int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    QString out;
    const bool ok = numeric && decimals >= 0 &&
                    formatPlain(plain, width, decimals, commas, roundMode, fill, showEmptyPoint, out);
    result = ok ? out : QString();
    return ok;
}

}  // namespace

bool Fnc_NumFormat(double value, int16_t width, int16_t decimals, bool commas, int16_t roundMode,
                   const QString& fill, bool showEmptyPoint, QString& result) {
    const bool numeric = std::isfinite(value);
    return numFormat(numeric, numeric ? plat::vb::Format(value, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_NumFormat(const QString& value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    double v = 0;
    const bool numeric = plat::vb::CDbl(value, v);
    return numFormat(numeric, numeric ? plat::vb::Format(v, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_NumFormat(plat::vb::Currency value, int16_t width, int16_t decimals, bool commas,
                   int16_t roundMode, const QString& fill, bool showEmptyPoint, QString& result) {
    const bool numeric = !value.overflowed();
    return numFormat(numeric, numeric ? plat::vb::Format(value, plainPicture()) : QString(), width,
                     decimals, commas, roundMode, fill, showEmptyPoint, result);
}

bool Fnc_GetSplitItem(const QString& text, const QString& delimiter, int32_t n, QString& field) {
    field.clear();
    if (delimiter.isEmpty() || n <= 0 || text.isEmpty()) return true;
    qsizetype start = 0;
    for (int32_t k = 1;; ++k) {
        const qsizetype at = text.indexOf(delimiter, start, Qt::CaseSensitive);
        if (at < 0) {
            if (k == n) field = text.mid(start);
            return true;
        }
        if (k == n) {
            field = text.mid(start, at - start);
            return true;
        }
        start = at + delimiter.size();
    }
}

}  // namespace zd
