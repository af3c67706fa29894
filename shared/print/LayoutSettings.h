// The print item catalogue and the layout records of a slip kind and
// pattern in KANRI2.KMB: print block +2 the margins (hundredths of a mm, as
// signed 32-bit numbers at bytes 0 and 4) and the horizontal whole
// millimetres, +3 the vertical whole millimetres, +6 the item flags (option
// bytes at 80); bar-code block +0 and +1 the horizontal and vertical tenths
// digits. Item n is number 24 + n of a position record and byte n of the
// flags.
#pragma once

#include "datastore/Kanri.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zd {

// The number of item 0 in a position record (byte 48).
constexpr int kLayoutItemNumber0 = 24;

// "A欄" ... "バーコード品名・規格" for items 0-58; empty for others.
QString printItemName(int item);
// Whether the layout of kind (0-6) places item; one it does not is listed
// as "項目指定なし".
bool printItemOnKind(int32_t kind, int item);
// The offset the defaults give item on kind, in tenths of a millimetre
// (axis 0 horizontal, 1 vertical): only the two bar codes of kinds 0-4 move.
int defaultItemOffsetTenths(int32_t kind, int item, int axis);

// The five layout records of one pattern.
struct LayoutRecords {
    std::array<PrtCoordRecord, 2> whole;   // print block +2 (with the margins), +3
    std::array<PrtCoordRecord, 2> tenths;  // bar-code block +0, +1
    PrintOptionRecord flags;               // print block +6
    bool operator==(const LayoutRecords&) const = default;
};

// Margin 0 left, 1 top, in hundredths of a millimetre.
int32_t layoutMargin(const LayoutRecords& r, int index);
void setLayoutMargin(LayoutRecords& r, int index, int32_t hundredths);

// The offset text of a whole and a tenths digit as the readers take it:
// "-32.0", "12.7".
QString offsetText(int16_t whole, int16_t tenths);
// A numeric text as the whole millimetres (toward zero) and the first
// decimal of its magnitude; later decimals are dropped. False for a text
// that is not a number, beyond ±255.9, or negative under 1 mm with a tenths
// digit (the readers would take it as positive).
bool splitOffset(const QString& text, int16_t& whole, int16_t& tenths);

// The records of kind and pattern; one that cannot be read is all zeros.
LayoutRecords readLayoutRecords(int32_t kind, int32_t pattern);
// Writes the five records, each under its lock; False when one failed (the
// others are still written).
bool writeLayoutRecords(int32_t kind, int32_t pattern, const LayoutRecords& r);

}  // namespace zd
