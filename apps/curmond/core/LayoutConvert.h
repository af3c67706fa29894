// The conversion of an older generation's print layouts and spreadsheet
// item patterns into the per-computer files of "Data2": the old files
// copied over the current ones, then every print block and bar-code block of
// KANRI2.KMB written anew (from the old records where the old generation
// had them), and the item patterns renumbered by the remapping tables.
//
// Old records read (from the old management file for generation 0, else
// from the old KANRI2), 256-byte records; a position record holds the
// offsets of items 1.. as bytes (value + 127), those of the second axis 51
// places further, in the byte array at 140 (generations 0 and 1) or at 80
// (generations 2 to 4). Which old record feeds which current one:
//   generation 0 (slip kind 1 only): positions 12, printer 13, paper 14,
//     output option 18;
//   generations 1 to 4: positions 4 (kind 0) and 7 (kind 1), printer 5,
//     paper 6 (both kinds), output option 8, item patterns 9 to 16;
//     generation 4 also the print options 17 (kind 0) and 18 (kind 1).
// Everything old is read, and the current files are checked to be free,
// before the first file is copied.
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/Kanri.h"

#include <QString>
#include <cstdint>

namespace curmond {

// New item code of an old one (0: the item is dropped).
int16_t Fnc_GetConvertCustomer_T12_1_NewIndex(int16_t old);
int16_t Fnc_GetConvertGoods_T12_1_NewIndex(int16_t old);
int16_t Fnc_GetConvertGoods_T12_2_NewIndex(int16_t old);
int16_t Fnc_GetConvertDenpyou_T12_1_NewIndex(int16_t old);
int16_t Fnc_GetConvertDenpyou_M_T12_2_NewIndex(int16_t old);
int16_t Fnc_GetConvertDenpyou_H_T12_2_NewIndex(int16_t old);
// Old print item of a new one (0: none).
int16_t Fnc_GetConvertXY_T12_1_OldIndex(int16_t newItem);
int16_t Fnc_GetConvertXY_T12_23_OldIndex(int16_t newItem);

// 1 when the item (0-58) prints by default on the slip kind (0-6).
uint8_t Fnc_PrintOutDefaltSelect(int32_t kind, int32_t item);

// An item pattern through a table: every code of the old 100 bytes in
// order, each non-zero new code appended.
zd::KanriRecord remapPattern(const zd::KanriRecord& old, int16_t (*map)(int16_t));

// The conversion from the folder (as typed) of the generation (0-4), with
// its messages. True when every record was written.
bool Fnc_LayoutConvert(int16_t generation, const QString& folderText, const MsgBoxFn& msgBox);

}  // namespace curmond
