#include "datastore/CutNullStr.h"

#include "platform/text.h"

namespace zd {

QString Fnc_CutNullStr(const QString& text, int16_t mode) {
    const QString s = plat::cp932::cutAtNul(text);
    qsizetype from = 0, to = s.size();
    switch (mode) {
    case 0:
        return s;
    case 1:
    case 2:
        while (from < to && s[from] == u' ') ++from;
        if (mode == 2) return s.mid(from);
        [[fallthrough]];
    case 3:
        while (to > from && s[to - 1] == u' ') --to;
        return s.mid(from, to - from);
    default:
        return QString();
    }
}

}  // namespace zd
