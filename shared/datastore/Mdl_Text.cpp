#include "datastore/Mdl_Text.h"

#include "platform/text.h"

#include <algorithm>

namespace zd {

bool Fnc_GetByteLen(const QString& text, int32_t& byteLen) {
    byteLen = plat::cp932::byteLength(text);
    return true;
}

// The text arrives by value so that a caller may pass its output as input.
bool Fnc_LeftByte(QString text, int32_t n, QString& result) {
    if (n < 0) return false;
    const QByteArray bytes = plat::cp932::encode(text);
    result = plat::cp932::decode(bytes.left(n));
    return true;
}

bool Fnc_RightByte(QString text, int32_t n, QString& result) {
    if (n < 0) return false;
    const QByteArray bytes = plat::cp932::encode(text);
    result = plat::cp932::decode(bytes.right(n));
    return true;
}

QString cutToBytes(const QString& text, int maxBytes) {
    if (plat::cp932::byteLength(text) <= maxBytes) return text;
    // The fixed field never keeps half a character (a blank stands in its
    // place), so what it keeps of the text is the start they have in common.
    const QString kept = plat::cp932::decode(plat::cp932::fixedField(text, std::max(maxBytes, 0)));
    qsizetype n = 0;
    while (n < kept.size() && n < text.size() && kept[n] == text[n]) ++n;
    return text.left(n);
}

}  // namespace zd
