/*
 * Supports the import of read slips with two steps, finding the customer a slip belongs to and
 * turning the result of storing it into an import outcome with a message for the user. Messages
 * open with the slip's place in the file and its number, so the user can tell which one is meant.
 */
#include "ostrane/core/ImportSteps.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"

namespace ostrane {

// The index counts from 0 and the text from 1, so i = 0 reads "1件目の伝票".
QString importSlipName(const ReadTmpBuff& slip, int32_t i) {
    return QStringLiteral("%1件目の伝票").arg(i + 1) + slipNoText(slip.Head.SlipNo);
}

// Kind 2 needs no customer and succeeds without touching the slip; kinds other than 0 to 2 fail.
bool findImportCustomer(ReadTmpBuff& slip, const GroupCustomers& group, int customerItem) {
    if (customerItem == 2) return true;
    if (customerItem != 0 && customerItem != 1) return false;
    // A customer already found is kept, and the codes are searched only while the record number is
    // 0. The first match wins when a code occurs twice.
    if (slip.TokuiRecNo == 0) {
        const QString code = zd::Fnc_CutNullStr(slip.Head.CompanyStoreCode, 1);
        for (int32_t k = 0; k < group.GroupTokuiCount; ++k)
            if (group.GroupTokuiCode[k] == code) {
                slip.TokuiRecNo = group.GroupTokuiRecNo[k];
                slip.TokuiNo = group.GroupTokuiNo[k];
                break;
            }
    }
    return slip.TokuiRecNo != 0;
}

// The message stays empty for Stored and StoredIncomplete; the other outcomes explain themselves
// in it.
ImportOutcome importOutcomeOfWrite(const zd::SlipWriteReport& report, const ReadTmpBuff& slip, int32_t i,
                                   QString& said) {
    said.clear();
    switch (report.outcome) {
    case zd::SlipWriteOutcome::Stored:
        return ImportOutcome::Imported;
    case zd::SlipWriteOutcome::StoredIncomplete:
        return ImportOutcome::StoredIncomplete;
    case zd::SlipWriteOutcome::MayBeStored:
        // Taken as imported, its mark written: importing the file again
        // passes it over rather than storing it twice.
        said = importSlipName(slip, i) + QStringLiteral(": ") +
               zd::syncMaybeDoneText(report.syncFailed, QStringLiteral("伝票"), QStringLiteral("登録"));
        return ImportOutcome::StoredIncomplete;
    // The report gives one outcome for two causes, so the lines holding data are counted: none
    // means an empty slip, otherwise the slip has too many lines for its kind.
    case zd::SlipWriteOutcome::Refused: {
        int lines = 0;
        for (int32_t d = 0; d < slip.MeisaiCount && d < zd::kSlipLines; ++d)
            lines += zd::lineHoldsData(slip.Meisai[size_t(d)]) ? 1 : 0;
        said = importSlipName(slip, i) +
               (lines == 0 ? QStringLiteral(": 明細がないため、取り込みませんでした。")
                           : QStringLiteral(": 伝票の種類の明細行数を超えているため、取り込みませんでした。"
                                            "伝票種類を確認して下さい。"));
        return ImportOutcome::Refused;
    }
    case zd::SlipWriteOutcome::LockRefused:
        said = importSlipName(slip, i) +
               QStringLiteral(": 他のプログラムが伝票を登録中のため、取り込めませんでした。もう一度取り込んで下さい。");
        return ImportOutcome::LockRefused;
    case zd::SlipWriteOutcome::NotStored:
        break;
    }
    // A failed sync has its own wording; without one the report's message is shown.
    said = importSlipName(slip, i) + QStringLiteral(": 登録に失敗したため、取り込めませんでした。") +
           (report.syncFailed.isEmpty() ? report.message
                                        : zd::syncNotDoneText(report.syncFailed, QStringLiteral("伝票"), QStringLiteral("登録")));
    return ImportOutcome::NotStored;
}

}  // namespace ostrane
