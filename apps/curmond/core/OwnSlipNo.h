// The own slip number kind and first number chosen for a new management
// file, and the invoice date kind of management record 39: the rules of
// their dialogs, apart from the windows.
#pragma once

#include <QString>
#include <cstdint>

namespace curmond {

// Kinds: 0 a running number from 1, 1-3 year and month of the entry, order
// or delivery date followed by a four-digit running number.
constexpr int kOwnSlipKinds = 4;

// The start box while a kind is selected: its character limit and the
// allowed range shown beside it.
struct StartBoxRule {
    int maxLength;
    QString rangeText;
};
StartBoxRule startBoxRule(int kind);
// The highest first number of kind: 9999 for the kinds of a month's four
// digits (1-3), 99999999 for the plain run (0).
int32_t highestStartNumber(int kind);

// The start box text after a kind is chosen: under kinds 1-3 a number
// outside 1-9999 (or no number) becomes 1, shown in plain digits; under
// kind 0 the text stays.
QString startTextOnKind(int kind, const QString& text);

// The first own slip number accepted from the box: the number when it lies
// in the kind's range, else 1.
int32_t acceptedStartNumber(int kind, const QString& text);

// The message that refuses a start number the box would not give as typed
// (no whole number, or one outside the kind's range), naming the box and
// the range; empty for such a number and for an empty box, which gives 1.
QString startNumberRefusal(int kind, const QString& text);

// The option of the invoice date dialog for element 2 of record 39: 1
// delivery date, 2 actual delivery date, anything else the order date (0).
int invoiceDateOption(int32_t storedValue);

}  // namespace curmond
