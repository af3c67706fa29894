/*
 * Reads and writes the layout files: a header, then two layouts, each followed by its condition
 * list. Pairs of put and get functions map the records to fixed byte offsets, and Stream hands out
 * the pieces of a file after checking its length. Forms before version 5 are lifted step by step:
 * 71 slots to 74, then 74 to the current slots, with their condition blocks turned into list
 * entries. Decoding fills local images and hands them over when complete, so a damaged file leaves
 * the caller's data alone. The state functions at the end join this to whole-file access and put
 * the result in force.
 */
#include "ostrane/core/LayOutFile.h"

#include "datastore/Mdl_File.h"
#include "datastore/RecordBytes.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "ostrane/core/ItemCatalogue.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <QUuid>

#include <algorithm>

namespace ostrane {

namespace {

using zd::RecordBytes;

// Older forms: 71 slots of the first 120 bytes of an item (versions 1, 2),
// 74 slots of the current item (versions 3, 4), each with FooterExists.
constexpr int kV2Slots = 71;
// Three more than kV2Slots: the supplier name lines, which readV2AsV3 puts in.
constexpr int kV3Slots = 74;
// Ends just after ZeroSuppress (offset 118, two bytes); ZeroIsNull and the fields behind it are
// not in these older items.
constexpr int kV2ItemBytes = 120;
// Two bytes of flag, 2 values of 30, 4 targets of 4 and 4 contents of 30: 2 + 60 + 16 + 120 = 198.
constexpr int kBlock2Bytes = 198;
// The same shape with four slots: 2 + 120 + 32 + 240 = 394.
constexpr int kBlock4Bytes = 394;

// ---- item, condition and block records

void putItem(RecordBytes& r, int o, const LayOutItem& it) {
    // Offsets count from o, the item's first byte, and the fields follow each other without
    // padding: the int32 StartPos sits at 102, straight after an int16. getItem reads the same
    // offsets, so a change here must be made there as well.
    r.i16(o + 0, it.OrderNo);
    r.i16(o + 2, it.Use);
    r.raw(o + 4, 64, it.ItemName.bytes());
    r.raw(o + 68, 30, it.FixedValue.bytes());
    r.i16(o + 98, it.AutoCalcAble);
    r.i16(o + 100, it.AutoCalc);
    r.i32(o + 102, it.StartPos);
    r.i32(o + 106, it.Length);
    r.i16(o + 110, it.DecimalAble);
    r.i32(o + 112, it.Decimals);
    r.i16(o + 116, it.NumericItem);
    r.i16(o + 118, it.ZeroSuppress);
    r.i16(o + 120, it.ZeroIsNull);
    r.i16(o + 122, it.AddData);
    r.i32(o + 124, it.AddSpaceCount);
    r.i32(o + 128, it.AddStartPos);
    r.i32(o + 132, it.AddLength);
    r.i16(o + 136, it.AddSpaceKind);
    r.i16(o + 138, it.GetStyle);
    r.i16(o + 140, it.AddGetStyle);
    r.i16(o + 142, it.Reserve1);
    // Four numbers from 144 to 159 end the item at 160 bytes.
    for (int i = 0; i < 4; ++i) r.i32(o + 144 + 4 * i, it.Reserve2[size_t(i)]);
}

LayOutItem getItem(const RecordBytes& r, int o) {
    // The record must hold a full item from o on. For the shorter items of versions 1 and 2 the
    // caller first widens the bytes to kItemBytes.
    LayOutItem it;
    it.OrderNo = r.i16(o + 0);
    it.Use = r.i16(o + 2);
    it.ItemName = FixedText<64>::fromBytes(r.raw(o + 4, 64));
    it.FixedValue = FixedText<30>::fromBytes(r.raw(o + 68, 30));
    it.AutoCalcAble = r.i16(o + 98);
    it.AutoCalc = r.i16(o + 100);
    it.StartPos = r.i32(o + 102);
    it.Length = r.i32(o + 106);
    it.DecimalAble = r.i16(o + 110);
    it.Decimals = r.i32(o + 112);
    it.NumericItem = r.i16(o + 116);
    it.ZeroSuppress = r.i16(o + 118);
    it.ZeroIsNull = r.i16(o + 120);
    it.AddData = r.i16(o + 122);
    it.AddSpaceCount = r.i32(o + 124);
    it.AddStartPos = r.i32(o + 128);
    it.AddLength = r.i32(o + 132);
    it.AddSpaceKind = r.i16(o + 136);
    it.GetStyle = r.i16(o + 138);
    it.AddGetStyle = r.i16(o + 140);
    it.Reserve1 = r.i16(o + 142);
    for (int i = 0; i < 4; ++i) it.Reserve2[size_t(i)] = r.i32(o + 144 + 4 * i);
    return it;
}

void putJyouken(RecordBytes& r, int o, const LayOutJyouken& c) {
    // A condition takes 102 bytes, the last text starting at 72. The offsets are shared with
    // getJyouken.
    r.i16(o + 0, c.FieldNo);
    r.i16(o + 2, c.JyoukenNo);
    r.raw(o + 4, 30, c.JyoukenValue.bytes());
    r.i16(o + 34, c.Reserve[0]);
    r.i16(o + 36, c.Reserve[1]);
    r.i16(o + 38, c.Target1);
    r.i16(o + 40, c.Target2);
    r.raw(o + 42, 30, c.Content1.bytes());
    r.raw(o + 72, 30, c.Content2.bytes());
}

LayOutJyouken getJyouken(const RecordBytes& r, int o) {
    LayOutJyouken c;
    c.FieldNo = r.i16(o + 0);
    c.JyoukenNo = r.i16(o + 2);
    c.JyoukenValue = FixedText<30>::fromBytes(r.raw(o + 4, 30));
    c.Reserve = {r.i16(o + 34), r.i16(o + 36)};
    c.Target1 = r.i16(o + 38);
    c.Target2 = r.i16(o + 40);
    c.Content1 = FixedText<30>::fromBytes(r.raw(o + 42, 30));
    c.Content2 = FixedText<30>::fromBytes(r.raw(o + 72, 30));
    return c;
}

// Flag, the values, the old target numbers (int32), the contents.
template <int Slots>
JyoukenBlock<Slots> getBlock(const RecordBytes& r, int o) {
    JyoukenBlock<Slots> b;
    b.Flag = r.i16(o);
    // The offset runs on through the three loops: the number of slots moves the targets and
    // contents, so they have no fixed place. With two slots the targets start at 62 and the
    // contents at 78, with four at 122 and 154.
    int at = o + 2;
    for (int s = 0; s < Slots; ++s, at += 30) b.Value[size_t(s)] = FixedText<30>::fromBytes(r.raw(at, 30));
    for (int i = 0; i < 2 * Slots; ++i, at += 4) b.Target[size_t(i)] = r.i32(at);
    for (int i = 0; i < 2 * Slots; ++i, at += 30) b.Content[size_t(i)] = FixedText<30>::fromBytes(r.raw(at, 30));
    return b;
}

// ---- header

void putHeader(RecordBytes& r, const LayOutFileHeader& h) {
    // Packed like the items: the three single bytes at 4 put the next int32 at 7. The last field,
    // 50 bytes from 206, fills the header to 256.
    r.i32(0, h.Version);
    for (int i = 0; i < 3; ++i) r.u8(4 + i, h.ReserveText[size_t(i)]);
    r.i32(7, h.PrintDenpyou);
    r.i32(11, h.FileKind);
    r.i32(15, h.LayOutNo);
    r.i32(19, h.SkipLine);
    r.i32(23, h.SkipByte);
    r.i32(27, h.Hasuu);
    r.i32(31, h.Reserve1);
    r.i32(35, h.CsvDataCheck);
    r.i16(39, h.RecordSize);
    r.i16(41, h.CrLfKind);
    r.i16(43, h.Hasuu2);
    r.i16(45, h.TorihikisakiKind);
    r.i16(47, h.MeisaiYohaku);
    r.raw(49, 25, h.MeisaiYohakuText[0].bytes());
    r.raw(74, 25, h.MeisaiYohakuText[1].bytes());
    r.i16(99, h.TeiseiGoukeiKind);
    r.i16(101, h.StrikeLineKind);
    for (int i = 0; i < 21; ++i) r.i16(103 + 2 * i, h.StrikeItem1[size_t(i)]);
    for (int i = 0; i < 21; ++i) r.i16(145 + 2 * i, h.StrikeItem2[size_t(i)]);
    r.i16(187, h.ZeroPrintKind);
    r.i16(189, h.OverFlow);
    r.i16(191, h.GenTankaDecimals);
    r.i16(193, h.SuuryouDecimals);
    r.i16(195, h.DummyDataCheck);
    r.u8(197, h.CustomerItem);
    r.u8(198, h.GoodsItem);
    r.i16(199, h.GroupNo);
    r.u8(201, h.GetMarkOnOff);
    r.i16(202, h.StateGetMark);
    r.raw(204, 2, h.Mark.bytes());
    for (int i = 0; i < 50; ++i) r.u8(206 + i, h.Reserve2[size_t(i)]);
}

// The current header; rec holds 256 bytes (zero beyond what the file had).
LayOutFileHeader getHeader(const RecordBytes& r) {
    // Reads every field whatever the file's version. What an older header did not have comes out
    // as 0 or as bytes of another meaning, and decodeLayOutFile then resets those fields.
    LayOutFileHeader h;
    h.Version = r.i32(0);
    for (int i = 0; i < 3; ++i) h.ReserveText[size_t(i)] = r.u8(4 + i);
    h.PrintDenpyou = r.i32(7);
    h.FileKind = r.i32(11);
    h.LayOutNo = r.i32(15);
    h.SkipLine = r.i32(19);
    h.SkipByte = r.i32(23);
    h.Hasuu = r.i32(27);
    h.Reserve1 = r.i32(31);
    h.CsvDataCheck = r.i32(35);
    h.RecordSize = r.i16(39);
    h.CrLfKind = r.i16(41);
    h.Hasuu2 = r.i16(43);
    h.TorihikisakiKind = r.i16(45);
    h.MeisaiYohaku = r.i16(47);
    h.MeisaiYohakuText[0] = FixedText<25>::fromBytes(r.raw(49, 25));
    h.MeisaiYohakuText[1] = FixedText<25>::fromBytes(r.raw(74, 25));
    h.TeiseiGoukeiKind = r.i16(99);
    h.StrikeLineKind = r.i16(101);
    for (int i = 0; i < 21; ++i) h.StrikeItem1[size_t(i)] = r.i16(103 + 2 * i);
    for (int i = 0; i < 21; ++i) h.StrikeItem2[size_t(i)] = r.i16(145 + 2 * i);
    h.ZeroPrintKind = r.i16(187);
    h.OverFlow = r.i16(189);
    h.GenTankaDecimals = r.i16(191);
    h.SuuryouDecimals = r.i16(193);
    h.DummyDataCheck = r.i16(195);
    h.CustomerItem = r.u8(197);
    h.GoodsItem = r.u8(198);
    h.GroupNo = r.i16(199);
    h.GetMarkOnOff = r.u8(201);
    h.StateGetMark = r.i16(202);
    h.Mark = FixedText<2>::fromBytes(r.raw(204, 2));
    for (int i = 0; i < 50; ++i) h.Reserve2[size_t(i)] = r.u8(206 + i);
    return h;
}

// The fields an older header lacks: the strike-through and print settings
// from StrikeLineKind to DummyDataCheck 0, the import keys as a new file has
// them (GoodsItem 3), the reserved tail 0.
void clearNewerFields(LayOutFileHeader& h) {
    h.StrikeLineKind = 0;
    h.StrikeItem1.fill(0);
    h.StrikeItem2.fill(0);
    h.ZeroPrintKind = 0;
    h.OverFlow = 0;
    h.GenTankaDecimals = 0;
    h.SuuryouDecimals = 0;
    h.DummyDataCheck = 0;
    h.CustomerItem = 0;
    h.GoodsItem = 3;
    h.GroupNo = 0;
    h.GetMarkOnOff = 0;
    h.StateGetMark = 0;
    h.Mark = FixedText<2>(QString());
    h.Reserve2.fill(0);
}

// ---- reading a byte stream, checked against its length

class Stream {
public:
    // The bytes are held by reference, not copied, so the array must outlive the stream.
    explicit Stream(const QByteArray& b) : b_(b) {}
    int64_t left() const { return int64_t(b_.size()) - pos_; }
    // The next n bytes as a record; False when the stream is shorter.
    bool take(int64_t n, RecordBytes& out) {
        // A refused request leaves the position unchanged. The comparison is with the bytes left
        // and not with pos_ + n, so no sum can overflow.
        if (n < 0 || n > left()) return false;
        out = RecordBytes(b_.mid(qsizetype(pos_), qsizetype(n)), int(n));
        pos_ += n;
        return true;
    }
    // Not checked here; the caller makes sure that pos lies within the bytes.
    void seek(int64_t pos) { pos_ = pos; }

private:
    const QByteArray& b_;
    int64_t pos_ = 0;
};

bool readLayOut(Stream& s, DataLayOut& layout) {
    RecordBytes r(0);
    // The whole layout is taken at once, so the slots below need no length check of their own.
    if (!s.take(kLayOutBytes, r)) return false;
    for (int slot = 0; slot < kLayOutSlots; ++slot) layout.Item[size_t(slot)] = getItem(r, kItemBytes * slot);
    // FooterExists follows the last item as an int16.
    layout.FooterExists = r.i16(kLayOutSlots * kItemBytes);
    return true;
}

// Count and descriptor are checked before the elements are read: a count
// that the bytes left cannot hold is a damaged file, not an allocation.
bool readJyoukenList(Stream& s, JyoukenList& list) {
    RecordBytes r(0);
    // The count as int32 and the number of array dimensions as int16. A list with one dimension
    // goes on with 8 more bytes, the element count and the lower bound.
    if (!s.take(6, r)) return false;
    const int32_t count = r.i32(0);
    const int16_t dims = r.i16(4);
    int32_t elements = 0;
    if (dims == 1) {
        if (!s.take(8, r)) return false;
        elements = r.i32(0);
        // The conditions are indexed from 0, so another lower bound is refused.
        if (r.i32(4) != 0 || elements < 0) return false;
        // Multiplied as int64: a large element count would overflow int32 and could pass the test.
        // Three elements, for instance, need 306 bytes.
        if (int64_t(elements) * kJyoukenBytes > s.left()) return false;
    } else if (dims != 0) {
        return false;
    }
    // With no dimension elements is still 0, so only a count of 0 passes. More elements than the
    // count are allowed, and the surplus is kept behind the conditions in use.
    if (count < 0 || count > elements) return false;
    list.Count = count;
    list.Jyouken.clear();
    list.Jyouken.reserve(elements);
    for (int32_t i = 0; i < elements; ++i) {
        if (!s.take(kJyoukenBytes, r)) return false;
        list.Jyouken.append(getJyouken(r, 0));
    }
    // A list without elements is brought to its reset form instead of being left with an empty
    // array.
    if (list.Jyouken.isEmpty()) list.reset();
    return true;
}

// Old slot k of a 74-slot layout is slot newSlotOfV3(k) now: the first lines
// of columns A to E were added in front of the old two.
int newSlotOfV3(int k) {
    // The gaps in the table, 1, 4, 7, 10 and 15, are the slots the old layout did not have. Old
    // slot 1 becomes 2, and from 13 on the shift stays 5: 13 becomes 18, 73 becomes 78.
    static constexpr int first[13] = {0, 2, 3, 5, 6, 8, 9, 11, 12, 13, 14, 16, 17};
    return k < 13 ? first[k] : k + 5;
}

using V3Items = std::array<LayOutItem, kV3Slots>;
using V3Blocks = std::array<JyoukenBlock4, kV3Slots>;

bool readV3LayOut(Stream& s, V3Items& items, int16_t& footer) {
    RecordBytes r(0);
    // The extra 2 bytes are FooterExists, behind the last item.
    if (!s.take(kV3Slots * kItemBytes + 2, r)) return false;
    for (int k = 0; k < kV3Slots; ++k) items[size_t(k)] = getItem(r, kItemBytes * k);
    footer = r.i16(kV3Slots * kItemBytes);
    return true;
}

// Both block sizes come out in the four-slot form, so that convertV3 handles one kind. Entries
// from count on are not touched, and count must not exceed kV3Slots.
template <int Slots>
bool readBlocks(Stream& s, int count, std::array<JyoukenBlock4, kV3Slots>& blocks) {
    RecordBytes r(0);
    const int bytes = Slots == 4 ? kBlock4Bytes : kBlock2Bytes;
    // Two bytes follow the blocks in the file. They are taken along and not used, so that the
    // stream stands at the next layout.
    if (!s.take(int64_t(count) * bytes + 2, r)) return false;
    for (int k = 0; k < count; ++k) {
        if constexpr (Slots == 4) {
            blocks[size_t(k)] = getBlock<4>(r, bytes * k);
        } else {
            Fnc_ConvJyouken2To4(getBlock<2>(r, bytes * k), blocks[size_t(k)]);
        }
    }
    return true;
}

// A 71-slot layout of versions 1 and 2 and its blocks in 74-slot form: the
// three supplier-name lines are put in at slots 20-22, unread and numbered
// after the old items.
bool readV2AsV3(Stream& s, int layoutNo, V3Items& items, int16_t& footer, V3Blocks& blocks) {
    RecordBytes r(0);
    if (!s.take(kV2Slots * kV2ItemBytes + 2, r)) return false;
    items.fill(LayOutItem{});
    for (int k = 0; k < kV2Slots; ++k) {
        // The 120 bytes are widened to a full item because getItem reads up to byte 159.
        const RecordBytes one(r.raw(kV2ItemBytes * k, kV2ItemBytes), kItemBytes);
        LayOutItem item;
        Fnc_ConvertLayOutItem(getItem(one, 0), item);
        // Slots from 20 on move up by three: old 20 lands at 23 and the last, 70, at 73.
        items[size_t(k < 20 ? k : k + 3)] = item;
    }
    for (int k = 20; k <= 22; ++k) {
        items[size_t(k)] = LayOutItem{};
        // For layout 0 the three slots get the order numbers 69 to 71, for layout 1 they get 71 to
        // 73.
        items[size_t(k)].OrderNo = int16_t((layoutNo == 0 ? 49 : 51) + k);
    }
    footer = r.i16(kV2Slots * kV2ItemBytes);

    // Read in the file's own order first, then moved by the same rule as the items, so that each
    // block stays with its item. The blocks of slots 20 to 22 keep flag 0 and give no conditions.
    std::array<JyoukenBlock4, kV3Slots> old{};
    if (!readBlocks<2>(s, kV2Slots, old)) return false;
    blocks.fill(JyoukenBlock4{});
    for (int k = 0; k < kV2Slots; ++k) blocks[size_t(k < 20 ? k : k + 3)] = old[size_t(k)];
    return true;
}

// A 74-slot layout into the current form over the standard layout.
void convertV3(const V3Items& items, int16_t footer, const V3Blocks& blocks, int layoutNo,
               DataLayOut& layout, JyoukenList& list) {
    // The standard layout comes first because the old one fills 74 slots; the five slots it lacks
    // keep their standard settings apart from Use and OrderNo.
    Fnc_SetStdDataLayOut(layout, list, int16_t(layoutNo));
    int32_t maxOrder = -1;
    for (int k = 0; k < kV3Slots; ++k) {
        layout.Item[size_t(newSlotOfV3(k))] = items[size_t(k)];
        // The highest order number is gathered during the copy, for the five new slots need
        // numbers after it.
        maxOrder = Fnc_MaxOrderNo(maxOrder, items[size_t(k)]);
    }
    // Done after the copy, which brought in the names stored in the old file; the catalogue's
    // names replace them in every slot.
    for (int slot = 0; slot < kLayOutSlots; ++slot)
        layout.Item[size_t(slot)].ItemName.set(Fnc_GetItemName(fieldNoOfSlot(slot)));
    layout.FooterExists = footer;
    int16_t next = int16_t(maxOrder + 1);
    // The slots without an old counterpart, unused and placed last: if the highest order number is
    // 73, they get 74 to 78.
    for (int slot : {1, 4, 7, 10, 15}) {
        layout.Item[size_t(slot)].Use = 0;
        layout.Item[size_t(slot)].OrderNo = next++;
    }
    // Empties the list the standard set-up may have filled; Fnc_ConvOldJyouken appends, and the
    // result is to hold the file's own conditions.
    list.Count = 0;
    list.Jyouken.clear();
    for (int k = 0; k < kV3Slots; ++k)
        Fnc_ConvOldJyouken(list, fieldNoOfSlot(newSlotOfV3(k)), blocks[size_t(k)]);
}

// ---- whole files through the file layer

enum class FileRead { Read, Missing, Failed };

// Missing covers a file that isn't there and one of length 0, so callers treat both as "nothing
// saved yet". A folder of that name, a failed open and a short read are Failed.
FileRead readWholeFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    bool isFile = false;
    if (!plat::fs::exists(path, &isFile)) return FileRead::Missing;
    if (!isFile) return FileRead::Failed;
    int16_t fileNo = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(path, fileNo, zd::kRangeLower, plat::files::kAccessRead,
                                plat::files::kShareAll, err))
        return FileRead::Failed;
    int64_t length = 0;
    // The read takes an int32 length, so a longer file is refused before the buffer is sized.
    bool ok = plat::files::length(fileNo, length) == plat::kErrNone && length <= INT32_MAX;
    if (ok && length > 0) {
        bytes.resize(qsizetype(length));
        int32_t got = 0;
        ok = plat::files::getBytes(fileNo, 0, bytes.data(), int32_t(length), &got) == plat::kErrNone &&
             got == length;
    }
    // Closed before ok is tested, so the file is released after a failed read too.
    zd::Fnc_FileCloseNo(fileNo, err);
    if (!ok) return FileRead::Failed;
    return bytes.isEmpty() ? FileRead::Missing : FileRead::Read;
}

