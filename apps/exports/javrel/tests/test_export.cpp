// Javrel's output run over a data folder of stored slips, the workbook read
// back by openpyxl: the matrix both ways round with its headers, sums,
// blanks, number formats, the =SUM formulas past column Z, the frozen panes,
// the sheet's name and the print decoration; the work file's records while
// the run goes on and gone after it; sums that stay exact; the last partly
// filled block; slips without lines; a cancel, bad input, a work file that
// cannot be made and the column limit leave no workbook and no work file;
// the data kind narrows the search; the line limit.
#include "export_run_fixture.h"
#include "javrel/core/JavrelRun.h"
#include "platform/testing/XlsxDump.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace exporttest;
using namespace javrel;
using exports::RunEnd;

class JavrelExport : public ExportRunTest<JavrelChoice, JavrelSteps> {
protected:
    // Slip of order date 2024/05/10 for customer recNo with lines of (product, quantity x 10).
    static int32_t slip(int32_t customerRecNo, const QList<QPair<int32_t, int32_t>>& lines, uint8_t origin = 0) {
        Slip s = fixtureSlip(int(lines.size()), customerRecNo);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            s.lines[size_t(i)].GoodsRecNo = lines[i].first;
            s.lines[size_t(i)].Quantity = lines[i].second;
        }
        return store(s, origin);
    }
    static JavrelChoice choice(int16_t quantity = kPieces, int16_t orientation = kRowsGoods,
                               const QString& from = "2024/05/01", const QString& to = "2024/05/31") {
        JavrelChoice c;
        c.criteria = orderDates(from, to);
        c.quantity = quantity;
        c.orientation = orientation;
        return c;
    }
    void ran(JavrelSteps& steps) override { lists = steps.lists(); }
    QJsonObject book(const exports::RunResult& r) {
        QString problem;
        const QJsonObject b = plat::testing::dumpXlsx(r.path, &problem);
        EXPECT_FALSE(b.isEmpty()) << problem.toStdString();
        return b;
    }
    static QJsonObject cell(const QJsonObject& b, const QString& a) { return b["cells"].toObject()[a].toObject(); }
    static QString value(const QJsonObject& b, const QString& a) {
        const QJsonValue v = cell(b, a)["v"];
        return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    }
    bool workFileThere() const { return QFile::exists(zd::Paths.Picking); }

    PickingLists lists;
};

