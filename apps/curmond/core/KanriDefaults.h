// The factory content of a new management file KANRI.KMB: records 1 to 39 of
// 256 bytes each, KanriRecords (three 20-byte code page 932 texts, two
// arrays of ten 32-bit numbers, a byte array of 100) but for record 12 (256
// blanks), 13 (a 100-byte font record) and 23 (the 80-byte function-key
// block). Records 28, 29 and 33 are left as zero bytes; the rest of every
// 256-byte slot past its record is zero.
#pragma once

#include "datastore/Kanri.h"

#include <QByteArray>
#include <cstdint>

namespace curmond {

constexpr int32_t kKanriDefaultRecords = 39;

// A blank management record: texts of 20 blanks, numbers and bytes 0.
zd::KanriRecord Fnc_ClearKanriBuff();

// Blanks the buffer, then sets the byte array of records 5 to 11, 17, 19, 22
// and 24 to their defaults; any other record stays blank. True.
bool Fnc_SetKanriDefault(int32_t record, zd::KanriRecord& buffer);

// The 256-byte slot of default record n (1 to 39) with the own slip number
// kind and start minus 1 in record 4.
QByteArray defaultKanriSlot(int32_t record, int16_t ownSlipKind, int32_t ownSlipStartMinus1);

// The whole new file, records 1 to 39.
QByteArray defaultKanriImage(int16_t ownSlipKind, int32_t ownSlipStartMinus1);

}  // namespace curmond
