// Iltrane's output run over a data folder of stored slips, the workbook read
// back by openpyxl as the desktop's program gets it: the sheet's name, its
// rows in both output units, the number formats, the print decoration and
// titles; a cancelled run, bad input and a pattern that cannot be output
// leave no workbook; rows the slips' key entries did not count are written
// all the same; the data kind narrows the search; the line limit.
#include "export_run_fixture.h"
#include "iltrane/core/IltraneRun.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace exporttest;
using namespace iltrane;
using exports::RunEnd;

class ExportTest : public ExportRunTest<IltraneChoice, IltraneSteps> {
protected:
    void SetUp() override {
        ExportRunTest::SetUp();
        if (HasFatalFailure()) return;
        customer(1, "000123");
        for (int p = 1; p <= 9; ++p) product(p, QString("P%1").arg(p));
    }
    // Slips of the given line counts, order dates from 2024/05/10 on, own
    // slip numbers from 1.
    void storeSlips(const QList<int>& lines, uint8_t origin = 0) {
        for (int n : lines) {
            Slip s = fixtureSlip(n, 1);
            s.head.OrderDate = QString("202405%1").arg(10 + recNos.size());
            s.head.SlipNo = QString("S%1").arg(recNos.size() + 1);
            recNos << store(s, origin);
        }
    }
    // The header of slip recNo as if its lines had been taken away.
    static void noLines(int32_t recNo) {
        zd::DHeadRecord h;
        ASSERT_TRUE(zd::Fnc_ReadDHead(recNo, h, false));
        h.MeisaiRecNo.fill(0);
        ASSERT_TRUE(zd::Fnc_WriteDHead(recNo, h, false));
    }
    static IltraneChoice choice(int16_t unit = kPerLine, const QString& from = "2024/05/01",
                                const QString& to = "2024/05/31") {
        IltraneChoice c;
        c.criteria = orderDates(from, to);
        c.unit = unit;
        return c;
    }
    QList<int32_t> recNos;
};

