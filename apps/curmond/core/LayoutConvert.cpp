/*
 * Converts an old layout folder in a fixed sequence: read the old records into memory, check that
 * the target files are free, copy the old files over them, open the result and rewrite its
 * records. Fnc_LayoutConvert drives this; writeBlocks and writePatterns take their old values from
 * the OldLayout read at the start, not from the copied files. The table functions translate item
 * numbers, the pattern tables from old to new and the two XY tables from new to old. The writers
 * need the management files open, and closeKanriGroup releases them on success and failure alike.
 */
#include "curmond/core/LayoutConvert.h"

#include "curmond/core/FileSet.h"
#include "curmond/core/MaintFiles.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <map>

namespace curmond {

using namespace plat::ui;

namespace {

// Index in FileSlot that the old file is read through; readOld closes it again before anything is
// copied.
constexpr int kOld = 200;
constexpr int kRecordLength = 256;
constexpr bool kPerComputer = true;
constexpr int kAxisApart = 51;  // the second axis's bytes after the first's

// Entries 57 and 58 of the two position records of each slip kind, and of
// the second bar-code position record.
constexpr int16_t kPos1[zd::kSlipKinds][2] = {{-32, 5}, {-37, 5}, {5, 0}, {-70, 5}, {-110, 0}, {0, 0}, {0, 0}};
// One row per slip kind, as in kPos1. kPos1 goes to the first axis record and this table to the
// second.
constexpr int16_t kPos2[zd::kSlipKinds][2] = {{76, 1}, {87, 1}, {-15, 1}, {-23, 1}, {87, 1}, {0, 0}, {0, 0}};
constexpr int16_t kBarPos2[zd::kSlipKinds][2] = {{0, 2}, {5, 2}, {0, 2}, {5, 2}, {0, 2}, {0, 0}, {0, 0}};

// The old records of one generation, by record number.
struct OldLayout {
    // at() throws for a number that was not read, so oldRecordsOf must list every record that
    // writeBlocks and writePatterns ask for in that generation.
    std::map<int32_t, QByteArray> records;
    const QByteArray& at(int32_t n) const { return records.at(n); }
};

// Generation 0 has no item patterns to read, generation 1 lacks 15 and 16, and only generation 4
// adds the print options 17 and 18. A record listed here must exist in the old file, or the whole
// conversion is refused.
QList<int32_t> oldRecordsOf(int16_t g) {
    switch (g) {
    case 0: return {12, 13, 14, 18};
    case 1: return {4, 5, 6, 7, 8, 12, 13, 10, 14, 9, 11};
    case 4: return {4, 5, 6, 7, 8, 12, 13, 15, 16, 10, 14, 9, 11, 17, 18};
    default: return {4, 5, 6, 7, 8, 12, 13, 15, 16, 10, 14, 9, 11};
    }
}

// A .BAK file wins over a .KMB file of the same base name. A folder of that name does not count,
// and an empty result means that neither file exists.
QString oldSource(const QString& folder, const QString& base) {
    bool isFile = false;
    for (const QString& ext : {QStringLiteral(".BAK"), QStringLiteral(".KMB")}) {
        const QString p = folder + base + ext;
        if (zd::Fnc_IsPathExist(p, isFile) && isFile) return p;
    }
    return QString();
}

// Every old record the generation needs, read from its old file; False
// when the file does not open or does not hold them all.
bool readOld(const QString& path, int16_t g, OldLayout& out) {
    if (path.isEmpty()) return false;
    int16_t err = 0;
    if (!zd::Fnc_FileOpenRandom(path, zd::FileSlot[kOld], zd::kRangeUpper, 3, 4, kRecordLength, err)) return false;
    bool ok = true;
    zd::RetryCounter retry;
    for (int32_t n : oldRecordsOf(g)) {
        QByteArray b;
        int32_t got = 0;
        // After the first failure the remaining reads are skipped, but the loop still runs to its
        // end so that the file is closed below. A record shorter than 256 bytes counts as a
        // failure too, since later code takes fields from fixed offsets.
        ok = ok && zd::readRecordBytes(kOld, n, kRecordLength, b, retry, &got) && got == kRecordLength;
        out.records[n] = b;
    }
    zd::Fnc_FileCloseNo(zd::FileSlot[kOld], err);
    return ok;
}

// Asked only for slip kinds 0 and 1, and in generation 0 only for kind 1, so 7 always stands for
// kind 1.
int32_t positionSource(int16_t g, int t) { return g == 0 ? 12 : (t == 0 ? 4 : 7); }
int32_t printerSource(int16_t g) { return g == 0 ? 13 : 5; }
int32_t paperSource(int16_t g) { return g == 0 ? 14 : 6; }

// A position record from an old one: its first two 32-bit values, then
// entry j the old byte of the item the table gives for item j + 1, minus 127.
zd::PrtCoordRecord oldPosition(const QByteArray& old, int16_t g, int axis) {
    zd::PrtCoordRecord r = zd::Fnc_InitPrtCoord();
    const zd::RecordBytes b(old, kRecordLength);
    // Both axis records get the same four head values; only the item offsets after them depend on
    // the axis.
    for (int i = 0; i < 4; ++i) r.Num[size_t(i)] = b.i16(2 * i);
    const int base = g <= 1 ? 140 : 80;
    const int size = g <= 1 ? 100 : 160;
    for (int j = 0; j < zd::kPrintItems; ++j) {
        const int16_t item = g <= 1 ? Fnc_GetConvertXY_T12_1_OldIndex(int16_t(j + 1))
                                    : Fnc_GetConvertXY_T12_23_OldIndex(int16_t(j + 1));
        // Generation 1, second axis, new item 42 (j = 41): the table gives old item 39, so at = 38
        // + 51 = 89 and the byte read is 140 + 89 = 229. A stored 130 becomes the offset 3 in
        // Num[65]. The highest old item of that table, 49, reaches at = 99, the last byte of the
        // 100.
        const int at = item - 1 + axis * kAxisApart;
        // An item without an old counterpart keeps the value Fnc_InitPrtCoord gave it.
        if (item > 0 && at < size) r.Num[size_t(24 + j)] = int16_t(b.u8(base + at) - 127);
    }
    return r;
}

// Entries 57 and 58 are items 58 and 59, for which neither XY table has an old item, so converted
// and fresh position records alike take them from the constants.
void setEnds(zd::PrtCoordRecord& r, const int16_t (&ends)[2]) {
    r.Num[24 + 57] = ends[0];
    r.Num[24 + 58] = ends[1];
}

// The two bar-code records of a block share the font size and the second and third values; they
// differ in the first value and the ten bytes.
zd::FontRecord barCodeSetting(float value0, std::array<uint8_t, 10> bytes) {
    zd::FontRecord r = zd::Fnc_InitSPrint();
    r.FontName = QString(64, u' ');
    r.FontSize = 16.0f;
    r.Bytes = bytes;
    r.Values[0] = value0;
    r.Values[1] = 0.2f;
    r.Values[2] = 2.2f;
    return r;
}

zd::KanriRecord decoded(const QByteArray& b) {
    zd::KanriRecord r;
    zd::decode(zd::RecordBytes(b, zd::KanriRecord::kSize), r);
    return r;
}

// Selects the codes 1 to codes in ascending order: 12 fills bytes 0 to 11 with 1 to 12. codes must
// not exceed the 100 bytes of the array.
zd::KanriRecord defaultPattern(int codes) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    for (int i = 0; i < codes; ++i) r.Bytes[size_t(i)] = uint8_t(i + 1);
    return r;
}

// Writes seven consecutive records for each pattern and slip kind: printer, paper, first axis,
// second axis, print options, the converted mark and the item switches. The first failed write
// ends the work with False, and blocks already written stay.
bool writeBlocks(int16_t g, const OldLayout& old) {
    auto raw = [](int32_t n, const QByteArray& bytes) {
        return zd::lockedWriteRecordBytes(zd::kSlotKanri2, n, bytes);
    };
    for (int p = 0; p < zd::kPatterns; ++p) {
        for (int t = 0; t < zd::kSlipKinds; ++t) {
            const int32_t r = zd::printBlockRecord(t, p);
            // Old layouts exist for the first pattern only: kind 1 in every generation, kind 0
            // from generation 1 on. All other blocks get defaults.
            const bool fromOld = p == 0 && (t == 1 || (t == 0 && g != 0));
            bool ok = true;
            if (fromOld) {
                ok = raw(r, old.at(printerSource(g)).left(zd::PrinterRecord::kSize));
                QByteArray paper = old.at(paperSource(g)).left(zd::PaperRecord::kSize);
                paper[76] = 0;  // the paper-size flag: the old sizes are not this printer's
                ok = ok && raw(r + 1, paper);
            } else {
                zd::PrinterRecord printer = zd::Fnc_InitPrinterInfo();
                printer.DeviceName = QString(256, u' ');
                zd::PaperRecord paper = zd::Fnc_InitPaperInfo();
                paper.FontName = QStringLiteral("ＭＳ 明朝");
                paper.FontSize = 11.0f;
                paper.PaperSize1 = 11;
                paper.PaperSize2 = 5;
                ok = zd::Fnc_WritePrinterInfo(r, printer, kPerComputer) &&
                     zd::Fnc_WritePaperInfo(r + 1, paper, kPerComputer);
            }
            // One old position record holds both axes, so it is decoded twice, once for each
            // current record.
            zd::PrtCoordRecord x = fromOld ? oldPosition(old.at(positionSource(g, t)), g, 0) : zd::Fnc_InitPrtCoord();
            zd::PrtCoordRecord y = fromOld ? oldPosition(old.at(positionSource(g, t)), g, 1) : zd::Fnc_InitPrtCoord();
            setEnds(x, kPos1[t]);
            setEnds(y, kPos2[t]);
            ok = ok && zd::Fnc_WritePrtCoord(r + 2, x, kPerComputer) && zd::Fnc_WritePrtCoord(r + 3, y, kPerComputer);
            if (g == 4 && p == 0 && t <= 1)
                ok = ok && raw(r + 4, old.at(t == 0 ? 17 : 18).left(zd::PrintOptionRecord::kSize));
            else
                ok = ok && zd::Fnc_WritePrintOption(r + 4, zd::Fnc_InitPrintOption(), kPerComputer);
            zd::PrintOptionRecord converted = zd::Fnc_InitPrintOption();
            converted.NumA[0] = 1;  // the old print settings are converted already
            zd::PrintOptionRecord items = zd::Fnc_InitPrintOption();
            // The item switches come from the defaults of the slip kind even where the rest of the
            // block comes from an old layout.
            for (int j = 0; j < zd::kPrintItems; ++j) items.Bytes[size_t(j)] = Fnc_PrintOutDefaltSelect(t, j);
            ok = ok && zd::Fnc_WritePrintOption(r + 5, converted, kPerComputer) &&
                 zd::Fnc_WritePrintOption(r + 6, items, kPerComputer);
            if (!ok) return false;
        }
    }
    for (int p = 0; p < zd::kPatterns; ++p) {
        for (int t = 0; t < zd::kSlipKinds; ++t) {
            // Offsets 0, 1, 3 and 4 of the block are written here; offset 2 is left as it stands
            // in the file.
            const int32_t b = zd::barcodeBlockRecord(t, p);
            zd::PrtCoordRecord first = zd::Fnc_InitPrtCoord(), second = zd::Fnc_InitPrtCoord();
            setEnds(second, kBarPos2[t]);
            // Goes into the first value of record b + 3 only; record b + 4 has 5.0 for every slip
            // kind.
            const float height = (t == 2 || t == 3) ? 6.0f : 11.0f;
            // The bar-code settings belong to the per-computer file, with
            // the rest of the bar-code block: the invoice layouts of
            // SPRINT.KMB use the same record numbers for their own records.
            if (!zd::Fnc_WritePrtCoord(b, first, kPerComputer) || !zd::Fnc_WritePrtCoord(b + 1, second, kPerComputer) ||
                !zd::Fnc_WriteBarCodeInfo(b + 3, barCodeSetting(height, {0, 0, 0, 0, 1, 1, 1, 1, 0, 0}), kPerComputer) ||
                !zd::Fnc_WriteBarCodeInfo(b + 4, barCodeSetting(5.0f, {0, 0, 0, 0, 0, 1, 1, 1, 0, 0}), kPerComputer))
                return false;
        }
    }
    return true;
}

bool writePatterns(int16_t g, const OldLayout& old) {
    auto put = [](int32_t n, const zd::KanriRecord& r) { return zd::Fnc_WriteKanri(n, r, kPerComputer); };
    // Reads old record n and writes the result under the same number; only the codes inside
    // change.
    auto through = [&](int32_t n, int16_t (*map)(int16_t)) { return put(n, remapPattern(decoded(old.at(n)), map)); };
    // The output option is taken over byte for byte. Generation 0 kept it in record 18, the later
    // ones in record 8, where it also goes now.
    bool ok = zd::lockedWriteRecordBytes(zd::kSlotKanri2, 8, old.at(g == 0 ? 18 : 8).left(zd::KanriRecord::kSize));
    if (g == 0)
        return ok && put(9, defaultPattern(28)) && put(11, defaultPattern(28)) && put(10, defaultPattern(12)) &&
               put(14, defaultPattern(12)) && put(12, defaultPattern(55)) && put(13, defaultPattern(55)) &&
               put(15, defaultPattern(35)) && put(16, defaultPattern(35));
    // Generations 2 to 4 share one set of tables. The customer table below serves generation 1 as
    // well.
    auto goods = g == 1 ? Fnc_GetConvertGoods_T12_1_NewIndex : Fnc_GetConvertGoods_T12_2_NewIndex;
    auto lines = g == 1 ? Fnc_GetConvertDenpyou_T12_1_NewIndex : Fnc_GetConvertDenpyou_M_T12_2_NewIndex;
    ok = ok && through(9, Fnc_GetConvertCustomer_T12_1_NewIndex) && through(11, Fnc_GetConvertCustomer_T12_1_NewIndex) &&
         through(10, goods) && through(14, goods) && through(12, lines) && through(13, lines);
    // Generation 1 has no old records 15 and 16, so asking for them through the map would throw;
    // they get the default order.
    if (g == 1) return ok && put(15, defaultPattern(35)) && put(16, defaultPattern(35));
    return ok && through(15, Fnc_GetConvertDenpyou_H_T12_2_NewIndex) &&
           through(16, Fnc_GetConvertDenpyou_H_T12_2_NewIndex);
}

// A path without a slash comes back whole, as lastIndexOf then gives -1 and the cut starts at 0.
QString fileNameOf(const QString& path) {
    const QString p = plat::fs::native(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// Slots holding 0 are not open and are passed over, so this also serves after an open that got
// only part of the group.
void closeKanriGroup() {
    for (int s : {zd::kSlotKanri, zd::kSlotKanri2, zd::kSlotSPrint, zd::kSlotSPrint2, zd::kSlotSPrint3}) {
        int16_t err = 0;
        if (zd::FileSlot[s] != 0) zd::Fnc_FileCloseNo(zd::FileSlot[s], err);
    }
}

}  // namespace

// New codes 18 to 20 have no old counterpart: old 18 becomes 21 and old 22 becomes 25.
int16_t Fnc_GetConvertCustomer_T12_1_NewIndex(int16_t old) {
    if (old >= 1 && old <= 17) return old;
    if (old >= 18 && old <= 22) return int16_t(old + 3);
    return 0;
}

// New code 4 has no old counterpart, so old 4 becomes 5 and old 10 becomes 11.
int16_t Fnc_GetConvertGoods_T12_1_NewIndex(int16_t old) {
    if (old >= 1 && old <= 3) return old;
    if (old >= 4 && old <= 10) return int16_t(old + 1);
    return 0;
}

int16_t Fnc_GetConvertGoods_T12_2_NewIndex(int16_t old) { return old >= 1 && old <= 11 ? old : 0; }

// New codes 8, 10, 21 and 24 are never produced. Old 20 becomes 23, old 21 becomes 25 and old 51
// becomes 55, the last code of the default pattern for the same records.
int16_t Fnc_GetConvertDenpyou_T12_1_NewIndex(int16_t old) {
    if (old >= 1 && old <= 7) return old;
    if (old == 8) return 9;
    if (old >= 9 && old <= 18) return int16_t(old + 2);
    if (old == 19 || old == 20) return int16_t(old + 3);
    if (old >= 21 && old <= 51) return int16_t(old + 4);
    return 0;
}

// Differs from the generation 1 table from old 21 on, which becomes 24 here instead of 25; old 52
// gives the last code, 55.
int16_t Fnc_GetConvertDenpyou_M_T12_2_NewIndex(int16_t old) {
    if (old >= 1 && old <= 7) return old;
    if (old == 8) return 9;
    if (old >= 9 && old <= 18) return int16_t(old + 2);
    if (old == 19 || old == 20) return int16_t(old + 3);
    if (old >= 21 && old <= 52) return int16_t(old + 3);
    return 0;
}

// New codes 8 and 10 are never produced; old 33 becomes 35, the last code of the default pattern.
int16_t Fnc_GetConvertDenpyou_H_T12_2_NewIndex(int16_t old) {
    if (old >= 1 && old <= 7) return old;
    if (old == 8) return 9;
    if (old >= 9 && old <= 33) return int16_t(old + 2);
    return 0;
}

// Runs from new to old, unlike the pattern tables, because oldPosition walks the new items. Old
// items 38 and 43 are not reached by any new one: 38 gives 37, 42 gives 39, 45 gives 42 and 51
// gives 44.
int16_t Fnc_GetConvertXY_T12_1_OldIndex(int16_t n) {
    if (n >= 1 && n <= 20) return n;
    if (n >= 22 && n <= 38) return int16_t(n - 1);
    if (n >= 42 && n <= 45) return int16_t(n - 3);
    if (n >= 51 && n <= 56) return int16_t(n - 7);
    return 0;
}

// Here old items 39 and 44 are the ones not reached: 42 gives 40, 45 gives 43 and 51 gives 45.
int16_t Fnc_GetConvertXY_T12_23_OldIndex(int16_t n) {
    if (n >= 1 && n <= 38) return n;
    if (n >= 42 && n <= 45) return int16_t(n - 2);
    if (n >= 51 && n <= 56) return int16_t(n - 6);
    return 0;
}

uint8_t Fnc_PrintOutDefaltSelect(int32_t kind, int32_t item) { return zd::Fnc_GetDefPrintItemOnOff(kind, item); }

// Dropped codes leave no gap, so later items move up. With the customer table the old codes 3, 23,
// 18 become 3, 21. Unused bytes vanish the same way, since the tables give 0 for 0.
zd::KanriRecord remapPattern(const zd::KanriRecord& old, int16_t (*map)(int16_t)) {
    zd::KanriRecord r = zd::Fnc_InitKanri();
    size_t at = 0;
    for (uint8_t code : old.Bytes) {
        const int16_t mapped = map(int16_t(code));
        if (mapped > 0 && at < r.Bytes.size()) r.Bytes[at++] = uint8_t(mapped);
    }
    return r;
}

bool Fnc_LayoutConvert(int16_t generation, const QString& folderText, const MsgBoxFn& msgBox) {
    // A generation outside 0 to 4 is treated as 0.
    const int16_t g = generation >= 0 && generation <= 4 ? generation : 0;
    const QString t = plat::vb::Trim(folderText);
    if (t.isEmpty() || !zd::Fnc_IsFileExist(t)) {
        msgBox(QStringLiteral("レイアウトのフォルダを指定して下さい。"), 0);
        return false;
    }
    QString folder = plat::fs::native(t);
    if (!folder.endsWith(u'/')) folder += u'/';
    // Comes before the first use of zd::Paths below, which names the copy targets.
    zd::Fnc_SetSystemPath(true);
    const QString cannotOpen = QStringLiteral("管理ファイルがオープンできません。");

    // What is old is read first: a source that cannot be read changes nothing.
    OldLayout old;
    const QString source = oldSource(folder, g == 0 ? QStringLiteral("KANRI") : QStringLiteral("KANRI2"));
    if (!readOld(source, g, old)) {
        msgBox(cannotOpen, 0);
        return false;
    }
    struct Copy {
        QString from, to;
    };
    QList<Copy> copies;
    if (g == 0) {
        // Generation 0 has a single source: its KANRI file becomes the current KANRI2, whose
        // records are then rewritten.
        copies.append({source, zd::Paths.Kanri2});
    } else {
        const QString bases[4] = {QStringLiteral("KANRI2"), QStringLiteral("SPRINT"), QStringLiteral("SPRINT2"),
                                  QStringLiteral("SPRINT3")};
        const QString targets[4] = {zd::Paths.Kanri2, zd::Paths.SPrint, zd::Paths.SPrint2, zd::Paths.SPrint3};
        for (int i = 0; i < 4; ++i) {
            const QString from = oldSource(folder, bases[i]);
            // An old file that is missing is skipped and the current one stays. KANRI2 is always
            // in the list, as it has been read above.
            if (!from.isEmpty()) copies.append({from, targets[i]});
        }
    }
    QStringList targets;
    for (const Copy& c : copies) targets << c.to;
    const QString held = firstHeldFile(targets);
    if (!held.isEmpty()) {
        msgBox(QStringLiteral("「") + fileNameOf(held) +
                   QStringLiteral("」を他のプログラムが使用しているため、レイアウトデータをコンバートできません。") +
                   kCrLf + QStringLiteral("他のプログラムを終了してから、再度、コンバートを行って下さい。"),
               0);
        return false;
    }
    // The 0 lets a copy replace its target. The first failed copy ends the conversion without a
    // message, and targets copied before it stay replaced.
    for (const Copy& c : copies)
        if (!Fnc_FileCopyKeepTime(c.from, c.to, 0)) return false;

    // Opened only after the copying, so that the writers work on the new files.
    if (!zd::Fnc_OpenKanriFile()) {
        closeKanriGroup();
        msgBox(cannotOpen, 0);
        return false;
    }
    // The patterns are written only when all blocks were.
    const bool ok = writeBlocks(g, old) && writePatterns(g, old);
    closeKanriGroup();
    return ok;
}

}  // namespace curmond
