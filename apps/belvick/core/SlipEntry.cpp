// Set-up of the slip entry window: the cell map, the rounding kinds, the item
// settings and move orders of the management file; the required-item check;
// key names, the own slip number and the character-kind filter.
#include "belvick/core/SlipEntry.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/DHead.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"

namespace belvick {

using zd::Fnc_CutNullStr;

namespace {

// Start of each field group's band in management records 5 and 6, handed to buildMoveOrder by
// Fnc_SetKanriToInput. The starts lie 25 apart and the largest group has 20 items, so the groups'
// bands do not overlap.
constexpr int kHeader1Offset = 0;
constexpr int kHeader2Offset = 25;
constexpr int kMeisaiOffset = 50;
constexpr int kFooterOffset = 75;
// Index into InputRegistSettings.Bytes. With a 1 there, an empty slip number passes the
// required-item check.
constexpr int kAutoSlipNoByte = 50;

// Indexed by HText01 field, the customer number at 0. The numbers are bytes, and the leave step
// cuts with the same table as the change step.
constexpr std::array<int16_t, kHText01Count> kHeadWidths = {8, 20, 20, 12, 4, 2, 11, 6, 10, 11, 3};
// Indexed by RText01 field: 0 to 11 are the text columns A to D, 12 and 13 the two correction
// marks, 14 the actual delivery date, 15 to 17 column E.
constexpr std::array<int16_t, kRText01Count> kHeader1Widths = {4,  4,  4,  4,  4,  4,  4,  4, 4,
                                                                30, 30, 30, 1,  1,  10, 17, 17, 17};

// Header and footer items by their first field and field count.
constexpr std::array<ItemFields, 17> kHeadItems = {{
    {Group::RText01, 0, 3}, {Group::RText01, 3, 3}, {Group::RText01, 6, 3}, {Group::RText01, 9, 3},
    {Group::RText01, 12, 2}, {Group::RText01, 14, 1}, {Group::RText01, 15, 3},
    {Group::HText01, 1, 1}, {Group::HText01, 2, 1}, {Group::HText01, 3, 1}, {Group::HText01, 4, 1},
    {Group::HText01, 5, 1}, {Group::HText01, 6, 1}, {Group::HText01, 7, 1}, {Group::HText01, 8, 1},
    {Group::HText01, 9, 1}, {Group::HText01, 10, 1},
}};
// Entry k belongs to item 36 + k, so the order must stay in step with the footer cases of
// headItemEmpty. The counts add up to the 29 fields of RText02.
constexpr std::array<ItemFields, 15> kFooterItems = {{
    {Group::RText02, 0, 2}, {Group::RText02, 2, 3}, {Group::RText02, 5, 2}, {Group::RText02, 7, 3},
    {Group::RText02, 10, 3}, {Group::RText02, 13, 3}, {Group::RText02, 16, 5},
    {Group::RText02, 21, 1}, {Group::RText02, 22, 1}, {Group::RText02, 23, 1}, {Group::RText02, 24, 1},
    {Group::RText02, 25, 1}, {Group::RText02, 26, 1}, {Group::RText02, 27, 1}, {Group::RText02, 28, 1},
}};

bool blank(const QString& text) { return Fnc_CutNullStr(text, 1).isEmpty(); }

// An item spread over several fields is empty only when each of them is blank; one filled field is
// enough to satisfy a required item.
template <size_t N>
bool allBlank(const std::array<QString, N>& texts) {
    for (const QString& t : texts)
        if (!blank(t)) return false;
    return true;
}

// Takes header items 0 to 16 and footer items 36 to 50 by their item number. The detail items
// between them go to lineItemEmpty, and a number without a case counts as filled, so it is not
// reported as missing.
bool headItemEmpty(int16_t item, const zd::DHeadRecord& h) {
    switch (item) {
    case 0: return allBlank(h.ColumnA);
    case 1: return allBlank(h.ColumnB);
    case 2: return allBlank(h.ColumnC);
    case 3: return allBlank(h.ColumnD);
    // The correction class is given when one of its two marks is set.
    case 4: return h.CorrectionWith != 1 && h.CorrectionWithout != 1;
    case 5: return blank(h.ActualDeliveryDate);
    case 6: return allBlank(h.ColumnE);
    case 7: return blank(h.CompanyName);
    case 8: return blank(h.StoreName);
    case 9: return blank(h.CompanyStoreCode);
    case 10: return blank(h.ClassCode);
    case 11: return blank(h.SlipCategory);
    // With automatic numbering set, an empty slip number is accepted even where the item is
    // required.
    case 12: return blank(h.SlipNo) && zd::InputRegistSettings.Bytes[kAutoSlipNoByte] != 1;
    case 13: return blank(h.SupplierCode);
    case 14: return blank(h.OrderDate);
    case 15: return blank(h.DeliveryDate);
    case 16: return blank(h.Shipment);
    case 36: return allBlank(h.ColumnF);
    case 37: return allBlank(h.ColumnG);
    case 38: return allBlank(h.ColumnH);
    case 39: return allBlank(h.ColumnI);
    case 40: return allBlank(h.ColumnJ);
    case 41: return allBlank(h.ColumnK);
    case 42: return allBlank(h.ColumnL);
    // Totals are numbers, so 0 is their empty state: a required total of 0 is reported as missing.
    // The corrected totals are texts and are tested for blank instead.
    case 43: return h.TotalQuantity == 0;
    case 44: return blank(h.CorrectedTotalQuantity);
    case 45: return h.CostTotal == 0;
    case 46: return blank(h.CorrectedCostTotal);
    case 47: return h.SellingTotal == 0;
    case 48: return blank(h.CorrectedSellingTotal);
    // Every one of the five printed slip kinds (0 to 4) is a choice made.
    case 49: return h.Status[2] > 4;
    case 50: return blank(h.BillingDate);
    default: return false;
    }
}

// The detail column is the item number less 16, as in itemFields: item 17 is column 1 and item 35
// is column 19. Column 0 has no item and so cannot be made required.
bool lineItemEmpty(int16_t item, const zd::DMeisaiRecord& m) {
    switch (item - 16) {
    case zd::kColName: return blank(m.Name);
    case zd::kColSpec: return blank(m.Spec);
    case zd::kColGoodsCode1: return blank(m.GoodsCode1);
    case zd::kColGoodsCode2: return blank(m.GoodsCode2);
    case zd::kColColor: return blank(m.Color);
    case zd::kColUnitsPerCase: return m.UnitsPerCase == 0;
    case zd::kColSize: return blank(m.Size);
    case zd::kColCases: return m.Cases == 0;
    case zd::kColUnit: return blank(m.Unit);
    case zd::kColCorrectedQuantity: return blank(m.CorrectedQuantity);
    case zd::kColQuantity: return m.Quantity == 0;
    case zd::kColInquiry: return blank(m.Inquiry);
    case zd::kColCategory: return blank(m.Category);
    case zd::kColCostUnitPrice: return m.CostUnitPrice == 0;
    case zd::kColCorrectedCost: return blank(m.CorrectedCostAmount);
    case zd::kColCost: return m.CostAmount == 0;
    case zd::kColSellingUnitPrice: return m.SellingUnitPrice == 0;
    case zd::kColCorrectedSelling: return blank(m.CorrectedSellingAmount);
    case zd::kColSelling: return m.SellingAmount == 0;
    default: return false;
    }
}

}  // namespace

// Translates an item number into screen fields. Item 12 gives HText01 field 6, item 20 gives
// detail column 4, and item 40 gives RText02 fields 10 to 12. For a detail item, first is a column
// and not a cell; callers go through MeisaiCell with a line to get the cell.
ItemFields itemFields(int16_t item) {
    if (item >= 0 && item < kFirstDetailItem) return kHeadItems[size_t(item)];
    if (item >= kFirstDetailItem && item < kFirstFooterItem) return {Group::MText01, int16_t(item - 16), 1};
    if (item >= kFirstFooterItem && item < kSlipItemCount) return kFooterItems[size_t(item - kFirstFooterItem)];
    return {};
}

// An index outside the table gives 0, which keepByteWidth takes as no limit, leaving the text
// alone.
int16_t headerByteWidth(int16_t index) {
    return index >= 0 && index < kHText01Count ? kHeadWidths[size_t(index)] : 0;
}

int16_t header1ByteWidth(int16_t index) {
    return index >= 0 && index < kRText01Count ? kHeader1Widths[size_t(index)] : 0;
}

// The limits run in ascending order, so each test only needs the upper end of its range; moving
// one ahead of another would change the widths.
int16_t footerByteWidth(int16_t index) {
    if (index < 0 || index >= kRText02Count) return 0;
    if (index <= 4) return 17;                  // F, G
    if (index <= 6) return 12;                  // H
    if (index <= 15) return 4;                  // I, J, K
    if (index <= 20) return 22;                 // L
    if (index == 21) return 9;                  // the quantity total, in tenths
    if (index == 22) return 8;                  // the corrected one, 7 digits of tenths
    if (index <= 26) return 11;                 // amounts
    return index == 27 ? 1 : 10;                // slip kind, billing date
}

// calc_ gets the screen, the edit header and pointers to slot 1 of the nine line buffers. screen
// is declared before calc_ in the class and is therefore already constructed here; that member
// order must stay.
SlipEntry::SlipEntry()
    : calc_(screen, zd::DHeadBuff[1],
            {&zd::DMeisaiBuff[0][1], &zd::DMeisaiBuff[1][1], &zd::DMeisaiBuff[2][1],
             &zd::DMeisaiBuff[3][1], &zd::DMeisaiBuff[4][1], &zd::DMeisaiBuff[5][1],
             &zd::DMeisaiBuff[6][1], &zd::DMeisaiBuff[7][1], &zd::DMeisaiBuff[8][1]}) {
    GoodsBuff = zd::Fnc_InitGoods();
    calc_.settings.keepTypedNumbers = true;
    Fnc_ReadCommonIni();
}

// ---------------------------------------------------------------- set-up

bool SlipEntry::Fnc_ReadCommonIni() {
    // Only the two paths are put together here; neither file is opened.
    const QString program = zd::programFolder();
    IniFile = zd::Fnc_PathCombine(program, QStringLiteral("Belvick.INI"));
    CommonIniFile = zd::Fnc_PathCombine(program, QStringLiteral("Common.INI"));
    // Cells are numbered line by line, 20 to a line: column 3 is cell 3 on the first line and cell
    // 43 on the third. Fnc_InputKanri and MoveNecessaryCtrl look cells up in this map, so it has
    // to be filled before they run; until then each entry is 0.
    for (int16_t k = 0; k < zd::kMeisaiColumns; ++k) {
        MeisaiCell[size_t(k)][0] = k;
        for (size_t l = 1; l < zd::kSlipLines; ++l) MeisaiCell[size_t(k)][l] = int16_t(MeisaiCell[size_t(k)][l - 1] + 20);
    }
    return true;
}

// Works from the CustomerPrintInfo loaded at the time, so it has to run again after the customer
// changes. A GenkaRound of 3 defers to byte 64 of the registration settings. The calculation gets
// its own copy of the table, so RoundKind and calc_ must be set together.
bool SlipEntry::Fnc_SetRoundKind() {
    int16_t kind = zd::CustomerPrintInfo.Settings.GenkaRound;
    if (kind == 3) kind = zd::InputRegistSettings.Bytes[64];
    RoundKind = zd::roundKindTable(kind);
    calc_.settings.round = RoundKind;
    return true;
}

// Returns false as soon as one record cannot be read. Fields closed by record 1 stay closed then,
// and the move orders are not rebuilt. Items are only disabled here; one that is allowed keeps the
// state its fields already have.
bool SlipEntry::Fnc_InputKanri() {
    SlipItemSettings = zd::Fnc_InitKanri();
    if (!zd::Fnc_ReadKanri(1, SlipItemSettings, false)) return false;
    const auto& items = SlipItemSettings.Bytes;
    for (int16_t item = 0; item < kSlipItemCount; ++item) {
        if (items[size_t(item)] != kItemNotAllowed) continue;
        const ItemFields f = itemFields(item);
        // A detail item closes its column on all nine lines: item 20 is column 4, so cells 4, 24
        // and so on up to 164.
        if (f.group == Group::MText01) {
            for (size_t l = 0; l < zd::kSlipLines; ++l) screen.MText01[size_t(MeisaiCell[size_t(f.first)][l])].enabled = false;
            continue;
        }
        for (int16_t i = 0; i < f.count; ++i) screen.field({f.group, int16_t(f.first + i)})->enabled = false;
    }
    MoveTargetBuff = zd::Fnc_InitKanri();
    MovePositionBuff = zd::Fnc_InitKanri();
    if (!zd::Fnc_ReadKanri(5, MoveTargetBuff, false) || !zd::Fnc_ReadKanri(6, MovePositionBuff, false))
        return false;
    Fnc_SetKanriToInput();
    return true;
}

namespace {

// The fields of the items of a group, item k from item first + k.
std::function<std::vector<int16_t>(int16_t)> itemFieldList(int16_t first) {
    // first is captured by value, so the returned function stays usable after this call. With
    // first 36, k = 1 means item 37 and yields RText02 fields 2, 3 and 4.
    return [first](int16_t k) {
        const ItemFields f = itemFields(int16_t(first + k));
        std::vector<int16_t> v;
        for (int16_t i = 0; i < f.count; ++i) v.push_back(int16_t(f.first + i));
        return v;
    };
}

// For groups in which an item is exactly one field with the same number.
std::vector<int16_t> ownField(int16_t k) { return {k}; }

}  // namespace

// Builds the four orders from the same two records, told apart by their band. Both records must
// have been read before; Fnc_InputKanri calls this last for that reason.
bool SlipEntry::Fnc_SetKanriToInput() {
    const auto& t = MoveTargetBuff;
    const auto& p = MovePositionBuff;
    // Each item keeps its own mark wherever it stands; a mark above 1 is
    // walked from as a move target.
    zd::buildMoveOrder(HeadMoveOrder1,
                       {.band = kHeader1Offset, .items = 7, .fieldsPerLine = kRText01Count,
                        .fieldsOf = itemFieldList(0), .onlyMarkOneWalksFree = true},
                       t, p);
    // ownField is used because the customer number, field 0, takes part in the move order but is
    // not one of the 51 items; a list from itemFields would start at field 1.
    zd::buildMoveOrder(HeadMoveOrder2,
                       {.band = kHeader2Offset, .items = kHText01Count, .fieldsPerLine = kHText01Count,
                        .fieldsOf = ownField, .onlyMarkOneWalksFree = true},
                       t, p);
    zd::buildMoveOrder(MeisaiMoveOrder,
                       {.band = kMeisaiOffset, .items = zd::kMeisaiColumns, .fieldsPerLine = zd::kMeisaiColumns,
                        .lines = zd::kSlipLines, .fieldsOf = ownField, .onlyMarkOneWalksFree = true},
                       t, p);
    zd::buildMoveOrder(FooterMoveOrder,
                       {.band = kFooterOffset, .items = 15, .fieldsPerLine = kRText02Count,
                        .fieldsOf = itemFieldList(kFirstFooterItem), .onlyMarkOneWalksFree = true},
                       t, p);
    return true;
}

// ---------------------------------------------------------------- required items

bool SlipEntry::Fnc_InputNecessaryCheck(int16_t& IntPara_NecessaryCheckNo, int16_t& IntPara_GyouNo) {
    // The outcome is in the item number, not in the return value, which is true in every case: -1
    // means nothing is missing, otherwise it is the first missing item in the order header, lines,
    // footer. The line number means something only with a detail item; a header hit leaves it as
    // passed in, a footer hit leaves it at the last line.
    IntPara_NecessaryCheckNo = -1;
    const auto& required = SlipItemSettings.Bytes;
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    auto need = [&](int16_t item) { return required[size_t(item)] == kItemRequired; };
    for (int16_t item = 0; item < kFirstDetailItem; ++item)
        if (need(item) && headItemEmpty(item, h)) {
            IntPara_NecessaryCheckNo = item;
            return true;
        }
    for (int16_t l = 0; l < zd::kSlipLines; ++l) {
        IntPara_GyouNo = l;
        const zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(l)][1];
        // Lines without data are passed over, so required detail columns apply only to lines in
        // use, and a slip with no lines gets through this part.
        if (!zd::lineHoldsData(m)) continue;
        for (int16_t item = kFirstDetailItem; item < kFirstFooterItem; ++item)
            if (need(item) && lineItemEmpty(item, m)) {
                IntPara_NecessaryCheckNo = item;
                return true;
            }
    }
    for (int16_t item = kFirstFooterItem; item < kSlipItemCount; ++item)
        if (need(item) && headItemEmpty(item, h)) {
            IntPara_NecessaryCheckNo = item;
            return true;
        }
    return true;
}

