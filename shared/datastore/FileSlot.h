// The file slot table: every data file has a fixed slot n (0-99, the first or
// read set, opened at start-up) and 100 + n (the write set, opened by writers
// around an update). A slot holds the file number of its open file, 0 when not
// open. Also the opening groups, the closing procedures and the padding that
// appends empty records ahead of a record written beyond the end of a file.
#pragma once

#include "datastore/SystemPath.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zd {

constexpr int kSlotCount = 256;
extern int16_t FileSlot[kSlotCount];

// First-set slots; the write set is 100 + n.
enum Slot : int {
    kSlotKanri = 0,
    kSlotKanri2 = 1,
    kSlotGoods = 2,
    kSlotGoodsKey = 3,        // 3-7, product keys 1-5
    kSlotGoodsKeyMirror = 8,  // 8-12
    kSlotGoodsKeyBlock = 13,  // 13-17
    kSlotTokui = 18,
    kSlotTokui2 = 19,
    kSlotTokuiKey = 20,        // 20-23, customer keys 1-4
    kSlotTokuiKeyMirror = 24,  // 24-27
    kSlotTokuiKeyBlock = 28,   // 28-31
    kSlotDHead = 32,
    kSlotDMeisai = 33,
    kSlotDHeadKey = 34,        // 34-38, slip keys 1-5
    kSlotDHeadKeyMirror = 39,  // 39-43
    kSlotDHeadKeyBlock = 44,   // 44-48
    kSlotSPrint = 49,
    kSlotSPrint2 = 50,
    kSlotSPrint3 = 51,
    kSlotSCheck = 52,
    kSlotGroup = 53,
    kSlotCGTanka = 54,
    kSlotCGTankaKey = 55,        // 55-56, unit price keys 1-2
    kSlotCGTankaKeyMirror = 57,  // 57-58
    kSlotCGTankaKeyBlock = 59,   // 59-60
    kSlotPicking = 61,
    kWriteSet = 100,
};

// Record length with which the slot's file is opened (0 for a free slot).
int32_t fileRecordLength(int slot);
// Path of the slot's file from the shared paths (empty for a free slot).
QString slotPath(int slot);

// The slot's file opened as a Random file at the slot's record length,
// read-write and shared, in the upper number range. A slot that holds an open
// of that path at that length already keeps it (a write set a writer kept
// open, with its locks); an open of anything else is closed first. False
// when the file cannot be opened.
bool openSlot(int slot);
// The slot's open closed and its file opened afresh: for a file deleted and
// made anew, whose earlier open must not be kept.
bool reopenSlot(int slot);
// Closes the slot's open and sets the slot to 0 (a slot holding 0 is passed over).
void closeSlot(int slot);

// The own-slip-number allocation kind taken from management record 4 by
// Fnc_OpenKanriFile: 0 running number, 1-3 year and month led numbers.
extern int16_t OwnSlipNoKind;

// The shared empty product key entry (96 bytes): zero bytes, but after
// Fnc_OpenGoodsFile its key text (offset 2) and first display text (offset 31)
// hold 25 spaces each.
QByteArray emptyGoodsKeyEntryBytes();
bool goodsKeyTemplateBlanked();

// Opening groups: files opened one after the other, the first failure stops
// the group with False; files opened before it stay open, the failed slot
// keeps its value. Access read-write, shared, upper number range.
bool Fnc_OpenKanriFile();    // 0, 1, 49, 50, 51; then the own-slip-number kind
bool Fnc_OpenKanriFile2();   // 100
bool Fnc_OpenGoodsFile();    // 2; per key 3-7, 8-12, 13-17
bool Fnc_OpenTokuiFile();    // 18, 19; per key 20-23, 24-27, 28-31
bool Fnc_OpenC_G_TankaFile();   // 54; per key 55-56, 57-58, 59-60
bool Fnc_OpenC_G_TankaFile2();  // 154; per key 155-156, 157-158, 159-160
bool Fnc_OpenDenpyoFile();   // 32, 33; per key 34-38, 39-43, 44-48; 52
bool Fnc_OpenDenpyoFile2();  // the same in the write set
bool Fnc_OpenGroupFile();    // 53
bool Fnc_OpenGroupFile2();   // 153

