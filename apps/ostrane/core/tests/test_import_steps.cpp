// The import's decisions on one read slip: the customer found among the
// group's by the slip's company and store code, or none needed; and what the
// writer's report makes of the slip, a refusal told apart by the lines that
// hold data.
#include "ostrane/core/ImportSteps.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrane;

// Only the store code and the link are set. TokuiNo stays empty, so a customer number seen
// afterwards was put there by the lookup.
ReadTmpBuff slipWith(const QString& storeCode, int32_t linkedTo = 0) {
    ReadTmpBuff s;
    s.Head.CompanyStoreCode = storeCode;
    s.TokuiRecNo = linkedTo;
    return s;
}

TEST(ImportSteps, CustomerOfASlipAmongTheGroups) {
    GroupCustomers group;
    group.GroupTokuiCount = 2;
    // The three lists run in parallel: index 1 stands for number 00000007, code SC02 and record 7
    // together.
    group.GroupTokuiNo = {"00000005", "00000007"};
    group.GroupTokuiCode = {"SC01", "SC02"};
    group.GroupTokuiRecNo = {5, 7};
    struct Case {
        const char* what;
        int customerItem;
        ReadTmpBuff slip;
        bool found;
        int32_t recNo;
        QString number;
    };
    // The kind of matching is judged before the link. With kind 3 a slip linked to 9 still counts
    // as not found, and with kind 2 an unknown code counts as found with record 0.
    const Case cases[] = {
        {"by the store code", 0, slipWith("SC02"), true, 7, "00000007"},
        {"by the data import code, the code's trailing blanks cut", 1, slipWith(QStringLiteral("SC01  ")), true, 5,
         "00000005"},
        {"a code the group does not have", 0, slipWith("SC09"), false, 0, {}},
        {"a slip linked already keeps its customer", 0, slipWith("SC01", 9), true, 9, {}},
        {"no customer matching needs none", 2, slipWith("SC09"), true, 0, {}},
        {"a matching no dialog offers finds none, linked or not", 3, slipWith("SC01", 9), false, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup writes into the slip it is given, so each case works on a copy.
        ReadTmpBuff slip = c.slip;
        EXPECT_EQ(findImportCustomer(slip, group, c.customerItem), c.found);
        EXPECT_EQ(slip.TokuiRecNo, c.recNo);
        // A slip that was linked before keeps record 9 but gets no number, as the lookup fills
        // TokuiNo only for a customer it finds itself.
        EXPECT_EQ(slip.TokuiNo, c.number);
    }
}

TEST(ImportSteps, WhatTheWritersReportMakesOfASlip) {
    ReadTmpBuff noLines;
    noLines.Head.SlipNo = "S7";
    noLines.MeisaiCount = 2;
    noLines.Meisai.line(5).Name = "x";  // beyond its lines: not one of them
    ReadTmpBuff oneLine = noLines;
    oneLine.Meisai.line(1).Name = "x";
    oneLine.Head.SlipNo.clear();
    const auto report = [](zd::SlipWriteOutcome o, const QString& message = {}) {
        zd::SlipWriteReport r;
        r.outcome = o;
        r.message = message;
        return r;
    };
    struct Case {
        const char* what;
        zd::SlipWriteReport report;
        // A reference, so both slips must outlive the table.
        const ReadTmpBuff& slip;
        ImportOutcome outcome;
        QString said;
    };
    const Case cases[] = {
        {"stored", report(zd::SlipWriteOutcome::Stored), noLines, ImportOutcome::Imported, {}},
        {"stored, keys left to the completion", report(zd::SlipWriteOutcome::StoredIncomplete), noLines,
         ImportOutcome::StoredIncomplete, {}},
        {"refused without lines", report(zd::SlipWriteOutcome::Refused), noLines, ImportOutcome::Refused,
         u"4件目の伝票（伝票番号 S7）: 明細がないため、取り込みませんでした。"_qs},
        {"refused with a line: more than its kind holds", report(zd::SlipWriteOutcome::Refused), oneLine,
         ImportOutcome::Refused,
         u"4件目の伝票: 伝票の種類の明細行数を超えているため、取り込みませんでした。伝票種類を確認して下さい。"_qs},
        {"slip files locked", report(zd::SlipWriteOutcome::LockRefused), oneLine, ImportOutcome::LockRefused,
         u"4件目の伝票: 他のプログラムが伝票を登録中のため、取り込めませんでした。もう一度取り込んで下さい。"_qs},
        {"failed, with the writer's word", report(zd::SlipWriteOutcome::NotStored, u"日付を確認してください。"_qs),
         oneLine, ImportOutcome::NotStored,
         u"4件目の伝票: 登録に失敗したため、取り込めませんでした。日付を確認してください。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text from an earlier slip must be cleared by a stored one, so the variable does not
        // start empty.
        QString said = "left over";
        // The slip's index counts from 0 and the message from 1: index 3 is told as 4件目.
        EXPECT_EQ(importOutcomeOfWrite(c.report, c.slip, 3, said), c.outcome);
        EXPECT_EQ(said, c.said);
        // A text is given exactly when the slip was not stored; StoredIncomplete counts as stored
        // and stays silent.
        EXPECT_EQ(importStored(c.outcome), c.said.isEmpty());
    }
}

}  // namespace
