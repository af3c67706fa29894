/*
 * Reads one stored slip by its record number, checks that it can be printed, loads the settings
 * for its kind and customer pattern, prints it and turns the outcome into a result. The slip and
 * the flags pass to and from the print functions through the shared PrintState, so its flags are
 * reset before the settings load and its data is filled in before printing. Once the printer is
 * prepared, every path ends the job and restores the printer before returning.
 */
#include "print/PrintStoredSlip.h"

#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Tokui.h"
#include "platform/files.h"
#include "platform/print/device.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/PrintNotices.h"
#include "print/SlipForms.h"

namespace zd {

namespace {

// Whether header record n was ever written: the file reaches the end of its
// header bytes (the last record of the file may be shorter than its slot).
bool headerStored(int32_t n) {
    int64_t bytes = 0;
    if (n < 1 || FileSlot[kSlotDHead] == 0 || plat::files::length(FileSlot[kSlotDHead], bytes) != 0) return false;
    // With a slot of 100 bytes and a header of 80, record 3 needs 2 * 100 + 80 = 280 bytes, not
    // 300. The 64-bit cast keeps a large n from overflowing.
    return (int64_t(n) - 1) * fileRecordLength(kSlotDHead) + DHeadRecord::kSize <= bytes;
}

SlipPrintResult finish(SlipPrintResult r, bool showMessages) {
    if (showMessages && !r.message.isEmpty())
        printNotice(r.message,
                    r.outcome == SlipPrintOutcome::Refused ? NoticeKind::Exclamation : NoticeKind::Critical);
    return r;
}

}  // namespace

SlipPrintResult Fnc_PrintStoredSlip(int32_t headerRecNo, bool markPrinted, bool showMessages) {
    using O = SlipPrintOutcome;
    DHeadRecord head;
    QList<DMeisaiRecord> lines;
    int16_t count = 0;
    // The minimum of nine guards the copy loop below, which reads lines[0] to lines[8] whatever
    // the count.
    if (!headerStored(headerRecNo) || !Fnc_ReadDenpyouData(headerRecNo, head, lines, count, 1) || lines.size() < 9)
        return finish({O::NotPrinted, QStringLiteral("伝票が読み込めません。")}, showMessages);
    if (head.DeleteFlag == 1) return finish({O::Refused, QStringLiteral("削除された伝票は印刷できません。")}, showMessages);

    const int32_t kind = head.Status[2];
    if (!slipform::layoutOfKind(kind))
        return finish({O::Refused, noFormText(kind)}, showMessages);
    int16_t pattern = 0;
    TokuiRecord customer;
    if (head.TokuiRecNo > 0 && Fnc_ReadTokui(head.TokuiRecNo, customer) && customer.PrintPattern >= 0 &&
        customer.PrintPattern <= 10)
        pattern = customer.PrintPattern;

    // PrintState outlives the call, so flags left by an earlier slip would be taken for this
    // one's.
    PrintState.WarningShown = false;
    PrintState.Cancelled = false;
    if (!Fnc_PrintSettingLoad(kind, pattern))
        return finish({O::NotPrinted, QStringLiteral("「%1」の印刷設定が読み込めません。").arg(slipKindName(kind))},
                      showMessages);
    int16_t errorKind = 0;
    if (!Fnc_PrinterInit(1, errorKind)) return {O::NotPrinted, QString()};

    PrintState.Head = head;
    for (int i = 0; i < 9; ++i) PrintState.Lines[size_t(i)] = lines[i];
    PrintState.LineCount = count;
    const bool ok = Fnc_PrintDenpyo(-1, 0);
    Fnc_PrintDenpyoEnd();
    Fnc_SayCutTexts();
    // Taken after the job has ended and before the restore, so an error raised while ending counts
    // even when ok is true.
    const QString endError = plat::print::printer().lastError();
    Fnc_PrinterRestore();

    if (PrintState.Cancelled) return {O::Declined, QString()};
    if (!ok) {
        const QString why = PrintState.FailureText.isEmpty() ? QStringLiteral("伝票を印刷できませんでした。")
                                                             : PrintState.FailureText;
        return finish({PrintState.Refused ? O::Refused : O::NotPrinted, why}, showMessages);
    }
    if (!endError.isEmpty()) return finish({O::NotPrinted, endError}, showMessages);
    if (markPrinted && !Fnc_SetPrintFlag(headerRecNo))
        return finish({O::PrintedNotMarked, QStringLiteral("伝票は印刷しましたが、印刷済みにできませんでした。")},
                      showMessages);
    return {O::Printed, QString()};
}

}  // namespace zd