enum class KeyFamily : int16_t;  // datastore/KeyRecords.h
// A key family's files (read slots) in the order its opening group opens
// them: its ledger's files, then key kind by kind its table, mirror and
// blocks, then its billing-date counts. Empty for no family.
std::vector<int> familyGroupSlots(KeyFamily family);

// Closing procedures: each slot closed and set to 0, a slot holding 0 passed
// over. Always True.
bool Fnc_CloseKanriFile2();
bool Fnc_CloseDenpyoFile2();
bool Fnc_CloseC_G_TankaFile2();
bool Fnc_CloseGroupFile();
bool Fnc_CloseGroupFile2();

// Closes every open slot (and every other open file of the program), as a
// program does before it ends.
void closeAllFiles();

// Lock sessions (platform/files.h) of the files in the slots, for a program that
// holds the lock record every writer of them takes first; they end with the
// object or end(), which must come before that lock is released.
class SlotLockSession {
public:
    SlotLockSession() = default;
    explicit SlotLockSession(std::initializer_list<int> list) {
        for (int s : list) add(s);
    }
    ~SlotLockSession() { end(); }
    SlotLockSession(const SlotLockSession&) = delete;
    SlotLockSession& operator=(const SlotLockSession&) = delete;
    // The file in slot joins (nothing when the slot is not open).
    void add(int slot);
    void end();

private:
    std::vector<std::pair<int16_t, uint64_t>> opens_;  // file number, its open
};

// Makes the files in the slots durable on their disk, all at once
// (plat::files::syncAll): one step of the order a writer keeps its records
// whole by, whose files need no order among them. False, with nothing
// synced, when a slot has no file; false when a sync fails.
bool syncSlots(std::initializer_list<int> list);

// The name of the file whose sync failed last (plat::files::lastFailedSync),
// as a writer's message names it.
QString failedSyncFile();
// What a writer says after a sync of file failed. Taken back: `what` (伝票,
// 得意先, ...) was not `done` (登録, 変更, 削除). Not taken back: it may have
// been `done` (under `as`, e.g. its number, when not empty): the window
// shows it as stored, so that the next register writes over it.
QString syncNotDoneText(const QString& file, const QString& what, const QString& done);
// check: the sentence that says where to look, when the window does not
// show it (a deletion leaves the screen).
QString syncMaybeDoneText(const QString& file, const QString& what, const QString& done,
                          const QString& as = QString(), const QString& check = QString());

// Makes every record before record n exist in the slot's file by appending
// empty records, so that record n can be written next. Slots 0, 1, 100 and
// 101 are never padded (True). False when no file is open in the slot, the
// file ends inside a record (reported cut, nothing written: record n is not
// to be written after it either) or a write fails (records already
// appended stay).
bool Fnc_FileRecordPad(int slot, int32_t n);

// The start-up opening groups and their failure texts.
enum class FileGroup { Kanri, Goods, Tokui, CGTanka, Group, Denpyo };
QString openFailureText(FileGroup group);
// What a start says when Fnc_OpenKanriFile failed: record 4 held for the
// whole wait by a key rebuild (its mark standing) or by another program
// writing slips, or else the file that could not be opened or read.
ShownMessage kanriOpenFailure();
// How long Fnc_OpenKanriFile waits for record 4 while another program holds
// it (milliseconds; tests shorten it).
void setKanriStartWait(int milliseconds);
bool openFileGroup(FileGroup group);

// Opens the groups in order; on the first failure adds its message (error
// icon), closes all files and returns False.
bool openStartupGroups(const QList<FileGroup>& groups, QList<ShownMessage>& messages);

// The groups each program opens at start-up, in opening order (Belvick's:
// management, products, customers, unit prices, groups, slips). Curmond opens
// its groups inside its commands and gets none.
enum class Program { Ostrane, Belvick, Curmond, Dastrel, Elvaro, Fennick, Gorvane, Hestrel,
                     Iltrane, Javrel, Kelvane, Lorvick, Morvane };
QList<FileGroup> startupGroups(Program program);

}  // namespace zd
