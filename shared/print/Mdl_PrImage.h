// The slip preview without its window: the background pictures of the slip
// kinds ("PicFile.ini" in the program folder, section "伝票イメージ", key
// "<kind>File"), the settings of a kind and pattern as the preview reads
// them, and the drawing of one slip on a surface with the layout of its kind
// (PrImageLayouts.h).
//
// The preview draws from its own copy of the slip buffers: the caller's
// header and nine detail lines are never changed (the copy is compacted and
// renumbered, and a zero corrected quantity becomes "00" only in it).
#pragma once

#include "datastore/DHead.h"
#include "platform/print/device.h"
#include "print/PrImageLayouts.h"

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

namespace zd {

// Pixel sizes of the pictures of slip kinds 0..4.
QSize prImagePixels(int32_t kind);

struct PrImagePicture {
    QString file;        // full path, or the program folder and "/" when the key is empty
    int32_t width = 0;   // twips
    int32_t height = 0;
};

// Fills the table entry of kind 0..4 from PicFile.ini. A name with a drive
// letter and colon, or starting with two backslashes or "/", is used as it
// is; any other gets the program folder in front. False for another kind.
bool Fnc_GetPicFileName(int32_t& kind);
// Builds the table once per process, at the screen's twips per pixel
// (horizontal, vertical). True.
bool Fnc_PrImageInit();
// The entry of kind 0..4 (the table built first); nullptr for others.
const PrImagePicture* prImagePicture(int32_t kind);
// Forgets the table (tests change PicFile.ini and the screen).
void resetPrImageTable(double twipsPerPixelX = 15, double twipsPerPixelY = 15);

// Reads the print settings of kind and pattern into sheet (offsets, flags,
// alignments, bar code settings) and gives the font: the stored face (NULs
// removed, trimmed; empty: "ＭＳ ゴシック") and size (0: 11), the size as
// the settings' printer takes it when that printer is installed (it is not
// made the program's printer). A record that cannot be read leaves the
// empty one.
void loadPrImageSettings(int32_t kind, int16_t pattern, primage::Sheet& sheet, plat::print::Font& font);

// Prepares sheet from copies of head and lines (detail lines with data moved
// to the front and numbered from 1, the rest emptied), the partner names of
// management record 1, the customer print options of the slip's customer,
// the strike kind and the switches, binds the bar code drawer to target for
// the drawing and draws the layout of kind. The drawer is unbound after.
// loadCustomer false: the customer print options in force are used.
bool Fnc_PrintPicDenpyouData(primage::Sheet& sheet, int32_t kind, plat::print::Device& target,
                             const DHeadRecord& head, const std::array<DMeisaiRecord, 9>& lines,
                             bool loadCustomer = true);

// Which partner names print: 1 the slip's own, 0 those of management record
// 1, by the program's partner-name source; the other source when all three
// names of the configured one are blank.
int16_t Fnc_GetCustomerNamePrintKind_Print(const primage::Sheet& sheet);

// A number text right-aligned in len characters with decLen decimal places
// moved into it (12.3 with 1: "123"), cut, no commas; empty for a text that
// is not a number or does not fit.
QString Fnc_GetNoData(const QString& data, int32_t len, int32_t decLen);

}  // namespace zd
