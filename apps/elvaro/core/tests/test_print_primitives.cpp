// The printer primitives on the recording surface and the recording
// printers: the grid from the base fonts of records 1 and 2, texts and
// ruled lines at their cells (a line one row higher than a text), widths,
// styles and figures. The recorder measures a byte as half the font size
// wide and a line as the font size high; its pixels are 1/96 inch.
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/Mdl_Print.h"

#include "platform/print/recording.h"
#include "platform/print/surface.h"

#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using plat::print::RecordingSurface;

class PrintPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        elvaro::resetPrintGrid();
        elvaro::setPrintDevice(&surface);
    }
    void TearDown() override {
        elvaro::setPrintDevice(nullptr);
        elvaro::resetPrintGrid();
    }
    // The log from here on.
    QStringList drawn() {
        QStringList l = surface.log.mid(mark);
        mark = surface.log.size();
        return l;
    }
    void forget() { mark = surface.log.size(); }

    RecordingSurface surface{QSizeF(8.27, 11.69)};
    qsizetype mark = 0;
};

elvaro::GeneralLayout general(uint8_t rowSwitch, float rowFixed, uint8_t columnSwitch, float columnFixed) {
    elvaro::GeneralLayout g;
    g.RowBase = elvaro::defaultRowBase();
    g.ColumnBase = elvaro::defaultColumnBase();
    g.RowBase.FontSize = 10;    // 200 twips high
    g.ColumnBase.FontSize = 9;  // 90 twips wide
    g.RowBase.Bytes[0] = rowSwitch;
    g.RowBase.Values[0] = rowFixed;
    g.ColumnBase.Bytes[0] = columnSwitch;
    g.ColumnBase.Values[0] = columnFixed;
    return g;
}

