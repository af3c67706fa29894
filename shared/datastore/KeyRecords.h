// Search-key records: packed, little-endian, code page 932 fixed texts.
// Key tables GOODSSn/TOKUISn (96 bytes), DHEADSn (160), C_G_TANKAn (256);
// mirrors ...M.KMB (4); block directories ...S.KMB (256).
//
// Text fields are held as their stored bytes (exactly the field width), so a
// record read and written back keeps every byte; fieldText() gives the text
// as every reader compares it (cut at NUL, trimmed, decoded).
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/FileSlot.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <iterator>
#include <vector>

namespace zd {

// ---------------------------------------------------------------- texts

// The field bytes cut at their first NUL and trimmed of blanks on both sides.
// Byte-wise, which is exact for code page 932: 0x00 and 0x20 never trail.
QByteArray cutTrimBytes(const QByteArray& field);

// The comparison text of a stored field: cut at NUL, trimmed, decoded.
QString fieldText(const QByteArray& field);
QString fieldText(const char* p, int width);

// The bytes of a stored field that fieldText() decodes (length n from p + at).
struct FieldBytes {
    int at, n;
};
FieldBytes fieldBytes(const char* p, int width);

// A text stored left-aligned in width bytes, padded with blanks.
QByteArray textField(const QString& text, int width);

// Stored bytes put left-aligned in width bytes, padded with blanks, cut at width.
QByteArray bytesField(const QByteArray& bytes, int width);

// ---------------------------------------------------------------- order

// Key order of texts: UTF-16 code units, a prefix first; <0, 0, >0.
int compareKeyText(const QString& a, const QString& b);

// compareKeyText(decoded bytes, key) from the bytes themselves, for searches
// that compare many stored texts: True with the sign when the bytes settle
// the order before their first byte past ASCII, else False.
bool compareAsciiText(const char* p, int n, QStringView key, int& sign);

// A text as a fixed-point number (value x 10000); 0 when it is not a number.
int64_t keyNumberValue(const QString& text);
// The same for n bytes of printable ASCII (0x20-0x7E), no blank at either end.
int64_t keyNumberValue(const char* p, int n);

// Own-slip-number kind as every program takes it: outside 0-3 counts as 0.
int16_t normalOwnSlipKind(int32_t raw);

// True when slip key 0 compares as numbers under this own-slip-number kind.
bool isNumericOwnSlipKind(int32_t raw);

// Order of two slip comparison texts of key kind `kind`: numbers for kind 0
// when numericSlipNo, texts otherwise.
int compareSlipText(int16_t kind, const QString& a, const QString& b, bool numericSlipNo);

// ---------------------------------------------------------------- entries

// SearchKeyEntry of the product key tables GOODSS1-5.KMB (96 bytes).
struct GoodsKeyEntry {
    static constexpr int kLength = 96;
    QByteArray Reserved = QByteArray(2, '\0');    // 0
    QByteArray KeyText = QByteArray(25, '\0');    // 2
    int32_t RecNo = 0;                            // 27  record in GOODS.KMB
    QByteArray Name = QByteArray(25, '\0');       // 31  品名
    QByteArray Kikaku = QByteArray(25, '\0');     // 56  規格
    QByteArray Reserved2 = QByteArray(15, '\0');  // 81

    QByteArray toBytes() const;
    // False (out unchanged) when bytes hold fewer than kLength bytes.
    static bool fromBytes(const QByteArray& bytes, GoodsKeyEntry& out);
    bool operator==(const GoodsKeyEntry&) const = default;
};

// SearchKeyEntry of the customer key tables TOKUIS1-4.KMB (96 bytes).
struct TokuiKeyEntry {
    static constexpr int kLength = 96;
    QByteArray Reserved = QByteArray(4, '\0');       // 0
    QByteArray KeyText = QByteArray(20, '\0');       // 4
    int32_t RecNo = 0;                               // 24  record in TOKUI.KMB
    QByteArray CompanyName = QByteArray(20, '\0');   // 28  社名
    QByteArray StoreName = QByteArray(20, '\0');     // 48  店名
    QByteArray Reserved2 = QByteArray(28, '\0');     // 68

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, TokuiKeyEntry& out);
    bool operator==(const TokuiKeyEntry&) const = default;
};

