// The invoice layout files of "Data2", 256-byte records, packed little-endian
// with code page 932 fixed texts, opened at start-up in the read slots 49-51
// and read and written through them only:
//   SPRINT.KMB  (49): 1 row base, 2 column base (font records), 3-22 ruled
//                     lines (eight a record), item n at n + 50 (font
//                     records), 300 printer switches (font record);
//   SPRINT2.KMB (50): item n's text at n + 50 (53-67 the own-company lines),
//                     300 the invoice printer's device name;
//   SPRINT3.KMB (51): 300 the paper-size choice (management record shape).
// A record shorter than 256 bytes leaves the rest of its slot as it was.
#pragma once

#include "datastore/Kanri.h"
#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace elvaro {

constexpr int32_t kRecRowBase = 1;
constexpr int32_t kRecColumnBase = 2;
constexpr int32_t kRecKeisenFirst = 3;
constexpr int32_t kRecKeisenLast = 22;
constexpr int32_t kKeisenRecords = kRecKeisenLast - kRecKeisenFirst + 1;
constexpr int kLinesPerKeisen = 8;
constexpr int kKeisenSlots = kKeisenRecords * kLinesPerKeisen;  // 160
constexpr int32_t kRecPrinter = 300;
constexpr int32_t kRecOwnCompanyFirst = 53;  // items 3-17
constexpr int32_t kRecOwnCompanyLast = 67;
constexpr int kTextLength = 256;

// Ruled line n lies in record 3 + n / 8, slot n % 8; item n in record n + 50.
inline int32_t keisenRecordOf(int line) { return kRecKeisenFirst + line / kLinesPerKeisen; }
inline int keisenSlotOf(int line) { return line % kLinesPerKeisen; }
inline int32_t itemRecordOf(int item) { return item + 50; }

// Font record of SPRINT.KMB: the shape of the management files' font
// records (datastore/Kanri.h), one codec for both. Items use name, size,
// bold, X, Y, underline and print; records 1, 2 and 300 keep their settings
// in the ten numbers and ten bytes.
using SPrintFontRecord = zd::FontRecord;

// Ruled-line record: 256 bytes, eight lines kept as arrays over the slots.
// Count is the number of lines in use, meaningful in record 3 only.
struct KeisenRecord {
    static constexpr int kSize = 256;
    int16_t Count = 0;                 // 0
    std::array<float, 8> X1{};         // 2   columns and rows of the two ends
    std::array<float, 8> X2{};         // 34
    std::array<float, 8> Y1{};         // 66
    std::array<float, 8> Y2{};         // 98
    std::array<int16_t, 8> Width{};    // 130 printer pixels, 1-99
    std::array<int16_t, 8> Style{};    // 146 0 solid ... 6 inside solid
    std::array<int16_t, 8> Box{};      // 162 0 box, 1 line, 2 filled box
    std::array<int32_t, 8> Color{};    // 178 RGB, red in the low byte
    QByteArray Reserved = QByteArray(46, '\0');  // 210, not used
    bool operator==(const KeisenRecord&) const = default;
};

// Text record of SPRINT2.KMB: one fixed text of 256 bytes, read as stored
// (NULs and padding included), written left-aligned and padded with blanks.
struct SPrintTextRecord {
    static constexpr int kSize = kTextLength;
    QString Text;  // 0: 256
    bool operator==(const SPrintTextRecord&) const = default;
};

void encode(const KeisenRecord& r, zd::RecordBytes& out);
void decode(const zd::RecordBytes& in, KeisenRecord& r);
void encode(const SPrintTextRecord& r, zd::RecordBytes& out);
void decode(const zd::RecordBytes& in, SPrintTextRecord& r);

// The empty ruled-line record: all zero bytes.
KeisenRecord Fnc_InitKeisen();

// Readers: the buffer is emptied, then record n is read. A record beyond the
// end of the file reads as empty and succeeds; a sharing violation is
// retried after the pause, at most 11 times. False on any other failure, the
// empty record left in the buffer. held (when given) receives how many of the
// record's bytes the file holds: 0 beyond its end, fewer than the record's
// size when the file ends inside it (a damaged file, layoutDamageMessage).
bool Fnc_ReadKeisen(int32_t record, KeisenRecord& buffer, int32_t* held = nullptr);
bool Fnc_ReadSPrint(int32_t record, SPrintFontRecord& buffer, int32_t* held = nullptr);
bool Fnc_ReadSPrint2(int32_t record, SPrintTextRecord& buffer, int32_t* held = nullptr);
bool Fnc_ReadSPrint3(int32_t record, zd::KanriRecord& buffer, int32_t* held = nullptr);
// True when a record of size bytes is cut by the end of its file.
inline bool cutShort(int32_t held, int size) { return held > 0 && held < size; }

// Locked writers: lock record n, write the whole record, unlock. False with
// nothing written when the lock is refused, False after a failed write (no
// lock left behind).
bool Fnc_WriteKeisen(int32_t record, const KeisenRecord& buffer);
bool Fnc_WriteSPrint(int32_t record, const SPrintFontRecord& buffer);
bool Fnc_WriteSPrint2(int32_t record, const SPrintTextRecord& buffer);
bool Fnc_WriteSPrint3(int32_t record, const zd::KanriRecord& buffer);

// The text of a record as the screens take it: cut at its first NUL and
// trimmed of half-width blanks on the right only.
QString storedText(const SPrintTextRecord& r);
// A font name as the screens and the printer take it: cut at its first NUL
// and trimmed on both sides.
QString storedFontName(const SPrintFontRecord& r);

// "請求書レイアウトのファイル「SPRINT.KMB」が壊れています。" and what to do.
QString layoutDamageMessage(const QString& fileName);

}  // namespace elvaro
