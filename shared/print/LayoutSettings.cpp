/*
 * Names the items a slip layout can place and keeps the rules for their positions. The five
 * records of a pattern travel together as one LayoutRecords: readLayoutRecords fills it,
 * layoutMargin and setLayoutMargin work on the margins inside it, and writeLayoutRecords stores it
 * under the same record numbers. An offset is held as two numbers, whole millimetres and a tenths
 * digit; splitOffset makes the pair from text and offsetText joins it again.
 */
#include "print/LayoutSettings.h"

#include "datastore/Kanri2Defaults.h"
#include "platform/vbrt.h"

namespace zd {

namespace {

constexpr bool kPerComputer = true;

// The position in this list is the item number that printItemOnKind and defaultItemOffsetTenths
// test, so an entry inserted or moved would shift their cases.
const char* const kItemNames[kPrintItems] = {
    "A欄", "B欄", "C欄", "D欄", "社名", "店名", "社・店コード", "分類コード", "伝票区分", "伝票番号",
    "取引先コード", "訂正区分(有)", "訂正区分(無)", "実納品日", "取引先名", "E欄", "発注日", "納品日", "便",
    "品名", "規格", "商品コード1", "商品コード2", "色", "入り数", "サイズ", "ケース", "単位", "数量",
    "訂正後数量", "引合", "区分", "原単価", "原価金額", "訂正原価金額", "売単価", "売価金額", "訂正売価金額",
    "F欄", "G欄(1)", "G欄(2)", "G欄(3)", "H欄", "I欄", "J欄", "K欄", "L欄(1)", "L欄(2)", "L欄(3)",
    "L欄(4)", "L欄(5)", "合計数量", "合計訂正数量", "原価金額合計", "売価金額合計", "訂正後原価金額合計",
    "訂正後売価金額合計", "バーコード伝票番号", "バーコード品名・規格"};

// Items 57 and 58 of kinds 0-4: horizontal and vertical, tenths of a mm.
constexpr int kBarCodeOffsets[5][2][2] = {
    {{-320, 760}, {50, 12}}, {{-370, 875}, {50, 12}}, {{50, -150}, {0, 12}},
    {{-700, -235}, {50, 12}}, {{-1100, 870}, {0, 12}}};

}  // namespace

QString printItemName(int item) {
    return item >= 0 && item < kPrintItems ? QString::fromUtf8(kItemNames[item]) : QString();
}

// An item number outside the catalogue reaches the default and gives true; the range is not tested
// here.
bool printItemOnKind(int32_t kind, int item) {
    switch (item) {
    case 11: case 12: case 13: case 17:
        return !(kind == 2 || kind == 3 || kind == 4);
    case 18: case 40: case 41: case 42: case 43: case 44: case 45:
        return !(kind == 2 || kind == 4);
    case 50:
        return kind != 2;
    case 52:
        return kind != 4;
    default:
        return true;
    }
}

int defaultItemOffsetTenths(int32_t kind, int item, int axis) {
    if (kind < 0 || kind > 4 || (item != 57 && item != 58) || axis < 0 || axis > 1) return 0;
    return kBarCodeOffsets[kind][item - 57][axis];
}

// The low 16 bits come first. Each half passes through uint16_t, since a negative low half would
// otherwise spread its sign over the high one. Halves 4464 and 1 give 65536 + 4464 = 70000.
int32_t layoutMargin(const LayoutRecords& r, int index) {
    const auto& n = r.whole[0].Num;
    return int32_t(uint32_t(uint16_t(n[size_t(2 * index)])) | (uint32_t(uint16_t(n[size_t(2 * index + 1)])) << 16));
}

void setLayoutMargin(LayoutRecords& r, int index, int32_t hundredths) {
    auto& n = r.whole[0].Num;
    n[size_t(2 * index)] = int16_t(uint16_t(uint32_t(hundredths) & 0xFFFF));
    n[size_t(2 * index + 1)] = int16_t(uint16_t(uint32_t(hundredths) >> 16));
}

QString offsetText(int16_t whole, int16_t tenths) { return QString::number(whole) + '.' + QString::number(tenths); }

bool splitOffset(const QString& text, int16_t& whole, int16_t& tenths) {
    plat::vb::Currency value;
    if (!plat::vb::Currency::fromText(text, value)) return false;
    // raw() counts ten-thousandths: "-12.78" has the magnitude 127800, which gives 12 and 127 % 10
    // = 7, stored as -12 and 7. Only the whole part carries the sign.
    const int64_t magnitude = value.raw() < 0 ? -value.raw() : value.raw();
    if (magnitude > 2559000) return false;
    const auto mm = int16_t(magnitude / 10000);
    const auto tenth = int16_t(magnitude / 1000 % 10);
    // An integer has no minus zero, so "-0.5" would lose its sign; "-0.05" passes as 0 and 0.
    if (value.raw() < 0 && mm == 0 && tenth != 0) return false;
    whole = value.raw() < 0 ? int16_t(-mm) : mm;
    tenths = tenth;
    return true;
}

LayoutRecords readLayoutRecords(int32_t kind, int32_t pattern) {
    const int32_t r = printBlockRecord(kind, pattern), b = barcodeBlockRecord(kind, pattern);
    LayoutRecords out;
    // The readers empty their buffer first, so a failed read leaves zeros.
    Fnc_ReadPrtCoord(r + 2, out.whole[0], kPerComputer);
    Fnc_ReadPrtCoord(r + 3, out.whole[1], kPerComputer);
    Fnc_ReadPrtCoord(b, out.tenths[0], kPerComputer);
    Fnc_ReadPrtCoord(b + 1, out.tenths[1], kPerComputer);
    Fnc_ReadPrintOption(r + 6, out.flags, kPerComputer);
    return out;
}

bool writeLayoutRecords(int32_t kind, int32_t pattern, const LayoutRecords& rec) {
    const int32_t r = printBlockRecord(kind, pattern), b = barcodeBlockRecord(kind, pattern);
    bool all = true;
    // The call stands before "&& all" so that an earlier failure cannot short-circuit the later
    // writes.
    all = Fnc_WritePrtCoord(r + 2, rec.whole[0], kPerComputer) && all;
    all = Fnc_WritePrtCoord(r + 3, rec.whole[1], kPerComputer) && all;
    all = Fnc_WritePrtCoord(b, rec.tenths[0], kPerComputer) && all;
    all = Fnc_WritePrtCoord(b + 1, rec.tenths[1], kPerComputer) && all;
    all = Fnc_WritePrintOption(r + 6, rec.flags, kPerComputer) && all;
    return all;
}

}  // namespace zd
