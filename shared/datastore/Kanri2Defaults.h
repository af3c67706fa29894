// The record layout of the per-computer file KANRI2.KMB (slot 1) and its
// defaults: a print block of 8 records per slip kind t (0-6) and pattern p
// (0-10) from record 17, a barcode block of 7 records from record 633, and
// the spreadsheet item patterns in records 9 to 16. Also the one-time move of
// old print settings into the barcode position blocks.
#pragma once

#include <cstdint>

namespace zd {

constexpr int kSlipKinds = 7;
constexpr int kPatterns = 11;
constexpr int kPrintItems = 59;

// First record of the print block (printer +0, paper +1, positions +2 and +3,
// options +4 and +5, item on/off +6) and of the barcode block (positions +0
// and +1, options +2, barcode records +3 and +4).
constexpr int32_t printBlockRecord(int t, int p) { return 17 + 88 * t + 8 * p; }
constexpr int32_t barcodeBlockRecord(int t, int p) { return 633 + 77 * t + 7 * p; }

// Fills an empty KANRI2.KMB with the defaults; a file of any length above 0 is
// left alone (True). False when some record could not be written (the filling
// still goes on with the next record).
bool Fnc_ClientKanriFileInit();

// 1 when item (0-58) prints by default on slip kind (0-6), else 0.
uint8_t Fnc_GetDefPrintItemOnOff(int32_t kind, int32_t item);

// Moves the 114 values of each unconverted second option block (value A0 0)
// into the two barcode position blocks of its kind and pattern, then marks it
// converted. False when some pattern could not be read or written; it is
// tried again at the next start.
bool Fnc_ConvertPrintSetting();

}  // namespace zd