// The fixed size stands where the switch says fixed and it is not 0; the
// margins come from record 1.
TEST_F(PrintPrimitivesTest, GridFromTheGeneralRecords) {
    struct Case {
        uint8_t rowSwitch;
        float rowFixed;
        uint8_t columnSwitch;
        float columnFixed;
        float h, w;
    };
    const Case cases[] = {
        {0, 240, 0, 110, 240, 110},  // the standard layout
        {1, 240, 1, 110, 200, 90},   // sizes from the fonts
        {0, 0, 0, 0, 200, 90},       // a fixed size of 0 is the font's
        {0, 300, 1, 120, 300, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        elvaro::GeneralLayout g = general(c.rowSwitch, c.rowFixed, c.columnSwitch, c.columnFixed);
        ASSERT_TRUE(elvaro::setPrintGrid(g));
        float h = 0, w = 0, x0 = 1, y0 = 1;
        ASSERT_TRUE(elvaro::Fnc_GetBaseSize(h, w, x0, y0));
        EXPECT_FLOAT_EQ(h, c.h);
        EXPECT_FLOAT_EQ(w, c.w);
        EXPECT_FLOAT_EQ(x0, 0);
        EXPECT_FLOAT_EQ(y0, 480);
    }
    // The column font stays set.
    EXPECT_EQ(surface.font().size, 9);
    EXPECT_EQ(surface.font().name, QStringLiteral("ＭＳ ゴシック"));
}

// Standard grid (H 240, W 110, top 480, left 0): a text at 1,1 has its
// corner at (X0, H + Y0); a line from 1,1 to 11,1 runs at Y0 - width from X0
// to X0 + 10 W; a text at row r lies where a line at row r + 1 runs.
TEST_F(PrintPrimitivesTest, TextsAndLinesOnTheGrid) {
    elvaro::GeneralLayout g;
    g.RowBase = elvaro::defaultRowBase();
    g.ColumnBase = elvaro::defaultColumnBase();
    ASSERT_TRUE(elvaro::setPrintGrid(g));
    forget();
    ASSERT_TRUE(elvaro::Fnc_PrintString(1, 1, QStringLiteral("A"), 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 11, 1, 1, 0, 1));
    ASSERT_TRUE(elvaro::Fnc_PrintString(10, 17.5f, QStringLiteral("前回請求額"), 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(9, 18.5f, 68.5f, 18.5f, 1, 0, 1));
    EXPECT_EQ(drawn(), QStringList({
                           "text 0.0000 0.5000 \"A\"",             // 720 twips
                           "line 0.0000 0.3326 0.7639 0.3326 style 0",  // 479, 1100
                           "text 0.6875 3.2500 \"前回請求額\"",     // 990, 4680
                           "line 0.6111 3.2493 5.1563 3.2493 style 0",  // 4679, 7425
                       }));
}

// Boxes and filled boxes between fractional cells, wide pens, dashed and
// transparent styles, colours; a figure other than 0, 1 and 2 draws nothing.
TEST_F(PrintPrimitivesTest, FiguresWidthsAndStyles) {
    ASSERT_TRUE(elvaro::Fnc_SetBaseHeight(240));
    ASSERT_TRUE(elvaro::Fnc_SetBaseWidth(110));
    ASSERT_TRUE(elvaro::Fnc_SetPrintMargin(480, 0));
    forget();
    // Row 17.5 to 19: 1.5 rows, 360 twips (4440 - 1 to 4800 - 1).
    ASSERT_TRUE(elvaro::Fnc_PrintLine(9, 17.5f, 68.5f, 19, 1, 0, 2, 0xCCCCCC));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(9, 17.5f, 68.5f, 19, 1, 0, 0, 0));
    EXPECT_EQ(drawn(), QStringList({"fill 0.6111 3.0826 5.1563 3.3326 #cccccc",
                                    "box 0.6111 3.0826 5.1563 3.3326 #000000"}));
    // Width 5: the ends 5 twips up; the pen drawn as bands of 5 pixels
    // (5/96 inch) on the edges; a dashed wide pen is solid.
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 5, 1, 0, 0x0000FF));
    const double p = 5.0 / 96;
    const double l = 0 - p / 2, t = (480 - 5) / 1440.0 - p / 2, r = 110 / 1440.0 + p / 2,
                 b = (720 - 5) / 1440.0 + p / 2;
    auto fill = [](double x1, double y1, double x2, double y2) {
        return QStringLiteral("fill %1 %2 %3 %4 #ff0000")
            .arg(plat::print::inches(x1), plat::print::inches(y1), plat::print::inches(x2),
                 plat::print::inches(y2));
    };
    EXPECT_EQ(drawn(), QStringList({fill(l, t, r, t + p), fill(l, b - p, r, b), fill(l, t + p, l + p, b - p),
                                    fill(r - p, t + p, r, b - p)}));
    // A box whose two rows are equal is one rule; width 3 a band.
    ASSERT_TRUE(elvaro::Fnc_PrintLine(9, 23.5f, 100.5f, 23.5f, 3, 0, 0, 0));
    const double q = 3.0 / 96, y = (22.5 * 240 + 480 - 3) / 1440.0;
    EXPECT_EQ(drawn(), QStringList({QStringLiteral("fill %1 %2 %3 %4 #000000")
                                        .arg(plat::print::inches(880 / 1440.0 - q / 2),
                                             plat::print::inches(y - q / 2),
                                             plat::print::inches(10945 / 1440.0 + q / 2),
                                             plat::print::inches(y + q / 2))}));
    // Width 1 dashed: four dashed sides; transparent: no outline.
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 2, 0, 0));
    EXPECT_EQ(drawn().size(), 4);
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 5, 0, 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 5, 1, 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 0, 3, 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 0, -1, 0));
    EXPECT_TRUE(drawn().isEmpty());
    // A style the pen does not have is an error.
    EXPECT_FALSE(elvaro::Fnc_PrintLine(1, 1, 2, 2, 1, 7, 0, 0));
}