// The bytes into a file of their own, then copied over path in one step.
bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    // The random name keeps two programs that save at the same time from writing into each other's
    // temporary file.
    const QString temp = plat::fs::tempFolder() + QStringLiteral("ostrane-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
    int16_t fileNo = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(temp, fileNo, zd::kRangeLower, plat::files::kAccessWrite,
                                plat::files::kShareDenyBoth, err))
        return false;
    bool ok = plat::files::put(fileNo, 1, bytes.constData(), int32_t(bytes.size())) == plat::kErrNone;
    // The close stands first in the expression so that it also runs after a failed write. Its own
    // failure counts, and path is then left alone.
    ok = zd::Fnc_FileCloseNo(fileNo, err) && ok;
    if (ok) {
        zd::RetryCounter retry;
        ok = zd::retried(retry, [&] { return plat::fs::copyFile(temp, path, false); }) == plat::kErrNone;
    }
    // Removed whether or not the copy succeeded.
    plat::fs::removeFile(temp);
    return ok;
}

// The header written: the settings in force under version 6, Hasuu once
// more as int16, the reserved fields zero.
LayOutFileHeader headerToWrite(const LayOutFileHeader& inForce) {
    // Works on a copy, so saving doesn't change the settings in force.
    LayOutFileHeader h = inForce;
    h.Version = kLayOutFileVersion;
    h.ReserveText.fill(0);
    h.Reserve1 = 0;
    h.Hasuu2 = int16_t(inForce.Hasuu);
    h.Reserve2.fill(0);
    return h;
}

