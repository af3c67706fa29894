/*
 * Turns typed dates, times and months into one fixed form or refuses them. The trimmed text is
 * first tried as it stands; if that fails, separators and missing parts are filled in by its
 * length, with year and month taken from the given day. Either way the completed text must then
 * parse and its year lie in range before a result is handed out. The input check for date fields
 * rests on the same conversion, so a field accepts exactly what can be converted.
 */
#include "datastore/Mdl_Date.h"

#include "datastore/Mdl_Format.h"
#include "platform/vbrt.h"

#include <QStringList>

namespace zd {
namespace {

using plat::vb::Date;

// ASCII digits alone; a full-width digit at the start of a text counts as an era letter below.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A date text completed by its length (see kind 1). eraRow: a text not
// starting with a digit is an era letter with year, month and day.
// numericTest: a day of 1 or 2 characters must be numeric.
QString completeDate(const QString& t, const Date& today, bool eraRow, bool numericTest) {
    const QString year = QString::number(today.year());
    const QString month = QString::number(today.month()).rightJustified(2, u'0');
    if (eraRow && !t.isEmpty() && !isDigit(t[0])) {
        // Characters past the day would be dropped unseen.
        if (t.size() > 7) return QString();
        // "R050401" becomes "R05/04/01". A shorter text leaves parts empty, and the later CDate
        // call judges it.
        return t.mid(0, 3) + u'/' + t.mid(3, 2) + u'/' + t.mid(5, 2);
    }
    // With today in March 2024, "15" gives 2024/03/15 and "0401" gives 2024/04/01; "20240401"
    // gives 2024/04/01. Lengths 3, 5 and 7 have no reading and give an empty text.
    switch (t.size()) {
    case 1:
    case 2:
        if (numericTest && !isNumberText(t)) return QString();
        return year + u'/' + month + u'/' + t;
    case 4: return year + u'/' + t.mid(0, 2) + u'/' + t.mid(2, 2);
    case 6: return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 2);
    case 8: return t.mid(0, 4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
    default: return QString();
    }
}

// Hours, minutes and seconds by pairs of characters, a missing pair "00".
QString completeTime(const QString& t) {
    // Characters past the seconds would be dropped unseen.
    if (t.size() > 6) return QString();
    QString out;
    // "0930" gives "09:30:00" and "9" gives "9:00:00"; an empty text gives midnight.
    for (int i = 0; i < 6; i += 2) {
        const QString pair = t.mid(i, 2);
        if (i > 0) out += u':';
        out += pair.isEmpty() ? QStringLiteral("00") : pair;
    }
    return out;
}

QString completeMonth(const QString& t, const Date& today) {
    if (t.contains(u'/')) return t + QStringLiteral("/1");
    if (t.contains(u'-')) return t + QStringLiteral("-1");
    if (t.contains(u'月')) return t + QStringLiteral("1日");
    if (t.contains(u' ')) return t + QStringLiteral(" 1");
    if (!t.isEmpty() && !isDigit(t[0]))
        return t.mid(0, 3) + u'/' + t.mid(3, 2) + QStringLiteral("/1");
    // Lengths mean something else here than in completeDate: "2404" is year and month, not month
    // and day, and "202404" has a four-digit year. One or two digits are a month of the current
    // year.
    switch (t.size()) {
    case 4: return t.mid(0, 2) + u'/' + t.mid(2, 2) + QStringLiteral("/1");
    case 6: return t.mid(0, 4) + u'/' + t.mid(4, 2) + QStringLiteral("/1");
    case 1:
    case 2: return QString::number(today.year()) + u'/' + t + QStringLiteral("/1");
    default: return QString();
    }
}

}  // namespace

bool Fnc_CreateDateTime(const QString& text, QString& result, int16_t kind, const Date& today) {
    // A bad kind leaves result untouched, while a refused text empties it.
    if (kind < kDateKindDate || kind > kDateKindMonth) return false;
    const QString t = plat::vb::Trim(text);  // a copy: result may be text
    const QString ymd = QStringLiteral("yyyy/mm/dd");
    const QString hns = QStringLiteral("hh:nn:ss");
    QString datePart, timePart;

    Date direct;
    if (plat::vb::CDate(t, direct, today)) {
        if (kind == kDateKindMonth) {
            // Up to five characters, as in "24/04", the day is appended so that the text is read
            // as year and month, whatever date CDate made of it.
            datePart = t.size() > 5 ? plat::vb::Format(direct, ymd) : t + QStringLiteral("/1");
        } else {
            datePart = plat::vb::Format(direct, ymd);
            timePart = plat::vb::Format(direct, hns);
        }
    } else if (kind == kDateKindDate) {
        datePart = completeDate(t, today, true, true);
    } else if (kind == kDateKindTime) {
        timePart = completeTime(t);
    } else if (kind == kDateKindDateTime) {
        // Empty pieces are kept, so two blanks in a row add a piece. Other counts than 2 to 4
        // leave both parts empty.
        const QStringList pieces = t.split(u' ');
        const auto time = [&today](const QString& p) {
            return plat::vb::IsDate(p, today) ? p : completeTime(p);
        };
        if (pieces.size() == 2) {
            const QString d = plat::vb::Trim(pieces[0]);
            datePart = plat::vb::IsDate(d, today) ? d : completeDate(d, today, true, false);
            timePart = time(plat::vb::Trim(pieces[1]));
        } else if (pieces.size() == 3 || pieces.size() == 4) {
            QString d;
            // The date itself may contain blanks: everything but the last piece is the date, the
            // last is the time.
            for (int i = 0; i + 1 < pieces.size(); ++i) d += pieces[i] + u' ';
            d = plat::vb::Trim(d);
            datePart = plat::vb::IsDate(d, today) ? d : completeDate(d, today, false, false);
            timePart = time(plat::vb::Trim(pieces.last()));
        }
    } else {
        datePart = completeMonth(t, today);
    }

    // Kept apart because the year check below looks at date alone.
    Date date, time;
    QString out;
    bool ok = false;
    switch (kind) {
    case kDateKindDate:
        ok = plat::vb::CDate(datePart, date, today);
        // Formatted even when parsing failed; ok decides below whether the text is used.
        out = plat::vb::Format(date, ymd);
        break;
    case kDateKindTime:
        ok = plat::vb::CDate(timePart, time, today);
        out = plat::vb::Format(time, hns);
        break;
    case kDateKindDateTime:
        ok = plat::vb::CDate(datePart, date, today) && plat::vb::CDate(timePart, time, today);
        out = plat::vb::Format(date, ymd) + u' ' + plat::vb::Format(time, hns);
        break;
    default:
        ok = plat::vb::CDate(datePart, date, today);
        out = plat::vb::Format(date, QStringLiteral("yyyy/mm"));
        break;
    }
    // A time alone carries the year 1899 and passes.
    ok = ok && date.year() >= 1899 && date.year() <= 9999;
    result = ok ? out : QString();
    return ok;
}

bool Fnc_CreateDateTime(const QString& text, QString& result, int16_t kind) {
    return Fnc_CreateDateTime(text, result, kind, plat::vb::Date::today());
}

bool isRefusedDate(const QString& text, const Date& today) {
    const QString t = plat::vb::Trim(text);
    QString shown;
    // An empty field is not refused.
    return !t.isEmpty() && !Fnc_CreateDateTime(t, shown, kDateKindDate, today);
}

QString refusedDateMessage(const QString& caption, const QString& text) {
    return QStringLiteral("%1の「%2」は日付として正しくありません。\r\n正しい日付を入力して下さい。")
        .arg(caption, plat::vb::Trim(text));
}

}  // namespace zd
