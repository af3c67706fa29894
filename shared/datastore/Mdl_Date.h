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

// A typed date that is no date of the calendar (2027/02/30, 13/45, a text
// that is not a date at all): not blank, and kind 1 cannot normalise it. A
// date field refuses it with refusedDateMessage and keeps the cursor.
bool isRefusedDate(const QString& text, const plat::vb::Date& today);
// What the clerk is told: the field's caption and the text as typed.
QString refusedDateMessage(const QString& caption, const QString& text);

}  // namespace zd