// Takes the fields that describe how data is read and laid out. Others, such as CustomerItem,
// GoodsItem, GroupNo, Mark and the strike-through items, keep the value they have in state,
// whatever the file says.
void putInForce(const LayOutFileHeader& h, LayOutState& state) {
    LayOutFileHeader& s = state.ReadSetting;
    s.PrintDenpyou = h.PrintDenpyou;
    s.FileKind = h.FileKind;
    s.LayOutNo = h.LayOutNo;
    s.SkipLine = h.SkipLine;
    s.SkipByte = h.SkipByte;
    s.TeiseiGoukeiKind = h.TeiseiGoukeiKind;
    s.Hasuu = h.Hasuu;
    s.CsvDataCheck = h.CsvDataCheck;
    s.RecordSize = h.RecordSize;
    s.CrLfKind = h.CrLfKind;
    s.MeisaiYohaku = h.MeisaiYohaku;
    s.MeisaiYohakuText = h.MeisaiYohakuText;
    s.TorihikisakiKind = h.TorihikisakiKind;
    s.OverFlow = h.OverFlow;
    s.GenTankaDecimals = h.GenTankaDecimals;
    s.SuuryouDecimals = h.SuuryouDecimals;
}

// An empty folder stands for the program's own data folder, through layOutFolderOf.
QString pathIn(const QString& folder, const QString& name) {
    return zd::Fnc_PathCombine(layOutFolderOf(folder), name);
}

}  // namespace

