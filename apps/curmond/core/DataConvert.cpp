/*
 * Replaces the current products, customers and slips with those of an older generation's files.
 * Fnc_DataConvert drives it: it finds and counts the old files, deletes the current ones, converts
 * the management records, and then takes the ledgers in turn, building the search keys of each
 * after its records. The steps share OldFiles and the generation in g_kind, so Fnc_SetConvertKind
 * comes first, then Fnc_GetOldDataFile, then Fnc_GetOldDataCount. A step opens its slots through
 * StepFiles, which unlocks and closes them on every way out. A step stopped by the user still
 * returns true; zd::RebuildStopFlag tells the two cases apart.
 */
#include "curmond/core/DataConvert.h"

#include "curmond/core/DataInit.h"
#include "curmond/core/FileSet.h"
#include "curmond/core/MaintFiles.h"
#include "curmond/core/SearchKeyReNew.h"
#include "curmond/core/SlipRepair.h"
#include "datastore/DHead.h"
#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "helpers/Mdl_FileHelpers.h"
#include "datastore/Mdl_Lock.h"
#include "platform/fs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <cstring>

namespace curmond {

using namespace plat::ui;

// Fnc_GetOldDataFile fills the paths and sets the counts to 0; Fnc_GetOldDataCount fills the
// counts. The convert steps trust both without checking them again.
OldDataFiles OldFiles;

namespace {

// Decides which old files are required and which fields are copied, so it must not change between
// the search and the last step.
int16_t g_kind = 0;

constexpr int kOld = 200;   // the old file of a step
constexpr int kOld2 = 201;  // its second old file
constexpr int kKanriW = zd::kWriteSet + zd::kSlotKanri;

// These are the distances between records in the old files; the sizes below are the bytes used of
// each. An old product record takes 256 bytes, of which 152 are read.
constexpr int kOldKanriLength = 256, kOldGoodsLength = 256, kOldTokuiLength = 256, kOldTokui2Length = 512,
              kOldDHeadLength = 768, kOldDMeisaiLength = 256;
constexpr int kOldGoodsSize = 152, kOldTokuiSize = 88, kOldTokui2Size = 342, kOldDHeadSize = 708;
constexpr int kMeisaiSize = 170;
constexpr int kDetailSlots = 20;
// Twenty 32-bit detail record numbers fill bytes 612 to 691, which is why the next field of the
// header starts at 692.
constexpr int kDetailOffset = 612;
constexpr int kNumA = 60;  // the first number array of a management record

// Reads the low byte first: 2C 01 00 00 gives 300. The bytes go through unsigned types because a
// signed char of 0x80 or more would spread its sign over the higher bytes. The caller makes sure
// that four bytes are there.
int32_t i32At(const QByteArray& b, int off) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[off + i]);
    return int32_t(v);
}
// The reverse of i32At; the unsigned shift lets negative values come back unchanged.
void setI32(QByteArray& b, int off, int32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}
// Neither range is checked: both arrays must already be long enough.
void copyBytes(QByteArray& to, int at, const QByteArray& from, int off, int n) {
    std::memcpy(to.data() + at, from.constData() + off, size_t(n));
}

bool openAt(int slot, const QString& path, int32_t length) {
    int16_t err = 0;
    return zd::Fnc_FileOpenRandom(path, zd::FileSlot[slot], zd::kRangeUpper, 3, 4, length, err);
}
// A file number of 0 means the slot is not open, so it is passed over.
void closeAt(int slot) {
    int16_t err = 0;
    if (zd::FileSlot[slot] != 0) zd::Fnc_FileCloseNo(zd::FileSlot[slot], err);
}
bool openCurrent(int slot) { return openAt(slot, zd::slotPath(slot), zd::fileRecordLength(slot)); }

