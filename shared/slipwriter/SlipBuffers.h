// The slip buffers every program linked with the slip writer holds once for
// its whole run: the header and the nine detail lines, each as stored
// (element 0) and as edited (element 1), the current customer, and the record
// numbers that tie them to the data files. Also the billing-date rule.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Kanri.h"
#include "datastore/Tokui.h"
#include "platform/vbdate.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace zd {

constexpr int kSlipLines = 9;

// The current customer of the slip.
struct TokuiBuffer {
    TokuiRecord Tokui;
    Tokui2Record Tokui2;
};

// Element 0 the header as stored (the writer's work space on a rewrite),
// element 1 the edit copy that is shown, edited and stored. The import
// program keeps the number of the data file a read slip came from in the
// header's Work field, which is never stored.
extern std::array<DHeadRecord, 2> DHeadBuff;
// [line][0] as stored, [line][1] the edit copy of lines 0 to 8.
extern std::array<std::array<DMeisaiRecord, 2>, kSlipLines> DMeisaiBuff;
extern TokuiBuffer TokuiBuff;
// TOKUI record of the current customer; 0 none.
extern int32_t TokuiRecNo;
// Header record of the stored slip the buffers hold; 0 a new slip.
extern int32_t DenpyouRecNo;
// Set by the screens while the slip holds unsaved changes.
extern bool DenpyouEditFlag;

// The program's copy of management record 24 (input and registration
// behaviour), loaded at start-up; its Bytes are the settings.
extern KanriRecord InputRegistSettings;

// Loads InputRegistSettings from management record 24 (read set). False,
// with the copy emptied, when the record cannot be read.
bool loadInputRegistSettings();

// The computer's date as the slip code sees it; tests put a fixed day here
// (an empty function restores the system clock).
void setSlipClock(std::function<plat::vb::Date()> today);
plat::vb::Date slipToday();

// Empties both headers, all eighteen lines, the current customer and the
// edit flag; presets the edit header's order date to today (YYYYMMDD) when
// byte 56 of InputRegistSettings is 1. DenpyouRecNo is not changed. True.
bool Fnc_ClearDenpyouBuff();

// The billing date of day IntPara_SeikyuDay (0: month end) in the year and
// month of StrPara_Date ("yyyy/mm/dd"), a day past the month's end giving its
// last day, as "y/m/d" without leading zeros. False, result unchanged, when
// no such date exists.
bool Fnc_GetSeikyuDate(const QString& StrPara_Date, int16_t IntPara_SeikyuDay,
                       QString& StrPara_SeikyuDate);

// The billing date (YYYYMMDD) of an order date by the customer's two closing
// sets (closing day, billing month offset, billing day; closing day 0 of the
// first set and 31 are the month end), as slip entry and the import work it
// out; empty when none can be worked out.
QString billingDateOf(const plat::vb::Date& orderDate, const Tokui2Record& customer);

// The header fields behind the slip screen's text boxes, as slip entry and
// the import fill them; null for an index no field has. HText01: 1 社名,
// 2 店名, 3 社・店コード, 4 分類コード, 5 伝票区分, 6 伝票番号, 7 取引先コード,
// 10 便. RText01 (above the lines): 0-11 columns A to D, 15-17 column E.
// RText02 (below the lines): 0-20 columns F to L.
QString* headTextField(DHeadRecord& h, int16_t index);
QString* header1ColumnText(DHeadRecord& h, int16_t index);
QString* footerColumnText(DHeadRecord& h, int16_t index);

}  // namespace zd
