// Whether the invoice names its sender: the own-company lines the layout
// prints (postal code, address, name, telephone) must hold a text, and a
// bank line still holding the text a new layout starts with (取引先銀行1 and
// 2) is a sample, not the company's bank: it is not printed until changed.
// The print run and the preview say what is missing and where it is set.
#pragma once

#include "elvaro/core/InvoiceLayout.h"

#include <QString>
#include <QStringList>

namespace elvaro {

// Whether text is the initial sample of own-company item 8 to 12.
bool isSampleBankLine(int item, const QString& text);

struct SenderGaps {
    QStringList empty;        // labels of the printed own-company lines without a text
    QStringList sampleBanks;  // labels of the printed bank lines that hold their sample
    bool any() const { return !empty.isEmpty() || !sampleBanks.isEmpty(); }
};
SenderGaps senderGaps(const InvoiceLayout& layout);

// What is missing and where it is set (lines end in CR LF); empty when
// nothing is.
QString senderNotice(const SenderGaps& gaps);

}  // namespace elvaro