// The slots of one step, closed however it ends; the lock of the step's
// management record in slot 100 released first.
class StepFiles {
public:
    // The lock is released while its file is still open, because the unlock needs the file number
    // that closing gives up.
    ~StepFiles() {
        if (locked_) {
            int16_t err = 0;
            zd::Fnc_FileUnLock(zd::FileSlot[kKanriW], lockRecord_, err);
        }
        for (int s : opened_) closeAt(s);
    }
    // The slot is noted before the open is tried, so the destructor visits it whether or not the
    // open succeeds; closeAt passes over one without a file number.
    bool open(int slot, const QString& path, int32_t length) {
        opened_ << slot;
        return openAt(slot, path, length);
    }
    bool current(int slot) { return open(slot, zd::slotPath(slot), zd::fileRecordLength(slot)); }
    // Needs the management file already open in kKanriW. One lock is remembered, so a step takes a
    // single lock, and holds it until the object goes away.
    bool lock(int32_t record) {
        int16_t err = 0;
        lockRecord_ = record;
        locked_ = zd::Fnc_FileLock(zd::FileSlot[kKanriW], record, err);
        return locked_;
    }

private:
    QList<int> opened_;
    int32_t lockRecord_ = 0;
    bool locked_ = false;
};

// Record n of the slot's file written after padding the file up to it.
bool putAt(int slot, int32_t n, const QByteArray& bytes, zd::RetryCounter& retry) {
    // When the padding fails, the record is not written.
    return zd::Fnc_FileRecordPad(slot, n) && zd::writeRecordBytes(slot, n, bytes, retry);
}

// The old file of a name: the data file, else its backup.
QString oldFileOf(const QString& folder, const QString& base) {
    // The folder must end with a separator, since the name is appended directly. The backup is
    // looked at only when there is no data file, and an empty result means neither exists.
    bool isFile = false;
    const QString kmb = folder + base + QStringLiteral(".KMB");
    if (zd::Fnc_IsPathExist(kmb, isFile) && isFile) return kmb;
    const QString bak = folder + base + QStringLiteral(".BAK");
    if (zd::Fnc_IsPathExist(bak, isFile) && isFile) return bak;
    return QString();
}

// Records of an old file as its length holds them.
int64_t oldRecords(const QString& path, int32_t length) {
    // A negative file size counts as 0, and an empty path holds no records.
    return path.isEmpty() ? 0 : zd::recordsPresent(std::max<int64_t>(plat::fs::fileSize(path), 0), length);
}

// The caption and bar of record i of n, the window events, and the stop.
bool showRecord(const zd::RebuildProgress& p, const QString& text, int32_t i, int32_t n) {
    // Each callback may be left unset. The stop flag is read after the window events have run, so
    // a stop requested during them takes effect before this record is converted.
    if (p.setCaption)
        p.setCaption(text + u'(' + QString::number(zd::rebuildPercent(i, n)) + QStringLiteral("%)"));
    if (p.setValue) p.setValue(i);
    if (p.doEvents) p.doEvents();
    return !zd::RebuildStopFlag;
}
void showRange(const zd::RebuildProgress& p, int32_t n) {
    // The upper end is at least 2, so the bar keeps a real span even for 0 or 1 records.
    if (p.setRange) p.setRange(1, n <= 1 ? 2 : n);
}

// The current files the conversion replaces, in their order of deletion.
QStringList convertedFiles() {
    return ledgerDataFiles(kLedgerGoods) + ledgerDataFiles(kLedgerTokui) + ledgerDataFiles(kLedgerDHead);
}

// A key flush left unfinished has nothing to finish in the new files.
bool clearFlushMarks() {
    // Opens the write slot of the management file only if it is not open yet.
    if (zd::FileSlot[kKanriW] == 0 && !zd::Fnc_OpenKanriFile2()) return false;
    bool ok = true;
    for (zd::KeyFamily f : {zd::KeyFamily::Goods, zd::KeyFamily::Tokui, zd::KeyFamily::DHead}) {
        const int32_t record = zd::keyLockRecord(f);
        int16_t err = 0;
        if (!zd::Fnc_FileLock(zd::FileSlot[kKanriW], record, err)) {
            // One family that cannot be locked makes the result false, but the others are still
            // cleared.
            ok = false;
            continue;
        }
        zd::RetryCounter retry;
        // The call stands left of && so that it runs even when an earlier family has failed.
        ok = zd::clearKeyFlushMark(f, kKanriW, retry) && ok;
        zd::Fnc_FileUnLock(zd::FileSlot[kKanriW], record, err);
    }
    // Closed here so that the following step opens the slot itself through StepFiles.
    closeAt(kKanriW);
    return ok;
}

}  // namespace

