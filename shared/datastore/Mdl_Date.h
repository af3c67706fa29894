// Date and time texts as typed by the clerks, completed and brought to the
// one form the system stores and shows.
#pragma once

#include "platform/vbdate.h"

#include <QString>
#include <cstdint>

namespace zd {

// Kinds of Fnc_CreateDateTime.
constexpr int16_t kDateKindDate = 1;      // "yyyy/mm/dd"
constexpr int16_t kDateKindTime = 2;      // "hh:nn:ss"
constexpr int16_t kDateKindDateTime = 3;  // "yyyy/mm/dd hh:nn:ss"
constexpr int16_t kDateKindMonth = 4;     // "yyyy/mm"

// Normalises text (blanks around it ignored) by kind, completing short forms
// ("5", "0512", "230512", "H300512", "0930", "2403") from today's year and
// month. False with an empty result when it is no real date or time, or its
// year lies outside 1899-9999; false with result untouched for another kind.
// result may be the text itself.
bool Fnc_CreateDateTime(const QString& text, QString& result, int16_t kind,
                        const plat::vb::Date& today);
// The same with the system date as today.
bool Fnc_CreateDateTime(const QString& text, QString& result, int16_t kind);

}  // namespace zd