// ---- codecs

QByteArray encodeHeader(const LayOutFileHeader& header) {
    RecordBytes r(kHeaderBytes);
    putHeader(r, header);
    return r.bytes();
}

QByteArray encodeItem(const LayOutItem& item) {
    RecordBytes r(kItemBytes);
    putItem(r, 0, item);
    return r.bytes();
}

QByteArray encodeLayOut(const DataLayOut& layout) {
    RecordBytes r(kLayOutBytes);
    for (int slot = 0; slot < kLayOutSlots; ++slot) putItem(r, kItemBytes * slot, layout.Item[size_t(slot)]);
    r.i16(kLayOutSlots * kItemBytes, layout.FooterExists);
    return r.bytes();
}

QByteArray encodeJyouken(const LayOutJyouken& condition) {
    RecordBytes r(kJyoukenBytes);
    putJyouken(r, 0, condition);
    return r.bytes();
}

QByteArray encodeJyoukenList(const JyoukenList& list) {
    // The array holds at least one element and every condition counted, so
    // that the reader never meets a count beyond the elements.
    const int32_t count = std::max<int32_t>(list.Count, 0);
    QList<LayOutJyouken> elements = list.Jyouken;
    while (elements.size() < std::max<qsizetype>(count, 1)) elements.append(LayOutJyouken{});
    RecordBytes head(kJyoukenListFixedBytes);
    head.i32(0, count);
    head.i16(4, 1);
    // An empty list is thus written with count 0 and one blank element, 14 + 102 = 116 bytes, and
    // a list of three with at least three elements.
    head.i32(6, int32_t(elements.size()));
    head.i32(10, 0);
    QByteArray out = head.bytes();
    out.reserve(kJyoukenListFixedBytes + elements.size() * kJyoukenBytes);
    for (const LayOutJyouken& c : elements) out += encodeJyouken(c);
    return out;
}