bool Fnc_SetConvertKind(int16_t generation) {
    // A value outside the range falls back to generation 0: 7 becomes 0.
    g_kind = generation >= 0 && generation <= 4 ? generation : 0;
    return true;
}

int16_t convertKind() { return g_kind; }

// ---------------------------------------------------------------- records

QByteArray convertGoodsRecord(const QByteArray& old, int16_t generation) {
    const QByteArray o = zd::RecordBytes(old, kOldGoodsSize).bytes();
    // Starts as zeros, so whatever is not copied is empty. For generations 0 and 1 that includes
    // bytes 139 to 151, whatever the old record holds there.
    QByteArray r(zd::GoodsRecord::kSize, '\0');
    copyBytes(r, 0, o, 0, 139);                            // 0-138: as today
    if (generation >= 2) copyBytes(r, 139, o, 139, 13);     // product code 1
    // 152: the data import code stays empty
    return r;
}

QByteArray convertTokuiRecord(const QByteArray& old, int16_t generation) {
    const QByteArray o = zd::RecordBytes(old, kOldTokuiSize).bytes();
    QByteArray r(zd::TokuiRecord::kSize, '\0');
    copyBytes(r, 0, o, 0, 84);                           // 0-83: as today
    // The two fields have different conditions: generation 0 takes neither, 1 to 3 take the first,
    // and 4 takes both. A field not taken stays 0.
    if (generation >= 1) copyBytes(r, 84, o, 84, 2);      // first 16-bit field
    if (generation == 4) copyBytes(r, 86, o, 86, 2);      // second 16-bit field
    // 88: the data import code empty; 100: print pattern 0
    return r;
}

// The old record has one closing day, billing month and billing day; the current one has room for
// four of each, 8 bytes per group. The old value goes into the first place of its group, so the
// groups begin at 318, 326 and 334, and the tax rate moves from 324 to 342.
QByteArray convertTokui2Record(const QByteArray& old) {
    const QByteArray o = zd::RecordBytes(old, kOldTokui2Size).bytes();
    QByteArray r(zd::Tokui2Record::kSize, '\0');
    copyBytes(r, 0, o, 0, 318);     // postal code to the remarks
    copyBytes(r, 318, o, 318, 2);   // closing day 1; 2-4 stay 0
    copyBytes(r, 326, o, 320, 2);   // billing month 1
    copyBytes(r, 334, o, 322, 2);   // billing day 1
    copyBytes(r, 342, o, 324, 8);   // tax rate
    copyBytes(r, 350, o, 332, 10);  // option bytes
    return r;
}

// Generation 0 has no customer details file, so Fnc_TokuiConvert writes this same record for every
// customer. Fields not set here keep what zd::Fnc_InitTokui2 gives them.
QByteArray generation0Tokui2Record() {
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    d.ClosingDay[0] = 31;
    d.BillingMonth[0] = 0;
    d.BillingDay[0] = 31;
    d.Options[0] = 1;  // turnaround type 2
    d.Options[1] = 1;  // with consumption tax
    d.Options[2] = 0;  // amounts at cost
    d.Options[3] = 1;  // invoice copy
    return zd::packed(d);
}

