// The workbook model: addresses, and a sheet built by the calls of the
// exports, saved and read back by openpyxl; a save that fails leaves nothing.
#include "platform/testing/XlsxDump.h"
#include "platform/workbook.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using plat::xls::Range;
using plat::xls::Value;

// Column letters are base 26 without a zero digit: AZ is 1 * 26 + 26 = 52, and XFD is 24 * 676 + 6
// * 26 + 4 = 16384, the last column.
TEST(WorkbookAddresses, ColumnsAndRanges) {
    const QList<QPair<int32_t, QString>> columns{{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {16384, "XFD"}};
    for (const auto& [n, letters] : columns) {
        EXPECT_EQ(plat::xls::columnLetters(n), letters);
        EXPECT_EQ(plat::xls::columnNumber(letters), n);
        EXPECT_EQ(plat::xls::columnNumber(letters.toLower()), n);
    }
    // Out-of-range numbers give an empty string, and bad letters below give 0, which is no valid
    // column. XFE is one past the last.
    EXPECT_EQ(plat::xls::columnLetters(0), "");
    EXPECT_EQ(plat::xls::columnLetters(16385), "");
    for (const char* bad : {"", "A1", "XFE", "Ａ"}) EXPECT_EQ(plat::xls::columnNumber(bad), 0) << bad;

    struct Case {
        const char* address;
        Range want;
    };
    // The fields are first row, first column, last row, last column, whole columns, whole rows.
    // Corners are sorted, so $E$7:A2 becomes rows 2 to 7 and columns 1 to 5. A whole-column or
    // whole-row address spans the sheet's limits and sets its flag.
    const QList<Case> good{
        {"A1", {1, 1, 1, 1}},
        {"$E$7:A2", {2, 1, 7, 5}},
        {"B:B", {1, 2, plat::xls::kMaxRows, 2, true, false}},
        {"1:3", {1, 1, 3, plat::xls::kMaxColumns, false, true}},
        {"$4:$4", {4, 1, 4, plat::xls::kMaxColumns, false, true}},
    };
    for (const Case& c : good) {
        Range r;
        ASSERT_TRUE(plat::xls::parseRange(c.address, r)) << c.address;
        // Putting the six fields into a list of ints gives one comparison that prints them
        // together on a mismatch.
        EXPECT_EQ(QList<int>({r.firstRow, r.firstColumn, r.lastRow, r.lastColumn, r.wholeColumns, r.wholeRows}),
                  QList<int>({c.want.firstRow, c.want.firstColumn, c.want.lastRow, c.want.lastColumn,
                              c.want.wholeColumns, c.want.wholeRows}))
            << c.address;
    }
    // Both ends must be of the same kind, so A1:B and A1:3 fail, as do row 0, one row or column
    // past the limits, and full-width digits.
    for (const char* bad : {"", "A", "1", "A1:B", "A1:3", "A0", "XFE1", "A1048577", "A1:B2:C3", "１:２"}) {
        Range r;
        EXPECT_FALSE(plat::xls::parseRange(bad, r)) << bad;
    }
}

TEST(Workbook, TheCallsOfAnExportReadBack) {
    QTemporaryDir dir;
    plat::xls::Workbook book;
    plat::xls::Sheet& s = book.sheet();
    EXPECT_FALSE(s.setName("a/b"));
    ASSERT_TRUE(s.setName("20240115093000"));
    ASSERT_TRUE(s.setValue("A1", Value::text("区分")));
    // The CR LF is stored as a single LF and turns wrapping on, as the check of B4 shows after the
    // rows have moved.
    ASSERT_TRUE(s.setValue("B1", Value::text("得意先№\r\nグループ№")));
    ASSERT_TRUE(s.setValue("C1", Value::text("売価")));
    // The text format belongs to the whole column. It does not stretch the used range, which is
    // checked below as A1:C3.
    ASSERT_TRUE(s.setNumberFormatLocal("A:A", "@"));
    // Local notation: a backslash stands for the yen sign and is saved as a quoted "¥", as the
    // check of C5 shows.
    ASSERT_TRUE(s.setNumberFormatLocal("C:C", "\\#,##0;\\-#,##0"));
    // A block of three rows into a range of two: the top rows.
    const plat::xls::Block block{{Value::text("00012"), Value::text("A社"), Value::number(1234)},
                                 {Value::text("7"), Value::text(""), Value::number(-5)},
                                 {Value::text("x"), Value::text("x"), Value::text("x")}};
    ASSERT_TRUE(s.setValues("A2:C3", block));
    // A block may have rows to spare but must fill the width: four columns from rows of three are
    // refused.
    EXPECT_FALSE(s.setValues("A2:D3", block));
    EXPECT_EQ(s.usedRange(), "A1:C3");
    EXPECT_EQ(s.usedColumnCount(), 3);
    // The order of the border calls matters, because neighbouring cells share edges and a later
    // call replaces the line. The outline is thin, 11 and 12 then draw hairlines between columns
    // and between rows, and the last call makes the line between rows 1 and 2 thin again.
    ASSERT_TRUE(s.borderAround(s.usedRange(), 1, 2));
    ASSERT_TRUE(s.setBorder(s.usedRange(), 11, 1, 1));
    ASSERT_TRUE(s.setBorder(s.usedRange(), 12, 1, 1));
    ASSERT_TRUE(s.setBorder("A1:C2", 12, 1, 2));
    EXPECT_FALSE(s.setBorder("A1", 12, 3, 2));
    ASSERT_TRUE(s.setInteriorColor("A1:C1", 0x0000FF));  // &HBBGGRR: red
    // Set while the header is still row 1. The inserted rows must move it along, so the file has
    // $4:$4.
    ASSERT_TRUE(s.setPrintTitleRows(plat::xls::Sheet::rowAddress(1)));
    ASSERT_TRUE(s.autoFitColumns("A:C"));
    // Two title rows and an empty one above: everything moves down three rows.
    ASSERT_TRUE(s.insertRows("1:3"));
    // Written after the insertion, so it lands above the moved header and does not count in the
    // column widths fitted before.
    ASSERT_TRUE(s.setValue("A1", Value::text("得意先№：00012")));
    // Replaces the fitted width of column B.
    ASSERT_TRUE(s.setColumnWidth("B:B", 9.5));
    // Row 4 is the header after the move; its two-line cell decides the height, checked below as
    // more than 29.
    ASSERT_TRUE(s.autoFitRows("4:4"));
    const QString path = dir.filePath("出力.xlsx");
    QString error;
    ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
    // Hidden files are listed too, so a temporary file left beside the result would fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"出力.xlsx"});

    QString problem;
    const QJsonObject got = plat::testing::dumpXlsx(path, &problem);
    // An empty object is how a failed dump shows, with the cause in problem; the checks below
    // would have nothing to read.
    ASSERT_FALSE(got.isEmpty()) << problem.toStdString();
    EXPECT_EQ(got["sheets"].toArray(), QJsonArray{"20240115093000"});
    EXPECT_EQ(got["titles"].toString(), "$4:$4");
    const QJsonObject cells = got["cells"].toObject();
    // A cell missing from the dump gives an empty object, so its fields read as empty text, 0 or
    // false.
    auto cell = [&](const char* a) { return cells[a].toObject(); };
    auto lines = [&](const char* a) {
        QStringList l;
        for (const auto& v : cell(a)["lines"].toArray()) l << v.toString();
        return l;  // top, bottom, left, right
    };
    EXPECT_EQ(cell("A1")["v"].toString(), "得意先№：00012");
    EXPECT_EQ(cell("B4")["v"].toString(), "得意先№\nグループ№");
    EXPECT_TRUE(cell("B4")["wrap"].toBool());
    // Stored as text, so the leading zeros survive.
    EXPECT_EQ(cell("A5")["v"].toString(), "00012");
    EXPECT_EQ(cell("A5")["fmt"].toString(), "@");
    EXPECT_EQ(cell("C5")["v"].toDouble(), 1234);
    EXPECT_EQ(cell("C6")["v"].toDouble(), -5);
    EXPECT_EQ(cell("C5")["fmt"].toString(), "\"¥\"#,##0;\"¥\"-#,##0");
    // The block's unused third row would have landed in row 4 and moved to row 7.
    EXPECT_FALSE(cells.contains("A7"));
    EXPECT_EQ(cell("B6")["v"], QJsonValue());  // an empty text leaves the cell empty
    // The colour was given with blue as the high byte and is read back with red first.
    EXPECT_EQ(cell("A4")["fill"].toString(), "FF0000");
    // The bottom edge is the thin line drawn last. B5 below shows the same line as its top, and
    // the hairlines are left where nothing replaced them.
    EXPECT_EQ(lines("A4"), QStringList({"thin", "thin", "thin", "hair"}));
    EXPECT_EQ(lines("B5"), QStringList({"thin", "hair", "hair", "hair"}));
    EXPECT_EQ(lines("C6"), QStringList({"hair", "thin", "hair", "thin"}));
    const QJsonObject widths = got["widths"].toObject();
    EXPECT_NEAR(widths["B"].toDouble(), 9.5, 0.1);  // whole pixels
    // Fitted before the title went in: column A as wide as its widest cell.
    EXPECT_GT(widths["A"].toDouble(), 5.0);
    // The title now in A1 is far wider than 8, so this holds only if it took no part in the
    // fitting.
    EXPECT_LT(widths["A"].toDouble(), 8.0);
    EXPECT_GT(got["heights"].toObject()["4"].toDouble(), 29.0);
}

// The formulas, panes, font, heights, alignments, patterns and gridlines a
// matrix and a print layout ask for, past column Z.
TEST(Workbook, FormulasPanesAndLayoutReadBack) {
    QTemporaryDir dir;
    plat::xls::Workbook book;
    plat::xls::Sheet& s = book.sheet();
    // Row 2: 1.5 in C, 2 in AB, 0.1 in AD; row 3: -4 in AA. Totals in AE and row 4.
    ASSERT_TRUE(s.setValue("A1", Value::text("商品№")));
    ASSERT_TRUE(s.setValue("C2", Value::number(1.5)));
    ASSERT_TRUE(s.setValue("AB2", Value::number(2)));
    ASSERT_TRUE(s.setValue("AD2", Value::number(0.1)));
    ASSERT_TRUE(s.setValue("AA3", Value::number(-4)));
    ASSERT_TRUE(s.setValue("D3", Value::text("")));
    // Both occurrences of %1 take the row number, giving =SUM(C2:AD2) and =SUM(C3:AD3).
    for (int row : {2, 3}) ASSERT_TRUE(s.setFormula(QString("AE%1").arg(row), QString("=SUM(C%1:AD%1)").arg(row)));
    for (const char* col : {"C", "AA", "AB", "AE"})
        ASSERT_TRUE(s.setFormula(QString("%1%2").arg(col).arg(4), QString("=SUM(%1%2:%1%3)").arg(col).arg(2).arg(3)));
    // A formula must start with an equals sign.
    EXPECT_FALSE(s.setFormula("A5", "SUM(A1:A2)"));
    ASSERT_TRUE(s.setFormula("B5", "=AVERAGE(C2:C3)"));
    // Guards the dereferences below, since formulaResult returns an empty optional where it has no
    // result. Column 31 is AE.
    ASSERT_TRUE(s.formulaResult(2, 31) && s.formulaResult(4, 31));
    // 1.5 + 2 + 0.1 across row 2. The empty cells in between add nothing.
    EXPECT_DOUBLE_EQ(*s.formulaResult(2, 31), 3.6);
    // AE4 adds the results of two other formulas, 3.6 in AE2 and -4 in AE3, so those must be
    // worked out as well.
    EXPECT_DOUBLE_EQ(*s.formulaResult(4, 31), -0.4);  // sums of sums
    EXPECT_EQ(s.formulaResult(4, 3), 1.5);
    // AVERAGE is accepted and saved but has no result here, and C2 in the next check holds a plain
    // number, not a formula.
    EXPECT_EQ(s.formulaResult(5, 2), std::nullopt);
    EXPECT_EQ(s.formulaResult(2, 3), std::nullopt);
    EXPECT_EQ(s.usedRange(), "A1:AE5");

    // Columns come first, then rows: two columns and one row are frozen, so the first cell that
    // scrolls is C2, as read back below.
    ASSERT_TRUE(s.freezePanes(2, 1));
    EXPECT_FALSE(s.freezePanes(-1, 1));
    ASSERT_TRUE(s.setFont("ＭＳ 明朝", 11));
    EXPECT_FALSE(s.setFont("", 11));
    // A height needs a range of rows, so the whole column A:A is refused, and so is 410, just over
    // Excel's limit of about 409 points.
    ASSERT_TRUE(s.setRowHeight("A1:AE5", 18));
    EXPECT_FALSE(s.setRowHeight("A:A", 18));
    EXPECT_FALSE(s.setRowHeight("A1", 410));
    // The codes read back as right for -4152, left for -4131 and center for -4108. A code valid
    // for one direction is refused for the other, as -4152 is for the vertical one.
    ASSERT_TRUE(s.setHorizontalAlignment("AE1", -4152));
    ASSERT_TRUE(s.setHorizontalAlignment("B2:B5", -4131));
    ASSERT_TRUE(s.setVerticalAlignment("A1:AE5", -4108));
    EXPECT_FALSE(s.setHorizontalAlignment("A1", 7));
    EXPECT_FALSE(s.setVerticalAlignment("A1", -4152));
    ASSERT_TRUE(s.setInteriorColor("A1:AE1", 0xAEAEAE));
    // Code 17 reads back as gray125, while a cell given just a colour reads back as solid.
    ASSERT_TRUE(s.setInteriorPattern("AE2:AE4", 17));
    ASSERT_TRUE(s.setInteriorPattern("A4:AD4", 17));
    EXPECT_FALSE(s.setInteriorPattern("A4", 99));
    s.setDisplayGridlines(false);
    ASSERT_TRUE(s.autoFitColumns("A:XFD"));

    const QString path = dir.filePath("matrix.xlsx");
    QString error;
    ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
    QString problem;
    const QJsonObject got = plat::testing::dumpXlsx(path, &problem);
    ASSERT_FALSE(got.isEmpty()) << problem.toStdString();
    const QJsonObject cells = got["cells"].toObject();
    auto cell = [&](const char* a) { return cells[a].toObject(); };
    const QList<QPair<const char*, const char*>> formulas{
        {"AE2", "=SUM(C2:AD2)"}, {"AE3", "=SUM(C3:AD3)"}, {"C4", "=SUM(C2:C3)"},
        {"AA4", "=SUM(AA2:AA3)"}, {"AB4", "=SUM(AB2:AB3)"}, {"AE4", "=SUM(AE2:AE3)"}, {"B5", "=AVERAGE(C2:C3)"}};
    for (const auto& [a, f] : formulas) EXPECT_EQ(cell(a)["v"].toString(), f) << a;
    EXPECT_EQ(got["freeze"].toString(), "C2");
    EXPECT_FALSE(got["gridlines"].toBool());
    // A sample across the sheet: a text, a number and two formulas, so the font and alignment must
    // reach cells of different kinds.
    for (const char* a : {"A1", "C2", "AE4", "B5"}) {
        EXPECT_EQ(cell(a)["font"].toString(), "ＭＳ 明朝") << a;
        EXPECT_EQ(cell(a)["size"].toDouble(), 11) << a;
        EXPECT_EQ(cell(a)["vert"].toString(), "center") << a;
    }
    EXPECT_EQ(cell("AE1")["h"].toString(), "right");
    EXPECT_EQ(cell("B5")["h"].toString(), "left");
    // No alignment was set here, and the dump then gives an empty text.
    EXPECT_EQ(cell("C2")["h"].toString(), "");
    EXPECT_EQ(cell("A1")["fill"].toString(), "AEAEAE");
    EXPECT_EQ(cell("A1")["pattern"].toString(), "solid");
    EXPECT_EQ(cell("AE3")["pattern"].toString(), "gray125");
    EXPECT_EQ(cell("B4")["pattern"].toString(), "gray125");
    EXPECT_EQ(cell("C3")["pattern"].toString(), "");
    const QJsonObject heights = got["heights"].toObject();
    for (const char* r : {"1", "3", "5"}) EXPECT_EQ(heights[r].toDouble(), 18) << r;
    // The widths fitted to the sums' results: column AE shows 3.6 and -0.4.
    EXPECT_GT(got["widths"].toObject()["AE"].toDouble(), 3.0);
}

// The cached results of the formulas, as a program that does not
// recalculate on loading shows them.
TEST(Workbook, FormulaResultsAreStoredWithTheFormulas) {
    QTemporaryDir dir;
    plat::xls::Workbook book;
    plat::xls::Sheet& s = book.sheet();
    // Column AA puts the summed cells past Z, where the letters have two places.
    ASSERT_TRUE(s.setValue("AA1", Value::number(2.5)));
    ASSERT_TRUE(s.setValue("AA2", Value::number(4)));
    ASSERT_TRUE(s.setFormula("AA3", "=SUM(AA1:AA2)"));
    const QString path = dir.filePath("cached.xlsx");
    ASSERT_TRUE(book.save(path));
    QProcess p;
    // data_only=True makes openpyxl return the result stored beside the formula instead of the
    // formula. It calculates nothing itself, so a file without stored results would print None.
    p.start("/usr/bin/python3", {"-c", "import openpyxl,sys; print(openpyxl.load_workbook(sys.argv[1], data_only=True)"
                                       ".worksheets[0]['AA3'].value)", path});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "6.5");
}