QByteArray encodeLayOutFile(const LayOutFileHeader& header, const std::array<DataLayOut, 2>& layouts,
                            const std::array<JyoukenList, 2>& lists) {
    // The order is fixed: header, layout 0, list 0, layout 1, list 1. The lists vary in length, so
    // the second layout has no fixed offset and must be read in sequence. The header is written as
    // given; the caller sets its version.
    QByteArray out = encodeHeader(header);
    for (int l = 0; l < 2; ++l) {
        out += encodeLayOut(layouts[size_t(l)]);
        out += encodeJyoukenList(lists[size_t(l)]);
    }
    return out;
}

LayOutDecode decodeLayOutFile(const QByteArray& bytes, LayOutFileImage& image) {
    if (bytes.isEmpty()) return LayOutDecode::Empty;
    // The version number takes the first four bytes, and nothing can be decided without it.
    if (bytes.size() < 4) return LayOutDecode::Damaged;
    LayOutFileImage img;
    // Versions other than 2 to 6 are read as version 1.
    const int32_t fileVersion = RecordBytes(bytes, 4).i32(0);
    // Chooses the reading path only. The header keeps the number found in the file, which
    // Fnc_ReadAllDataLayOutFile compares later.
    const int version = fileVersion >= 2 && fileVersion <= 6 ? int(fileVersion) : 1;
    // Indexed by version; entry 0 is not used, as version is at least 1.
    static constexpr int headerBytesOf[7] = {0, 35, 59, 119, 119, 119, kHeaderBytes};
    const int headerBytes = headerBytesOf[version];
    if (bytes.size() < headerBytes) return LayOutDecode::Damaged;
    // The older headers are the leading part of the current one; the 119-byte
    // header ends in 16 bytes that are not read.
    const int known = version >= 3 && version <= 5 ? 103 : headerBytes;
    img.Header = getHeader(RecordBytes(bytes.left(known), kHeaderBytes));
    LayOutFileHeader& h = img.Header;
    if (version != 6) {
        clearNewerFields(h);
        // Versions 1 and 2 give no value to the fields from RecordSize to TeiseiGoukeiKind, so
        // these are emptied, and Hasuu2 is taken from Hasuu. The 35-byte header of version 1 ends
        // before CsvDataCheck as well.
        if (version <= 2) {
            h.RecordSize = h.CrLfKind = h.TorihikisakiKind = h.MeisaiYohaku = h.TeiseiGoukeiKind = 0;
            h.MeisaiYohakuText[0].set(QString());
            h.MeisaiYohakuText[1].set(QString());
            h.Hasuu2 = int16_t(h.Hasuu);
            if (version == 1) h.CsvDataCheck = 0;
        }
    }
    Stream s(bytes);
    s.seek(headerBytes);
    // Version 5 already has the current layouts and lists; it differs in its header.
    if (version >= 5) {
        for (int l = 0; l < 2; ++l)
            if (!readLayOut(s, img.DataLayOut[size_t(l)]) || !readJyoukenList(s, img.JyoukenList[size_t(l)]))
                return LayOutDecode::Damaged;
    } else {
        for (int l = 0; l < 2; ++l) {
            V3Items items{};
            V3Blocks blocks{};
            int16_t footer = 0;
            bool ok = false;
            // Versions 3 and 4 have the same items and differ in their blocks: two slots per item
            // in 3, four in 4.
            if (version == 4) ok = readV3LayOut(s, items, footer) && readBlocks<4>(s, kV3Slots, blocks);
            else if (version == 3) ok = readV3LayOut(s, items, footer) && readBlocks<2>(s, kV3Slots, blocks);
            else ok = readV2AsV3(s, l, items, footer, blocks);
            if (!ok) return LayOutDecode::Damaged;
            convertV3(items, footer, blocks, l, img.DataLayOut[size_t(l)], img.JyoukenList[size_t(l)]);
        }
    }
    // Every reader indexes the layouts by LayOutNo.
    if (h.LayOutNo != 0 && h.LayOutNo != 1) return LayOutDecode::Damaged;
    // The one place where the caller's image changes; each earlier return leaves it as it was.
    image = std::move(img);
    return LayOutDecode::Read;
}

