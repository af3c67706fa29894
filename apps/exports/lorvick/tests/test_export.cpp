// Lorvick's output run over a data folder of customers with their key
// tables, the workbook read back by openpyxl as the desktop's program gets
// it: the sheet's name, every item's caption, value and number format, the
// blocks of six rows and the last short block, the print decoration and
// titles; each search item and its edge cases; a cancelled run, a pattern
// naming codes past the customer items and a search that finds nothing
// leave no workbook; the limit of 65534 customers.
#include "ledger_export_fixture.h"
#include "datastore/Mdl_Lock.h"
#include "exports/common/core/ItemPatterns.h"
#include "keyindex/KeyRebuild.h"
#include "lorvick/core/LorvickRun.h"
#include "platform/ui/testing/Script.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace exporttest;
using namespace lorvick;
using exports::RunEnd;

// Binds the shared ledger fixture to Lorvick's choice, steps and search function, and adds the
// customers the tests below run on. Record 1 carries the unusual values and the other records the
// plain ones, so one sheet shows both.
class ExportTest : public LedgerExportTest<LorvickChoice, LorvickSteps, searchCustomers> {
protected:
    // Customers 1 to n, numbers "000001" on, company "A社n" (odd) or "B社n",
    // store "店n", group 7 for even records, details of record 1 as below.
    void customers(int n) {
        // The record number equals the customer number, which lets the search tests name customers
        // by record number.
        for (int i = 1; i <= n; ++i) {
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.TokuiNo = QString("%1").arg(i, 6, 10, QChar('0'));
            t.CompanyName = QString(i % 2 ? "A社%1" : "B社%1").arg(i);
            t.StoreName = QString("店%1").arg(i);
            t.GroupNo = i % 2 ? 0 : 7;
            // 0 is written out as "標準" and 10 as "パターン10", the two branches of item 28.
            t.PrintPattern = int16_t(i == 1 ? 0 : 10);
            zd::Tokui2Record d = zd::Fnc_InitTokui2();
            if (i == 1) {
                t.StoreCode = "S-01";
                t.DataImportCode = "IMP1";
                d.PostalCode = "100-0001";
                d.Address = {QString(), "東京都千代田区"};
                d.Remark = {"備考1", "備考2"};
                d.ClosingDay = {31, 20, 0, 0};
                // 1 is the next month; 7 has no text in billingMonth and must give an empty cell.
                d.BillingMonth = {1, 7, 0, 0};
                d.BillingDay = {10, 25, 0, 0};
                d.TaxRate = 0;
                // The first four are read by the export: slip kind 4, the tax mark on, the selling
                // amount, and 9, which is not 1 and so gives no mark.
                d.Options = {4, 1, 1, 9, 0, 0, 0, 0, 0, 0};
            } else {
                // The rate is held x 10,000, so this is 8 percent.
                d.TaxRate = int64_t(8) * 10000;
            }
            // ASSERT_TRUE returns from the function it stands in, so this helper must stay void.
            ASSERT_TRUE(zd::writeTokui(zd::kSlotTokui, i, t));
            ASSERT_TRUE(zd::writeTokui2(zd::kSlotTokui2, i, d));
        }
        ledgerCount(2, n);
        // Built after the last record is written, since the searches go by the key tables and not
        // by the records.
        ASSERT_TRUE(zd::Fnc_CustomerSearchKeyBuild(zd::RebuildProgress{}, QString()));
    }
};

