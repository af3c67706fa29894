// The spreadsheet driver: the header row with the columns' formats, the
// blocks of six rows, the rows still held written without a last row, the
// print decoration, and the file: written only by the show step, gone again
// when a shown run is dropped, never left by a run that ends before it.
#include "export_fixture.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/ui/testing/Script.h"

#include <QJsonArray>

namespace {

using namespace exporttest;
using exports::XlsOutDriver;
using plat::xls::Value;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    void TearDown() override { qputenv("TMPDIR", savedTmp); }
    QStringList files() const {
        return QDir(temp.path() + "/Zidide").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // n rows of two columns, row i holding "r<i>" and i; the last marked
    // last when markLast.
    void rows(XlsOutDriver& d, int n, bool markLast) {
        for (int i = 1; i <= n; ++i) {
            d.row() = {Value::text(QString("r%1").arg(i)), Value::number(i)};
            ASSERT_TRUE(d.Fnc_XlsOutNextRow(markLast && i == n));
        }
    }
    QTemporaryDir temp;
    QByteArray savedTmp;
};

TEST_F(DriverTest, RowsGoInBlocksOfSixAndTheLastBlockIsShorter) {
    XlsOutDriver d;
    ASSERT_TRUE(d.Fnc_XlsOutStart("Iltrane20240115093000", {{"伝票番号", "@"}, {"数量", "#,##0"}}));
    struct Step {
        int rows;
        int32_t nextRow;  // after them
        int inBlock;
    };
    // 13 rows: blocks at sheet rows 2-7, 8-13 and 14.
    const Step steps[] = {{5, 2, 5}, {1, 8, 0}, {6, 14, 0}, {1, 15, 0}};
    int written = 0;
    for (const Step& s : steps) {
        for (int i = 0; i < s.rows; ++i) {
            ++written;
            d.row() = {Value::text(QString("r%1").arg(written)), Value::number(written)};
            ASSERT_TRUE(d.Fnc_XlsOutNextRow(written == 13));
        }
        EXPECT_EQ(d.nextSheetRow(), s.nextRow) << written;
        EXPECT_EQ(d.rowInBlock(), s.inBlock) << written;
    }
    EXPECT_EQ(d.rowsWritten(), 13);
    plat::uitest::RecordingDesktop desktop;
    ASSERT_EQ(d.Fnc_XlsOutShow("Iltrane20240115093000"), exports::XlsShown::Opened);
    const QJsonObject book = readXlsx(d.shownPath());
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray{"Iltrane20240115093000"});
    EXPECT_EQ(book["rows"].toInt(), 14);
    EXPECT_EQ(cellText(book, "A1"), "伝票番号");
    EXPECT_EQ(cellText(book, "B1"), "数量");
    EXPECT_EQ(cellText(book, "A2"), "r1");
    EXPECT_EQ(cellText(book, "B14"), "13");
    EXPECT_EQ(cellFormat(book, "A9"), "@");
    EXPECT_EQ(cellFormat(book, "B14"), "#,##0");
    EXPECT_EQ(book["titles"].toString(), "");  // no decoration asked for
    d.Fnc_XlsOutEnd(true);
    EXPECT_EQ(files(), QStringList{"Iltrane20240115093000.xlsx"});
}

TEST_F(DriverTest, RowsHeldWithoutALastRowReachTheSheetOnFlush) {
    XlsOutDriver d;
    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", ""}, {"b", ""}}));
    rows(d, 8, false);  // the total the search promised was never reached
    EXPECT_EQ(d.rowsWritten(), 6);
    ASSERT_TRUE(d.Fnc_XlsOutFlush());
    ASSERT_TRUE(d.Fnc_XlsOutFlush());  // nothing more held
    EXPECT_EQ(d.rowsWritten(), 8);
    // A block flushed before it was full leaves no gap before the next one.
    rows(d, 1, true);
    EXPECT_EQ(d.nextSheetRow(), 11);
    plat::uitest::RecordingDesktop desktop;
    ASSERT_EQ(d.Fnc_XlsOutShow("s"), exports::XlsShown::Opened);
    const QJsonObject book = readXlsx(d.shownPath());
    EXPECT_EQ(cellText(book, "A9"), "r8");
    EXPECT_EQ(cellText(book, "A10"), "r1");
    EXPECT_EQ(book["rows"].toInt(), 10);
}

TEST_F(DriverTest, ThePrintDecorationAsTheSpreadsheetHadIt) {
    XlsOutDriver d;
    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", "@"}, {"b", ""}, {"c", ""}}));
    for (int i = 0; i < 3; ++i) {
        d.row() = {Value::text("x"), Value::number(i), Value::text("y")};
        ASSERT_TRUE(d.Fnc_XlsOutNextRow(i == 2));
    }
    ASSERT_TRUE(d.Fnc_XlsOutPrintStyle());
    plat::uitest::RecordingDesktop desktop;
    ASSERT_EQ(d.Fnc_XlsOutShow("s"), exports::XlsShown::Opened);
    const QJsonObject book = readXlsx(d.shownPath());
    auto lines = [&](const char* a) {
        QStringList l;
        for (const auto& v : book["cells"].toObject()[a].toObject()["lines"].toArray()) l << v.toString();
        return l.join(',');  // top, bottom, left, right
    };
    EXPECT_EQ(lines("A1"), "thin,thin,thin,hair");
    EXPECT_EQ(lines("B3"), "hair,hair,hair,hair");
    EXPECT_EQ(lines("C4"), "hair,thin,hair,thin");
    EXPECT_EQ(book["cells"].toObject()["B1"].toObject()["fill"].toString(), "AEAEAE");
    EXPECT_EQ(book["cells"].toObject()["B2"].toObject()["fill"].toString(), "");
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
}

TEST_F(DriverTest, NoFileBeforeTheShowAndNoneLeftByADroppedRun) {
    plat::uitest::RecordingDesktop desktop;
    XlsOutDriver d;
    // A sheet name the spreadsheet refuses: no workbook at all.
    EXPECT_FALSE(d.Fnc_XlsOutStart("a/b", {{"a", ""}}));
    EXPECT_FALSE(d.started());
    EXPECT_EQ(d.Fnc_XlsOutShow("a"), exports::XlsShown::Failed);

    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", ""}}));
    rows(d, 7, false);
    EXPECT_TRUE(files().isEmpty());
    d.Fnc_XlsOutEnd(false);  // cancelled
    EXPECT_FALSE(d.started());
    EXPECT_TRUE(files().isEmpty());

    // A shown run dropped after all takes its file with it; one kept leaves it.
    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", ""}}));
    ASSERT_EQ(d.Fnc_XlsOutShow("t"), exports::XlsShown::Opened);
    ASSERT_EQ(files().size(), 1);
    d.Fnc_XlsOutEnd(false);
    EXPECT_TRUE(files().isEmpty());
    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", ""}}));
    ASSERT_EQ(d.Fnc_XlsOutShow("t"), exports::XlsShown::Opened);
    d.Fnc_XlsOutEnd(true);
    // The next run does not touch the earlier one's file.
    ASSERT_TRUE(d.Fnc_XlsOutStart("s", {{"a", ""}}));
    d.Fnc_XlsOutEnd(false);
    EXPECT_EQ(files(), QStringList{"t.xlsx"});
    ASSERT_EQ(desktop.opened.size(), 2);
}

}  // namespace
