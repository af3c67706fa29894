#include "helpers/QuotedValue.h"

namespace zd {

QString quotedValue(const QString& value) {
    if (value.size() <= kQuotedChars) return value;
    qsizetype characters = 0, cut = 0;
    for (qsizetype i = 0; i < value.size(); ++characters) {
        i += value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate() ? 2 : 1;
        if (characters + 1 == kQuotedChars) cut = i;
    }
    if (characters <= kQuotedChars) return value;
    return value.left(cut) + QStringLiteral("…（%1文字）").arg(characters);
}

}  // namespace zd
