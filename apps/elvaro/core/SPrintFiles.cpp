/*
 * Translates the layout records to and from their 256-byte images and reads or writes them one at
 * a time through the three file slots. The readers share readLayout, which picks the decoder by
 * the buffer's type; the writers leave locking and encoding to lockedWriteRecord. Registrations
 * that must change several records together go through RecordBatch instead.
 */
#include "elvaro/core/SPrintFiles.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace elvaro {

// Each field has its own block of eight values, not one block per line: slot 7 has X1 at 2 + 28 =
// 30, ending just before X2 at 34. The colors end at byte 209 and the 46 reserved bytes fill the
// record up to 256.
void encode(const KeisenRecord& r, zd::RecordBytes& out) {
    out.i16(0, r.Count);
    for (int s = 0; s < 8; ++s) {
        out.f32(2 + 4 * s, r.X1[s]);
        out.f32(34 + 4 * s, r.X2[s]);
        out.f32(66 + 4 * s, r.Y1[s]);
        out.f32(98 + 4 * s, r.Y2[s]);
        out.i16(130 + 2 * s, r.Width[s]);
        out.i16(146 + 2 * s, r.Style[s]);
        out.i16(162 + 2 * s, r.Box[s]);
        out.i32(178 + 4 * s, r.Color[s]);
    }
    out.raw(210, 46, r.Reserved);
}

// Offsets and widths must match encode exactly, or a record read and written back would change.
void decode(const zd::RecordBytes& in, KeisenRecord& r) {
    r.Count = in.i16(0);
    for (int s = 0; s < 8; ++s) {
        r.X1[s] = in.f32(2 + 4 * s);
        r.X2[s] = in.f32(34 + 4 * s);
        r.Y1[s] = in.f32(66 + 4 * s);
        r.Y2[s] = in.f32(98 + 4 * s);
        r.Width[s] = in.i16(130 + 2 * s);
        r.Style[s] = in.i16(146 + 2 * s);
        r.Box[s] = in.i16(162 + 2 * s);
        r.Color[s] = in.i32(178 + 4 * s);
    }
    // Kept as read, so that rewriting a record does not wipe these bytes.
    r.Reserved = in.raw(210, 46);
}

void encode(const SPrintTextRecord& r, zd::RecordBytes& out) { out.text(0, kTextLength, r.Text); }

void decode(const zd::RecordBytes& in, SPrintTextRecord& r) { r.Text = in.text(0, kTextLength); }

KeisenRecord Fnc_InitKeisen() { return zd::emptyRecord<KeisenRecord>(); }

namespace {

// R supplies both the length to read and, through overloading, the decode that fills the buffer.
template <typename R>
bool readLayout(int slot, int32_t record, R& buffer, int32_t* held) {
    QByteArray bytes;
    zd::RetryCounter retry;
    int32_t got = 0;
    const bool ok = zd::readRecordBytes(slot, record, R::kSize, bytes, retry, &got);
    // Zero after a failure, so cutShort does not take an unreadable record for a damaged file.
    if (held) *held = ok ? got : 0;
    // A failed read leaves the empty record, not what came before the failure.
    decode(zd::RecordBytes(ok ? bytes : QByteArray(), R::kSize), buffer);
    return ok;
}

}  // namespace

// Shares its slot with Fnc_ReadSPrint. The bytes do not tell their shape, so the caller must
// choose the reader that suits the record number.
bool Fnc_ReadKeisen(int32_t record, KeisenRecord& buffer, int32_t* held) {
    return readLayout(zd::kSlotSPrint, record, buffer, held);
}
bool Fnc_ReadSPrint(int32_t record, SPrintFontRecord& buffer, int32_t* held) {
    return readLayout(zd::kSlotSPrint, record, buffer, held);
}
bool Fnc_ReadSPrint2(int32_t record, SPrintTextRecord& buffer, int32_t* held) {
    return readLayout(zd::kSlotSPrint2, record, buffer, held);
}
bool Fnc_ReadSPrint3(int32_t record, zd::KanriRecord& buffer, int32_t* held) {
    return readLayout(zd::kSlotSPrint3, record, buffer, held);
}

bool Fnc_WriteKeisen(int32_t record, const KeisenRecord& buffer) {
    return zd::lockedWriteRecord(zd::kSlotSPrint, record, buffer);
}
bool Fnc_WriteSPrint(int32_t record, const SPrintFontRecord& buffer) {
    return zd::lockedWriteRecord(zd::kSlotSPrint, record, buffer);
}
bool Fnc_WriteSPrint2(int32_t record, const SPrintTextRecord& buffer) {
    return zd::lockedWriteRecord(zd::kSlotSPrint2, record, buffer);
}
bool Fnc_WriteSPrint3(int32_t record, const zd::KanriRecord& buffer) {
    return zd::lockedWriteRecord(zd::kSlotSPrint3, record, buffer);
}

// Mode 3 keeps leading blanks, which belong to the printed text; the font name below uses mode 1,
// which trims both sides.
QString storedText(const SPrintTextRecord& r) { return zd::Fnc_CutNullStr(r.Text, 3); }

QString storedFontName(const SPrintFontRecord& r) { return zd::Fnc_CutNullStr(r.FontName, 1); }

QString layoutDamageMessage(const QString& fileName) {
    return QStringLiteral("請求書レイアウトのファイル「%1」が壊れています。\r\n"
                          "表示された内容を確かめて、登録し直してください。")
        .arg(fileName);
}

}  // namespace elvaro
