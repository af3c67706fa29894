// Kelvane's output run over a data folder of stored slips, the workbook read
// back by openpyxl: the store lines with their control breaks by company,
// billing date and store, the subtotals and the grand total with their
// rules in print use, the flat table for data analysis, the number formats,
// the sheet's name and print titles, the print layout's font, row heights,
// alignments and hidden gridlines; the search's order and its narrowing
// by company name and group; bad ranges and a cancelled run leave no
// workbook; amounts summed exactly.
#include "export_run_fixture.h"
#include "kelvane/core/KelvaneRun.h"
#include "kelvane_fixture.h"
#include "platform/testing/XlsxDump.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace kelvanetest;
using namespace kelvane;
using exports::RunEnd;

class KelvaneExport : public ExportRunTest<KelvaneChoice, KelvaneSteps, KelvaneFolderTest> {
protected:
    static KelvaneChoice choice(bool printUse = true, const QString& from = "2024/05/01",
                                const QString& to = "2024/05/31") {
        KelvaneChoice c;
        c.from = from;
        c.to = to;
        c.printUse = printUse;
        return c;
    }
    // Columns A to D of sheet rows 1 to last, "|" between the cells.
    static QStringList rows(const QJsonObject& book, int last) {
        QStringList out;
        for (int r = 1; r <= last; ++r) {
            QStringList cells;
            for (const char* c : {"A", "B", "C", "D"}) cells << cellText(book, QString("%1%2").arg(c).arg(r));
            out << cells.join('|');
        }
        return out;
    }
    // The top line of a cell ("thin", "hair" or "").
    static QString top(const QJsonObject& book, const QString& address) {
        return book["cells"].toObject()[address].toObject()["lines"].toArray().at(0).toString();
    }
};

TEST_F(KelvaneExport, PrintUseGroupsByCompanyDateAndStoreWithSubtotals) {
    standardSlips();
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions, QStringList{"該当する伝票が 5 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(hooks.messages, QStringList{"出力が終了しました。"});
    const QRegularExpressionMatch m = QRegularExpression("/(Kelvane\\d{14})\\.xlsx$").match(r.path);
    ASSERT_TRUE(m.hasMatch()) << r.path.toStdString();
    EXPECT_EQ(workbooks(), QStringList{m.captured(1) + ".xlsx"});

    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{m.captured(1)});
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
    // Billing date order, then company name order; the second slip's
    // corrected text taken; the cost of the cost customer.
    EXPECT_EQ(rows(book, 13), QStringList({
                                  "社名|請求日|店名|金額",
                                  "あいう商事|2024-05-20|本店|2200",
                                  "||駅前店|300",
                                  "||合　計|2500",
                                  "|合　計||2500",
                                  "かきく物産|2024-05-20|本店|2000",
                                  "||合　計|2000",
                                  "|合　計||2000",
                                  "あいう商事|2024-05-31|本店|700",
                                  "||合　計|700",
                                  "|合　計||700",
                                  "総　合　計|||5200",
                                  "|||",
                              }));
    // The formats of the whole columns.
    for (const char* a : {"A2", "A13"}) EXPECT_EQ(cellFormat(book, a), "@");
    EXPECT_EQ(cellFormat(book, "B2"), "yyyy/mm/dd");
    EXPECT_EQ(cellFormat(book, "C3"), "@");
    EXPECT_EQ(cellFormat(book, "D12"), "#,##0");
    // Rules above the lines: thin under the header and above a company,
    // a hairline from C above a second store, thin from C above a date
    // total, from B above a company total, round the grand total.
    struct Rule {
        const char* address;
        const char* line;
    };
    const Rule rules[] = {
        {"A1", "thin"}, {"A2", "thin"}, {"D2", "thin"}, {"B3", ""},     {"C3", "hair"}, {"D3", "hair"},
        {"B4", ""},     {"C4", "thin"}, {"A5", ""},     {"B5", "thin"}, {"A6", "thin"}, {"A12", "thin"},
        {"D12", "thin"}, {"A13", "thin"},
    };
    for (const Rule& rule : rules) EXPECT_EQ(top(book, rule.address), rule.line) << rule.address;
}

