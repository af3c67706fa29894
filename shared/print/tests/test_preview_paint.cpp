// The preview's drawing primitives on a recording surface of 2 x 1 inches:
// grid and offsets to inches, cell by cell output, cuts at the edges, the
// item formation and the correction marks.
#include "datastore/CustomerPrintInfo.h"
#include "platform/print/surface.h"
#include "print/BarCodeState.h"
#include "print/Mdl_BarCode.h"
#include "print/PrImagePaint.h"

#include <QApplication>
#include <functional>
#include <string_view>
#include <gtest/gtest.h>

namespace {

using namespace std::literals;
using zd::Currency;
using zd::PrImageCanvas;

// Currency keeps the offsets decimal, so -3.5 mm reaches the painter as written. A text that is no
// number fails the running test here, but c is still returned and the test goes on.
Currency mm(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::fromText(QString::fromLatin1(text), c));
    return c;
}

// What one paint call left behind. Result and log are compared separately because a text cut at
// the right edge returns false and still leaves its first characters in the log.
struct Drawn {
    bool result = false;
    QStringList log;  // notes left out
};

// Runs paint on a fresh surface, so no case sees another's output. The surface dies on return: the
// canvas, and anything else that was given its address, must not be used after that. With item at
// -1 the offsets keep their defaults.
Drawn draw(const std::function<bool(PrImageCanvas&)>& paint, int16_t item = -1, int16_t whole = 0,
           int16_t tenths = 0) {
    plat::print::RecordingSurface surface(QSizeF(2, 1));
    PrImageCanvas c;
    c.Target = &surface;
    if (item >= 0) {
        // An item's offset sits at index 24 + item, whole millimetres in Offset and tenths in
        // Tenth, so item 57 with 2 and 5 puts 2.5 mm at index 81. Both axes get the same value.
        c.OffsetX.Num[size_t(24 + item)] = c.OffsetY.Num[size_t(24 + item)] = whole;
        c.TenthX.Num[size_t(24 + item)] = c.TenthY.Num[size_t(24 + item)] = tenths;
    }
    Drawn d;
    d.result = paint(c);
    for (const QString& line : surface.log)
        if (!line.startsWith(QLatin1String("# "))) d.log << line;
    return d;
}

