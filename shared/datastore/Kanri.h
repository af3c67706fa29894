// Record shapes of the management files KANRI.KMB (slot 0, write set 100) and
// KANRI2.KMB (slot 1), both of 256-byte records, packed little-endian with
// code page 932 fixed texts at the start of the record; the rest of the
// record is never written. Readers and locked writers take a flag: false the
// management file through slot 0, true the per-computer file through slot 1.
#pragma once

#include "datastore/RecordBytes.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zd {

constexpr int kKanriRecordLength = 256;

// Management record: 240 bytes.
struct KanriRecord {
    static constexpr int kSize = 240;
    std::array<QString, 3> Texts;   // 0: 3 x 20
    std::array<int32_t, 10> NumA{};  // 60
    std::array<int32_t, 10> NumB{};  // 100
    std::array<uint8_t, 100> Bytes{};  // 140
    bool operator==(const KanriRecord&) const = default;
};

// Font record: 132 bytes, one shape for the barcode records of KANRI2.KMB
// and the records of the invoice layout's SPRINT.KMB. The fields at 68-77,
// 128 and 130 are those of a layout item; a barcode record only carries
// them (the floats keep whatever bits they were read with). Switches in 16
// bits are 0 or -1, read as on when not 0.
struct FontRecord {
    static constexpr int kSize = 132;
    QString FontName;                 // 0: 64
    float FontSize = 0;               // 64 points; an item's 0 or less keeps the size
    int16_t Bold = 0;                 // 68
    float X = 0;                      // 70 an item's column of the top-left corner
    float Y = 0;                      // 74 an item's row of the top-left corner
    std::array<float, 10> Values{};   // 78
    std::array<uint8_t, 10> Bytes{};  // 118
    int16_t Underline = 0;            // 128
    int16_t PrintFlag = 0;            // 130 an item is printed only when on
    bool operator==(const FontRecord&) const = default;
};

// Printer record: 256 bytes, the device name; all spaces = no printer chosen.
struct PrinterRecord {
    static constexpr int kSize = 256;
    QString DeviceName;  // 0: 256
    bool operator==(const PrinterRecord&) const = default;
};

// Paper record: 100 bytes.
struct PaperRecord {
    static constexpr int kSize = 100;
    QString FontName;              // 0: 64
    float FontSize = 0;            // 64
    int32_t PaperSize1 = 0;        // 68
    int32_t PaperSize2 = 0;        // 72
    uint8_t PaperSizeGiven = 0;    // 76
    std::array<uint8_t, 21> Align{};  // 77
    uint8_t SlipNoPosition = 0;    // 98
    uint8_t SetupEverySlip = 0;    // 99
    bool operator==(const PaperRecord&) const = default;
};

// Print-option record: 240 bytes.
struct PrintOptionRecord {
    static constexpr int kSize = 240;
    std::array<int32_t, 10> NumA{};    // 0
    std::array<int32_t, 10> NumB{};    // 40
    std::array<uint8_t, 160> Bytes{};  // 80
    bool operator==(const PrintOptionRecord&) const = default;
};

// Print-position record: 248 bytes, 124 signed 16-bit numbers.
struct PrtCoordRecord {
    static constexpr int kSize = 248;
    std::array<int16_t, 124> Num{};  // 0
    bool operator==(const PrtCoordRecord&) const = default;
};

// Codecs: encode fills the packed bytes field by field; decode reads them.
void encode(const KanriRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, KanriRecord& r);
void encode(const FontRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, FontRecord& r);
void encode(const PrinterRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, PrinterRecord& r);
void encode(const PaperRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, PaperRecord& r);
void encode(const PrintOptionRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, PrintOptionRecord& r);
void encode(const PrtCoordRecord& r, RecordBytes& out);
void decode(const RecordBytes& in, PrtCoordRecord& r);

// Empty records: every number 0, every text of NUL characters.
KanriRecord Fnc_InitKanri();
FontRecord Fnc_InitSPrint();
PrinterRecord Fnc_InitPrinterInfo();
PaperRecord Fnc_InitPaperInfo();
PrintOptionRecord Fnc_InitPrintOption();
PrtCoordRecord Fnc_InitPrtCoord();

// Readers: the buffer is emptied, then record n is read; True when read.
bool Fnc_ReadKanri(int32_t record, KanriRecord& buffer, bool perComputer);
bool Fnc_ReadBarCodeInfo(int32_t record, FontRecord& buffer, bool perComputer);
bool Fnc_ReadPrinterInfo(int32_t record, PrinterRecord& buffer, bool perComputer);
bool Fnc_ReadPaperInfo(int32_t record, PaperRecord& buffer, bool perComputer);
bool Fnc_ReadPrintOption(int32_t record, PrintOptionRecord& buffer, bool perComputer);
bool Fnc_ReadPrtCoord(int32_t record, PrtCoordRecord& buffer, bool perComputer);

// Locked writers: lock record n, write, unlock; False with nothing written
// when the lock cannot be had.
bool Fnc_WriteKanri(int32_t record, const KanriRecord& buffer, bool perComputer);
bool Fnc_WriteBarCodeInfo(int32_t record, const FontRecord& buffer, bool perComputer);
bool Fnc_WritePrinterInfo(int32_t record, const PrinterRecord& buffer, bool perComputer);
bool Fnc_WritePaperInfo(int32_t record, const PaperRecord& buffer, bool perComputer);
bool Fnc_WritePrintOption(int32_t record, const PrintOptionRecord& buffer, bool perComputer);
bool Fnc_WritePrtCoord(int32_t record, const PrtCoordRecord& buffer, bool perComputer);

// True when another program holds management record `record` locked (a
// read of it through slot 0 is refused with 70), tried once: a writer that
// holds it for long (a key rebuild) rather than a file that cannot be read.
bool kanriRecordHeldElsewhere(int32_t record);

// What a program says when it cannot start because another program holds
// the management record it reads at start-up (a key rebuild runs).
QString kanriHeldText();

}  // namespace zd