TEST_F(KelvaneExport, DataAnalysisUseIsAFlatTableOfStoreLines) {
    standardSlips();
    const exports::RunResult r = run(choice(false));
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(rows(book, 6), QStringList({
                                 "社名|請求日|店名|金額",
                                 "あいう商事|2024-05-20|本店|2200",
                                 "あいう商事|2024-05-20|駅前店|300",
                                 "かきく物産|2024-05-20|本店|2000",
                                 "あいう商事|2024-05-31|本店|700",
                                 "|||",
                             }));
    EXPECT_EQ(book["titles"].toString(), "");
    for (const char* a : {"A1", "A2", "C3", "A5"}) EXPECT_EQ(top(book, a), "") << a;
}

// In print use the sheet in ＭＳ 明朝 11, rows 18 points high and centred,
// the amount's caption right, the billing dates left, no gridlines; in data
// analysis use none of it.
TEST_F(KelvaneExport, ThePrintLayoutsFontHeightsAlignmentsAndGridlines) {
    standardSlips();
    for (bool printUse : {true, false}) {
        SCOPED_TRACE(printUse ? "print" : "analysis");
        const exports::RunResult r = run(choice(printUse));
        ASSERT_EQ(r.end, RunEnd::Shown);
        QString problem;
        const QJsonObject book = plat::testing::dumpXlsx(r.path, &problem);
        ASSERT_FALSE(book.isEmpty()) << problem.toStdString();
        const QJsonObject cells = book["cells"].toObject();
        auto cell = [&](const char* a) { return cells[a].toObject(); };
        // The header and the lines: the used range.
        const int lastRow = printUse ? 12 : 5;
        EXPECT_EQ(book["gridlines"].toBool(), !printUse);
        const QJsonObject heights = book["heights"].toObject();
        for (int row = 1; row <= lastRow; ++row) {
            if (printUse) {
                EXPECT_EQ(heights[QString::number(row)].toDouble(), 18) << row;
            } else {
                EXPECT_FALSE(heights.contains(QString::number(row))) << row;
            }
        }
        EXPECT_FALSE(heights.contains(QString::number(lastRow + 1)));
        for (const char* a : {"A1", "D1", "B2", "C4", "D5"}) {
            EXPECT_EQ(cell(a)["font"].toString(), printUse ? "ＭＳ 明朝" : "Calibri") << a;
            EXPECT_EQ(cell(a)["size"].toDouble(), 11) << a;
            EXPECT_EQ(cell(a)["vert"].toString(), printUse ? "center" : "") << a;
        }
        EXPECT_EQ(cell("D1")["h"].toString(), printUse ? "right" : "");
        EXPECT_EQ(cell("C1")["h"].toString(), "");
        EXPECT_EQ(cell("B2")["h"].toString(), printUse ? "left" : "");
        EXPECT_EQ(cell("B5")["h"].toString(), printUse ? "left" : "");
        EXPECT_EQ(cell("A2")["h"].toString(), "");
        QFile::remove(r.path);
    }
}