LayOutDecode decodeLayOutPair(const QByteArray& bytes, DataLayOut& layout, JyoukenList& list) {
    if (bytes.isEmpty()) return LayOutDecode::Empty;
    Stream s(bytes);
    // Both parts are read into locals, so that a layout isn't replaced while its list turns out to
    // be damaged.
    DataLayOut l;
    JyoukenList j;
    if (!readLayOut(s, l) || !readJyoukenList(s, j)) return LayOutDecode::Damaged;
    layout = l;
    list = j;
    return LayOutDecode::Read;
}

// ---- files

QString layOutFolderOf(const QString& folder) {
    return folder.isEmpty() ? zd::Fnc_PathCombine(zd::programFolder(), kProgramDataFolderName) : folder;
}

bool Fnc_ReadAllDataLayOutFile(LayOutState& state, const QString& fileName, const WindowApplyFn& apply) {
    QByteArray bytes;
    const FileRead read = readWholeFile(fileName, bytes);
    // No file is no error: the layouts and settings in force stay, and apply is not called.
    if (read == FileRead::Missing) return true;
    if (read == FileRead::Failed) return false;
    LayOutFileImage image;
    const LayOutDecode decoded = decodeLayOutFile(bytes, image);
    if (decoded == LayOutDecode::Empty) return true;
    if (decoded == LayOutDecode::Damaged) return false;

    // From here on the state changes. The steps above have already settled that the file is whole,
    // so a damaged one leaves the state as it was.
    state.DataLayOut = image.DataLayOut;
    state.JyoukenList = image.JyoukenList;
    // Files before the current version have no strike-through items of their own, so the defaults
    // are set in the state; putInForce does not touch these two.
    if (image.Header.Version != kLayOutFileVersion)
        zd::Fnc_SetDefReadSetting(state.ReadSetting.StrikeItem1, state.ReadSetting.StrikeItem2);
    putInForce(image.Header, state);
    state.takeMarks(false);
    // Built after the layouts and settings are in place. Its result is kept for the end, so that
    // the window is still brought up to date when it fails.
    const bool table = state.buildItemTable();
    const bool applied = apply ? apply() : true;
    return table && applied;
}

