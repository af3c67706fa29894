/*
 * Translates six record shapes between structs and packed bytes and moves them to and from the two
 * management files. Each public reader or writer hands its typed buffer to a shared template: the
 * buffer's type selects the shape, the perComputer flag the file. Nothing here ties a record
 * number to a shape, so a caller must read a record in the shape it was written in. The last two
 * functions serve start-up, telling a record that is locked elsewhere from one that cannot be read
 * for another reason.
 */
#include "datastore/Kanri.h"

#include "platform/files.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"

namespace zd {

// The fields fill 60 + 40 + 40 + 100 = 240 bytes without a gap. The 16 bytes after them are in
// use: in the lock records of the key families the key journal keeps its mark there, so this shape
// must not grow.
void encode(const KanriRecord& r, RecordBytes& out) {
    for (int i = 0; i < 3; ++i) out.text(0 + 20 * i, 20, r.Texts[i]);
    for (int i = 0; i < 10; ++i) out.i32(60 + 4 * i, r.NumA[i]);
    for (int i = 0; i < 10; ++i) out.i32(100 + 4 * i, r.NumB[i]);
    for (int i = 0; i < 100; ++i) out.u8(140 + i, r.Bytes[i]);
}

void decode(const RecordBytes& in, KanriRecord& r) {
    for (int i = 0; i < 3; ++i) r.Texts[i] = in.text(0 + 20 * i, 20);
    for (int i = 0; i < 10; ++i) r.NumA[i] = in.i32(60 + 4 * i);
    for (int i = 0; i < 10; ++i) r.NumB[i] = in.i32(100 + 4 * i);
    for (int i = 0; i < 100; ++i) r.Bytes[i] = in.u8(140 + i);
}

// The 2-byte Bold at 68 puts the floats at 70, 74 and 78 off a 4-byte boundary, so the struct
// cannot be copied as one block and each field goes to its own offset. Values end at 78 + 40 = 118
// and Bytes at 128.
void encode(const FontRecord& r, RecordBytes& out) {
    out.text(0, 64, r.FontName);
    out.f32(64, r.FontSize);
    out.i16(68, r.Bold);
    out.f32(70, r.X);
    out.f32(74, r.Y);
    for (int i = 0; i < 10; ++i) out.f32(78 + 4 * i, r.Values[i]);
    for (int i = 0; i < 10; ++i) out.u8(118 + i, r.Bytes[i]);
    out.i16(128, r.Underline);
    out.i16(130, r.PrintFlag);
}

void decode(const RecordBytes& in, FontRecord& r) {
    r.FontName = in.text(0, 64);
    r.FontSize = in.f32(64);
    r.Bold = in.i16(68);
    r.X = in.f32(70);
    r.Y = in.f32(74);
    for (int i = 0; i < 10; ++i) r.Values[i] = in.f32(78 + 4 * i);
    for (int i = 0; i < 10; ++i) r.Bytes[i] = in.u8(118 + i);
    r.Underline = in.i16(128);
    r.PrintFlag = in.i16(130);
}

// The name spans the whole 256-byte record, bytes 240 to 255 included, so this shape must not be
// written to a record of KANRI.KMB that carries a key journal mark.
void encode(const PrinterRecord& r, RecordBytes& out) { out.text(0, 256, r.DeviceName); }

void decode(const RecordBytes& in, PrinterRecord& r) { r.DeviceName = in.text(0, 256); }

void encode(const PaperRecord& r, RecordBytes& out) {
    out.text(0, 64, r.FontName);
    out.f32(64, r.FontSize);
    out.i32(68, r.PaperSize1);
    out.i32(72, r.PaperSize2);
    out.u8(76, r.PaperSizeGiven);
    // 21 single bytes from 77 to 97, which is why the next field starts at 98.
    for (int i = 0; i < 21; ++i) out.u8(77 + i, r.Align[i]);
    out.u8(98, r.SlipNoPosition);
    out.u8(99, r.SetupEverySlip);
}

void decode(const RecordBytes& in, PaperRecord& r) {
    r.FontName = in.text(0, 64);
    r.FontSize = in.f32(64);
    r.PaperSize1 = in.i32(68);
    r.PaperSize2 = in.i32(72);
    r.PaperSizeGiven = in.u8(76);
    for (int i = 0; i < 21; ++i) r.Align[i] = in.u8(77 + i);
    r.SlipNoPosition = in.u8(98);
    r.SetupEverySlip = in.u8(99);
}

void encode(const PrintOptionRecord& r, RecordBytes& out) {
    for (int i = 0; i < 10; ++i) out.i32(0 + 4 * i, r.NumA[i]);
    for (int i = 0; i < 10; ++i) out.i32(40 + 4 * i, r.NumB[i]);
    for (int i = 0; i < 160; ++i) out.u8(80 + i, r.Bytes[i]);
}

void decode(const RecordBytes& in, PrintOptionRecord& r) {
    for (int i = 0; i < 10; ++i) r.NumA[i] = in.i32(0 + 4 * i);
    for (int i = 0; i < 10; ++i) r.NumB[i] = in.i32(40 + 4 * i);
    for (int i = 0; i < 160; ++i) r.Bytes[i] = in.u8(80 + i);
}

// The last number, index 123, lies at 246 and ends at 248, so this shape too reaches past byte
// 240.
void encode(const PrtCoordRecord& r, RecordBytes& out) {
    for (int i = 0; i < 124; ++i) out.i16(0 + 2 * i, r.Num[i]);
}

void decode(const RecordBytes& in, PrtCoordRecord& r) {
    for (int i = 0; i < 124; ++i) r.Num[i] = in.i16(0 + 2 * i);
}

// Texts start as NUL characters, not blanks. A caller that needs blanks, as in a printer name that
// means no printer chosen, has to set them itself.
KanriRecord Fnc_InitKanri() { return emptyRecord<KanriRecord>(); }
FontRecord Fnc_InitSPrint() { return emptyRecord<FontRecord>(); }
PrinterRecord Fnc_InitPrinterInfo() { return emptyRecord<PrinterRecord>(); }
PaperRecord Fnc_InitPaperInfo() { return emptyRecord<PaperRecord>(); }
PrintOptionRecord Fnc_InitPrintOption() { return emptyRecord<PrintOptionRecord>(); }
PrtCoordRecord Fnc_InitPrtCoord() { return emptyRecord<PrtCoordRecord>(); }

namespace {

int kanriSlot(bool perComputer) { return perComputer ? kSlotKanri2 : kSlotKanri; }

template <typename R>
bool readKanriShape(int32_t record, R& buffer, bool perComputer) {
    return readRecord(kanriSlot(perComputer), record, buffer);
}

// The record locked is the one written, so writers of different records do not wait for each
// other; group writes, in contrast, all share one lock record.
template <typename R>
bool writeKanriShape(int32_t record, const R& buffer, bool perComputer) {
    return lockedWriteRecord(kanriSlot(perComputer), record, buffer);
}

}  // namespace

// The buffer is emptied before the read, so after False the caller's earlier values are gone;
// settings that must survive a failed read belong in another variable.
bool Fnc_ReadKanri(int32_t record, KanriRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}
bool Fnc_ReadBarCodeInfo(int32_t record, FontRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}
bool Fnc_ReadPrinterInfo(int32_t record, PrinterRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}
bool Fnc_ReadPaperInfo(int32_t record, PaperRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}
bool Fnc_ReadPrintOption(int32_t record, PrintOptionRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}
bool Fnc_ReadPrtCoord(int32_t record, PrtCoordRecord& buffer, bool perComputer) {
    return readKanriShape(record, buffer, perComputer);
}

// A writer replaces the whole shape, so changing one field means reading the record, altering it
// and writing it back. The lock spans the write alone, not the read the caller made before it.
bool Fnc_WriteKanri(int32_t record, const KanriRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}
bool Fnc_WriteBarCodeInfo(int32_t record, const FontRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}
bool Fnc_WritePrinterInfo(int32_t record, const PrinterRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}
bool Fnc_WritePaperInfo(int32_t record, const PaperRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}
bool Fnc_WritePrintOption(int32_t record, const PrintOptionRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}
bool Fnc_WritePrtCoord(int32_t record, const PrtCoordRecord& buffer, bool perComputer) {
    return writeKanriShape(record, buffer, perComputer);
}

bool kanriRecordHeldElsewhere(int32_t record) {
    const int16_t no = FileSlot[kSlotKanri];
    // A slot that is not open, or a number below 1, counts as not held: False here does not
    // promise that the record can be read.
    if (!no || record < 1) return false;
    char b = 0;
    // One byte is enough, since a locked record refuses a read of any part of it; record 40 is
    // probed at 39 x 256 = 9984. Only the permission error means held, so success and every other
    // error give False.
    return plat::files::getBytes(no, int64_t(record - 1) * kKanriRecordLength, &b, 1) == plat::kErrPermissionDenied;
}

QString kanriHeldText() {
    return QStringLiteral("他のプログラムが検索キーの再構築などで管理ファイルを使用しています。\r\n"
                          "終わるまで待ってから、もう一度起動して下さい。");
}

}  // namespace zd
