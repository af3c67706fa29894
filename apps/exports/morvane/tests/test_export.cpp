// Morvane's output run over a data folder of products with their key
// tables, the workbook read back by openpyxl: the sheet's name, every
// item's caption, value and number format (texts with their trailing
// blanks, the pack quantity and the two unit prices converted), the blocks
// of six rows, the print decoration; the range search of each key over its
// edge cases; a cancelled run, a pattern naming codes past the product
// items and a search that finds nothing leave no workbook.
#include "ledger_export_fixture.h"
#include "exports/common/core/ItemPatterns.h"
#include "keyindex/KeyRebuild.h"
#include "morvane/core/MorvaneRun.h"
#include "platform/ui/testing/Script.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace exporttest;
using namespace morvane;
using exports::RunEnd;

class ExportTest : public LedgerExportTest<MorvaneChoice, MorvaneSteps, searchProducts> {
protected:
    // Products 1 to n: numbers "P001" on (record 4 and 5 share "P004"),
    // codes 1 "49n", codes 2 "C" followed by n counted down, names "名n".
    void products(int n) {
        for (int i = 1; i <= n; ++i) {
            zd::GoodsRecord g = zd::Fnc_InitGoods();
            g.GoodsNo = QString("P%1").arg(i == 5 ? 4 : i, 3, 10, QChar('0'));
            g.GoodsCode1 = QString("49%1").arg(i);
            g.GoodsCode2 = QString("C%1").arg(10 - i);
            g.Name = i == 1 ? QString("ABC") : QString("名%1").arg(i);
            g.Spec = "規格";
            g.Color = "赤";
            g.Size = "L";
            g.Unit = "個";
            g.UnitsPerCase = 125;
            g.CostUnitPrice = int64_t(123456) * 10000;
            g.SellingUnitPrice = int64_t(980) * 10000;
            g.DataImportCode = "D1";
            ASSERT_TRUE(zd::writeGoods(zd::kSlotGoods, i, g));
        }
        ledgerCount(3, n);
        ASSERT_TRUE(zd::Fnc_SyouhinSearchKeyBuild(zd::RebuildProgress{}, QString()));
    }
};

TEST_F(ExportTest, EveryProductWithEveryItemReadBack) {
    products(7);
    setPattern(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const exports::RunResult r = run(choice(0));
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions, QStringList{"該当する商品が 7 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(hooks.messages, QStringList{"出力が終了しました。"});
    const QRegularExpressionMatch m = QRegularExpression("/Zidide/(商品出力\\d{14})\\.xlsx$").match(r.path);
    ASSERT_TRUE(m.hasMatch()) << r.path.toStdString();
    EXPECT_EQ(workbooks(), QStringList{m.captured(1) + ".xlsx"});

    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{m.captured(1)});
    EXPECT_EQ(book["rows"].toInt(), 8);
    EXPECT_EQ(book["titles"].toString(), "");
    const QStringList captions = {"商品№", "品名", "規格", "商品コード1", "商品コード2", "色",
                                  "入り数", "サイズ", "単位", "原単価", "売単価", "データ取込コード"};
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(cellText(book, QString(QChar('A' + c - 1)) + "1"), captions[c - 1]);
    // Product number order; of the two "P004", the first in the key table first.
    QStringList numbers;
    for (int row = 2; row <= 8; ++row) numbers << cellText(book, QString("A%1").arg(row)).trimmed();
    EXPECT_EQ(numbers, QStringList({"P001", "P002", "P003", "P004", "P004", "P006", "P007"}));
    struct Cell {
        const char* address;
        QString value;
        const char* format;
    };
    const Cell cells[] = {
        {"A2", "P001    ", "@"},
        {"B2", "ABC" + QString(22, ' '), "@"},  // the stored field, blanks and all
        {"D2", "491" + QString(10, ' '), "@"},
        {"E2", "C9" + QString(11, ' '), "@"},
        {"G2", "12.5", "General"},
        {"I2", "個 ", "@"},
        {"J2", "1234.56", "\"¥\"#,##0.00;\"¥\"-#,##0.00"},
        {"K2", "980", "\"¥\"#,##0"},
        {"L2", "D1" + QString(13, ' '), "@"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(cellText(book, c.address), c.value) << c.address;
        EXPECT_EQ(cellFormat(book, c.address), c.format) << c.address;
    }
}

TEST_F(ExportTest, TheSecondPatternDecoratedForPrinting) {
    products(6);
    setPattern(14, {2, 1});
    MorvaneChoice c = choice(1, "P002", "P003");
    c.pattern = 1;
    c.decorate = true;
    const exports::RunResult r = run(c);
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["rows"].toInt(), 3);
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
    EXPECT_EQ(cellText(book, "A1"), "品名");
    EXPECT_EQ(cellText(book, "B3").trimmed(), "P003");
}

TEST_F(ExportTest, TheRangeSearchOfEachKey) {
    products(7);
    struct Case {
        const char* what;
        MorvaneChoice choice;
        QStringList found;
    };
    const Case cases[] = {
        {"all", choice(0), {"1", "2", "3", "4", "5", "6", "7"}},
        {"numbers", choice(1, "P002", "P004"), {"2", "3", "4", "5"}},
        {"an equal pair", choice(1, "P004", "P004"), {"4", "5"}},
        {"from above to", choice(1, "P004", "P002"), {}},
        {"empty to", choice(1, "P002", ""), {}},
        {"empty from", choice(1, "", "P002"), {"1", "2"}},
        {"from below every key", choice(1, "A", "P001"), {"1"}},
        {"from above every key", choice(1, "Z", "ZZ"), {}},
        {"codes 1", choice(2, "492", "493"), {"2", "3"}},
        {"codes 2", choice(3, "C3", "C5"), {"7", "6", "5"}},
        {"name prefix", choice(4, "名"), {"2", "3", "4", "5", "6", "7"}},
        {"name not found", choice(4, "X"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.choice), c.found) << c.what;
}

TEST_F(ExportTest, RefusalsStartNothing) {
    products(3);
    struct Case {
        const char* what;
        MorvaneChoice choice;
        QList<int> pattern;
        QString message;
    };
    const Case cases[] = {
        {"from above to", choice(1, "P003", "P001"), {1, 2},
         "指定された範囲の商品が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
        {"a code past the product items", choice(0), {1, 13},
         "出力項目の設定に、この出力にない項目（コード13）があります。\r\n"
         "[ツール]メニューの[Excel出力項目]で出力する項目を設定し直してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPattern(10, c.pattern);
        hooks = RecordingHooks();
        const exports::RunResult r = run(c.choice);
        EXPECT_EQ(r.end, RunEnd::Refused);
        EXPECT_EQ(hooks.messages, QStringList{c.message});
        EXPECT_TRUE(workbooks().isEmpty());
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportTest, ACancelledRunLeavesNoWorkbook) {
    products(7);
    hooks.onPump = [](RecordingHooks& h) {
        if (h.pumps == 7) h.cancel = true;
    };
    const exports::RunResult r = run(choice(0));
    EXPECT_EQ(r.end, RunEnd::Cancelled);
    EXPECT_EQ(hooks.messages, QStringList{"出力を中断しました。"});
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

}  // namespace
