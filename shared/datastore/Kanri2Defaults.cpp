/*
 * Fills an empty per-computer settings file with default records for every slip kind and pattern,
 * and carries print settings of an older layout over to the barcode position records. Both jobs
 * meet in the first number of each second option record: 0 means its bytes are still to be moved,
 * anything else that they have been. The filling sets that number itself, so that a later
 * conversion leaves the fresh defaults alone. Both go on after a failed record and report it in
 * the result.
 */
#include "datastore/Kanri2Defaults.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "platform/files.h"

namespace zd {

// Items fall into three groups by the slip kinds that leave them out: 2, 3 and 4, or 2 and 4, or 2
// alone. On kind 3, item 11 gives 0 but item 18 gives 1; on kind 4, item 21 gives 1. An item or
// kind not listed gives 1.
uint8_t Fnc_GetDefPrintItemOnOff(int32_t kind, int32_t item) {
    switch (item) {
    case 11: case 12: case 13: case 17: case 27:
    case 46: case 47: case 48: case 49: case 50:
        return (kind == 2 || kind == 3 || kind == 4) ? 0 : 1;
    case 18: case 31: case 40: case 41: case 42:
    case 43: case 44: case 45: case 51: case 52:
    case 58:
        return (kind == 2 || kind == 4) ? 0 : 1;
    case 21:
        return kind == 2 ? 0 : 1;
    default:
        return 1;
    }
}

namespace {

constexpr bool kPerComputer = true;

// A position record with only numbers 81 and 82 set; the other 122 stay 0.
PrtCoordRecord coord(int16_t n81, int16_t n82) {
    PrtCoordRecord r = Fnc_InitPrtCoord();
    r.Num[81] = n81;
    r.Num[82] = n82;
    return r;
}

FontRecord barcode(float value0, std::array<uint8_t, 10> bytes) {
    FontRecord r = Fnc_InitSPrint();
    r.FontName = QString(64, u' ');
    r.FontSize = 16.0f;
    r.Values[0] = value0;
    r.Values[1] = 0.2f;
    r.Values[2] = 2.2f;
    r.Bytes = bytes;
    return r;
}

// Numbers the first `codes` bytes from 1 and leaves the rest 0: 28 gives 1 to 28 in bytes 0 to 27.
// The array holds 100 bytes, so `codes` must not exceed that.
KanriRecord itemPattern(int codes) {
    KanriRecord r = Fnc_InitKanri();
    for (int i = 0; i < codes; ++i) r.Bytes[i] = uint8_t(i + 1);
    return r;
}

}  // namespace

bool Fnc_ClientKanriFileInit() {
    int64_t length = 0;
    if (plat::files::length(FileSlot[kSlotKanri2], length) != 0) return false;
    // Only the length is looked at, not the contents, so settings already made on this computer
    // are never overwritten by defaults.
    if (length > 0) return true;

    bool all = true;
    // The write is the argument and so runs before `all` is looked at: an earlier failure does not
    // stop later records from being written.
    auto note = [&](bool ok) { all = all && ok; };
    // One pair per slip kind for numbers 81 and 82. Kind 3, for example, gets -70 and 5 in its
    // first position record and -23 and 1 in its second; kinds 5 and 6 stay at 0.
    static constexpr int16_t kPos1[kSlipKinds][2] = {{-32, 5}, {-37, 5}, {5, 0}, {-70, 5},
                                                      {-110, 0}, {0, 0}, {0, 0}};
    static constexpr int16_t kPos2[kSlipKinds][2] = {{76, 1}, {87, 1}, {-15, 1}, {-23, 1},
                                                      {87, 1}, {0, 0}, {0, 0}};
    static constexpr int16_t kBarPos2[kSlipKinds][2] = {{0, 2}, {5, 2}, {0, 2}, {5, 2},
                                                         {0, 2}, {0, 0}, {0, 0}};

    for (int p = 0; p < kPatterns; ++p) {
        for (int t = 0; t < kSlipKinds; ++t) {
            // The blocks of 8 run without overlap: the last, for kind 6 and pattern 10, starts at
            // 17 + 528 + 80 = 625 and ends at 632, just before the first barcode block at 633.
            const int32_t r = printBlockRecord(t, p);
            PrinterRecord printer = Fnc_InitPrinterInfo();
            // Blanks rather than the NULs of the empty record, since an all-blank name is what
            // stands for no printer chosen.
            printer.DeviceName = QString(256, u' ');
            note(Fnc_WritePrinterInfo(r, printer, kPerComputer));
            PaperRecord paper = Fnc_InitPaperInfo();
            paper.FontName = QStringLiteral("ＭＳ 明朝");
            paper.FontSize = 11.0f;
            paper.PaperSize1 = 11;
            paper.PaperSize2 = 5;
            note(Fnc_WritePaperInfo(r + 1, paper, kPerComputer));
            note(Fnc_WritePrtCoord(r + 2, coord(kPos1[t][0], kPos1[t][1]), kPerComputer));
            note(Fnc_WritePrtCoord(r + 3, coord(kPos2[t][0], kPos2[t][1]), kPerComputer));
            note(Fnc_WritePrintOption(r + 4, Fnc_InitPrintOption(), kPerComputer));
            note(Fnc_WritePrintOption(r + 5, Fnc_InitPrintOption(), kPerComputer));
            PrintOptionRecord items = Fnc_InitPrintOption();
            // Bytes 0 to 58 take the on/off values for this slip kind, the same in every pattern;
            // the bytes after them stay 0.
            for (int j = 0; j < kPrintItems; ++j) items.Bytes[j] = Fnc_GetDefPrintItemOnOff(t, j);
            note(Fnc_WritePrintOption(r + 6, items, kPerComputer));
        }
    }
    for (int p = 0; p < kPatterns; ++p) {
        for (int t = 0; t < kSlipKinds; ++t) {
            const int32_t b = barcodeBlockRecord(t, p);
            note(Fnc_WritePrtCoord(b, Fnc_InitPrtCoord(), kPerComputer));
            note(Fnc_WritePrtCoord(b + 1, coord(kBarPos2[t][0], kBarPos2[t][1]), kPerComputer));
        }
    }
    for (int p = 0; p < kPatterns; ++p) {
        for (int t = 0; t < kSlipKinds; ++t) {
            const int32_t b = barcodeBlockRecord(t, p);
            note(Fnc_WritePrintOption(b + 2, Fnc_InitPrintOption(), kPerComputer));
            const float height = (t == 2 || t == 3) ? 6.0f : 11.0f;
            note(Fnc_WriteBarCodeInfo(b + 3, barcode(height, {0, 0, 0, 0, 1, 1, 1, 1, 0, 0}),
                                      kPerComputer));
            note(Fnc_WriteBarCodeInfo(b + 4, barcode(5.0f, {0, 0, 0, 0, 0, 1, 1, 1, 0, 0}),
                                      kPerComputer));
        }
    }
    // The converted mark of the old print settings (see Fnc_ConvertPrintSetting).
    for (int p = 0; p < kPatterns; ++p) {
        for (int t = 0; t < kSlipKinds; ++t) {
            const int32_t r = printBlockRecord(t, p) + 5;
            // Reads back the record written above as all zeros and sets only its mark. Without the
            // mark, the conversion would take those zeros for old settings and write them over the
            // barcode positions, so that kind 1 would lose its 5 and 2.
            PrintOptionRecord option;
            note(Fnc_ReadPrintOption(r, option, kPerComputer));
            option.NumA[0] = 1;
            note(Fnc_WritePrintOption(r, option, kPerComputer));
        }
    }
    note(Fnc_WriteKanri(9, itemPattern(28), kPerComputer));
    note(Fnc_WriteKanri(11, itemPattern(28), kPerComputer));
    note(Fnc_WriteKanri(10, itemPattern(12), kPerComputer));
    note(Fnc_WriteKanri(14, itemPattern(12), kPerComputer));
    note(Fnc_WriteKanri(12, itemPattern(55), kPerComputer));
    note(Fnc_WriteKanri(13, itemPattern(55), kPerComputer));
    note(Fnc_WriteKanri(15, itemPattern(35), kPerComputer));
    note(Fnc_WriteKanri(16, itemPattern(35), kPerComputer));
    return all;
}

bool Fnc_ConvertPrintSetting() {
    bool all = true;
    for (int t = 0; t < kSlipKinds; ++t) {
        for (int p = 0; p < kPatterns; ++p) {
            const int32_t old = printBlockRecord(t, p) + 5;
            PrintOptionRecord option;
            // An old record that cannot be read is not taken as unconverted:
            // its zeros would overwrite the barcode positions.
            if (!Fnc_ReadPrintOption(old, option, kPerComputer)) {
                all = false;
                continue;
            }
            // Any value but 0 means already moved, which makes a repeated run harmless to
            // positions changed since.
            if (option.NumA[0] != 0) continue;
            PrtCoordRecord first = Fnc_InitPrtCoord();
            PrtCoordRecord second = Fnc_InitPrtCoord();
            // Bytes 0 to 56 go to the first record and 57 to 113 to the second, both into numbers
            // 24 to 80: at i = 56, byte 56 and byte 113 each land in number 80. Being unsigned
            // bytes, the values arrive as 0 to 255. All other numbers are written as 0, whatever
            // the block held before.
            for (int i = 0; i <= 56; ++i) {
                first.Num[24 + i] = int16_t(option.Bytes[i]);
                second.Num[24 + i] = int16_t(option.Bytes[57 + i]);
            }
            const int32_t b = barcodeBlockRecord(t, p);
            // The mark goes last, and only after both moves: a pattern whose
            // values did not arrive is converted again at the next start.
            if (!Fnc_WritePrtCoord(b, first, kPerComputer) ||
                !Fnc_WritePrtCoord(b + 1, second, kPerComputer)) {
                all = false;
                continue;
            }
            // The old bytes stay in the record as they were; only the mark changes. If this write
            // fails, the next run repeats the same move from the same bytes.
            option.NumA[0] = 1;
            if (!Fnc_WritePrintOption(old, option, kPerComputer)) all = false;
        }
    }
    return all;
}

}  // namespace zd