// Bytes 612 to 691 are skipped on purpose: the old detail numbers point into the old detail file,
// and the lines get new numbers in the current one. Fnc_DenpyouConvert fills them in, and a place
// without a line stays 0.
QByteArray convertDHeadRecord(const QByteArray& old, int16_t generation) {
    const QByteArray o = zd::RecordBytes(old, kOldDHeadSize).bytes();
    QByteArray r(zd::DHeadRecord::kSize, '\0');
    copyBytes(r, 0, o, 0, kDetailOffset);                              // 0-611: as today
    copyBytes(r, 692, o, 692, 8);                                      // own slip number text
    if (generation >= 1) copyBytes(r, 700, o, 700, 8);                 // billing date
    // 612: the detail record numbers given anew; 708: supplier names empty
    return r;
}

bool oldSlipLeftOut(const QByteArray& old) {
    const QByteArray o = zd::RecordBytes(old, kOldDHeadSize).bytes();
    if (uint8_t(o[8]) == 1) return true;
    // The own slip number is a VB Currency, a 64-bit integer scaled by 10000, at bytes 13 to 20
    // with the low byte first. The number 123 is stored as 1230000 and passes; 123.5 is stored as
    // 1235000, leaves a remainder of 5000, and the slip is left out.
    int64_t own = 0;
    for (int i = 7; i >= 0; --i) own = int64_t(uint64_t(own) << 8 | uint8_t(o[13 + i]));
    if (own % plat::vb::Currency::kScale != 0) return true;  // written as text it has a "."
    // A 0 is an unused place and is accepted; only negative numbers reject the slip.
    for (int s = 0; s < kDetailSlots; ++s)
        if (i32At(o, kDetailOffset + 4 * s) < 0) return true;
    return uint8_t(o[602 + 1]) != 0;
}

// ---------------------------------------------------------------- steps

bool isDataFolder(const QString& folderText) {
    const QString t = plat::vb::Trim(folderText);
    if (t.isEmpty() || zd::Paths.DataFolder.isEmpty()) return false;
    const QString typed = plat::fs::canonicalPath(plat::fs::native(t));
    // Without the test for empty, two folders that both resolve to an empty path would count as
    // the same one.
    return !typed.isEmpty() && typed == plat::fs::canonicalPath(plat::fs::native(zd::Paths.DataFolder));
}

bool Fnc_GetOldDataFile(const QString& folderText) {
    // Starts afresh, so that no path or count of an earlier search remains when this one fails.
    OldFiles = OldDataFiles();
    const QString t = plat::vb::Trim(folderText);
    if (t.isEmpty() || !zd::Fnc_IsFileExist(t)) return false;
    QString folder = plat::fs::native(t);
    // oldFileOf appends the file names directly and needs the separator.
    if (!folder.endsWith(u'/')) folder += u'/';
    OldFiles.kanri = oldFileOf(folder, QStringLiteral("KANRI"));
    OldFiles.goods = oldFileOf(folder, QStringLiteral("GOODS"));
    OldFiles.tokui = oldFileOf(folder, QStringLiteral("TOKUI"));
    OldFiles.tokui2 = oldFileOf(folder, QStringLiteral("TOKUI2"));
    OldFiles.dhead = oldFileOf(folder, QStringLiteral("DHEAD"));
    OldFiles.dmeisai = oldFileOf(folder, QStringLiteral("DMEISAI"));
    // Without the customer details the customer step would fail after every
    // current file is gone: the folder is refused before.
    const bool details = g_kind == 0 || !OldFiles.tokui2.isEmpty();
    return !OldFiles.kanri.isEmpty() && !OldFiles.goods.isEmpty() && !OldFiles.tokui.isEmpty() &&
           !OldFiles.dhead.isEmpty() && !OldFiles.dmeisai.isEmpty() && details;
}

