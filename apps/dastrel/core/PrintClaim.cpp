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
    out.text(8, 19, note.started);
    out.text(32, 64, note.computer);
    out.text(96, 64, note.program);
    return out.bytes();
}

bool decodeClaimNote(const QByteArray& bytes, ClaimNote& note) {
    if (bytes.size() < kNoteSize || !bytes.startsWith(kTag)) return false;
    const zd::RecordBytes in(bytes, kNoteSize);
    note.processId = in.i32(4);
    note.started = in.text(8, 19).trimmed();
    note.computer = in.text(32, 64).trimmed();
    note.program = in.text(96, 64).trimmed();
    return true;
}

bool PrintClaim::take() {
    int16_t err = 0;
    if (!zd::Fnc_FileLockWait(zd::FileSlot[zd::kSlotKanri], kClaimLockRecord, zd::kLedgerLockWaitMs, err)) {
        // Not another run's: the management file itself refused.
        if (err != plat::kErrPermissionDenied) {
            refusal_ = QStringLiteral("印刷を始められませんでした。管理ファイル（KANRI.KMB）を読み書きできません。\r\n"
                                      "データフォルダを確認してから、もう一度印刷してください。");
            return false;
        }
        QByteArray bytes;
        zd::RetryCounter retry;
        ClaimNote note;
        const bool named = zd::readRecordBytes(zd::kSlotKanri, kClaimNoteRecord, kNoteSize, bytes, retry) &&
                           decodeClaimNote(bytes, note);
        refusal_ = refusalText(named ? &note : nullptr);
        return false;
    }
    held_ = true;
    ClaimNote note;
    note.processId = plat::process::currentId();
    note.started = plat::clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    note.computer = plat::process::computerName();
    note.program = plat::fs::fileName(plat::fs::programPath());
    // Only for the message of a run refused: a note not written names no one.
    zd::RetryCounter retry;
    zd::writeRecordBytes(zd::kSlotKanri, kClaimNoteRecord, encodeClaimNote(note), retry);
    return true;
}

PrintClaim::~PrintClaim() {
    int16_t err = 0;
    if (held_) zd::Fnc_FileUnLock(zd::FileSlot[zd::kSlotKanri], kClaimLockRecord, err);
}

}  // namespace dastrel