// 28 customers numbered "1" to "28" as columns C to AD, the totals in AE:
// the customers in the order of their numbers as texts, the formulas past Z.
TEST_F(JavrelExport, ProductsDownCustomersAcrossPastColumnZ) {
    for (int k = 1; k <= 28; ++k) customer(k, QString::number(k));
    for (int p = 1; p <= 2; ++p) product(p, QString("P%1").arg(p));
    // Customer k: k pieces of P1 and k tenths of P2; customer 1 has P1 twice.
    slip(1, {{1, 10}, {2, 1}, {1, 5}});
    for (int k = 2; k <= 28; ++k) slip(k, {{1, k * 10}, {2, k}});

    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions, QStringList{"該当する伝票が 28 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(hooks.messages, QStringList{"出力が終了しました。"});
    EXPECT_EQ(hooks.statuses.mid(0, 3),
              QStringList({"Excelを起動しています...", "出力中(1/2)...", "出力中(2/2)..."}));
    const QRegularExpressionMatch m = QRegularExpression("/(ピッキング表（数量）\\d{14})\\.xlsx$").match(r.path);
    ASSERT_TRUE(m.hasMatch()) << r.path.toStdString();
    EXPECT_FALSE(workFileThere());

    const QJsonObject b = book(r);
    EXPECT_EQ(b["sheets"].toArray(), QJsonArray{m.captured(1)});
    EXPECT_EQ(b["rows"].toInt(), 4);
    EXPECT_EQ(b["freeze"].toString(), "C2");
    EXPECT_EQ(b["titles"].toString(), "");
    // Customers by their numbers as texts: 1, 10..19, 2, 20..28, 3..9.
    QStringList order;
    for (int c = 3; c <= 30; ++c) order << value(b, plat::xls::columnLetters(c) + "1").section(u'\n', 0, 0);
    QStringList want{"得意先1"};
    for (int k = 10; k <= 19; ++k) want << QString("得意先%1").arg(k);
    want << "得意先2";
    for (int k = 20; k <= 28; ++k) want << QString("得意先%1").arg(k);
    for (int k = 3; k <= 9; ++k) want << QString("得意先%1").arg(k);
    EXPECT_EQ(order, want);
    struct Want {
        const char* address;
        const char* value;
        const char* format;
    };
    const Want cells[] = {
        {"A1", "商品№", "@"},      {"B1", "商品名", "@"},     {"C1", "得意先1\n", "General"},
        {"AE1", "合計", "General"}, {"A2", "P1", "@"},         {"B2", "商品1\n", "@"},
        {"C2", "1.5", "General"},  {"D2", "10", "General"},   {"AD2", "9", "General"},
        {"A3", "P2", "@"},         {"C3", "0.1", "General"},  {"U3", "2.6", "General"},
        {"AD3", "0.9", "General"}, {"A4", "", "@"},           {"B4", "合計", "@"},
        {"AE2", "=SUM(C2:AD2)", "General"}, {"AE3", "=SUM(C3:AD3)", "General"},
        {"C4", "=SUM(C2:C3)", "General"},   {"Z4", "=SUM(Z2:Z3)", "General"},
        {"AA4", "=SUM(AA2:AA3)", "General"}, {"AD4", "=SUM(AD2:AD3)", "General"},
        {"AE4", "=SUM(AE2:AE3)", "General"},
    };
    for (const Want& w : cells) {
        EXPECT_EQ(value(b, w.address), w.value) << w.address;
        if (*w.value) {
            EXPECT_EQ(cell(b, w.address)["fmt"].toString(), w.format) << w.address;
        }
    }
    EXPECT_TRUE(cell(b, "C1")["wrap"].toBool());
    EXPECT_FALSE(b["cells"].toObject().contains("AF1"));
    EXPECT_FALSE(b["cells"].toObject().contains("A5"));
    // The widths fitted, not the starting 30.
    EXPECT_LT(b["widths"].toObject()["A"].toDouble(), 10);
}

// Customers down and products across; the quantity kinds; the print decoration.
TEST_F(JavrelExport, CustomersDownProductsAcrossByEveryQuantityKind) {
    customer(1, "9");
    customer(2, "10");
    for (int p = 1; p <= 2; ++p) product(p, QString("P%1").arg(p));
    slip(1, {{1, 30}, {2, 40}});  // 12 per case and 2.5 cases on every line
    slip(2, {{2, 70}});
    struct Case {
        int16_t kind;
        const char* sheet;
        const char* d2;  // customer "10", P2
        const char* c3;  // customer "9", P1
        const char* d3;
    };
    const Case cases[] = {
        {kUnitsPerCase, "ピッキング表（入り数）", "12", "12", "12"},
        {kCases, "ピッキング表（ケース数）", "2.5", "2.5", "2.5"},
        {kPieces, "ピッキング表（数量）", "7", "3", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        JavrelChoice ch = choice(c.kind, kRowsCustomers);
        ch.decorate = true;
        const exports::RunResult r = run(ch);
        ASSERT_EQ(r.end, RunEnd::Shown);
        const QJsonObject b = book(r);
        EXPECT_TRUE(b["sheets"].toArray()[0].toString().startsWith(c.sheet));
        EXPECT_EQ(value(b, "A1"), "得意先№");
        EXPECT_EQ(value(b, "B1"), "得意先名");
        EXPECT_EQ(value(b, "C1"), "商品1\n");
        EXPECT_EQ(value(b, "E1"), "合計");
        // "10" sorts before "9".
        EXPECT_EQ(value(b, "A2"), "10");
        EXPECT_EQ(value(b, "B2"), "得意先2\n");
        EXPECT_EQ(value(b, "A3"), "9");
        EXPECT_EQ(value(b, "C2"), "");  // nothing of P1 for customer "10"
        EXPECT_EQ(value(b, "D2"), c.d2);
        EXPECT_EQ(value(b, "C3"), c.c3);
        EXPECT_EQ(value(b, "D3"), c.d3);
        EXPECT_EQ(value(b, "E2"), "=SUM(C2:D2)");
        EXPECT_EQ(value(b, "E4"), "=SUM(E2:E3)");
        EXPECT_EQ(b["titles"].toString(), "$1:$1");
        EXPECT_EQ(cell(b, "A1")["fill"].toString(), "AEAEAE");
        EXPECT_EQ(cell(b, "E1")["pattern"].toString(), "solid");
        for (const char* a : {"E2", "E3", "E4", "A4", "C4"})
            EXPECT_EQ(cell(b, a)["pattern"].toString(), "gray125") << a;
        EXPECT_EQ(cell(b, "C3")["pattern"].toString(), "");
        EXPECT_EQ(cell(b, "C3")["lines"].toArray()[0].toString(), "hair");
        EXPECT_EQ(cell(b, "C2")["lines"].toArray()[0].toString(), "thin");
        QFile::remove(r.path);
    }
    EXPECT_EQ(hooks.statuses.count("印刷体裁の装飾を行っています..."), 3);
}

// Sums of tenths stay exact where single precision would drift; a sum of 0
// is blank, a negative one shown as it is.
TEST_F(JavrelExport, SumsStayExact) {
    customer(1, "1");
    for (int p = 1; p <= 4; ++p) product(p, QString("P%1").arg(p));
    // The last line without a product: a row of its own with empty texts.
    slip(1, {{1, 12345678}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {3, 10}, {3, -10}, {4, -25}, {0, 30}});
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject b = book(r);
    EXPECT_EQ(value(b, "C2"), "1234567.9");
    EXPECT_EQ(value(b, "C3"), "0.3");
    EXPECT_EQ(value(b, "A4"), "P3");
    EXPECT_FALSE(b["cells"].toObject().contains("C4"));
    EXPECT_EQ(value(b, "C5"), "-2.5");
    EXPECT_EQ(value(b, "A6"), "");
    EXPECT_EQ(value(b, "B6"), "\n");
    EXPECT_EQ(value(b, "C6"), "3");
    EXPECT_EQ(value(b, "C7"), "=SUM(C2:C6)");
    EXPECT_EQ(lists.goods[4].text, QString(10, ' ') + "0         ");
}

// Slips without lines: no product at all. Products down, the sheet has no
// data row and no formula (a sum would take in its own cell); customers
// down, no value column and only the column of the totals summed.
TEST_F(JavrelExport, SlipsWithoutLinesGiveNoSumOverItsOwnCell) {
    customer(1, "1");
    product(1, "P1");
    const int32_t recNo = slip(1, {{1, 10}});
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(recNo, h, false));
    h.MeisaiRecNo.fill(0);
    ASSERT_TRUE(zd::Fnc_WriteDHead(recNo, h, false));
    {
        const exports::RunResult r = run(choice(kPieces, kRowsGoods));
        ASSERT_EQ(r.end, RunEnd::Shown);
        const QJsonObject b = book(r);
        EXPECT_EQ(value(b, "C1"), "得意先1\n");
        EXPECT_EQ(value(b, "B2"), "合計");
        EXPECT_EQ(value(b, "C2"), "");
        EXPECT_EQ(value(b, "D2"), "");
        QFile::remove(r.path);
    }
    const exports::RunResult r = run(choice(kPieces, kRowsCustomers));
    ASSERT_EQ(r.end, RunEnd::Shown);
    const QJsonObject b = book(r);
    EXPECT_EQ(value(b, "C1"), "合計");
    EXPECT_EQ(value(b, "A2"), "1");
    EXPECT_EQ(value(b, "C2"), "");
    EXPECT_EQ(value(b, "C3"), "=SUM(C2:C2)");
}

// Nine rows and the totals: a block of six, then the last four; the work
// file holds one record per row in 2048-byte slots while the run goes on.
TEST_F(JavrelExport, TheLastPartlyFilledBlockAndTheWorkFile) {
    customer(1, "1");
    customer(2, "2");
    for (int p = 1; p <= 9; ++p) product(p, QString("P%1").arg(p));
    slip(2, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}, {8, 80}, {9, 90}});
    slip(1, {{1, 5}});
    QByteArray during;
    hooks.onPump = [&](RecordingHooks&) {
        QFile f(zd::Paths.Picking);
        if (during.isEmpty() && f.open(QIODevice::ReadOnly)) during = f.readAll();
    };
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_FALSE(workFileThere());
    // Records 1 (P1) to 9 (P9); column entity 0 customer 2, 1 customer 1.
    ASSERT_EQ(during.size(), 8 * 2048 + 2040);
    auto entry = [&](int record, int k) {
        int64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(during[(record - 1) * 2048 + 8 * k + i]);
        return v;
    };
    EXPECT_EQ(QByteArray(during.constData(), 16), QByteArray::fromHex("0a000000000000000500000000000000"));
    EXPECT_EQ(entry(9, 0), 90);
    EXPECT_EQ(entry(9, 1), 0);
    EXPECT_EQ(during.mid(2040, 8), QByteArray(8, '\0'));

    const QJsonObject b = book(r);
    EXPECT_EQ(b["rows"].toInt(), 11);
    EXPECT_EQ(value(b, "A10"), "P9");
    EXPECT_EQ(value(b, "C10"), "");   // customer "1" first
    EXPECT_EQ(value(b, "D10"), "9");
    EXPECT_EQ(value(b, "C2"), "0.5");
    EXPECT_EQ(value(b, "B11"), "合計");
    EXPECT_EQ(value(b, "E11"), "=SUM(E2:E10)");
    EXPECT_EQ(lists.goods.size(), 9);
    EXPECT_EQ(lists.customers[0].text, "1         1         ");
    EXPECT_EQ(lists.goods[8].text, "P9        9         ");
}

