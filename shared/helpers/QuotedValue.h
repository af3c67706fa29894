// A value of an outside file as a message quotes it, so that a message of
// any file fits the screen and its buttons stay reachable.
#pragma once

#include <QString>

namespace zd {

// At most this many characters of a value are quoted.
constexpr int kQuotedChars = 60;

// Whole up to kQuotedChars characters (a surrogate pair one of them, never
// split), else its first ones, "…" and its length ("（10000文字）").
QString quotedValue(const QString& value);

}  // namespace zd
