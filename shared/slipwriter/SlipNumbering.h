// Own slip numbers. Kind 0: the running sequence of management record 4
// brought into 1 to 99999999, key text its digits. Kinds 1 to 3: a prefix of
// the year's last two digits and the month (YYMM; from the computer's date,
// the order date or the delivery date), then a four-digit serial, stored as
// an 8-character text. Numbers are currency values (x 10,000).
//
// A number is handed out only when no slip holds it in the own slip number
// key (slip key 0, read set), deleted slips included: the sequence and the
// serials step over numbers that renumbering or older data left in use, and
// a month whose 9999 serials are all in use gets no number at all. Numbers
// of slips stored without their keys yet (a registration that ended early)
// are passed in as taken as well.
#pragma once

#include "datastore/DHead.h"
#include "platform/vbdate.h"

#include <QSet>
#include <QString>
#include <cstdint>

namespace zd {

constexpr int64_t kOwnSlipNoMax = 99999999;

// CurPara_DenpyoNo (currency) = the sequence value brought to 99999999 or
// below by taking 99999999 off as often as needed. True.
bool Fnc_CheckDenpyouNoMax(int32_t LngPara_SeqNo, int64_t& CurPara_DenpyoNo);

enum class NumberingStatus {
    Ok,
    NoDate,     // kinds 2 and 3: the date gives no year and month
    Exhausted,  // no free number left (the month's serials, or the sequence)
    ReadFailed, // the own slip number key could not be read
};

// The YYMM prefix of own slip number kind 1 (today), 2 (order date) or 3
// (delivery date); empty when the kind takes no prefix or the date gives no
// two-digit year and a month 01 to 12.
QString ownSlipPrefix(int16_t kind, const DHeadRecord& header, const plat::vb::Date& today);

// Kind 0: raises seq by 1 (then further past every number in use) and gives
// the number. seq is the stored, unreduced sequence.
NumberingStatus nextSequenceNumber(int32_t& seq, int64_t& ownSlipNo, QString& ownSlipNoText,
                                   const QSet<QString>& alsoTaken = {});

// Kinds 1 to 3: the serial after the highest in use with this prefix (the
// lowest free one after 9999), as text and number.
NumberingStatus nextPrefixNumber(const QString& prefix, int64_t& ownSlipNo,
                                 QString& ownSlipNoText, const QSet<QString>& alsoTaken = {});

}  // namespace zd
