// The conversion of an older generation's management file, products,
// customers and slips into the data folder, in place of what it held, and
// the rebuild of every key of those ledgers. Generations: 0 Tamsel, 1
// Ravelin, 2 Ravelin2, 3 Ravelin3, 4 Ravelin4.
//
// Old files, in the old folder under the current names ("KANRI.KMB", else
// "KANRI.BAK", and so on), opened into slots 200 and 201. Old records,
// packed little-endian, code page 932 texts, the rest of each slot unread:
//   OldGoodsRecord 152 of 256 bytes: the product record's first 152 bytes
//     (0 two numbers, 8 code 2, 21 number, 29 name, 54 規格, 79
//     third text, 104 colour, 111 pack quantity, 115 size, 120 unit, 123
//     cost, 131 selling price, 139 code 1, used from generation 2 on).
//   OldTokuiRecord 88 of 256 bytes: the customer record's first 84 bytes,
//     then two 16-bit fields (84 from generation 1, 86 in generation 4).
//   OldTokui2Record 342 of 512 bytes (generations 1-4): 0-317 as today, then
//     one closing day, billing month and billing day (318, 320, 322), the
//     tax rate (324) and the ten option bytes (332).
//   OldDHeadRecord 708 of 768 bytes: the slip header's first 708 bytes.
//   Old detail lines: the detail record, 170 of 256 bytes.
//
// Everything that can be checked is checked before the first file is
// deleted: the old files are there (the customer details too from
// generation 1 on), their record counts fit their files, and no program
// holds a file of the ledgers open. A step that fails after that leaves the
// steps before it done; the conversion is run again.
#pragma once

#include "curmond/core/Curmond.h"
#include "keyindex/KeyRebuild.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace curmond {

// The old files found, and their record counts.
struct OldDataFiles {
    QString kanri, goods, tokui, tokui2, dhead, dmeisai;
    int32_t goodsCount = 0, tokuiCount = 0, dheadCount = 0;
};
extern OldDataFiles OldFiles;

// The source generation (0-4) for the steps that follow. True.
bool Fnc_SetConvertKind(int16_t generation);
int16_t convertKind();

// True when the folder (as typed) is the registered data folder itself, by
// another spelling or a link too.
bool isDataFolder(const QString& folderText);

// Finds the old files in the folder (as typed). True when the management,
// product, customer, slip header and detail files are all there, and from
// generation 1 on the customer details.
bool Fnc_GetOldDataFile(const QString& folderText);
// The old record counts from records 3, 2 and 4 of the old management file;
// False when it cannot be read or a count does not fit its old file.
bool Fnc_GetOldDataCount();
// Deletes the products, customers and slips with every key file and the
// billing-date check file, which it makes anew. False at the first file
// that cannot be deleted; heldFile receives a file another program holds
// open (nothing is then deleted).
bool Fnc_DataFileDelete(QString* heldFile = nullptr);

bool Fnc_KanriConvert();
bool Fnc_GoodsConvert(const zd::RebuildProgress& progress);
bool Fnc_TokuiConvert(const zd::RebuildProgress& progress);
bool Fnc_DenpyouConvert(const zd::RebuildProgress& progress);

// The whole conversion from the old folder, with its failure messages. The
// progress shows each step; zd::RebuildStopFlag stops it between two
// records (the data folder must then be converted again).
bool Fnc_DataConvert(const QString& folderText, const MsgBoxFn& msgBox, const zd::RebuildProgress& progress);

// The current records of old ones (the tables of the header comment).
QByteArray convertGoodsRecord(const QByteArray& old, int16_t generation);
QByteArray convertTokuiRecord(const QByteArray& old, int16_t generation);
QByteArray convertTokui2Record(const QByteArray& old);
// The detail record a customer of generation 0 gets: closing day 31,
// billed this month on day 31, slip kind 1, tax on, amounts at cost, copy on.
QByteArray generation0Tokui2Record();
// The header without its detail record numbers, which the conversion gives anew.
QByteArray convertDHeadRecord(const QByteArray& old, int16_t generation);
// Whether an old header is left out: deleted, a fractional own slip
// number, a negative detail record number, or byte 1 of its status bytes set.
bool oldSlipLeftOut(const QByteArray& old);

}  // namespace curmond
