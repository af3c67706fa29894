// The cut and trim that every fixed text of a record goes through before it is
// shown, compared or turned into a key.
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// The text before its first NUL, then by mode: 0 as it is, 1 without leading
// and trailing spaces, 2 without leading, 3 without trailing; any other mode
// gives the empty text. Only U+0020 counts as a space (not U+3000).
QString Fnc_CutNullStr(const QString& text, int16_t mode);

}  // namespace zd