// Cells written right to left and bottom up land where they were put.
TEST(Workbook, CellsWrittenInAnyOrder) {
    QTemporaryDir dir;
    plat::xls::Workbook book;
    plat::xls::Sheet& s = book.sheet();
    // C5 comes before A5, and the block then puts B5 between them. Cells of a row must be in
    // column order in the saved file, whatever the order of the calls.
    ASSERT_TRUE(s.setValue("C5", Value::number(3)));
    ASSERT_TRUE(s.setValue("A5", Value::number(1)));
    ASSERT_TRUE(s.setValues("B4:B6", {{Value::number(20)}, {Value::number(2)}, {Value::text("b6")}}));
    // A row above the others, in a column that sorts after C by number though not by letters.
    ASSERT_TRUE(s.setValue("AA2", Value::text("aa2")));
    ASSERT_TRUE(s.setNumberFormatLocal("B5", "0.0"));
    ASSERT_TRUE(s.setNumberFormatLocal("B:B", "@"));
    ASSERT_TRUE(s.setFormula("D5", "=SUM(A5:C5)"));
    // 1 + 2 + 3: the sum finds the three cells of row 5 in spite of the order they came in.
    EXPECT_EQ(s.formulaResult(5, 4), 6);
    EXPECT_EQ(s.usedRange(), "A2:AA6");
    const QString path = dir.filePath("order.xlsx");
    ASSERT_TRUE(book.save(path));
    const QJsonObject cells = plat::testing::dumpXlsx(path)["cells"].toObject();
    const QList<QPair<const char*, QJsonValue>> want{{"A5", 1}, {"B4", 20}, {"B5", 2}, {"C5", 3}, {"B6", "b6"},
                                                     {"AA2", "aa2"}, {"D5", "=SUM(A5:C5)"}};
    for (const auto& [a, v] : want) EXPECT_EQ(cells[a].toObject()["v"], v) << a;
    EXPECT_EQ(cells["B5"].toObject()["fmt"].toString(), "@");  // the column's format over the cell's
    // The seven cells written above and no more: the format on column B creates no cells of its
    // own.
    EXPECT_EQ(cells.size(), 7);
}

TEST(Workbook, AFailedSaveLeavesNothing) {
    QTemporaryDir dir;
    plat::xls::Workbook book;
    // Excel holds at most 32767 characters in a cell. setValue accepts the 40000, and it is the
    // save that fails.
    ASSERT_TRUE(book.sheet().setValue("A1", Value::text(QString(40000, u'x'))));
    QString error;
    EXPECT_FALSE(book.save(dir.filePath("a.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Neither a partial workbook nor a hidden temporary file may remain.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(book.save(dir.filePath("none/a.xlsx"), &error));
}

}  // namespace