TEST_F(ExportTest, EveryDetailLineARowWithTheDefaultPattern) {
    storeSlips({3, 9, 1});  // 13 rows: blocks of 6, 6 and 1
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions, QStringList{"該当する伝票が 3 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(hooks.messages, QStringList{"出力が終了しました。"});
    ASSERT_EQ(desktop.opened.size(), 1);
    const QRegularExpression name("/Zidide/(Iltrane\\d{14})\\.xlsx$");
    const QRegularExpressionMatch m = name.match(r.path);
    ASSERT_TRUE(m.hasMatch()) << r.path.toStdString();
    EXPECT_EQ(workbooks(), QStringList{m.captured(1) + ".xlsx"});

    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{m.captured(1)});
    EXPECT_EQ(book["rows"].toInt(), 14);
    EXPECT_EQ(book["titles"].toString(), "");
    EXPECT_EQ(cellText(book, "A1"), "自社伝票№");
    EXPECT_EQ(cellText(book, "AA1"), "入り数");
    EXPECT_EQ(cellText(book, "AE1"), "訂正数量");
    EXPECT_EQ(cellText(book, "AW1"), "合計訂正数量");
    EXPECT_EQ(cellText(book, "BC1"), "請求日");
    EXPECT_FALSE(book["cells"].toObject().contains("BD1"));
    // The own slip numbers and 商品№ down the rows: slips 1, 2, 3 in key order.
    QStringList own, goods;
    for (int row = 2; row <= 14; ++row) {
        own << cellText(book, QString("A%1").arg(row));
        goods << cellText(book, QString("U%1").arg(row));
    }
    EXPECT_EQ(own, QStringList({"1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "3"}));
    EXPECT_EQ(goods.mid(0, 4), QStringList({"P1", "P2", "P3", "P1"}));
    EXPECT_EQ(goods.last(), "P1");
    // Values and their number formats, in the file's form of the yen sign.
    struct Cell {
        const char* address;
        const char* value;
        const char* format;
    };
    const Cell cells[] = {
        {"A2", "1", "#"},
        {"G2", "2024-05-13", "yyyy/mm/dd"},
        {"J2", "000123", "@"},
        {"K2", "株式会社サンプル商事", "@"},
        {"R2", "2024-05-10", "yyyy/mm/dd"},
        {"R5", "2024-05-11", "yyyy/mm/dd"},
        {"AA2", "12", "General"},
        {"AC2", "2.5", "General"},
        {"AF3", "2", "#,##0"},
        {"AI2", "123.45", "\"¥\"#,##0.00;\"¥\"-#,##0.00"},
        {"AK2", "123", "\"¥\"#,##0"},
        {"AL2", "150", "\"¥\"#,##0"},
        {"AV2", "6", "#,##0"},
        {"AX2", "738", "\"¥\"#,##0"},
        {"BB2", "ターンアラウンド用 2型", "General"},
        {"BC14", "2024-05-31", "yyyy/mm/dd"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(cellText(book, c.address), c.value) << c.address;
        EXPECT_EQ(cellFormat(book, c.address), c.format) << c.address;
    }
    // The empty corrected values are empty cells of their column's format.
    EXPECT_EQ(cellText(book, "AE2"), "");
    // Columns fitted to their texts.
    EXPECT_GT(book["widths"].toObject()["K"].toDouble(), 15.0);
}

TEST_F(ExportTest, OneRowPerSlipWithTheSecondPatternDecoratedForPrinting) {
    storeSlips({3, 1, 2});
    noLines(recNos[1]);  // gives no row
    setPattern(16, {16, 1, 35, 28});
    IltraneChoice c = choice(kPerSlip);
    c.pattern = 1;
    c.decorate = true;
    const exports::RunResult r = run(c);
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["rows"].toInt(), 3);
    QStringList header, first, second;
    for (const char* col : {"A", "B", "C", "D"}) {
        header << cellText(book, QString(col) + "1");
        first << cellText(book, QString(col) + "2");
        second << cellText(book, QString(col) + "3");
    }
    EXPECT_EQ(header, QStringList({"伝票番号", "自社伝票№", "請求日", "合計数量"}));
    EXPECT_EQ(first, QStringList({"S1         ", "1", "2024-05-31", "6"}));
    EXPECT_EQ(second, QStringList({"S3         ", "3", "2024-05-31", "3"}));
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["A1"].toObject()["fill"].toString(), "AEAEAE");
    EXPECT_EQ(cells["D3"].toObject()["lines"].toArray()[1].toString(), "thin");  // the outline's bottom
    EXPECT_EQ(cells["B2"].toObject()["lines"].toArray()[0].toString(), "thin");  // under the header
}

TEST_F(ExportTest, RowsTheKeyEntriesDidNotCountAreWrittenAllTheSame) {
    storeSlips({3, 4});
    // The first slip's entry in the order-date key says 5 lines: the search's
    // total (9) is never reached by the 7 rows.
    QByteArray key = readFile(zd::Paths.DHeadKey[2]);
    for (int64_t at = 100 * 160; at + 160 <= key.size(); at += 160)
        if (zd::getI32(key.constData() + at + 27) == recNos[0]) key[qsizetype(at + 116)] = 5;
    writeFile(zd::Paths.DHeadKey[2], key);
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject book = readXlsx(r.path);
    EXPECT_EQ(book["rows"].toInt(), 8);
    EXPECT_EQ(cellText(book, "A8"), "2");
    EXPECT_EQ(cellText(book, "U8"), "P4");
}

TEST_F(ExportTest, RunsThatWriteNoWorkbook) {
    storeSlips({2, 2, 2});
    struct Case {
        const char* what;
        IltraneChoice c;
        std::function<void(RecordingHooks&)> set;
        QString message;
    };
    const Case cases[] = {
        {"the range the wrong way round", choice(kPerLine, "2024/05/31", "2024/05/01"), {},
         "範囲の指定が逆になっています（2024/05/31 ～ 2024/05/01）。\r\n範囲の始めに小さい方を入力し、再度出力してください。"},
        {"a date that does not exist", choice(kPerLine, "2024/02/30", "2024/05/31"), {},
         "発注日「2024/02/30」は日付として正しくありません。\r\n正しい日付を入力し、再度出力してください。"},
        {"nothing in the range", choice(kPerLine, "2024/06/01", "2024/06/30"), {},
         "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
        {"cancelled after the first slip", choice(),
         [](RecordingHooks& h) { h.onPump = [](RecordingHooks& x) { x.cancel = x.pumps == 2; }; },
         "出力を中断しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks = RecordingHooks();
        if (c.set) c.set(hooks);
        const exports::RunResult r = run(c.c);
        EXPECT_NE(r.end, RunEnd::Shown);
        EXPECT_EQ(hooks.messages, QStringList{c.message});
        EXPECT_TRUE(workbooks().isEmpty()) << workbooks().join(' ').toStdString();
    }
    // A pattern naming a code past its table, and an empty one: said before
    // the question.
    setPattern(12, {1, 60});
    setPattern(15, {});
    for (int16_t unit : {kPerLine, kPerSlip}) {
        hooks = RecordingHooks();
        const exports::RunResult r = run(choice(unit));
        EXPECT_EQ(r.end, RunEnd::Refused);
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_TRUE(hooks.messages[0].startsWith(unit == kPerLine ? "出力項目の設定に、この出力にない項目（コード60）"
                                                                   : "出力項目が設定されていません。"))
            << hooks.messages[0].toStdString();
        EXPECT_TRUE(hooks.questions.isEmpty());
    }
    EXPECT_TRUE(workbooks().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportTest, TheDataKindNarrowsTheSearch) {
    storeSlips({1, 2});
    storeSlips({3}, 1);  // imported
    const struct {
        uint8_t kind;
        int count;
        int rows;
    } cases[] = {{0, 3, 7}, {1, 2, 4}, {2, 1, 4}};
    for (const auto& c : cases) {
        hooks = RecordingHooks();
        IltraneChoice ch = choice();
        ch.criteria.dataKind = c.kind;
        const exports::RunResult r = run(ch);
        ASSERT_EQ(r.end, RunEnd::Shown) << int(c.kind);
        EXPECT_EQ(hooks.questions[0], exports::slipConfirmation(c.count));
        EXPECT_EQ(readXlsx(r.path)["rows"].toInt(), c.rows) << int(c.kind);
    }
}

TEST_F(ExportTest, AtMost65534DetailLinesInEitherUnit) {
    // 257 slips whose key entries count 255 lines each but the last, which
    // counts 254: 65534 lines.
    for (int i = 0; i < 257; ++i) {
        Slip s = fixtureSlip(1, 1);
        s.head.OrderDate = "20240510";
        recNos << store(s);
    }
    auto setLines = [&](int last) {
        QByteArray key = readFile(zd::Paths.DHeadKey[2]);
        for (int64_t at = 100 * 160; at + 160 <= key.size(); at += 160) {
            const int32_t rec = zd::getI32(key.constData() + at + 27);
            if (rec != 0) key[qsizetype(at + 116)] = char(rec == recNos.last() ? last : 255);
        }
        writeFile(zd::Paths.DHeadKey[2], key);
    };
    for (int16_t unit : {kPerLine, kPerSlip}) {
        setLines(254);
        hooks = RecordingHooks();
        hooks.answers = {false};
        EXPECT_EQ(run(choice(unit)).end, RunEnd::Declined);
        setLines(255);
        hooks = RecordingHooks();
        EXPECT_EQ(run(choice(unit)).end, RunEnd::Refused);
        EXPECT_EQ(hooks.messages, QStringList{"該当する伝票の明細行数が 65534 行を越えました。\r\n"
                                              "検索範囲を狭くし、再度出力してください。"});
    }
}

}  // namespace