TEST_F(KelvaneExport, CompanyNameAndGroupNarrowTheSearch) {
    standardSlips();
    slips << addSlip(4, "20240520", 10);  // あいう: a prefix of あいう商事
    struct Case {
        const char* company;
        int16_t group;
        QList<int> slips;  // indexes into slips
    };
    const Case cases[] = {
        {"", 0, {6, 0, 1, 2, 3, 4}},
        {"あいう商事", 0, {0, 1, 2, 4}},
        {" あいう ", 0, {6}},
        {"", 7, {3}},
        {"あいう商事", 7, {}},
        {"あいう商", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        QList<int32_t> list, expected;
        int32_t count = -1;
        ASSERT_TRUE(Fnc_SeikyuDateSearch(c.company, c.company, "2024/05/01", "2024/05/31", c.group, 0, list, count));
        for (int i : c.slips) expected << slips[i];
        EXPECT_EQ(list, expected);
        EXPECT_EQ(count, list.size());
    }
    // One day searched when from equals to.
    QList<int32_t> list;
    int32_t count = 0;
    ASSERT_TRUE(Fnc_SeikyuDateSearch("", "", "2024/05/31", "2024/05/31", 0, 0, list, count));
    EXPECT_EQ(list, QList<int32_t>{slips[4]});
}

TEST_F(KelvaneExport, BadRangesAndNothingFoundLeaveNoWorkbook) {
    standardSlips();
    const QString failed = "伝票の検索に失敗しました。";
    const QString none = "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度出力してください。";
    struct Case {
        const char* from;
        const char* to;
        QString message;
    };
    const Case cases[] = {
        {"2024/05/31", "2024/05/01", failed},  // reversed
        {"2024/02/30", "2024/05/31", failed},  // no such day
        {"", "2024/05/31", failed},
        {"1999/12/31", "2024/05/31", failed},
        {"2024/07/01", "2024/07/31", none},
        {"2099/01/01", "2099/12/31", none},  // past the end of the check file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        hooks.messages.clear();
        const exports::RunResult r = run(choice(true, c.from, c.to));
        EXPECT_EQ(r.end, RunEnd::Refused);
        EXPECT_EQ(hooks.messages, QStringList{c.message});
        EXPECT_TRUE(hooks.questions.isEmpty());
    }
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(KelvaneExport, CancelledRunLeavesNoWorkbook) {
    standardSlips();
    hooks.onPump = [](RecordingHooks& h) {
        if (h.pumps == 3) h.cancel = true;
    };
    EXPECT_EQ(run(choice()).end, RunEnd::Cancelled);
    EXPECT_EQ(hooks.messages, QStringList{"出力を中断しました。"});
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(KelvaneExport, AnAmountThatCannotBeTakenStopsTheRunWithoutAWorkbook) {
    standardSlips();
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    d.Options[2] = 2;  // an invoice amount kind that is neither cost nor selling
    ASSERT_TRUE(zd::writeTokui2(119, 2, d));
    EXPECT_EQ(run(choice()).end, RunEnd::Stopped);
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST(KelvaneAmounts, CorrectedTotalsAndExactSums) {
    struct Case {
        uint8_t kind;
        const char* corrected;
        int64_t total;
        bool ok;
        int64_t amount;
    };
    const Case cases[] = {
        {0, "", 1230000, true, 1230000},         {1, "  1200 ", 5, true, 12000000},
        {1, "-15", 5, true, -150000},            {1, "12.5", 5, true, 125000},
        {0, "abc", 70000, true, 70000},          {2, "", 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corrected);
        Money amount = 0;
        bool used = false;
        EXPECT_EQ(slipAmount(c.kind, c.corrected, c.total, amount, used), c.ok);
        if (c.ok) {
            EXPECT_EQ(amount, c.amount);
        }
    }
}

TEST_F(KelvaneExport, LargeSumsStayExact) {
    // Sums past single precision's 2^24: every yen counts.
    for (int i = 0; i < 3; ++i) addSlip(1, "20240520", 16777217);
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(cellText(book, "D2"), "50331651");
    EXPECT_EQ(cellText(book, "A5"), "総　合　計");
    EXPECT_EQ(cellText(book, "D5"), "50331651");
}

TEST(KelvaneConfirmation, WarnsPastTheLimitOfTheMode) {
    const QString asked = "該当する伝票が %1 件検索されました。\r\n出力を実行しますか？";
    const QString warning = "\r\n\r\n該当する伝票が %1 件を越えています！\r\n"
                            "Microsoft Excel は、ひとつのシートに 65534 行までしか使用できません。\r\n"
                            "出力を実行しても、データを全て出力できない可能性があります。";
    EXPECT_EQ(summaryConfirmation(20000, true), asked.arg(20000));
    EXPECT_EQ(summaryConfirmation(20001, true), asked.arg(20001) + warning.arg(20000));
    EXPECT_EQ(summaryConfirmation(65534, false), asked.arg(65534));
    EXPECT_EQ(summaryConfirmation(65535, false), asked.arg(65535) + warning.arg(65534));
}

TEST(KelvaneDates, DefaultEndIsTheLastDayOfTheMonth) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024/02/01", "2024/02/29"}, {"2023/02/01", "2023/02/28"}, {"2024/12/15", "2024/12/31"},
        {"2024/04/01", "2024/04/30"}, {"2024/13/01", ""},
    };
    for (const auto& [date, end] : cases) {
        QString out = "x";
        EXPECT_EQ(Fnc_SetDefaultSeikyuDate(date, 1, out), *end != 0) << date;
        EXPECT_EQ(out, end);
    }
    QString out;
    EXPECT_FALSE(Fnc_SetDefaultSeikyuDate("2024/02/01", 0, out));
}

}  // namespace