// SearchKeyEntry of the slip key tables DHEADS1-5.KMB (160 bytes).
struct DHeadKeyEntry {
    static constexpr int kLength = 160;
    QByteArray Reserved = QByteArray(2, '\0');         // 0
    QByteArray KeyText = QByteArray(25, '\0');         // 2
    int32_t RecNo = 0;                                 // 27  record in DHEAD.KMB
    int64_t JisyaDenpyoNo = 0;                         // 31  own slip number x 10000
    QByteArray CompanyName = QByteArray(20, '\0');     // 39
    QByteArray StoreName = QByteArray(20, '\0');       // 59
    QByteArray DenpyoNo = QByteArray(11, '\0');        // 79  伝票番号
    QByteArray OrderDate = QByteArray(8, '\0');        // 90  発注日
    QByteArray DeliveryDate = QByteArray(8, '\0');     // 98  納品日
    QByteArray ActualDeliveryDate = QByteArray(8, '\0');  // 106 実納品日
    uint8_t DeleteFlag = 0;                            // 114
    QByteArray Flags = QByteArray(10, '\0');           // 115 0 printed, 1 lines, 3 origin
    QByteArray KeyDate1 = QByteArray(10, '\0');        // 125 kind 4: billing date
    QByteArray KeyDate2 = QByteArray(10, '\0');        // 135 kind 4: slip date
    QByteArray Reserved2 = QByteArray(15, '\0');       // 145

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, DHeadKeyEntry& out);
    bool operator==(const DHeadKeyEntry&) const = default;
};
// The printed byte of a slip key entry (Flags[0]), which marking a slip
// printed writes alone.
constexpr int kSlipKeyPrintedFlag = 115;

// SearchKeyEntry of the unit price key tables C_G_TANKA1-2.KMB (256 bytes).
struct CGTankaKeyEntry {
    static constexpr int kLength = 256;
    QByteArray Text1 = QByteArray(50, '\0');       // 0   never read
    QByteArray KeyText = QByteArray(50, '\0');     // 50
    int32_t RecNo = 0;                             // 100 record in C_G_TANKA.KMB
    int32_t OwnerNo = 0;                           // 104 copy of the record's offset 0
    int32_t GoodsRecNo = 0;                        // 108 copy of offset 4
    uint8_t DeleteFlag = 0;                        // 112 copy of offset 62
    int16_t OwnerKind = 0;                         // 113 copy of offset 63
    QByteArray Reserved = QByteArray(141, '\0');   // 115

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, CGTankaKeyEntry& out);
    bool operator==(const CGTankaKeyEntry&) const = default;
};

// KeyMirrorEntry (4 bytes): table position of data record n's entry, 0 none.
struct KeyMirrorEntry {
    static constexpr int kLength = 4;
    int32_t Position = 0;

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, KeyMirrorEntry& out);
    bool operator==(const KeyMirrorEntry&) const = default;
};

// ---------------------------------------------------------------- blocks

// KeyBlockRecord of the keys whose block ends are one key text of Width
// bytes (256 bytes): the product and customer keys (25), the unit price
// keys (50).
template <int Width>
struct KeyTextBlock {
    static constexpr int kLength = 256;
    int32_t Reserved1 = 0;                                              // 0
    int32_t Reserved2 = 0;                                              // 4
    int32_t StartRec = 0;                                               // 8   first entry's table record
    int32_t EndRec = 0;                                                 // 12  last entry's table record
    QByteArray FirstKey = QByteArray(Width, '\0');                      // 16
    QByteArray LastKey = QByteArray(Width, '\0');                       // 16 + Width
    QByteArray Reserved3 = QByteArray(kLength - 16 - 2 * Width, '\0');  // 16 + 2 Width

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, KeyTextBlock& out);
    bool operator==(const KeyTextBlock&) const = default;
};
extern template struct KeyTextBlock<25>;
extern template struct KeyTextBlock<50>;
using GoodsKeyBlock = KeyTextBlock<25>;
using TokuiKeyBlock = GoodsKeyBlock;
using CGTankaKeyBlock = KeyTextBlock<50>;