// Needs the paths from Fnc_GetOldDataFile. The detail file has no count to compare here;
// Fnc_DenpyouConvert checks the line numbers slip by slip instead.
bool Fnc_GetOldDataCount() {
    StepFiles files;
    if (!files.open(kOld, OldFiles.kanri, kOldKanriLength)) return false;
    zd::RetryCounter retry;
    QByteArray r3, r2, r4;
    if (!zd::readRecordBytes(kOld, 3, zd::KanriRecord::kSize, r3, retry) ||
        !zd::readRecordBytes(kOld, 2, zd::KanriRecord::kSize, r2, retry) ||
        !zd::readRecordBytes(kOld, 4, zd::KanriRecord::kSize, r4, retry))
        return false;
    // Products are counted in record 3, customers in record 2 and slips in record 4, each in the
    // first number of the record.
    OldFiles.goodsCount = i32At(r3, kNumA);
    OldFiles.tokuiCount = i32At(r2, kNumA);
    OldFiles.dheadCount = i32At(r4, kNumA);
    // A count its file cannot hold would drive the steps past its end.
    auto fits = [](int32_t n, const QString& path, int32_t length) {
        // A count equal to the records present passes, one more is refused, and so is a negative
        // one. Customers are checked against both their files, because the conversion reads the
        // same record number from each.
        return n >= 0 && int64_t(n) <= oldRecords(path, length);
    };
    return fits(OldFiles.goodsCount, OldFiles.goods, kOldGoodsLength) &&
           fits(OldFiles.tokuiCount, OldFiles.tokui, kOldTokuiLength) &&
           (g_kind == 0 || fits(OldFiles.tokuiCount, OldFiles.tokui2, kOldTokui2Length)) &&
           fits(OldFiles.dheadCount, OldFiles.dhead, kOldDHeadLength);
}

bool Fnc_DataFileDelete(QString* heldFile) {
    const QStringList files = convertedFiles();
    // All files are tested before the first is deleted, so a held file leaves the current data
    // whole.
    const QString held = firstHeldFile(files);
    if (!held.isEmpty()) {
        if (heldFile) *heldFile = held;
        return false;
    }
    // A deletion that fails here leaves heldFile as it was, which is how Fnc_DataConvert chooses
    // between its two messages. The files before it are already gone.
    for (const QString& f : files)
        if (!Fnc_FileDelete(f)) return false;
    // The marks come first; if one cannot be cleared, the check file is not made.
    return clearFlushMarks() && zd::Fnc_SCheckFileInit();
}

// Rebuilds records 1 to 40. Records 1 to 4, 7 to 11 and 22 to 24 come from the old file, 5, 6 and
// 12 to 21 keep their current content, 39 depends on the generation, and the rest are emptied. It
// has to run before the ledger steps, which write their own counts into management records
// afterwards.
bool Fnc_KanriConvert() {
    StepFiles files;
    if (!files.current(kKanriW) || !files.open(kOld, OldFiles.kanri, kOldKanriLength)) return false;
    zd::RetryCounter retry;
    const QByteArray empty(zd::KanriRecord::kSize, '\0');
    auto old = [&](int32_t n, QByteArray& b) { return zd::readRecordBytes(kOld, n, zd::KanriRecord::kSize, b, retry); };
    // 41 to 43 are the unit prices' count and key counts: the unit prices
    // stay as they are, so their counts stay with them.
    for (int32_t n = 1; n <= 40; ++n) {
        // Zeroed anew for each number, so a record that no branch fills is written empty.
        QByteArray r = empty;
        if ((n >= 5 && n <= 6) || (n >= 12 && n <= 21)) continue;  // kept as they are
        if (n <= 4 || (n >= 7 && n <= 11) || n == 22 || n == 23 || n == 24) {
            if (!old(n, r)) return false;
            if (n == 24) {
                // The old version byte came over with the copy and must be replaced: dataVersionAt
                // reads this byte.
                r[140 + 97] = 3;  // the data version
                r[140 + 98] = 0;
                r[140 + 99] = 0;
            }
        } else if (n == 39) {
            // Generation 0 gets the fixed numbers 5 and 1. Generation 1 takes old record 36, and
            // generations 2 to 4 take old record 37.
            if (g_kind == 0) {
                setI32(r, kNumA, 5);
                setI32(r, kNumA + 4, 1);
            } else if (!old(g_kind == 1 ? 36 : 37, r)) {
                return false;
            }
        }
        // 25 to 38 (the key counts) and 40: empty
        if (!putAt(kKanriW, n, r, retry)) return false;
    }
    return true;
}