// A cancel during the rows, and the program ending in the middle: no
// workbook, no part of one and no work file; the next run starts clean.
TEST_F(JavrelExport, AStoppedRunLeavesNoWorkbookAndNoWorkFile) {
    customer(1, "1");
    for (int p = 1; p <= 8; ++p) product(p, QString("P%1").arg(p));
    slip(1, {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}});
    for (bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "ending" : "cancel");
        hooks = RecordingHooks();
        bool fileDuring = false;
        hooks.onPump = [&](RecordingHooks& h) {
            fileDuring = fileDuring || workFileThere();
            if (h.pumps == 7) (ending ? h.endingNow : h.cancel) = true;
        };
        const exports::RunResult r = run(choice());
        EXPECT_EQ(r.end, RunEnd::Cancelled);
        EXPECT_TRUE(fileDuring);
        EXPECT_EQ(hooks.messages, ending ? QStringList() : QStringList{"出力を中断しました。"});
        EXPECT_TRUE(workbooks().isEmpty());
        EXPECT_FALSE(workFileThere());
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    // A work file left by a program that was ended goes with the next run.
    QDir().mkpath(QFileInfo(zd::Paths.Picking).path());
    zdtest::writeFile(zd::Paths.Picking, QByteArray(5000, '\x7f'));
    hooks = RecordingHooks();
    const exports::RunResult r = run(choice());
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(value(book(r), "C2"), "1");
}