// KeyBlockRecord of the slip keys (256 bytes): each end as one comparison
// text (long form) and as its parts.
struct DHeadKeyBlock {
    static constexpr int kLength = 256;
    int32_t Reserved1 = 0;                          // 0
    int32_t Reserved2 = 0;                          // 4
    int32_t StartRec = 0;                           // 8
    int32_t EndRec = 0;                             // 12
    QByteArray FirstText = QByteArray(35, '\0');    // 16
    QByteArray LastText = QByteArray(35, '\0');     // 51
    QByteArray FirstKey = QByteArray(25, '\0');     // 86
    QByteArray LastKey = QByteArray(25, '\0');      // 111
    QByteArray FirstDate1 = QByteArray(10, '\0');   // 136
    QByteArray LastDate1 = QByteArray(10, '\0');    // 146
    QByteArray FirstDate2 = QByteArray(10, '\0');   // 156
    QByteArray LastDate2 = QByteArray(10, '\0');    // 166
    QByteArray Reserved3 = QByteArray(80, '\0');    // 176

    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray& bytes, DHeadKeyBlock& out);
    bool operator==(const DHeadKeyBlock&) const = default;
};

// ---------------------------------------------------------------- empty records

// The product entry follows the shared template: after the product files are
// opened its key text and first display text hold 25 spaces.
GoodsKeyEntry Fnc_InitGoodsKey();
GoodsKeyBlock Fnc_InitGoodsKeyBlock();
TokuiKeyEntry Fnc_InitTokuiKey();
TokuiKeyBlock Fnc_InitTokuiKeyBlock();
DHeadKeyEntry Fnc_InitDHeadKey();
DHeadKeyBlock Fnc_InitDHeadKeyBlock();
CGTankaKeyEntry Fnc_InitC_G_TankaKey();
CGTankaKeyBlock Fnc_InitC_G_TankaKeyBlock();

// Independent copies (every field).
GoodsKeyEntry Fnc_CopyGoodsKey(const GoodsKeyEntry& entry);
TokuiKeyEntry Fnc_CopyTokuiKey(const TokuiKeyEntry& entry);
DHeadKeyEntry Fnc_CopyDHeadKey(const DHeadKeyEntry& entry);
CGTankaKeyEntry Fnc_CopyC_G_TankaKey(const CGTankaKeyEntry& entry);

// ---------------------------------------------------------------- key texts

// Product key kind 0-4 from the stored fields: number (8), code 1 (13),
// code 2 (13), name (25), import code (15), each as stored. Empty for
// another kind.
QByteArray goodsKeyBytes(int16_t kind, const QByteArray& goodsNo, const QByteArray& code1,
                         const QByteArray& code2, const QByteArray& name,
                         const QByteArray& importCode);

// Customer key kind 0-3: number, company name, store name, each trimmed;
// kind 3 the group "000", a blank and the trimmed import code. Empty for
// another kind.
QByteArray tokuiKeyBytes(int16_t kind, const QByteArray& tokuiNo, const QByteArray& companyName,
                         const QByteArray& storeName, int32_t groupNo,
                         const QByteArray& importCode);

// Slip key 0 text of an own slip number (value x 10000) under the plain
// running number: its decimal digits, no leading zeros or blanks.
QString slipNumberKeyText(int64_t jisyaDenpyoNo);

// Slip key 4 date text: the date trimmed, prefixed with ten zeros, its last
// ten characters ("0000000000" for an empty date).
QByteArray slipKeyDateBytes(const QByteArray& date);

// Slip key 4 customer text: the record number as ten digits.
QByteArray slipCustomerKeyBytes(int32_t tokuiRecNo);

// Unit price key text from the record's fields: flag byte, a blank, the
// 16-bit number as five digits, a blank, then for kinds 0 and 2 the first
// and second 32-bit numbers as ten digits each (blank between), kind 1 the
// other order; another kind ends after the blank behind the five digits.
QString Fnc_GetC_G_TankaKeyString(int16_t kind, uint8_t deleteFlag, int16_t ownerKind,
                                  int32_t ownerNo, int32_t goodsRecNo);
// The same from the record: flag at 62, kind at 63, buyer at 0, product at 4.
QString Fnc_GetC_G_TankaKeyString(int16_t kind, const CGTankaRecord& record);

// ---------------------------------------------------------------- slip texts

