/*
 * Prepares the data folder and its management files ahead of the start-up checks. Fnc_KanriWrite
 * runs the steps in order: find or create the folder, record it in the settings file, fill an
 * empty KANRI.KMB, then set the paths and initialise the per-computer file. The default records
 * are built in memory as fixed-length slots before they are written. The steps share zd::Paths and
 * the file slots, so each slot is opened before its use and closed before the function goes on.
 */
#include "ostrane/core/KanriStartup.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "datastore/Mdl_Lock.h"
#include "ostrane/core/SettingsFile.h"
#include "platform/files.h"
#include "platform/fs.h"


namespace ostrane {

namespace {

// The byte numbers index the record directly and must lie within its Bytes array; nothing is
// checked here.
void set(zd::KanriRecord& r, std::initializer_list<int> bytes, uint8_t value) {
    for (int b : bytes) r.Bytes[size_t(b)] = value;
}
// Both ends are written: 64 to 69 sets six bytes.
void setRange(zd::KanriRecord& r, int from, int to, uint8_t value) {
    for (int b = from; b <= to; ++b) r.Bytes[size_t(b)] = value;
}

// Brings any packed record to exactly one slot: a longer one is cut, a shorter one filled with NUL
// bytes. Records of different kinds can so share one file of equal slots.
QByteArray slotOf(const QByteArray& packed) {
    QByteArray slot = packed.left(zd::kKanriRecordLength);
    slot.append(QByteArray(zd::kKanriRecordLength - slot.size(), '\0'));
    return slot;
}

QByteArray kanriSlot(const zd::KanriRecord& r) { return slotOf(zd::packed(r)); }

// Held is kept apart from Failed because the user is told something different: to wait for another
// program, or to check the folder and the disk.
enum class DefaultsWrite { Done, Held, Failed };

// The return value says whether the length could be read, any whether the file holds something. On
// False any keeps its former value, so callers test the return value first.
bool hasRecords(int16_t f, bool& any) {
    int64_t length = 0;
    if (plat::files::length(f, length) != 0) return false;
    any = length > 0;
    return true;
}

// A file that holds anything is never written, so it needs no lock: an
// import's record locks then never stand in the start's way. An empty file
// is filled under a lock of the whole file, waited for as writers wait (the
// lock is had in the gaps another program leaves), and only when it is
// still empty once the lock is held.
DefaultsWrite writeDefaultsIfEmpty() {
    const int16_t f = zd::FileSlot[zd::kSlotKanri];
    bool any = false;
    if (!hasRecords(f, any)) return DefaultsWrite::Failed;
    if (any) return DefaultsWrite::Done;
    int16_t err = 0;
    if (!zd::Fnc_FileLockWait(f, 0, zd::kLedgerLockWaitMs, err)) {
        // Filled meanwhile by the program that held it: nothing to write.
        if (err == plat::kErrPermissionDenied && hasRecords(f, any) && any) return DefaultsWrite::Done;
        return err == plat::kErrPermissionDenied ? DefaultsWrite::Held : DefaultsWrite::Failed;
    }
    // The length is read again under the lock, since another program may have filled the file
    // between the first look and the lock.
    bool ok = hasRecords(f, any);
    if (ok && !any) {
        zd::RetryCounter retry;
        for (const auto& [record, bytes] : defaultKanriRecords()) {
            ok = zd::writeRecordBytes(zd::kSlotKanri, record, bytes, retry);
            // The first record that can't be written ends the loop, and ok carries that to the
            // result after the lock is released.
            if (!ok) break;
        }
    }
    // The unlock is reached on success and failure alike once the lock is held; its own error does
    // not change the result.
    zd::Fnc_FileUnLock(f, 0, err);
    return ok ? DefaultsWrite::Done : DefaultsWrite::Failed;
}

}  // namespace

bool Fnc_ClearKanriBuff(zd::KanriRecord& buffer) {
    buffer = zd::KanriRecord();
    for (QString& t : buffer.Texts) t = QString(20, u' ');
    return true;
}

bool Fnc_SetDefaultKanriBuff(int32_t record, zd::KanriRecord& r) {
    // Cleared first, so a buffer can be reused for one record after another without bytes of the
    // earlier one showing through.
    Fnc_ClearKanriBuff(r);
    switch (record) {
    case 6:
        // Four separate groups, each counting from 0 at its first byte: byte 27 holds 2 and byte
        // 89 holds 14.
        for (int i = 0; i <= 6; ++i) r.Bytes[size_t(i)] = uint8_t(i);
        for (int i = 25; i <= 35; ++i) r.Bytes[size_t(i)] = uint8_t(i - 25);
        for (int i = 50; i <= 69; ++i) r.Bytes[size_t(i)] = uint8_t(i - 50);
        for (int i = 75; i <= 89; ++i) r.Bytes[size_t(i)] = uint8_t(i - 75);
        break;
    case 7:
        set(r, {4, 25, 28, 29, 30, 31, 32, 35, 50, 53, 54, 88}, 3);
        set(r, {5, 33, 34, 89}, 5);
        set(r, {56, 58, 60, 61}, 4);
        setRange(r, 64, 69, 4);
        setRange(r, 82, 87, 4);
        break;
    case 22:
        set(r, {4, 5, 7, 25, 50, 53, 54, 56, 58, 60, 61}, 3);
        setRange(r, 10, 18, 3);
        setRange(r, 28, 35, 3);
        setRange(r, 64, 69, 3);
        setRange(r, 82, 89, 3);
        set(r, {8, 9, 19, 26, 27, 51, 52, 55, 57, 59}, 4);
        break;
    case 24:
        set(r, {0, 1, 50, 52, 55, 56, 57, 58, 59, 60, 62, 64}, 1);
        r.Bytes[51] = 11;
        r.Bytes[61] = 5;
        r.Bytes[63] = 5;
        // The data version is stored with the defaults, so a file filled here carries the version
        // of the program that filled it.
        r.Bytes[97] = uint8_t(zd::kDataVersion);
        break;
    default: break;  // 5 and the rest: the blank record
    }
    return true;
}

QList<QPair<int32_t, QByteArray>> defaultKanriRecords() {
    QList<QPair<int32_t, QByteArray>> out;
    // One buffer serves several records; kanriSlot copies its state at each append, so changing it
    // afterwards leaves earlier entries as they were.
    zd::KanriRecord r;
    Fnc_ClearKanriBuff(r);
    out.append({1, kanriSlot(r)});
    out.append({4, kanriSlot(r)});
    for (int32_t n : {5, 6, 7}) {
        Fnc_SetDefaultKanriBuff(n, r);
        out.append({n, kanriSlot(r)});
    }
    // Spaces throughout, unlike the blank record, whose numbers and bytes are 0.
    out.append({12, QByteArray(zd::kKanriRecordLength, ' ')});
    // Record 13, a font record of 100 bytes: the paper record's shape, with
    // 32-bit numbers at 68 and 72.
    zd::PaperRecord font = zd::Fnc_InitPaperInfo();
    font.FontName = QStringLiteral("ＭＳ 明朝");
    font.FontSize = 11.0f;
    font.PaperSize1 = 11;
    font.PaperSize2 = 5;
    out.append({13, slotOf(zd::packed(font))});
    // The buffer still holds record 7 here; clearing resets its texts and numbers before the bytes
    // are all set to 127.
    Fnc_ClearKanriBuff(r);
    r.Bytes.fill(127);
    for (int32_t n : {14, 15, 16}) out.append({n, kanriSlot(r)});
    Fnc_SetDefaultKanriBuff(22, r);
    out.append({22, kanriSlot(r)});
    zd::FKeySetting keys = zd::Fnc_InitFKeySetting();
    zd::Fnc_SetFKeyDefault(keys);
    out.append({23, slotOf(zd::packed(keys))});
    Fnc_SetDefaultKanriBuff(24, r);
    out.append({24, kanriSlot(r)});
    return out;
}

QString kanriHeldAtStartText(const QString& kanriPath) {
    return QStringLiteral("管理ファイル「%1」を他のプログラムが書き込み中のため、初期設定を書き込めませんでした。\r\n"
                          "しばらく待ってから、もう一度起動して下さい。")
        .arg(kanriPath);
}

QString kanriDefaultsFailedText(const QString& kanriPath) {
    return QStringLiteral("管理ファイル「%1」に初期設定を書き込めませんでした。\r\n"
                          "フォルダに書き込めるか、ディスクに空きがあるか確認してから、もう一度起動して下さい。")
        .arg(kanriPath);
}

QString defaultDataFolder() {
    const QString program = zd::programFolder();
    // Windows compares folder names without case: an existing DATA, Data or
    // data is the one.
    const QStringList entries = plat::fs::subfolders(program);
    // The name is returned as the disk spells it, which matters on a file system that tells case
    // apart. With several matches the first one listed is taken.
    for (const QString& e : entries)
        if (e.compare(QStringLiteral("DATA"), Qt::CaseInsensitive) == 0) return zd::Fnc_PathCombine(program, e);
    return zd::Fnc_PathCombine(program, QStringLiteral("Data"));
}

bool Fnc_KanriWrite(const std::function<void(const QString&)>& critical) {
    // Says the text if there is someone to say it to, and returns False, so that each failure
    // below is a single return.
    const auto fail = [&](const QString& text) {
        if (critical) critical(text);
        return false;
    };
    const QString folder = defaultDataFolder();
    bool isFile = false;
    // A plain file of that name doesn't count as the folder; the creation is then tried and its
    // failure is what gets reported.
    if (!zd::Fnc_IsPathExist(folder, isFile) || isFile) {
        int16_t status = 0;
        if (!zd::Fnc_CreateFolder(folder, status)) return fail(kMsgFolderNotCreated);
    }
    if (!zd::Fnc_WriteIniString(programSettingsFile(), QStringLiteral("FILE"), QStringLiteral("FOLDER"), folder))
        return fail(kMsgRegisterFailed);

    // Set by hand because the slot is opened by this path before Fnc_SetSystemPath runs further
    // down.
    zd::Paths.Kanri = zd::Fnc_PathCombine(folder, QStringLiteral("KANRI.KMB"));
    if (!zd::reopenSlot(zd::kSlotKanri)) return fail(kMsgRegisterFailed);
    const DefaultsWrite written = writeDefaultsIfEmpty();
    // Closed before the outcome is looked at, so the failure returns below don't leave the slot
    // open.
    zd::closeSlot(zd::kSlotKanri);
    if (written == DefaultsWrite::Held) return fail(kanriHeldAtStartText(zd::Paths.Kanri));
    if (written == DefaultsWrite::Failed) return fail(kanriDefaultsFailedText(zd::Paths.Kanri));

    const QString data2 = zd::Fnc_PathCombine(zd::programFolder(), QStringLiteral("Data2"));
    if (!zd::Fnc_IsPathExist(data2, isFile)) {
        int16_t status = 0;
        // The result is not looked at: a missing per-computer folder does not stop the start.
        zd::Fnc_CreateFolder(data2, status);
    }
    zd::Fnc_SetSystemPath(true);
    // The tests stop at the first slot that can't be opened, and the initialisation runs with all
    // three open or not at all. Either way the function still ends with True.
    if (!zd::Paths.Kanri2.isEmpty() && zd::openSlot(zd::kSlotKanri2) && zd::openSlot(zd::kSlotSPrint) &&
        zd::openSlot(zd::kSlotSPrint2))
        zd::Fnc_ClientKanriFileInit();
    // Closed in the reverse of the opening order, whether or not the initialisation ran.
    for (int slot : {zd::kSlotSPrint2, zd::kSlotSPrint, zd::kSlotKanri2}) zd::closeSlot(slot);
    zd::Fnc_SetSystemPath(true);
    return true;
}

}  // namespace ostrane