// Font settings: a size of 0 or less keeps the size; a temporary size is
// used for one text and the size before is set again; an item's underline
// is ruled under its text.
TEST_F(PrintPrimitivesTest, FontsAndTemporarySizes) {
    ASSERT_TRUE(elvaro::Fnc_SetBaseHeight(240));
    ASSERT_TRUE(elvaro::Fnc_SetBaseWidth(110));
    elvaro::PrintFontInfo f;
    f.Name = QStringLiteral("  ＭＳ 明朝  ");
    f.Size = 11;
    ASSERT_TRUE(elvaro::Fnc_SetPrinterFont(f));
    f.Name.clear();
    f.Size = 0;
    f.Bold = true;
    ASSERT_TRUE(elvaro::Fnc_SetPrinterFont(f));
    EXPECT_EQ(surface.font().name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(surface.font().size, 11);
    EXPECT_TRUE(surface.font().bold);
    forget();
    ASSERT_TRUE(elvaro::Fnc_PrintString(1, 1, QStringLiteral("A"), 0));
    ASSERT_TRUE(elvaro::Fnc_PrintString(1, 1, QStringLiteral("B"), 9));
    EXPECT_EQ(drawn(), QStringList({"text 0.0000 0.1667 \"A\"", "font \"ＭＳ 明朝\" 9 bold 1",
                                    "text 0.0000 0.1667 \"B\"", "font \"ＭＳ 明朝\" 11 bold 1"}));

    elvaro::SPrintFontRecord item = elvaro::defaultItemRecord(*elvaro::defaultItem(53));
    item.FontSize = -1;
    ASSERT_TRUE(elvaro::Fnc_SetPrintFontItem(item));
    EXPECT_EQ(surface.font().size, 11);
    forget();
    ASSERT_TRUE(elvaro::Fnc_PrintString(3, 2, QStringLiteral("様"), 0));
    // 11 points: "様" is 2 bytes, 11/72 inch wide and high.
    EXPECT_EQ(drawn(), QStringList({"text 0.1528 0.3333 \"様\"",
                                    QStringLiteral("line 0.1528 %1 0.3056 %1 style 0")
                                        .arg(plat::print::inches(480 / 1440.0 + 11.0 / 72 * 0.92))}));
    // Strikethrough from a font description; an item's font sets it off.
    elvaro::PrintFontInfo struck;
    struck.StrikeThrough = true;
    ASSERT_TRUE(elvaro::Fnc_SetPrinterFont(struck));
    forget();
    ASSERT_TRUE(elvaro::Fnc_PrintString(3, 2, QStringLiteral("様"), 0));
    EXPECT_EQ(drawn(), QStringList({"text 0.1528 0.3333 \"様\"",
                                    QStringLiteral("line 0.1528 %1 0.3056 %1 style 0")
                                        .arg(plat::print::inches(480 / 1440.0 + 11.0 / 72 * 0.55))}));
    item.Underline = 0;
    ASSERT_TRUE(elvaro::Fnc_SetPrintFontItem(item));
    forget();
    ASSERT_TRUE(elvaro::Fnc_PrintString(3, 2, QStringLiteral("様"), 0));
    EXPECT_EQ(drawn().size(), 1);
}

// Before any grid is set every cell maps to the printer's origin; the
// margins are taken top first.
TEST_F(PrintPrimitivesTest, GridStartsAtTheOrigin) {
    ASSERT_TRUE(elvaro::Fnc_PrintString(5, 7, QStringLiteral("A"), 0));
    ASSERT_TRUE(elvaro::Fnc_PrintLine(5, 7, 9, 7, 1, 0, 1));
    EXPECT_EQ(drawn(), QStringList({"text 0.0000 0.0000 \"A\"", "line 0.0000 -0.0007 0.0000 -0.0007 style 0"}));
    ASSERT_TRUE(elvaro::Fnc_SetPrintMargin(480, 0));
    float h, w, x0, y0;
    elvaro::Fnc_GetBaseSize(h, w, x0, y0);
    EXPECT_EQ(y0, 480);
    EXPECT_EQ(x0, 0);
}

// The printer is chosen by its exact device name; another letter case
// leaves the printer in use as it was. The job begins with the first
// output on the printer.
TEST(PrintPrinterChoice, ExactDeviceNameAndTheJobOnThePrinter) {
    plat::print::RecordingPrinters printers({{"LBP-1"}, {"Invoice"}}, "LBP-1");
    elvaro::setPrintDevice(nullptr);
    EXPECT_TRUE(elvaro::Fnc_SetTrackDefault(false));
    EXPECT_FALSE(elvaro::trackDefault());
    EXPECT_FALSE(elvaro::Fnc_SelectPrinter("invoice"));
    EXPECT_EQ(plat::print::printer().deviceName(), QStringLiteral("LBP-1"));
    ASSERT_TRUE(elvaro::Fnc_SelectPrinter("Invoice"));
    EXPECT_EQ(elvaro::printDevice().textHeight("A"), plat::print::printer().textHeight("A"));
    elvaro::resetPrintGrid();
    elvaro::Fnc_SetBaseHeight(240);
    elvaro::Fnc_SetBaseWidth(110);
    ASSERT_TRUE(elvaro::Fnc_PrintString(1, 1, QStringLiteral("請求"), 0));
    ASSERT_TRUE(plat::print::printer().endDoc());
    const QStringList drawing = printers.drawing();
    ASSERT_GE(drawing.size(), 2);
    EXPECT_TRUE(drawing.front().startsWith("begin"));
    EXPECT_TRUE(drawing.contains("text 0.0000 0.1667 \"請求\""));
    EXPECT_EQ(drawing.back(), "end");
    elvaro::resetPrintGrid();
}

}  // namespace