// Comparison text of a slip entry: kinds 0-3 the key text; kind 4 the key,
// a blank, the billing-date text (form 1, short), plus a blank and the
// slip-date text (form 0, long); kind 4 with another form, or another kind,
// gives the empty text.
QString Fnc_GetDHeadKeyString(int16_t kind, const DHeadKeyEntry& entry, int16_t form);

// Comparison text of a block's first (which 0) or last (which 1) entry:
// kinds 0-3 its 35-byte text; kind 4 built from its parts as above.
QString Fnc_GetDHeadKeyBlockString(int16_t kind, int16_t which, const DHeadKeyBlock& block,
                                   int16_t form);

// Copies the entry's key (kind 4: and its two dates) into the block's first
// (which 0) or last (which 1) parts; the 35-byte texts are left alone.
bool Fnc_SetDHeadKeyBlockKey(int16_t kind, int16_t which, const DHeadKeyEntry& entry,
                             DHeadKeyBlock& block);

// Sets a slip block end from an entry in both forms: the parts and the
// 35-byte long-form comparison text.
void setDHeadBlockEnd(int16_t kind, int16_t which, const DHeadKeyEntry& entry,
                      DHeadKeyBlock& block);

// ---------------------------------------------------------------- the families

// The four key families; their numbers are stored (in journals) and passed
// on, and index kKeyFamilies.
enum class KeyFamily : int16_t { Goods = 0, Tokui = 1, DHead = 2, CGTanka = 3 };

// Every fact of a family that its key records, its key engine, its journal,
// its ledger's writers and the maintenance rely on, in one table (keyLayout):
// the fields every key reader needs, its files and its management records.
// Every user reads it here, so that a row changed changes each of them.
struct KeyLayout {
    KeyFamily family;
    const char16_t* word = u"";     // the family's data as a message names its writer ("得意先")
    int entryLength;
    int keyOffset, keyWidth;        // entry's key text
    int recNoOffset;                // entry's 32-bit data record number
    int blockFirstOffset, blockLastOffset, blockKeyWidth;  // block's first/last key
    int kinds;                      // number of key kinds of the family
    int kanriFirst;                 // management record of kind 0's block and region counts (one a kind)
    int32_t lockRecord;             // the management record every writer of the family locks (its
                                    // ledger's, its keys', its journal's); its first number is the
                                    // count of the ledger's records
    int32_t countSlack = 0;         // how far that count may run past the ledger's files: a writer
                                    // raised it and stopped before it wrote the record
    int ledgerSlot;                 // read slot of the data file the entries name
    int detailSlot = -1;            // read slot of a second data file with a record at each of the
                                    // ledger's numbers, under the same count (-1 none)
    int linesSlot = -1;             // read slot of the ledger's detail lines (-1 none), counted by
    int linesCount = 0;             // this number of the lock record
    int checkSlot = -1;             // read slot of the billing-date counts kept with the ledger (-1 none)
    int tableSlot, mirrorSlot, blockSlot;  // read slots of kind 0's key table, mirror and blocks
    const char* journal = "";       // the family's journal in the data folder
};

// The families in the order of their numbers.
constexpr KeyFamily kKeyFamilies[] = {KeyFamily::Goods, KeyFamily::Tokui, KeyFamily::DHead, KeyFamily::CGTanka};
constexpr size_t kKeyFamilyCount = std::size(kKeyFamilies);
// The most kinds a family has.
constexpr int kMaxKeyKinds = 5;