// Copies the products in their old order. True means finished or stopped by the user, so the
// caller must look at zd::RebuildStopFlag before going on.
bool Fnc_GoodsConvert(const zd::RebuildProgress& progress) {
    const int32_t n = OldFiles.goodsCount;
    showRange(progress, n);
    StepFiles files;
    const zd::KeyLayout& t = zd::keyLayout(zd::KeyFamily::Goods);
    const int goods = zd::kWriteSet + t.ledgerSlot;
    if (!files.current(kKanriW) || !files.open(kOld, OldFiles.goods, kOldGoodsLength) || !files.current(goods))
        return false;
    // Held until this step returns, so it is released before Fnc_DataConvert starts the key build.
    if (!files.lock(t.lockRecord)) return false;
    zd::RetryCounter retry;
    // The management record is built from zeros, not read, so its other fields are emptied with
    // the first product. It is written only inside the loop: with no products it stays as
    // Fnc_KanriConvert left it.
    QByteArray control(zd::KanriRecord::kSize, '\0');
    for (int32_t i = 1; i <= n; ++i) {
        if (!showRecord(progress, QStringLiteral("商品台帳コンバート中"), i, n)) return true;
        QByteArray old;
        if (!zd::readRecordBytes(kOld, i, kOldGoodsSize, old, retry)) return false;
        setI32(control, kNumA, i32At(control, kNumA) + 1);
        // No product is skipped, so the new number equals the old one.
        const int32_t at = i32At(control, kNumA);
        if (!zd::writeRecordBytes(kKanriW, t.lockRecord, control, retry) ||
            !putAt(goods, at, convertGoodsRecord(old, g_kind), retry))
            return false;
    }
    return true;
}

bool Fnc_TokuiConvert(const zd::RebuildProgress& progress) {
    const int32_t n = OldFiles.tokuiCount;
    showRange(progress, n);
    StepFiles files;
    const zd::KeyLayout& t = zd::keyLayout(zd::KeyFamily::Tokui);
    const int tokui = zd::kWriteSet + t.ledgerSlot, tokui2 = zd::kWriteSet + t.detailSlot;
    if (!files.current(kKanriW) || !files.open(kOld, OldFiles.tokui, kOldTokuiLength)) return false;
    // Generation 0 has no details file; the path may be empty then and is not opened.
    if (g_kind != 0 && !files.open(kOld2, OldFiles.tokui2, kOldTokui2Length)) return false;
    if (!files.current(tokui) || !files.current(tokui2)) return false;
    if (!files.lock(t.lockRecord)) return false;
    zd::RetryCounter retry;
    QByteArray control(zd::KanriRecord::kSize, '\0');
    // Made once before the loop, as it does not depend on the customer.
    const QByteArray details0 = generation0Tokui2Record();
    for (int32_t i = 1; i <= n; ++i) {
        if (!showRecord(progress, QStringLiteral("得意先台帳コンバート中"), i, n)) return true;
        QByteArray old, old2;
        if (!zd::readRecordBytes(kOld, i, kOldTokuiSize, old, retry)) return false;
        if (g_kind != 0 && !zd::readRecordBytes(kOld2, i, kOldTokui2Size, old2, retry)) return false;
        setI32(control, kNumA, i32At(control, kNumA) + 1);
        // The same number serves the customer and the details, which keeps the two files paired
        // record by record.
        const int32_t at = i32At(control, kNumA);
        if (!zd::writeRecordBytes(kKanriW, t.lockRecord, control, retry) ||
            !putAt(tokui, at, convertTokuiRecord(old, g_kind), retry) ||
            !putAt(tokui2, at, g_kind == 0 ? details0 : convertTokui2Record(old2), retry))
            return false;
    }
    return true;
}

