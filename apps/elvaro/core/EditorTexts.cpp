/*
 * Turns single-precision numbers and lists of lines into display text, keeping no state.
 */
#include "elvaro/core/EditorTexts.h"

namespace elvaro {

QString singleText(float value) {
    // Upper case affects the exponent: 12345678 shows as "1.234568E+07".
    return QString::number(double(value), 'g', 7).toUpper();
}

QString listedLines(const QStringList& lines) {
    constexpr qsizetype kShown = 20;
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < kShown; ++i) text += QStringLiteral("\r\n  ") + lines[i];
    if (lines.size() > kShown) text += QStringLiteral("\r\n  ほか %1 件").arg(lines.size() - kShown);
    return text;
}

}  // namespace elvaro