TEST(PreviewPaint, TextGoesCellByCellAndStopsAtTheEdges) {
    const struct {
        const char* name;
        float x, y;
        std::string_view text;
        const char* xMm;
        const char* yMm;
        bool result;
        QStringList log;
    } cases[] = {
        {"grid to twips", 5.1f, 1.2f, "A", "0", "0", true, {"text 0.5100 0.2000 \"A\""}},
        {"full width takes two cells", 0, 0, "Ａ1", "0", "0", true,
         {"text 0.0000 0.0000 \"Ａ\"", "text 0.2000 0.0000 \"1\""}},
        {"leading blanks take cells, trailing ones go", 0, 0, " B  ", "0", "0", true,
         {"text 0.0000 0.0000 \" \"", "text 0.1000 0.0000 \"B\""}},
        {"cut at the first NUL", 0, 0, "C\0D"sv, "0", "0", true, {"text 0.0000 0.0000 \"C\""}},
        {"offsets of 567 twips per centimetre", 10, 0, "E", "-3.5", "2", true,
         {"text 0.8622 0.0788 \"E\""}},
        {"a line above the surface draws nothing", 0, 0, "F", "0", "-0.1", false, {}},
        {"a line below the surface draws nothing", 0, 6, "G", "0", "0", false, {}},
        {"cut at the first cell right of the edge", 17, 0, "12345", "0", "0", false,
         {"text 1.7000 0.0000 \"1\"", "text 1.8000 0.0000 \"2\"", "text 1.9000 0.0000 \"3\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is passed so that the NUL of "C\0D" reaches the painter. Without it the
        // conversion would stop at the NUL and the case would test nothing.
        const QString text = QString::fromUtf8(c.text.data(), qsizetype(c.text.size()));
        const Drawn d = draw([&](PrImageCanvas& cv) {
            return zd::Fnc_PrintPaintOut(cv, c.x, c.y, text, mm(c.xMm), mm(c.yMm), 10, 6);
        });
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(d.log, c.log);
    }
}

// "12.50" in width 6 becomes " 12.50" and then loses its zero; stripping first would leave two
// leading blanks. The strike line follows the digits, not the padding: "123" in width 6 starts at
// 0.3, and its line runs from 0.29 to 0.59, half a line down (0.5 / 6 = 0.0833). For "12" at
// column 0 the start of -0.01 is clamped to 0. Marks 1 to 4 are one line, two lines, "=" and "*";
// a blank corrected value suppresses the mark.
TEST(PreviewPaint, ItemsAreFormedAndMarked) {
    const struct {
        const char* name;
        const char* text;
        int16_t item, mark;
        const char* corrected;
        int16_t width, strip;
        bool blankZero, stripZeros, result;
        QStringList log;
    } cases[] = {
        {"justified, then stripped", "12.50", -1, 0, "", 6, 2, true, true, true,
         {"text 0.0000 0.0000 \" \"", "text 0.1000 0.0000 \"1\"", "text 0.2000 0.0000 \"2\"",
          "text 0.3000 0.0000 \".\"", "text 0.4000 0.0000 \"5\""}},
        {"too long loses its left", "1234567", -1, 0, "", 6, 0, true, true, true,
         {"text 0.0000 0.0000 \"2\"", "text 0.1000 0.0000 \"3\"", "text 0.2000 0.0000 \"4\"",
          "text 0.3000 0.0000 \"5\"", "text 0.4000 0.0000 \"6\"", "text 0.5000 0.0000 \"7\""}},
        {"a zero blanked", "0", -1, 0, "", 0, 0, true, true, true, {}},
        {"a zero kept", "0", -1, 0, "", 0, 0, false, true, true, {"text 0.0000 0.0000 \"0\""}},
        {"no strip without the flag", "10", -1, 0, "", 0, 1, true, false, true,
         {"text 0.0000 0.0000 \"1\"", "text 0.1000 0.0000 \"0\""}},
        {"no mark without a corrected value", "7", -1, 1, " ", 0, 0, true, true, true,
         {"text 0.0000 0.0000 \"7\""}},
        {"one line over the digits", "123", -1, 1, "1", 6, 0, true, true, true,
         {"text 0.0000 0.0000 \" \"", "text 0.1000 0.0000 \" \"", "text 0.2000 0.0000 \" \"",
          "text 0.3000 0.0000 \"1\"", "text 0.4000 0.0000 \"2\"", "text 0.5000 0.0000 \"3\"",
          "line 0.2900 0.0833 0.5900 0.0833 style 0"}},
        {"two lines", "12", -1, 2, "1", 0, 0, true, true, true,
         {"text 0.0000 0.0000 \"1\"", "text 0.1000 0.0000 \"2\"", "line 0.0000 0.0583 0.1900 0.0583 style 0",
          "line 0.0000 0.0917 0.1900 0.0917 style 0"}},
        {"written over with =", "12", -1, 3, "1", 0, 0, true, true, true,
         {"text 0.0000 0.0000 \"1\"", "text 0.1000 0.0000 \"2\"", "text 0.0000 0.0000 \"=\"",
          "text 0.1000 0.0000 \"=\""}},
        {"written over with *", "9", -1, 4, "1", 0, 0, true, true, true,
         {"text 0.0000 0.0000 \"9\"", "text 0.0000 0.0000 \"*\""}},
        {"an item above 99 is not drawn", "9", 100, 0, "", 0, 0, true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = draw([&](PrImageCanvas& cv) {
            return zd::Fnc_PicItemData(cv, QString::fromUtf8(c.text), 0, 0, c.item, c.mark,
                                       QString::fromUtf8(c.corrected), c.width, c.strip, c.blankZero, c.stripZeros);
        });
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(d.log, c.log);
    }
}

// For the text 1.5 mm are 85.05 twips, or 0.0591 inch. The line uses 2 mm, 0.0788 inch: it starts
// at 0.0788 - 0.01 = 0.0688 and lies at 0.0833 + 0.0788 = 0.1621.
TEST(PreviewPaint, ItemOffsetsAndMarkOffsets) {
    // Item 5 at 1.5 mm both ways: text unrounded, the line's offsets rounded
    // to 2 mm (ties to even), the "=" text unrounded again.
    const Drawn line = draw(
        [](PrImageCanvas& cv) { return zd::Fnc_PicItemData(cv, "1", 0, 0, 5, 1, "1", 0, 0, true, true); }, 5, 1, 5);
    EXPECT_EQ(line.log, (QStringList{"text 0.0591 0.0591 \"1\"", "line 0.0688 0.1621 0.1688 0.1621 style 0"}));
    // A whole of 1 with tenths of -5 cannot be joined to a number. The call then fails before its
    // first character instead of drawing without the offset.
    const Drawn bad = draw(
        [](PrImageCanvas& cv) { return zd::Fnc_PicItemData(cv, "1", 0, 0, 5, 0, "", 0, 0, true, true); }, 5, 1, -5);
    EXPECT_FALSE(bad.result) << "tenths that make no number";
    EXPECT_TRUE(bad.log.isEmpty());
}

TEST(PreviewPaint, LinesAreClampedToTheSurface) {
    const Drawn d = draw([](PrImageCanvas& cv) { return zd::PrintPaintLine(cv, -5, -1, 30, 9, 1, 0, 0, 10, 6); });
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.log, (QStringList{"line 0.0000 0.0000 2.0000 1.0000 style 1"}));
}

TEST(PreviewPaint, BarCodesGoToTheDrawerAtTheirCorner) {
    zd::Fnc_BarCodeTableInit();
    const Drawn d = draw(
        [](PrImageCanvas& cv) {
            // The bar code drawer keeps its own target apart from the canvas, so it has to be
            // pointed at this surface before the first code is drawn.
            zd::Fnc_SetBarCodeTarget(cv.Target, 0);
            // The second call must succeed as well, since a blank code counts as done and not as a
            // failure.
            const bool ok = zd::Fnc_PicBarLineItem(cv, " 123 ", 5.1f, 1.2f, 1, true, 57) &&
                            zd::Fnc_PicBarLineItem(cv, "  ", 0, 0, 1, true, 57);
            // The target is taken back inside the callback because the surface is destroyed when
            // draw returns.
            zd::Fnc_SetBarCodeTarget(nullptr, 0);
            return ok;
        },
        57, 2, 5);
    EXPECT_TRUE(d.result);
    // One symbol (an empty code draws nothing): its readable characters are
    // the symbol text, its first bar at (0.51 - 0.01 + 2 mm) inches raised to
    // the screen's 15-twip pixel, its top at (0.2 + 2 mm) inches in twips.
    QString readable;
    QStringList fills;
    for (const QString& l : d.log) {
        if (l.startsWith("text ")) readable += l.section('"', 1, 1);
        if (l.startsWith("fill ")) fills << l;
    }
    // The characters are joined in drawing order, so a symbol drawn for the blank code would
    // lengthen the text and fail here. It also shows that the blanks around "123" are dropped.
    EXPECT_EQ(readable, zd::barCodeSymbolText("123", 1, -1));
    ASSERT_FALSE(fills.isEmpty());
    // The 2.5 mm offset rounds to 2 mm, a tie going to the even number. Across, 0.5 + 0.07875 inch
    // are 833.4 twips, raised to 840, the next multiple of 15: 0.5833. Down, 0.27875 inch are
    // 401.4 twips, cut to 401: 0.2785.
    EXPECT_TRUE(fills.first().startsWith("fill 0.5833 0.2785 ")) << fills.first().toStdString();
}

// Option 2 blanks a zero whatever the last argument is, option 1 only when that argument is false,
// and option 0 keeps it. With the first argument false the zero stays even under option 2. "00"
// counts as zero.
TEST(PreviewPaint, ZeroCorrectedValuesBlankedByTheZeroPrintOption) {
    const struct {
        int16_t option;
        bool zeroQuantity, quantity;
        const char* text;
        const char* expected;
    } cases[] = {
        {2, true, true, "0", ""},   {2, true, false, "00", ""},  {1, true, false, "0", ""},
        {1, true, true, "0", "0"},  {0, true, false, "0", "0"},  {2, false, false, "0", "0"},
        {2, true, false, "5", "5"}, {2, true, false, "", ""},
    };
    // The settings are global, so they are copied here and put back after the loop. The loop uses
    // only EXPECT, which lets a failing case still reach the restore.
    const zd::CustomerPrintOptions kept = zd::CustomerPrintInfo;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << ' ' << c.zeroQuantity << ' ' << c.quantity << ' ' << c.text);
        zd::CustomerPrintInfo.Settings.ZeroPrint = c.option;
        EXPECT_EQ(zd::Fnc_PicZeroToSpace(c.zeroQuantity, QString::fromLatin1(c.text), c.quantity),
                  QString::fromLatin1(c.expected));
    }
    zd::CustomerPrintInfo = kept;
}

}  // namespace