// Takes the two numbers from Fnc_InputNecessaryCheck. An item of -1 has no fields and counts as
// done without moving the cursor. An item with several fields gets the cursor in its first one.
bool SlipEntry::MoveNecessaryCtrl(int16_t IntPara_NecessaryCheckNo, int16_t IntPara_GyouNo) {
    const ItemFields f = itemFields(IntPara_NecessaryCheckNo);
    if (f.count == 0) return true;
    if (f.group == Group::MText01) {
        // Keeps the line within the nine of MeisaiCell before it is used as an index.
        if (IntPara_GyouNo < 0 || IntPara_GyouNo >= zd::kSlipLines) return false;
        return screen.setFocus({Group::MText01, MeisaiCell[size_t(f.first)][size_t(IntPara_GyouNo)]});
    }
    return screen.setFocus({f.group, f.first});
}

// Without a handler from the window the message is dropped silently.
void SlipEntry::showMessage(const QString& text, zd::SlipMsgIcon icon) {
    if (onMessage) onMessage(text, icon);
}

// ---------------------------------------------------------------- key names, numbers, filter

QString SlipEntry::Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey) {
    return zd::Fnc_GetKeyName(IntPara_KeyCode, StrPara_FKey);
}

// A record number of 0 or less stands for no stored slip and gives the empty text.
bool SlipEntry::Fnc_GetDenpyoNo(int32_t LngPara_RecodeNo, QString& StrPara_DenpyoNo) {
    StrPara_DenpyoNo.clear();
    if (LngPara_RecodeNo <= 0) return true;
    zd::DHeadRecord h;
    // An unreadable header is an empty one: 0 or the empty text.
    zd::Fnc_ReadDHead(LngPara_RecodeNo, h, false);
    // Kinds 1 to 3 keep the own number as text; for the others it is a number held at the Currency
    // scale and is divided back for showing.
    if (zd::OwnSlipNoKind >= 1 && zd::OwnSlipNoKind <= 3)
        StrPara_DenpyoNo = Fnc_CutNullStr(h.OwnSlipNoText, 1);
    else
        StrPara_DenpyoNo = QString::number(h.OwnSlipNo / plat::vb::Currency::kScale);
    return true;
}

bool SlipEntry::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

}  // namespace belvick
