// The data layouts of Ostrane: how the records of an external slip data file
// are built. The program holds two layouts with their replacement conditions
// (layout 0: header and detail on the same line, 77 items; layout 1: header,
// detail and footer on separate lines, 79 items) and one set of layout
// settings, all in a LayOutState. Items live in 79 slots in catalogue order;
// the editor and the item dialogs address them by list position, which this
// file maps to slots. Texts are fixed-width code page 932 fields (FixedText);
// the file form is LayOutFile.h.
#pragma once

#include "ostrane/core/FixedText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace ostrane {

constexpr int kLayOutSlots = 79;    // item slots of a layout
constexpr int kLayOut0Items = 77;   // slots 0-76 used by layout 0
constexpr int kDetailCheckSlot = 77;  // "明細確認", layout 1 only
constexpr int kFooterCheckSlot = 78;  // "フッター確認", layout 1 only
constexpr int kDetailCheckPosition = 31;  // list positions of those two in layout 1
constexpr int kFooterCheckPosition = 51;

// One item of a layout; the fields in file order (160 bytes, LayOutFile.h).
struct LayOutItem {
    int16_t OrderNo = 0;        // place in the layout's item order, from 0
    int16_t Use = 0;            // -1: the item is read
    FixedText<64> ItemName;
    FixedText<30> FixedValue;   // "固定値"; the record mark of layout 1's check items
    int16_t AutoCalcAble = 0;   // -1: "計算指定" offered
    int16_t AutoCalc = 0;       // -1: "自動計算する"
    int32_t StartPos = 0;       // 1-based byte position in a fixed-length record; <= 0 not set
    int32_t Length = 0;         // bytes; <= 0 not set
    int16_t DecimalAble = 0;    // -1: "小数桁数" offered
    int32_t Decimals = 0;
    int16_t NumericItem = 0;    // -1: a number, to which Decimals applies
    int16_t ZeroSuppress = 0;
    int16_t ZeroIsNull = 0;     // zeros only count as empty (with ZeroSuppress)
    int16_t AddData = 0;        // -1: a second piece of the record is appended
    int32_t AddSpaceCount = 0;  // separators put before the additional data
    int32_t AddStartPos = 0;
    int32_t AddLength = 0;
    int16_t AddSpaceKind = 0;   // separator, index of kSeparatorEntries (ItemCatalogue.h)
    int16_t GetStyle = 0;       // index of kGetStyleEntries
    int16_t AddGetStyle = 0;
    int16_t Reserve1 = 0;
    std::array<int32_t, 4> Reserve2{};

    bool operator==(const LayOutItem&) const = default;
};

// One replacement condition: when the item FieldNo holds JyoukenValue, the
// items Target1 and Target2 (field numbers, -1 none) receive Content1 and
// Content2. 102 bytes in the file.
struct LayOutJyouken {
    int16_t FieldNo = 0;
    int16_t JyoukenNo = 0;        // sequence among the conditions of its item
    FixedText<30> JyoukenValue;
    std::array<int16_t, 2> Reserve{};  // written as found, never read
    int16_t Target1 = 0;
    int16_t Target2 = 0;
    FixedText<30> Content1;
    FixedText<30> Content2;

    bool operator==(const LayOutJyouken&) const = default;
};

// All conditions of one layout in order of entry: elements 0 .. Count - 1 of
// Jyouken are the conditions; the array holds at least one element except
// right after the conversion of an older file without conditions.
struct JyoukenList {
    int32_t Count = 0;
    QList<LayOutJyouken> Jyouken{LayOutJyouken{}};

    // Count 0 and one empty element (a new or standard list).
    void reset();
    // Grows the array to Count + 1 elements when it is shorter, stores the
    // condition at Count and counts it.
    void add(const LayOutJyouken& condition);
    // The conditions in use (the first Count elements; fewer when the array is
    // shorter than Count).
    QList<LayOutJyouken> conditions() const;

    bool operator==(const JyoukenList&) const = default;
};

struct DataLayOut {
    std::array<LayOutItem, kLayOutSlots> Item{};  // slots in catalogue order
    int16_t FooterExists = 0;  // "フッター部データ有り"; read of layout 1 only

    bool operator==(const DataLayOut&) const = default;
};