bool Fnc_SaveAllDataLayOutFile(const LayOutState& state, const QString& fileName) {
    // Both layouts are saved with the settings, whichever of the two is in use.
    return writeWholeFile(fileName, encodeLayOutFile(headerToWrite(state.ReadSetting), state.DataLayOut,
                                                     state.JyoukenList));
}

bool Fnc_ReadDataLayOut(LayOutState& state, const QString& folder, const WindowApplyFn& apply) {
    // kLayOutFileName is used for both forms, so DLayoutVersion must tell which one to expect: 0
    // means one layout and list per file without a header, anything else the whole file. apply is
    // not called for the first form.
    if (state.DLayoutVersion != 0)
        return Fnc_ReadAllDataLayOutFile(state, pathIn(folder, kLayOutFileName), apply);
    return Fnc_ReadDataLayOut2(state, folder);
}

// A missing or empty file leaves its layout as it is. Damage in one file puts both layouts back to
// the standard, so a layout read well from the other file is given up too. The result is True in
// either case.
bool Fnc_ReadDataLayOut2(LayOutState& state, const QString& folder) {
    bool damaged = false;
    for (int l = 0; l < 2; ++l) {
        QByteArray bytes;
        const FileRead read = readWholeFile(pathIn(folder, l == 0 ? kLayOutFileName : kLayOutFile2Name), bytes);
        if (read == FileRead::Missing) continue;
        if (read == FileRead::Failed ||
            decodeLayOutPair(bytes, state.DataLayOut[size_t(l)], state.JyoukenList[size_t(l)]) ==
                LayOutDecode::Damaged)
            damaged = true;
    }
    if (damaged) state.setStandard();
    return true;
}

bool Fnc_SaveDataLayOut(const LayOutState& state, const QString& folder) {
    return Fnc_SaveAllDataLayOutFile(state, pathIn(folder, kLayOutFileName));
}

bool Fnc_SaveDataLayOut2(const LayOutState& state, const QString& folder) {
    bool ok = true;
    for (int l = 0; l < 2; ++l) {
        const QByteArray bytes =
            encodeLayOut(state.DataLayOut[size_t(l)]) + encodeJyoukenList(state.JyoukenList[size_t(l)]);
        // The write comes before "&& ok", so the second file is still written after the first one
        // failed; True needs both.
        ok = writeWholeFile(pathIn(folder, l == 0 ? kLayOutFileName : kLayOutFile2Name), bytes) && ok;
    }
    return ok;
}

}  // namespace ostrane