TEST_F(ExportTest, EveryCustomerWithEveryItemReadBack) {
    customers(7);
    QList<int> all;
    // All 28 codes in rising order, so code c stands in column c and the captions can be checked
    // by index.
    for (int c = 1; c <= 28; ++c) all << c;
    setPattern(9, all);
    const exports::RunResult r = run(choice(0));
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions, QStringList{"該当する得意先が 7 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(hooks.messages, QStringList{"出力が終了しました。"});
    // The 14 digits differ from run to run. The name is captured here and then expected again as
    // the file name and as the name of the only sheet.
    const QRegularExpressionMatch m = QRegularExpression("/Zidide/(得意先出力\\d{14})\\.xlsx$").match(r.path);
    ASSERT_TRUE(m.hasMatch()) << r.path.toStdString();
    EXPECT_EQ(workbooks(), QStringList{m.captured(1) + ".xlsx"});

    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{m.captured(1)});
    // 7 customers: a block of six (rows 2-7) and the last one on row 8.
    EXPECT_EQ(book["rows"].toInt(), 8);
    EXPECT_EQ(book["titles"].toString(), "");
    const QStringList captions = {"得意先№", "社名", "店名", "店コード", "分類コード", "伝票区分", "取引先コード",
                                  "伝票種類", "郵便番号", "住所", "電話(1)", "電話(2)", "FAX", "請求書名称",
                                  "〆日①", "請求月①", "請求日①", "〆日②", "請求月②", "請求日②", "消費税",
                                  "請求消費税率", "請求書金額", "請求書控え", "備考", "グループ名",
                                  "データ取込コード", "プリンター設定パターン"};
    // Column letters of a code: 26 gives Z, 27 gives AA and 28 gives AB.
    auto col = [](int c) { return c <= 26 ? QString(QChar('A' + c - 1)) : QString("A") + QChar('A' + c - 27); };
    for (int c = 1; c <= 28; ++c) EXPECT_EQ(cellText(book, col(c) + "1"), captions[c - 1]) << c;
    QStringList numbers;
    // Runs over the border between the two blocks, so a row lost or doubled at row 8 would show up
    // here.
    for (int row = 2; row <= 8; ++row) numbers << cellText(book, QString("A%1").arg(row));
    EXPECT_EQ(numbers, QStringList({"000001", "000002", "000003", "000004", "000005", "000006", "000007"}));
    struct Cell {
        const char* address;
        const char* value;
        const char* format;
    };
    // Row 2 is customer 1 with its special values, row 3 is customer 2 with the plain ones. A null
    // format means that only the text of the cell is compared.
    const Cell cells[] = {
        {"A2", "000001", "@"},
        {"B2", "A社1", "@"},
        {"D2", "S-01", "@"},
        {"H2", "手書用", "@"},
        {"I2", "100-0001", "@"},
        {"J2", "東京都千代田区", "@"},  // address 1 empty: no leading blank
        {"O2", "31", "General"},
        {"P2", "翌月", "@"},
        {"Q2", "10", "General"},
        {"R2", "20", "General"},
        {"S2", "", nullptr},  // billing month 7: no text (an empty cell)
        {"T2", "25", "General"},
        {"U2", "○", "@"},
        {"V2", "0", "0\"%\""},
        {"V3", "8", "0\"%\""},
        {"W2", "売価金額", "@"},
        {"X2", "", nullptr},
        {"Y2", "備考1 備考2", "@"},
        {"Z2", "未選択", "@"},
        {"Z3", "007グループ", "@"},
        {"AA2", "IMP1", "@"},
        {"AB2", "標準", "@"},
        {"AB3", "パターン10", "@"},
        {"H3", "ターンアラウンド用 1型", "@"},
        {"P3", "当月", "@"},
        {"W3", "原価金額", "@"},
        {"A8", "000007", "@"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(cellText(book, c.address), c.value) << c.address;
        if (c.format) {
            EXPECT_EQ(cellFormat(book, c.address), c.format) << c.address;
        }
    }
}

// Six rows fill a block exactly while the last row is also flagged as last, so the block must be
// written once and nothing may follow it.
TEST_F(ExportTest, ExactlySixCustomersOneBlockAndTheSecondPatternDecorated) {
    customers(6);
    // Stored under 11 and run with pattern 1, where the other tests store under 9 and run with
    // pattern 0. The codes are reversed on purpose: the company name goes to column A and the
    // number to column B.
    setPattern(11, {2, 1});
    LorvickChoice c = choice(0);
    c.pattern = 1;
    c.decorate = true;
    const exports::RunResult r = run(c);
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_TRUE(hooks.statuses.contains("印刷体裁の装飾を行っています..."));
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["rows"].toInt(), 7);
    // Decoration makes row 1 the print title; the undecorated run above expects an empty text.
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
    EXPECT_EQ(cellText(book, "A1"), "社名");
    EXPECT_EQ(cellText(book, "B7"), "000006");
    // Header and six customers end at row 7, so column A must have no cell in row 8.
    EXPECT_FALSE(book["cells"].toObject().contains("A8"));
}