// Unlike the other ledgers, slips can be left out here, so both slips and detail lines are
// numbered anew without gaps. If the second of three slips is left out, the third becomes number
// 2.
bool Fnc_DenpyouConvert(const zd::RebuildProgress& progress) {
    const int32_t n = OldFiles.dheadCount;
    showRange(progress, n);
    StepFiles files;
    const zd::KeyLayout& t = zd::keyLayout(zd::KeyFamily::DHead);
    const int dhead = zd::kWriteSet + t.ledgerSlot, dmeisai = zd::kWriteSet + t.linesSlot;
    if (!files.current(kKanriW) || !files.open(kOld, OldFiles.dhead, kOldDHeadLength) ||
        !files.current(dhead) || !files.open(kOld2, OldFiles.dmeisai, kOldDMeisaiLength) ||
        !files.current(dmeisai))
        return false;
    if (!files.lock(t.lockRecord)) return false;
    zd::RetryCounter retry;
    QByteArray control;
    // Read rather than started from zeros: the fields other than the three counts reset below keep
    // what Fnc_KanriConvert put there.
    if (!zd::readRecordBytes(kKanriW, t.lockRecord, zd::KanriRecord::kSize, control, retry)) return false;
    // The count of detail lines sits in the same number array, at the place the key layout names.
    const int lines = kNumA + 4 * t.linesCount;
    for (int at : {kNumA, kNumA + 4 * 2, lines}) setI32(control, at, 0);
    const int64_t oldLines = oldRecords(OldFiles.dmeisai, kOldDMeisaiLength);
    for (int32_t i = 1; i <= n; ++i) {
        if (!showRecord(progress, QStringLiteral("伝票コンバート中"), i, n)) return true;
        QByteArray old;
        if (!zd::readRecordBytes(kOld, i, kOldDHeadSize, old, retry)) return false;
        // Tested before any line is copied, so a slip left out uses up neither a slip number nor
        // line numbers.
        if (oldSlipLeftOut(old)) continue;
        // A detail line the old file does not hold would come over empty.
        bool linesThere = true;
        // One line number beyond the old file drops the whole slip, not just that line. Negative
        // numbers were already ruled out by oldSlipLeftOut.
        for (int s = 0; s < kDetailSlots; ++s) linesThere = linesThere && i32At(old, kDetailOffset + 4 * s) <= oldLines;
        if (!linesThere) continue;
        QByteArray header = convertDHeadRecord(old, g_kind);
        // Lines keep their place in the slip and only their numbers change. With 30 lines written
        // so far, old numbers 7, 0 and 9 become 31, 0 and 32.
        for (int s = 0; s < kDetailSlots; ++s) {
            const int32_t line = i32At(old, kDetailOffset + 4 * s);
            if (line <= 0) continue;
            QByteArray detail;
            if (!zd::readRecordBytes(kOld2, line, kMeisaiSize, detail, retry)) return false;
            const int32_t at = i32At(control, lines) + 1;
            setI32(control, lines, at);
            // The lines go in before their header, so a header is not written until the lines it
            // points to are there.
            if (!putAt(dmeisai, at, detail, retry)) return false;
            setI32(header, kDetailOffset + 4 * s, at);
        }
        const int32_t at = i32At(control, kNumA) + 1;
        setI32(control, kNumA, at);
        // The number at byte 68 starts at 0 with the slip count and rises with it.
        setI32(control, kNumA + 4 * 2, i32At(control, kNumA + 4 * 2) + 1);
        // The counts are written once per slip, after its lines. A stop between two slips
        // therefore leaves counts that match what was written.
        if (!zd::writeRecordBytes(kKanriW, t.lockRecord, control, retry) || !putAt(dhead, at, header, retry)) return false;
    }
    return true;
}