namespace keylayouts {

// Slip blocks: the 35-byte comparison texts are the ends the insertion reads.
inline constexpr KeyLayout kRows[] = {
    {.family = KeyFamily::Goods,
     .word = u"商品",
     .entryLength = 96,
     .keyOffset = 2,
     .keyWidth = 25,
     .recNoOffset = 27,
     .blockFirstOffset = 16,
     .blockLastOffset = 41,
     .blockKeyWidth = 25,
     .kinds = 5,
     .kanriFirst = 25,
     .lockRecord = 3,
     .countSlack = 1,
     .ledgerSlot = kSlotGoods,
     .tableSlot = kSlotGoodsKey,
     .mirrorSlot = kSlotGoodsKeyMirror,
     .blockSlot = kSlotGoodsKeyBlock,
     .journal = "GOODSS.JNL"},
    {.family = KeyFamily::Tokui,
     .word = u"得意先",
     .entryLength = 96,
     .keyOffset = 4,
     .keyWidth = 20,
     .recNoOffset = 24,
     .blockFirstOffset = 16,
     .blockLastOffset = 41,
     .blockKeyWidth = 25,
     .kinds = 4,
     .kanriFirst = 30,
     .lockRecord = 2,
     .countSlack = 1,
     .ledgerSlot = kSlotTokui,
     .detailSlot = kSlotTokui2,
     .tableSlot = kSlotTokuiKey,
     .mirrorSlot = kSlotTokuiKeyMirror,
     .blockSlot = kSlotTokuiKeyBlock,
     .journal = "TOKUIS.JNL"},
    {.family = KeyFamily::DHead,
     .word = u"伝票",
     .entryLength = 160,
     .keyOffset = 2,
     .keyWidth = 25,
     .recNoOffset = 27,
     .blockFirstOffset = 16,
     .blockLastOffset = 51,
     .blockKeyWidth = 35,
     .kinds = 5,
     .kanriFirst = 34,
     .lockRecord = 4,
     .ledgerSlot = kSlotDHead,
     .linesSlot = kSlotDMeisai,
     .linesCount = 5,
     .checkSlot = kSlotSCheck,
     .tableSlot = kSlotDHeadKey,
     .mirrorSlot = kSlotDHeadKeyMirror,
     .blockSlot = kSlotDHeadKeyBlock,
     .journal = "DHEADS.JNL"},
    {.family = KeyFamily::CGTanka,
     .word = u"単価",
     .entryLength = 256,
     .keyOffset = 50,
     .keyWidth = 50,
     .recNoOffset = 100,
     .blockFirstOffset = 16,
     .blockLastOffset = 66,
     .blockKeyWidth = 50,
     .kinds = 2,
     .kanriFirst = 42,
     .lockRecord = 41,
     .ledgerSlot = kSlotCGTanka,
     .tableSlot = kSlotCGTankaKey,
     .mirrorSlot = kSlotCGTankaKeyMirror,
     .blockSlot = kSlotCGTankaKeyBlock,
     .journal = "C_G_TANKA.JNL"},
};
// No family: no kinds, no files, no lock, no ledger.
inline constexpr KeyLayout kNone{.family = KeyFamily(-1), .ledgerSlot = -1};

constexpr bool inOrder() {
    if (std::size(kRows) != kKeyFamilyCount) return false;
    for (size_t i = 0; i < kKeyFamilyCount; ++i)
        if (kRows[i].family != kKeyFamilies[i] || size_t(kKeyFamilies[i]) != i || kRows[i].kinds > kMaxKeyKinds)
            return false;
    return true;
}
static_assert(inOrder(), "a family's row stands at its number");

}  // namespace keylayouts

// The one check of a family number: a number of no family (a cast from a
// stored or passed-on value) is no family. Its layout has no kinds, no
// files, no lock and no ledger (slot -1), and every caller refuses it
// before it asks for any file.
constexpr bool knownKeyFamily(KeyFamily family) {
    return int(family) >= 0 && size_t(family) < kKeyFamilyCount;
}
// The family's place in kKeyFamilies; only for a known family.
constexpr size_t keyFamilyIndex(KeyFamily family) { return size_t(family); }
constexpr const KeyLayout& keyLayout(KeyFamily family) {
    return knownKeyFamily(family) ? keylayouts::kRows[keyFamilyIndex(family)] : keylayouts::kNone;
}

// The family whose ledger, details or lines the read slot holds; False for
// any other slot.
bool familyOfDataSlot(int slot, KeyFamily& family);
// The family whose lock record it is; False for a record no family locks.
bool familyOfLockRecord(int32_t record, KeyFamily& family);
// The family's data files (read slots) in the order its writers open them:
// its ledger, its details or lines, its billing-date counts.
std::vector<int> familyDataSlots(KeyFamily family);
// The family's key files (read slots), kind by kind its table, mirror and
// blocks.
std::vector<int> familyKeySlots(KeyFamily family);

// Little-endian helpers on stored bytes.
int32_t getI32(const char* p);
void putI32(char* p, int32_t v);
int16_t getI16(const char* p);
void putI16(char* p, int16_t v);
int64_t getI64(const char* p);
void putI64(char* p, int64_t v);

}  // namespace zd