// The layout settings (the program's read settings), in the order of the
// header record of the layout file. The import settings file holds most of
// them too (SettingsFile.h).
struct LayOutFileHeader {
    int32_t Version = 0;          // format of the stored layouts; the program writes 6
    std::array<uint8_t, 3> ReserveText{};  // never set
    int32_t PrintDenpyou = 0;     // "印刷伝票", slip kind 0-4 (kPrintDenpyouNames)
    int32_t FileKind = 0;         // 0 comma-separated, 1 fixed-length records
    int32_t LayOutNo = 0;         // layout in use, 0 or 1
    int32_t SkipLine = 0;         // leading lines of a comma-separated file skipped
    int32_t SkipByte = 0;         // leading fixed-length records skipped
    int32_t Hasuu = 0;            // rounding kind of the calculation settings
    int32_t Reserve1 = 0;         // never set
    int32_t CsvDataCheck = 0;     // 1: slips of a comma-separated file told apart by slip number
    int16_t RecordSize = 0;       // record-size mode 0-5 (kRecordSizeNames)
    int16_t CrLfKind = 0;         // 0 none, 1 CR LF, 2 CR or LF after every record
    int16_t Hasuu2 = 0;           // Hasuu again, written, never read
    int16_t TorihikisakiKind = 0;  // trading-partner names: 0 management settings, 1 read data
    int16_t MeisaiYohaku = 0;     // -1: texts into the first blank detail line
    std::array<FixedText<25>, 2> MeisaiYohakuText;
    int16_t TeiseiGoukeiKind = 0;  // calculation kind of the corrected totals
    int16_t StrikeLineKind = 0;
    std::array<int16_t, 21> StrikeItem1{};
    std::array<int16_t, 21> StrikeItem2{};
    int16_t ZeroPrintKind = 0;
    int16_t OverFlow = 0;         // -1: "オーバーフロー処理"
    int16_t GenTankaDecimals = 0;
    int16_t SuuryouDecimals = 0;
    int16_t DummyDataCheck = 0;   // -1: columns of unread items still count
    uint8_t CustomerItem = 0;     // import: customer matching (kCustomerItemNames)
    uint8_t GoodsItem = 0;        // import: product matching (kGoodsItemNames)
    int16_t GroupNo = 0;          // import: customer group 0-255
    uint8_t GetMarkOnOff = 0;     // import: 1 writes the import mark into the data file
    int16_t StateGetMark = 0;     // import: 1-based byte position of the mark in the header record
    FixedText<2> Mark;            // import: the import mark
    std::array<uint8_t, 50> Reserve2{};

    bool operator==(const LayOutFileHeader&) const = default;
};

// Captions of the settings' values, in value order.
inline const QStringList kPrintDenpyouNames{
    QStringLiteral("ターンアラウンド用 1型"), QStringLiteral("ターンアラウンド用 2型"),
    QStringLiteral("タイプ用"), QStringLiteral("タイプ用1型"), QStringLiteral("手書用")};
inline const QStringList kFileKindNames{QStringLiteral("CSV形式のファイル"),
                                        QStringLiteral("レコード単位形式のファイル")};
inline const QStringList kLayOutNoNames{QStringLiteral("ヘッダー、明細部は同一行"),
                                        QStringLiteral("ヘッダー、明細部は別の行")};
inline const QStringList kRecordSizeNames{
    QStringLiteral("128バイト"), QStringLiteral("256バイト"), QStringLiteral("64バイト"),
    QStringLiteral("ヘッダーのみ256バイト、他128バイト"),
    QStringLiteral("ヘッダーのみ128バイト、他64バイト"), QStringLiteral("改行(CrLf)区切り")};
inline const QStringList kCrLfKindNames{QStringLiteral("改行コードなし"),
                                        QStringLiteral("CrLfコードあり"),
                                        QStringLiteral("CrまたはLfコードあり")};
inline const QStringList kTorihikisakiKindNames{QStringLiteral("管理台帳登録で設定した内容を優先"),
                                                QStringLiteral("読込データの内容を優先")};
inline const QStringList kCustomerItemNames{
    QStringLiteral("読込伝票の社・店コード = 得意先台帳の店コード"),
    QStringLiteral("読込伝票の社・店コード = 得意先台帳のデータ取込コード"),
    QStringLiteral("得意先の連動なし")};
inline const QStringList kGoodsItemNames{
    QStringLiteral("読込伝票の商品コード(上段) = 商品台帳の商品コード1"),
    QStringLiteral("読込伝票の商品コード(下段) = 商品台帳の商品コード1"),
    QStringLiteral("読込伝票の商品コード(上段) = 商品台帳の商品コード2"),
    QStringLiteral("読込伝票の商品コード(下段) = 商品台帳の商品コード2"),
    QStringLiteral("読込伝票の商品コード(上段) = 商品台帳のデータ取込コード"),
    QStringLiteral("読込伝票の商品コード(下段) = 商品台帳のデータ取込コード"),
    QStringLiteral("商品の連動なし")};

// ---- slots, list positions and field numbers

