/*
 * Cuts at the NUL before trimming, so spaces just ahead of it go too: "AB  ", NUL, "X" gives "AB"
 * in mode 3.
 */
#include "datastore/CutNullStr.h"

#include "platform/text.h"
#include "platform/vbrt.h"

namespace zd {

QString Fnc_CutNullStr(const QString& text, int16_t mode) {
    const QString s = plat::cp932::cutAtNul(text);
    switch (mode) {
    case 0: return s;
    case 1: return plat::vb::Trim(s);
    case 2: return plat::vb::LTrim(s);
    case 3: return plat::vb::RTrim(s);
    default: return QString();
    }
}

}  // namespace zd
