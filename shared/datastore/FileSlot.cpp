/*
 * Maps each fixed slot number to a path and a record length, and keeps the number of its open file
 * in a shared table. A write slot takes both from the read slot 100 below it, so the two sets
 * reach the same files. The opening groups go through openSlot; the management group also reads
 * the own-slip-number kind and notes why a start failed, for the message built afterwards. The
 * product group must open before product key files are padded, as it puts the spaces into the
 * empty entry. Padding, syncing and lock sessions need files already open in their slots.
 */
#include "datastore/FileSlot.h"

#include "datastore/DataDamage.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <initializer_list>

namespace zd {

int16_t FileSlot[kSlotCount] = {};
int16_t OwnSlipNoKind = 0;

namespace {

constexpr int kGoodsKeyLength = 96;

// One shared buffer: Fnc_OpenGoodsFile changes it in place, and padding and
// emptyGoodsKeyEntryBytes hand out whatever it holds at that moment.
QByteArray& goodsKeyTemplate() {
    static QByteArray t(kGoodsKeyLength, '\0');
    return t;
}
bool g_goodsKeyBlanked = false;

bool inRange(int slot, int first, int last) { return slot >= first && slot <= last; }

// The file of a first-set slot, or of the first-set twin of a write slot.
QString firstSetPath(int n) {
    // Within a range the key kind is the distance from its first slot: slot 36 is 36 - 34 = 2, the
    // third slip key table.
    if (n == kSlotKanri) return Paths.Kanri;
    if (n == kSlotKanri2) return Paths.Kanri2;
    if (n == kSlotGoods) return Paths.Goods;
    if (inRange(n, 3, 7)) return Paths.GoodsKey.value(n - 3);
    if (inRange(n, 8, 12)) return Paths.GoodsKeyMirror.value(n - 8);
    if (inRange(n, 13, 17)) return Paths.GoodsKeyBlock.value(n - 13);
    if (n == kSlotTokui) return Paths.Tokui;
    if (n == kSlotTokui2) return Paths.Tokui2;
    if (inRange(n, 20, 23)) return Paths.TokuiKey.value(n - 20);
    if (inRange(n, 24, 27)) return Paths.TokuiKeyMirror.value(n - 24);
    if (inRange(n, 28, 31)) return Paths.TokuiKeyBlock.value(n - 28);
    if (n == kSlotDHead) return Paths.DHead;
    if (n == kSlotDMeisai) return Paths.DMeisai;
    if (inRange(n, 34, 38)) return Paths.DHeadKey.value(n - 34);
    if (inRange(n, 39, 43)) return Paths.DHeadKeyMirror.value(n - 39);
    if (inRange(n, 44, 48)) return Paths.DHeadKeyBlock.value(n - 44);
    if (n == kSlotSPrint) return Paths.SPrint;
    if (n == kSlotSPrint2) return Paths.SPrint2;
    if (n == kSlotSPrint3) return Paths.SPrint3;
    if (n == kSlotSCheck) return Paths.SCheck;
    if (n == kSlotGroup) return Paths.Group;
    if (n == kSlotCGTanka) return Paths.CGTanka;
    if (inRange(n, 55, 56)) return Paths.CGTankaKey.value(n - 55);
    if (inRange(n, 57, 58)) return Paths.CGTankaKeyMirror.value(n - 57);
    if (inRange(n, 59, 60)) return Paths.CGTankaKeyBlock.value(n - 59);
    if (n == kSlotPicking) return Paths.Picking;
    return QString();
}

int32_t firstSetRecordLength(int n) {
    if (n < 0 || n > 61) return 0;
    if (inRange(n, 3, 7) || inRange(n, 20, 23)) return 96;
    if (inRange(n, 8, 12) || inRange(n, 24, 27) || inRange(n, 39, 43) || n == 52 ||
        inRange(n, 57, 58))
        return 4;
    if (n == 19 || n == 53) return 512;
    if (n == 32 || n == kSlotPicking) return 1024;
    if (inRange(n, 34, 38)) return 160;
    if (n == 54) return 128;
    // What is left has 256 bytes: slots 0 to 2, 18, 33 and 49 to 51, and the block files 13-17,
    // 28-31, 44-48 and 59-60. A new slot with another length needs its own test above.
    return 256;
}

// Write slots 101 and 149-151 are never opened; 161 and above are free.
bool isWriteTwin(int slot) {
    return slot >= 100 && slot <= 160 && slot != 101 && !inRange(slot, 149, 151);
}


enum class EmptyKind { None, Zero, GoodsKey };

// Every empty record is zero bytes but the product key entry; slots the
// padding does not know get nothing.
EmptyKind emptyKindOf(int slot) {
    if (slot == 2 || slot == 102) return EmptyKind::Zero;
    if (inRange(slot, 3, 7) || inRange(slot, 103, 107)) return EmptyKind::GoodsKey;
    if (inRange(slot, 8, 53) || inRange(slot, 108, 148)) return EmptyKind::Zero;
    if (inRange(slot, 152, 160)) return EmptyKind::Zero;
    // The unit price files are padded through the write set only: slots 54 to 60 end here, their
    // twins 154 to 160 are Zero.
    return EmptyKind::None;
}

bool openSlots(std::initializer_list<int> list) {
    for (int s : list)
        if (!openSlot(s)) return false;
    return true;
}

// The group in the read set (set 0) or the write set.
bool openFamily(KeyFamily family, int set) {
    for (int s : familyGroupSlots(family))
        if (!openSlot(set + s)) return false;
    return true;
}

void closeFamily(KeyFamily family, int set) {
    for (int s : familyGroupSlots(family)) closeSlot(set + s);
}

}  // namespace

// The check slot is taken out of the ledger's files and put last, so for slips slot 52 follows the
// blocks 44 to 48. A negative check slot means the family has none.
std::vector<int> familyGroupSlots(KeyFamily family) {
    const int check = keyLayout(family).checkSlot;
    std::vector<int> list;
    for (int s : familyDataSlots(family))
        if (s != check) list.push_back(s);
    for (int s : familyKeySlots(family)) list.push_back(s);
    if (check >= 0) list.push_back(check);
    return list;
}

// Slot 134 gives the length of slot 34, 160 bytes; slot 101 is no write twin and gives 0.
int32_t fileRecordLength(int slot) {
    if (slot >= 0 && slot < kWriteSet) return firstSetRecordLength(slot);
    return isWriteTwin(slot) ? firstSetRecordLength(slot - kWriteSet) : 0;
}

namespace {

// Record length as the padding sees a slot: the picking work file is never
// padded.
int32_t padRecordLength(int slot) { return slot == kSlotPicking ? 0 : fileRecordLength(slot); }

}  // namespace

QString slotPath(int slot) {
    if (slot >= 0 && slot < kWriteSet) return firstSetPath(slot);
    return isWriteTwin(slot) ? firstSetPath(slot - kWriteSet) : QString();
}

// The slot indexes the table directly and must lie within 0 to 255. The error code stays here;
// callers learn only whether the file is open.
bool openSlot(int slot) {
    int16_t err = 0;
    const QString path = slotPath(slot);
    const int32_t length = fileRecordLength(slot);
    // Mode, record length and path must all agree before an open is kept. Closing a matching one
    // and opening it again would drop the locks a writer holds through it.
    if (const int16_t no = FileSlot[slot]) {
        if (plat::files::modeOf(no) == plat::files::Mode::Random && plat::files::recordLengthOf(no) == length &&
            plat::files::pathOf(no) == path.trimmed())
            return true;
        Fnc_FileCloseNo(FileSlot[slot], err);
    }
    return Fnc_FileOpenRandom(path, FileSlot[slot], kRangeUpper, 3, 4, length, err);
}

bool reopenSlot(int slot) {
    closeSlot(slot);
    return openSlot(slot);
}

void closeSlot(int slot) {
    int16_t err = 0;
    if (FileSlot[slot] != 0) Fnc_FileCloseNo(FileSlot[slot], err);
}

QByteArray emptyGoodsKeyEntryBytes() { return goodsKeyTemplate(); }
bool goodsKeyTemplateBlanked() { return g_goodsKeyBlanked; }

namespace {

enum class KanriStart { Opened, Failed, HeldByWriter, HeldByRebuild };
// Outcome of the latest Fnc_OpenKanriFile. kanriOpenFailure words its message from it, so ask for
// the message before trying again.
KanriStart g_kanriStart = KanriStart::Opened;
int g_kanriStartWaitMs = kLedgerLockWaitMs;

// The slips' lock record, which holds the own-slip-number kind too.
constexpr int32_t kSlipLock = keyLayout(KeyFamily::DHead).lockRecord;

// That record, read in the gaps an import or a registration leaves between its
// slips, waiting as writers wait for one that holds it.
KanriStart readStartRecord(KanriRecord& r) {
    // The deadline is fixed once, so gaps and repeated reads do not lengthen the wait. It is
    // compared only after a look at the record, so even a wait of 0 ms makes one attempt.
    const int64_t deadline = plat::clock::steadyMs() + g_kanriStartWaitMs;
    LockWait wait;
    bool freeOnce = false;
    for (;;) {
        // Looked at once before the read, whose own retries would sleep
        // through the short gaps between an import's slips.
        if (!kanriRecordHeldElsewhere(kSlipLock)) {
            if (Fnc_ReadKanri(kSlipLock, r, false)) return KanriStart::Opened;
            // A read can fail because another program held the record for a moment or because the
            // record is unreadable. If it is free again afterwards, one more read decides: a
            // second failure with no hold seen in between is final.
            if (!kanriRecordHeldElsewhere(kSlipLock)) {
                // Taken and given up again during the read: read once more.
                if (freeOnce) return KanriStart::Failed;
                freeOnce = true;
                continue;
            }
        }
        // The record was seen held, so an earlier failed read no longer counts as a sign of
        // damage.
        freeOnce = false;
        if (plat::clock::steadyMs() >= deadline) {
            noteLockWaitRunOut();
            // The rebuild's mark tells the two holders apart, as the lock itself looks the same
            // for both.
            return keyRebuildMarked(KeyFamily::DHead) ? KanriStart::HeldByRebuild : KanriStart::HeldByWriter;
        }
        wait.pause();
    }
}

}  // namespace

bool Fnc_OpenKanriFile() {
    const bool opened = openSlots({kSlotKanri, kSlotKanri2, kSlotSPrint, kSlotSPrint2, kSlotSPrint3});
    // A record 4 that cannot be read must not pass for kind 0: numbers of
    // the wrong form would be handed out. The group then fails like an open.
    KanriRecord r;
    // With a file missing, the record is not read and nothing is waited for. Files opened so far
    // stay open here; openStartupGroups closes them.
    g_kanriStart = opened ? readStartRecord(r) : KanriStart::Failed;
    const bool read = g_kanriStart == KanriStart::Opened;
    const int32_t kind = r.NumA[3];
    // The number is used only after a good read. A stored value outside 0 to 3, such as 5, becomes
    // 0 and the group still succeeds.
    OwnSlipNoKind = (read && kind >= 0 && kind <= 3) ? int16_t(kind) : 0;
    return opened && read;
}

ShownMessage kanriOpenFailure() {
    switch (g_kanriStart) {
    case KanriStart::HeldByRebuild: return {kanriHeldText(), MsgIcon::Exclamation};
    case KanriStart::HeldByWriter:
        return {othersWritingText(QString::fromUtf16(keyLayout(KeyFamily::DHead).word), QStringLiteral("起動")),
                MsgIcon::Exclamation};
    default: return {openFailureText(FileGroup::Kanri), MsgIcon::Critical};
    }
}

void setKanriStartWait(int milliseconds) { g_kanriStartWaitMs = milliseconds; }

bool Fnc_OpenKanriFile2() { return openSlot(kWriteSet + kSlotKanri); }

bool Fnc_OpenGoodsFile() {
    if (!openFamily(KeyFamily::Goods, 0)) return false;
    QByteArray& t = goodsKeyTemplate();
    // Bytes 2 to 26 and 31 to 55 become spaces, 25 replaced by 25, so the entry keeps its 96 bytes
    // and a repeated open changes nothing. When the group fails to open, the template stays as it
    // was.
    t.replace(2, 25, QByteArray(25, ' '));
    t.replace(31, 25, QByteArray(25, ' '));
    g_goodsKeyBlanked = true;
    return true;
}

bool Fnc_OpenTokuiFile() { return openFamily(KeyFamily::Tokui, 0); }
bool Fnc_OpenC_G_TankaFile() { return openFamily(KeyFamily::CGTanka, 0); }
bool Fnc_OpenC_G_TankaFile2() { return openFamily(KeyFamily::CGTanka, kWriteSet); }
bool Fnc_OpenDenpyoFile() { return openFamily(KeyFamily::DHead, 0); }
bool Fnc_OpenDenpyoFile2() { return openFamily(KeyFamily::DHead, kWriteSet); }

bool Fnc_OpenGroupFile() { return openSlot(kSlotGroup); }
bool Fnc_OpenGroupFile2() { return openSlot(kWriteSet + kSlotGroup); }

bool Fnc_CloseKanriFile2() {
    closeSlot(kWriteSet + kSlotKanri);
    return true;
}

bool Fnc_CloseDenpyoFile2() {
    closeFamily(KeyFamily::DHead, kWriteSet);
    return true;
}

bool Fnc_CloseC_G_TankaFile2() {
    closeFamily(KeyFamily::CGTanka, kWriteSet);
    return true;
}

bool Fnc_CloseGroupFile() {
    closeSlot(kSlotGroup);
    return true;
}

bool Fnc_CloseGroupFile2() {
    closeSlot(kWriteSet + kSlotGroup);
    return true;
}

void closeAllFiles() {
    for (int s = 0; s < kSlotCount; ++s) closeSlot(s);
    // Also closes files that were opened without a slot.
    plat::files::closeAll();
    // No slot may keep a number whose file is gone: openSlot and padding would take it for an open
    // file.
    for (int16_t& f : FileSlot) f = 0;
}

void SlotLockSession::add(int slot) {
    if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return;
    const int16_t no = FileSlot[slot];
    // Only a session that really began is noted. The open's id is kept with the file number,
    // because the number alone may later belong to another open.
    if (plat::files::beginLockSession(no) == 0) opens_.emplace_back(no, plat::files::openId(no));
}

void SlotLockSession::end() {
    // A file closed or reopened since add has another id and is passed over, so a session of the
    // newer open is not ended by mistake. Clearing the list makes a second call, such as the
    // destructor's after an explicit end, do nothing.
    for (const auto& [no, id] : opens_)
        if (plat::files::openId(no) == id) plat::files::endLockSession(no);
    opens_.clear();
}

bool Fnc_FileRecordPad(int slot, int32_t n) {
    // Must come before the range and file checks: these slots give True even when nothing is open
    // in them.
    if (slot == 0 || slot == 1 || slot == 100 || slot == 101) return true;
    if (slot < 0 || slot >= kSlotCount) return false;
    int64_t fileLength = 0;
    if (plat::files::length(FileSlot[slot], fileLength) != 0) return false;
    // Record n is written next, often straight past the end: not after a cut record.
    if (!recordFileLengthWritable(slot, fileLength)) return false;
    const int32_t recordLength = padRecordLength(slot);
    // Without a record length nothing can be counted or appended, so the request succeeds only on
    // an empty file. The picking work file comes this way too.
    if (recordLength == 0) return fileLength == 0;
    const EmptyKind kind = emptyKindOf(slot);
    if (kind == EmptyKind::None) return true;

    // Counted in whole numbers: the single-precision sum of the first
    // programs miscounts once a file holds some millions of records.
    const int64_t present = recordsPresent(fileLength, recordLength);

    QByteArray empty(recordLength, '\0');
    if (kind == EmptyKind::GoodsKey) empty = goodsKeyTemplate();
    RetryCounter retry;
    // Record n itself is left to the caller. With 3 records present and n = 6, records 4 and 5 are
    // appended; with n = 4 or less nothing is written.
    for (int64_t r = present + 1; r < n; ++r)
        if (!writeRecordBytes(slot, int32_t(r), empty, retry)) return false;
    return true;
}

QString openFailureText(FileGroup group) {
    switch (group) {
    case FileGroup::Kanri: return QStringLiteral("管理ファイルがオープンできません。");
    case FileGroup::Goods: return QStringLiteral("商品ファイルがオープンできません。");
    case FileGroup::Tokui: return QStringLiteral("得意先ファイルがオープンできません。");
    case FileGroup::CGTanka: return QStringLiteral("得意先商品単価ファイルがオープンできません。");
    case FileGroup::Group: return QStringLiteral("グループファイルがオープンできません。");
    case FileGroup::Denpyo: return QStringLiteral("伝票ファイルがオープンできません。");
    }
    return QString();
}

bool openFileGroup(FileGroup group) {
    switch (group) {
    case FileGroup::Kanri: return Fnc_OpenKanriFile();
    case FileGroup::Goods: return Fnc_OpenGoodsFile();
    case FileGroup::Tokui: return Fnc_OpenTokuiFile();
    case FileGroup::CGTanka: return Fnc_OpenC_G_TankaFile();
    case FileGroup::Group: return Fnc_OpenGroupFile();
    case FileGroup::Denpyo: return Fnc_OpenDenpyoFile();
    }
    return false;
}

bool openStartupGroups(const QList<FileGroup>& groups, QList<ShownMessage>& messages) {
    for (FileGroup g : groups) {
        if (openFileGroup(g)) continue;
        messages.append(g == FileGroup::Kanri ? kanriOpenFailure() : ShownMessage{openFailureText(g), MsgIcon::Critical});
        // Groups opened earlier in the list are closed as well, so a failed start leaves no file
        // open. Later groups are not tried, and at most one message is added.
        closeAllFiles();
        return false;
    }
    return true;
}

// Management comes first in every list that is not empty, so a start held up on its record ends
// before the other groups are opened.
QList<FileGroup> startupGroups(Program program) {
    using G = FileGroup;
    switch (program) {
    case Program::Ostrane:
    case Program::Dastrel:
    case Program::Iltrane:
    case Program::Javrel:
    case Program::Kelvane: return {G::Kanri, G::Goods, G::Tokui, G::Group, G::Denpyo};
    case Program::Belvick: return {G::Kanri, G::Goods, G::Tokui, G::CGTanka, G::Group, G::Denpyo};
    case Program::Elvaro: return {G::Kanri, G::Goods, G::Tokui, G::Denpyo};
    case Program::Fennick: return {G::Kanri, G::Goods, G::Tokui, G::CGTanka, G::Group};
    case Program::Gorvane:
    case Program::Lorvick: return {G::Kanri, G::Tokui, G::Group};
    case Program::Hestrel:
    case Program::Morvane: return {G::Kanri, G::Goods};
    case Program::Curmond: return {};
    }
    return {};
}

bool syncSlots(std::initializer_list<int> list) {
    std::vector<int16_t> files;
    for (int slot : list) {
        // All slots are checked before the first sync, so a slot without a file cannot leave the
        // others half done.
        if (slot < 0 || slot >= kSlotCount || FileSlot[slot] == 0) return false;
        files.push_back(FileSlot[slot]);
    }
    RetryCounter retry;
    return retried(retry, [&] { return plat::files::syncAll(files.data(), int(files.size())); }) == 0;
}

QString failedSyncFile() {
    const QString path = plat::files::lastFailedSync();
    // Without a "/" the search gives -1, and -1 + 1 = 0 keeps the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The word in done is used twice, before されていません and before して下さい, so it must be a noun that takes
// する, such as 登録.
QString syncNotDoneText(const QString& file, const QString& what, const QString& done) {
    return file + QStringLiteral("への書き込みをディスクに確定できなかったため、") + what + QStringLiteral("は") + done +
           QStringLiteral("されていません。ディスクの状態を確かめてから、もう一度") + done + QStringLiteral("して下さい。");
}

QString syncMaybeDoneText(const QString& file, const QString& what, const QString& done, const QString& as,
                          const QString& check) {
    // With 伝票, 登録 and "12" as as, the middle reads 伝票は12で登録されている可能性があります; an empty as drops the で
    // too. An empty check puts in the sentence that sends the user to the screen.
    return file + QStringLiteral("への書き込みをディスクに確定できなかったため、") + what + QStringLiteral("は") +
           (as.isEmpty() ? QString() : as + QStringLiteral("で")) + done + QStringLiteral("されている可能性があります。") +
           (check.isEmpty() ? QStringLiteral("画面に表示した") + what + QStringLiteral("を確かめて下さい。") : check);
}

}  // namespace zd
