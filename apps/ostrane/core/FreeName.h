// Names a file takes beside files of its name: the name itself, then the
// base with "(1)", "(2)", ... before its suffix, as Windows numbers copies.
#pragma once

#include <QString>

namespace ostrane {

// base + suffix for n 0, base + "(n)" + suffix for n from 1 on.
inline QString numberedName(const QString& base, int n, const QString& suffix) {
    return n == 0 ? base + suffix : base + u'(' + QString::number(n) + u')' + suffix;
}

}  // namespace ostrane