// Bad input and an empty search: the message, no question, nothing left.
TEST_F(JavrelExport, BadInputGetsItsMessageAndLeavesNothing) {
    customer(1, "1");
    product(1, "P1");
    slip(1, {{1, 10}});
    struct Case {
        const char* from;
        const char* to;
        const char* message;  // its start
    };
    const Case cases[] = {
        {"2024/05/31", "2024/05/01", "範囲の指定が逆になっています（2024/05/31 ～ 2024/05/01）。"},
        {"2024/02/30", "2024/05/31", "発注日「2024/02/30」は日付として正しくありません。"},
        {"2024/05/01", "2024/13/01", "発注日「2024/13/01」は日付として正しくありません。"},
        {"2023/01/01", "2023/01/31", "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度出力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        hooks = RecordingHooks();
        const exports::RunResult r = run(choice(kPieces, kRowsGoods, c.from, c.to));
        EXPECT_EQ(r.end, RunEnd::Refused);
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_TRUE(hooks.messages[0].startsWith(c.message)) << hooks.messages[0].toStdString();
        EXPECT_EQ(hooks.icons[0], exports::RunIcon::Exclamation);
        EXPECT_TRUE(hooks.questions.isEmpty());
        EXPECT_TRUE(workbooks().isEmpty());
        EXPECT_FALSE(workFileThere());
    }
    // A work file that cannot be made: our message, nothing started.
    ASSERT_TRUE(QDir().mkpath(zd::Paths.Picking + "/x"));
    hooks = RecordingHooks();
    EXPECT_EQ(run(choice()).end, RunEnd::Refused);
    EXPECT_EQ(hooks.messages,
              QStringList{"ピッキングファイルが作成できません。\r\nData2 フォルダを確認し、再度出力してください。"});
    EXPECT_EQ(hooks.icons, QList<exports::RunIcon>{exports::RunIcon::Critical});
    EXPECT_TRUE(hooks.questions.isEmpty());
    EXPECT_TRUE(workbooks().isEmpty());
}

// 253 column entities are taken, more are refused with the limit's message,
// also past the width of a work-file record; the limit follows the orientation.
TEST_F(JavrelExport, TheColumnLimit) {
    for (int k = 1; k <= 257; ++k) customer(k, QString("%1").arg(k, 4, 10, QChar('0')));
    for (int p = 1; p <= 9; ++p) product(p, QString("P%1").arg(p));
    for (int k = 1; k <= 253; ++k) slip(k, {{1, 10}});
    const QString tail = "\r\n検索範囲を狭くし、再度出力してください。";
    auto attempt = [&](int16_t orientation) {
        hooks = RecordingHooks();
        hooks.answers = {false};
        const exports::RunResult r = run(choice(kPieces, orientation));
        EXPECT_FALSE(workFileThere());
        EXPECT_TRUE(workbooks().isEmpty());
        return r.end;
    };
    EXPECT_EQ(attempt(kRowsGoods), RunEnd::Declined);
    EXPECT_EQ(lists.customers.size(), 253);
    slip(254, {{1, 10}});
    EXPECT_EQ(attempt(kRowsGoods), RunEnd::Refused);
    EXPECT_EQ(hooks.messages, QStringList{"該当する得意先が253列を越えました。" + tail});
    for (int k = 255; k <= 257; ++k) slip(k, {{2, 10}});
    EXPECT_EQ(attempt(kRowsGoods), RunEnd::Refused);
    EXPECT_EQ(lists.customers.size(), 257);
    EXPECT_EQ(lists.columnTotals[254], 10);
    // Customers down: 257 rows are no limit, nine products across are.
    EXPECT_EQ(attempt(kRowsCustomers), RunEnd::Declined);
}

// 32767 detail lines are taken, 32768 refused: 129 slips whose key entries
// count 255 lines each but the last.
TEST_F(JavrelExport, AtMost32767DetailLines) {
    customer(1, "1");
    product(1, "P1");
    QList<int32_t> recNos;
    for (int i = 0; i < 129; ++i) recNos << slip(1, {{1, 10}});
    auto setLines = [&](int last) {
        QByteArray key = zdtest::readFile(zd::Paths.DHeadKey[2]);
        for (int64_t at = 100 * 160; at + 160 <= key.size(); at += 160) {
            const int32_t rec = zd::getI32(key.constData() + at + 27);
            if (rec != 0) key[qsizetype(at + 116)] = char(rec == recNos.last() ? last : 255);
        }
        zdtest::writeFile(zd::Paths.DHeadKey[2], key);
    };
    setLines(127);
    hooks.answers = {false};
    EXPECT_EQ(run(choice()).end, RunEnd::Declined);
    setLines(128);
    hooks = RecordingHooks();
    EXPECT_EQ(run(choice()).end, RunEnd::Refused);
    EXPECT_EQ(hooks.messages, QStringList{"該当する伝票の明細行数が 32767 行を越えました。\r\n"
                                          "検索範囲を狭くし、再度出力してください。"});
    EXPECT_FALSE(workFileThere());
}

TEST_F(JavrelExport, TheDataKindNarrowsTheSearch) {
    customer(1, "1");
    product(1, "P1");
    slip(1, {{1, 10}}, 0);
    slip(1, {{1, 20}}, 1);
    JavrelChoice c = choice();
    c.criteria.dataKind = 2;  // imported
    const exports::RunResult r = run(c);
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(hooks.questions[0], "該当する伝票が 1 件検索されました。\r\n出力を実行しますか？");
    EXPECT_EQ(value(book(r), "C2"), "2");
}

}  // namespace