bool Fnc_DataConvert(const QString& folderText, const MsgBoxFn& msgBox, const zd::RebuildProgress& progress) {
    const QString again = QStringLiteral("他のプログラムを終了してから、再度、コンバートを行って下さい。");
    // Returns false after showing the message, so a failing step can end the conversion in one
    // statement.
    auto fail = [&](const QString& text, int32_t icon = 0) {
        msgBox(text, icon);
        return false;
    };
    auto stopped = [&] {
        msgBox(QStringLiteral("データのコンバートを中止しました。") + kCrLf +
                   QStringLiteral("再度、コンバートを行って下さい。"),
               vbExclamation);
        return false;
    };
    // A flag left set by an earlier stop would end the first step at its first record.
    zd::RebuildStopFlag = false;
    // Its files would be deleted before they are read: every ledger would be
    // left empty.
    if (isDataFolder(folderText))
        return fail(QStringLiteral("旧データのフォルダに、現在のデータ用フォルダが指定されています。") + kCrLf +
                        plat::fs::native(zd::Paths.DataFolder) + kCrLf +
                        QStringLiteral("旧データの入ったフォルダを指定して下さい。"),
                    vbExclamation);
    // From here to the deletion nothing in the current data is changed, so these refusals cost the
    // user nothing.
    if (!Fnc_GetOldDataFile(folderText)) return fail(QStringLiteral("旧データが見つかりません。"));
    if (!Fnc_GetOldDataCount())
        return fail(QStringLiteral("旧データの件数が取得できません。") + kCrLf +
                    QStringLiteral("旧データのファイルが壊れている可能性があります。"));
    // The current files must all go before the old ones come in: a file left
    // would keep records and keys the conversion does not write over.
    QString held;
    if (!Fnc_DataFileDelete(&held)) {
        // A name in held means nothing was deleted yet; an empty one means the deletion itself, or
        // the work after it, failed.
        if (!held.isEmpty())
            return fail(QStringLiteral("「") + plat::fs::native(held).section(u'/', -1) +
                            QStringLiteral("」を他のプログラムが使用しているため、コンバートできません。") + kCrLf +
                            again,
                        vbCritical);
        return fail(QStringLiteral("現在のデータファイルを削除できませんでした。") + kCrLf + again, vbCritical);
    }
    if (!Fnc_KanriConvert()) return fail(QStringLiteral("管理台帳データのコンバートが失敗しました。"));

    if (!Fnc_GoodsConvert(progress)) return fail(QStringLiteral("商品データのコンバートが失敗しました。"));
    // Must follow the step's own check, because a stopped step also returns true. Without it the
    // key build would start on a ledger only partly converted.
    if (zd::RebuildStopFlag) return stopped();
    // The keys are built from the converted records, so the ledger has to be complete first.
    zd::Fnc_SyouhinSearchKeyBuild(progress, QStringLiteral("商品検索キー構築中"));
    if (zd::RebuildStopFlag) return stopped();

    if (!Fnc_TokuiConvert(progress)) return fail(QStringLiteral("得意先データのコンバートが失敗しました。"));
    if (zd::RebuildStopFlag) return stopped();
    zd::Fnc_CustomerSearchKeyBuild(progress, QStringLiteral("得意先検索キー構築中"));
    if (zd::RebuildStopFlag) return stopped();

    if (!Fnc_DenpyouConvert(progress)) return fail(QStringLiteral("伝票データのコンバートが失敗しました。"));
    if (zd::RebuildStopFlag) return stopped();

    // The ledger steps used the write slot of the management file; the ordinary slot is opened
    // here for the repairs and the key build that follow.
    if (!openCurrent(zd::kSlotKanri))
        return fail(QStringLiteral("管理ファイルのオープンに失敗しました。"), vbCritical);
    // Both repairs run before the key build, so the slip keys are made from the slips as the
    // repairs leave them.
    Fnc_DenpyouNoDuplicateRepair(progress);
    Fnc_MeisaiLinkRepair(progress, msgBox);
    zd::Fnc_DenpyouSearchKeyBuild(progress, QStringLiteral("伝票検索キー構築中"));
    closeAt(zd::kSlotKanri);
    closeAt(kKanriW);
    // Tested after both management slots are closed, so a stop does not leave them open.
    if (zd::RebuildStopFlag) return stopped();
    return true;
}

}  // namespace curmond