// Slot of a list position of layout 0 or 1; -1 when the position addresses
// no item (layout 0: 77 and 78; any negative position; any other layout).
int slotOfPosition(int layout, int position);
// List position of a slot; -1 for layout 0's slots 77 and 78 and out of range.
int positionOfSlot(int layout, int slot);
// Field number (ItemCatalogue.h) of a slot; -1 out of range.
int16_t fieldNoOfSlot(int slot);
// Slot of a field number; -1 for the field numbers that are no slot (18
// "得意先№", 32 "商品№", 58 "印刷種類") and out of range.
int slotOfFieldNo(int16_t fieldNo);
// Header part slots 0-30, detail 31-49, footer 50-76 (the check slots 77 and
// 78 belong to the detail and footer parts of layout 1).
enum class SlotPart { Header, Detail, Footer, None };
SlotPart partOfSlot(int slot);

// Standard name of a slot in a layout ("データ確認" or "ヘッダー確認" for slot 0).
QString standardSlotName(int layout, int slot);

// ---- standard values and the order table

// One standard item: Use -1, the number, name and flags given, every other
// field 0 or empty. True.
bool Fnc_SetStdLayOutItem(LayOutItem& item, int16_t number, const QString& name,
                          int16_t autoCalcAble, int16_t autoCalc, int16_t decimalAble,
                          int16_t numericItem);

// The standard layout of a mode (1: layout 1 with its three check items and
// the marks "HD", "MD", "FD"; else layout 0, slots 77 and 78 untouched) and
// an empty condition list. FooterExists is not touched. True.
bool Fnc_SetStdDataLayOut(DataLayOut& layout, JyoukenList& list, int16_t mode);

// For each OrderNo, the list position of the item that holds it; entries no
// item names stay 0.
using LayOutItemTable = std::array<int16_t, kLayOutSlots>;
// Builds the table over the slots of the mode (1: 79, else 77) in list
// position order. False at an OrderNo outside 0-78; the entries set before it
// stay.
bool Fnc_SetLayOutItemTable(const DataLayOut& layout, LayOutItemTable& table, int16_t mode);

// An item of a version 1 or 2 layout file into a current item: OrderNo to
// ZeroSuppress copied, ZeroIsNull to AddLength 0, the rest of newItem kept. True.
bool Fnc_ConvertLayOutItem(const LayOutItem& oldItem, LayOutItem& newItem);

// The larger of the running maximum and the item's OrderNo.
int32_t Fnc_MaxOrderNo(int32_t runningMax, const LayOutItem& item);

// The item at list position itemIndex of layout dataIndex of a pair of
// layouts (the editor's working copy) into the single-item buffer of the item
// settings dialog, and back. A position that addresses no item copies
// nothing and gives True; a layout other than 0 or 1 gives False.
bool Fnc_SetLayOutBuffToCommonBuff(const std::array<DataLayOut, 2>& layouts, int16_t itemIndex,
                                   int16_t dataIndex, LayOutItem& commonItemBuff);
bool Fnc_SetCommonBuffToLayOutBuff(std::array<DataLayOut, 2>& layouts, int16_t itemIndex,
                                   int16_t dataIndex, const LayOutItem& commonItemBuff);

// ---- the layouts and settings in force

// What the program holds of its layouts: both layouts and condition lists,
// the layout settings in force, the layout-file kind of the settings, and
// what the main window derives from layout 1 and the layout in use. The
// reading, the editor and the settings files work on one such state.
struct LayOutState {
    std::array<ostrane::DataLayOut, 2> DataLayOut{};
    std::array<ostrane::JyoukenList, 2> JyoukenList{};
    LayOutFileHeader ReadSetting;   // the layout settings in force
    int16_t DLayoutVersion = 0;     // 1: the single layout file, 0: the older pair
    int16_t FooterExists = 0;       // of layout 1, taken when the layouts load
    QString HeaderMark, MeisaiMark, FooterMark;  // record marks of layout 1
    LayOutItemTable ItemTable{};    // order table of the layout in use

    // Both layouts and lists with the standard values (layout 0 mode 0,
    // layout 1 mode 1), as at start-up.
    void setStandard();
    // The record marks from the fixed values of layout 1's slots 0, 77 and 78,
    // cut at the first NUL and trimmed, and FooterExists of layout 1.
    // writeBack: the trimmed marks are also put back into those fixed values.
    void takeMarks(bool writeBack);
    // ItemTable for the layout in use, as Fnc_SetLayOutItemTable.
    bool buildItemTable();
    // The layout number in use, 0 or 1 (the readers of the settings keep it so).
    int layOutNo() const { return ReadSetting.LayOutNo == 1 ? 1 : 0; }
    const ostrane::DataLayOut& layOutInUse() const { return DataLayOut[size_t(layOutNo())]; }
    const ostrane::JyoukenList& jyoukenInUse() const { return JyoukenList[size_t(layOutNo())]; }
};

// What the main window does when layouts or settings have been taken into
// force: its calculation settings, the rounding of its screen and its
// slip-kind field from PrintDenpyou. False when it failed.
using WindowApplyFn = std::function<bool()>;

}  // namespace ostrane
