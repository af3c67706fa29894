#include "datastore/Mdl_Text.h"

#include "platform/text.h"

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

}  // namespace zd
