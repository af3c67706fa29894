/*
 * Keeps print runs from overlapping by locking one management record, and records who holds it in
 * another. take() gets the lock first and writes the note after it, so only the holder writes the
 * note; a run that is refused reads it to tell the user who is printing. The destructor gives the
 * lock back, so the PrintClaim object must live as long as the run.
 */
#include "dastrel/core/PrintClaim.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordBytes.h"
#include "datastore/RecordIO.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace dastrel {

namespace {

constexpr int kNoteSize = 256;
const QByteArray kTag = QByteArrayLiteral("ZDPC");
const QString kCrLf = QStringLiteral("\r\n");

QString refusalText(const ClaimNote* note) {
    QString text = QStringLiteral("他のコンピュータまたはプログラムで伝票を印刷中です。");
    // With no readable note the message leaves out the computer, program and start lines.
    if (note)
        text += kCrLf + QStringLiteral("コンピュータ：") + note->computer + kCrLf + QStringLiteral("プログラム：") +
                note->program + kCrLf + QStringLiteral("開始：") + note->started;
    return text + kCrLf + kCrLf +
           QStringLiteral("同じ伝票を二重に印刷しないよう、その印刷が終わってから、もう一度印刷してください。");
}

}  // namespace

QByteArray encodeClaimNote(const ClaimNote& note) {
    zd::RecordBytes out(kNoteSize);
    out.raw(0, 4, kTag);
    out.i32(4, note.processId);
    // The start fills its field exactly: 10 characters of date, a blank and 8 of time make 19.
    out.text(8, 19, note.started);
    out.text(32, 64, note.computer);
    out.text(96, 64, note.program);
    out.text(160, 64, QString());
    return out.bytes();
}

bool decodeClaimNote(const QByteArray& bytes, ClaimNote& note) {
    // Checked before any field is set, so note is unchanged when the result is false.
    if (bytes.size() < kNoteSize || !bytes.startsWith(kTag)) return false;
    const zd::RecordBytes in(bytes, kNoteSize);
    // Texts end at their first NUL (the zeros of a note of an earlier build).
    const auto text = [&in](int off, int width) { return in.text(off, width).section(QChar(0), 0, 0).trimmed(); };
    note.processId = in.i32(4);
    note.started = text(8, 19);
    note.computer = text(32, 64);
    note.program = text(96, 64);
    return true;
}

bool readClaimNote(ClaimNote& note) {
    QByteArray bytes;
    zd::RetryCounter retry;
    return zd::readRecordBytes(zd::kSlotKanri, kClaimNoteRecord, kNoteSize, bytes, retry) &&
           decodeClaimNote(bytes, note);
}

bool PrintClaim::take(bool wait) {
    int16_t err = 0;
    const int16_t kanri = zd::FileSlot[zd::kSlotKanri];
    // The management file must already be open in its slot, as its number is taken from there.
    if (!(wait ? zd::Fnc_FileLockWait(kanri, kClaimLockRecord, zd::kLedgerLockWaitMs, err)
               : zd::Fnc_FileLock(kanri, kClaimLockRecord, err))) {
        // Not another run's: the management file itself refused.
        if (err != plat::kErrPermissionDenied) {
            refusal_ = QStringLiteral("印刷を始められませんでした。管理ファイル（KANRI.KMB）を読み書きできません。\r\n"
                                      "データフォルダを確認してから、もう一度印刷してください。");
            return false;
        }
        ClaimNote note;
        // The note is read without the lock, so it may be missing or left from an earlier run.
        refusal_ = refusalText(readClaimNote(note) ? &note : nullptr);
        return false;
    }
    // Set before the note is written, so the lock is released even if that write fails.
    held_ = true;
    ClaimNote note;
    note.processId = plat::process::currentId();
    note.started = plat::clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    note.computer = plat::process::computerName();
    note.program = plat::fs::fileName(plat::fs::programPath());
    // For the message of a run refused: a note not written names no one.
    zd::RetryCounter retry;
    zd::writeRecordBytes(zd::kSlotKanri, kClaimNoteRecord, encodeClaimNote(note), retry);
    return true;
}

PrintClaim::~PrintClaim() {
    int16_t err = 0;
    // A claim that was refused leaves the record alone, since its lock belongs to another run.
    if (held_) zd::Fnc_FileUnLock(zd::FileSlot[zd::kSlotKanri], kClaimLockRecord, err);
}

}  // namespace dastrel