TEST_F(ExportTest, EachSearchItemFindsItsCustomers) {
    customers(7);
    struct Case {
        const char* what;
        LorvickChoice choice;
        QStringList found;
    };
    // The lists are compared in order, not as sets. "256" and "x" expect the same customers as "0"
    // because searchCustomers turns each of them into the key "000"; "8" is a valid group number
    // that no customer has, so it finds nothing.
    const Case cases[] = {
        {"all", choice(0), {"1", "2", "3", "4", "5", "6", "7"}},
        {"number range", choice(1, "000002", "000004"), {"2", "3", "4"}},
        {"one number", choice(1, "000005", "000005"), {"5"}},
        {"empty lower bound", choice(1, "", "000002"), {"1", "2"}},
        {"empty upper bound", choice(1, "000002", ""), {}},
        {"reversed range", choice(1, "000004", "000002"), {}},
        {"company prefix", choice(2, "A社"), {"1", "3", "5", "7"}},
        {"store prefix", choice(3, "店7"), {"7"}},
        {"group 7", choice(4, "7"), {"2", "4", "6"}},
        {"group 007", choice(4, "007"), {"2", "4", "6"}},
        {"group 0", choice(4, "0"), {"3", "5", "7", "1"}},
        {"group 256", choice(4, "256"), {"3", "5", "7", "1"}},
        {"group not a number", choice(4, "x"), {"3", "5", "7", "1"}},
        {"group without customers", choice(4, "8"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.choice), c.found) << c.what;
}

TEST_F(ExportTest, RefusalsStartNothing) {
    customers(3);
    struct Case {
        const char* what;
        LorvickChoice choice;
        QList<int> pattern;
        QString message;
    };
    // The first two are refused for an empty result. The third finds all three customers and is
    // refused for code 29, since the customer items end at 28.
    const Case cases[] = {
        {"reversed range", choice(1, "000003", "000001"), {1, 2},
         "指定された範囲の得意先が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
        {"empty upper bound", choice(1, "000001", ""), {1, 2},
         "指定された範囲の得意先が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
        {"a code past the customer items", choice(0), {1, 29, 2},
         "出力項目の設定に、この出力にない項目（コード29）があります。\r\n"
         "[ツール]メニューの[Excel出力項目]で出力する項目を設定し直してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPattern(9, c.pattern);
        // Fresh hooks for each case, or the messages of the case before would be counted again.
        hooks = RecordingHooks();
        const exports::RunResult r = run(c.choice);
        EXPECT_EQ(r.end, RunEnd::Refused);
        EXPECT_EQ(hooks.messages, QStringList{c.message});
        // A refusal comes before the confirmation, so the user is never asked.
        EXPECT_TRUE(hooks.questions.isEmpty());
        EXPECT_TRUE(workbooks().isEmpty());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportTest, ACancelledRunLeavesNoWorkbook) {
    customers(7);
    // Raises the cancel flag at the third pump, so the stop comes while the run is going on.
    hooks.onPump = [](RecordingHooks& h) {
        if (h.pumps == 3) h.cancel = true;
    };
    const exports::RunResult r = run(choice(0));
    EXPECT_EQ(r.end, RunEnd::Cancelled);
    EXPECT_EQ(hooks.messages, QStringList{"出力を中断しました。"});
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportTest, AnUnreadableLastCustomerStillWritesTheRowsBeforeIt) {
    customers(3);
    setPattern(9, {1});
    Mdl_Tokuisaki_xlsOut rows(driver);
    // The row writer is driven directly, without a run, so the test decides which record is
    // unreadable and when the last flag is set.
    ASSERT_TRUE(rows.Fnc_XlsOutStart_Tokuisaki("S", {1}));
    EXPECT_TRUE(rows.Fnc_XlsOutTokuisakiData(1, false));
    EXPECT_TRUE(rows.Fnc_XlsOutTokuisakiData(2, false));
    // The last of the list cannot be read: it gives no row, and no block is written.
    EXPECT_FALSE(rows.Fnc_XlsOutTokuisakiData(0, true));
    // Two rows are fewer than the six of a block, and the failed last call did not force them out,
    // so they are still held.
    EXPECT_EQ(driver.rowsWritten(), 0);
    // The end of the run writes the rows held all the same.
    LorvickSteps steps(choice(0), driver);
    // These steps never searched or started; they only share the driver, and finishing works on
    // the rows that the driver holds.
    ASSERT_TRUE(steps.finish(driver, hooks));
    EXPECT_EQ(driver.rowsWritten(), 2);
    // One code gives column A alone: the caption in row 1 and two customers below it.
    EXPECT_EQ(driver.sheet()->usedRange(), "A1:A3");
}

// Calls ledgerFound directly with made-up counts, so the limit is tested without writing 65535
// customers.
TEST(LedgerRefusals, TheLimitAndTheMessages) {
    struct Case {
        bool searched;
        int32_t count;
        bool goes;
        const char* message;
    };
    // The failed search has a count of 5 to show that the failure decides before the count does.
    // 65534 still goes through and 65535 is the first count refused.
    const Case cases[] = {
        {false, 5, false, "得意先の検索に失敗しました。"},
        {true, 0, false, "指定された範囲の得意先が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
        {true, 65534, true, ""},
        {true, 65535, false, "該当する得意先数が 65534 を越えました。\r\n検索範囲を狭くし、再度出力してください。"},
    };
    for (const Case& c : cases) {
        RecordingHooks hooks;
        EXPECT_EQ(ledgerFound(c.searched, c.count, "得意先", hooks, zd::lockWaitsRunOut()), c.goes) << c.count;
        // Joining an empty list gives an empty text, so the passing case also proves that no
        // message was shown.
        EXPECT_EQ(hooks.messages.join(""), QString(c.message)) << c.count;
    }
}

}  // namespace
