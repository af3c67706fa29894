// The character grid and the field output on a recording printer with zero
// margins and offsets: where text, lines and strikes fall in inches, the
// formation of a field's text, the offsets in their two roundings, and the
// zero and name-source rules.
#include "print_fixture.h"

#include "print/Mdl_DotPrint.h"

using namespace prtest;
using zd::Currency;

namespace {

class GridTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        clearOffsets(0, 0);
        ASSERT_TRUE(zd::Fnc_PrintSettingLoad(0, 0));
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_PrinterInit(1, err));
    }
    QStringList drawn() const {
        QStringList out;
        for (const QString& l : rec.log)
            if (l.startsWith("text ") || l.startsWith("line ")) out << l;
        return out;
    }
    plat::print::RecordingPrinters rec{{[] {
        plat::print::RecordedPrinter p;
        p.name = "Recorder";
        p.paper = {2.0, 1.0};
        return p;
    }()}};
};

TEST_F(GridTest, TextGoesCellByCellAndStopsAtTheEdge) {
    const struct {
        float column, row;
        const char* text;
        bool result;
        QStringList lines;
    } cases[] = {
        {5, 2, "AB", true, {"text 0.5000 0.3333 \"A\"", "text 0.6000 0.3333 \"B\""}},
        {0, 0, "伝票", true, {"text 0.0000 0.0000 \"伝\"", "text 0.2000 0.0000 \"票\""}},
        // The last cell would end at 2.1 inches of 2: the characters before it stay.
        {17, 0, "XYZD", false, {"text 1.7000 0.0000 \"X\"", "text 1.8000 0.0000 \"Y\"", "text 1.9000 0.0000 \"Z\""}},
        {0, 5.5f, "A", false, {}},  // its cell would end below 1 inch
        {0, 5, "", true, {}},
    };
    for (const auto& c : cases) {
        rec.log.clear();
        EXPECT_EQ(zd::Fnc_DotPrintText(c.column, c.row, c.text, Currency(), Currency(), 10, 6), c.result) << c.text;
        EXPECT_EQ(drawn(), c.lines) << c.text;
    }
    // 10 mm is 10 / 10 x 567 / 1440 inch.
    ASSERT_TRUE(zd::Fnc_DotPrintTextCheck(0, 0, "A", Currency::fromInteger(10), Currency(), 10, 6));
    EXPECT_DOUBLE_EQ(plat::print::printer().currentX, 0.39375);

    rec.log.clear();
    zd::Fnc_DotPrintLine(2, 3.5f, 12, 3.5f, 0, 0, 0, 10, 6);
    zd::Fnc_DotPrintLine(-3, 1, 30, 1, 0, 0, 0, 10, 6);  // clamped to the page
    EXPECT_EQ(drawn(), QStringList({"line 0.1900 0.5833 1.1900 0.5833 style 0",
                                    "line 0.0000 0.1667 2.0000 0.1667 style 0"}));

    for (int i = 0; i < 100; ++i) zd::Fnc_NewPage();
    EXPECT_EQ(zd::DotCurrentPage, 101);
}

TEST_F(GridTest, FieldTextIsJustifiedStrippedBlankedAndStruck) {
    const struct {
        const char* text;
        int16_t width, strip, zeroBlank, strikeKind;
        const char* strikeText;
        QStringList lines;
    } cases[] = {
        // Right-justified into seven cells, then its last "0" stripped.
        {"12.50", 7, 1, 0, 0, "",
         {"text 0.0000 0.0000 \" \"", "text 0.1000 0.0000 \" \"", "text 0.2000 0.0000 \"1\"",
          "text 0.3000 0.0000 \"2\"", "text 0.4000 0.0000 \".\"", "text 0.5000 0.0000 \"5\""}},
        {"0", 0, 0, -1, 0, "", {}},
        {"0", 0, 0, 0, 0, "", {"text 0.0000 0.0000 \"0\""}},
        {"00012", 0, 0, -1, 0, "",
         {"text 0.0000 0.0000 \"0\"", "text 0.1000 0.0000 \"0\"", "text 0.2000 0.0000 \"0\"",
          "text 0.3000 0.0000 \"1\"", "text 0.4000 0.0000 \"2\""}},
        // A blank text under a strike: a line of no length at the column (clamped to the page).
        {"", 0, 0, 0, 1, "1", {"line 0.0000 0.0833 0.0000 0.0833 style 0"}},
        {"123", 5, 0, 0, 1, "1",
         {"text 0.0000 0.0000 \" \"", "text 0.1000 0.0000 \" \"", "text 0.2000 0.0000 \"1\"",
          "text 0.3000 0.0000 \"2\"", "text 0.4000 0.0000 \"3\"", "line 0.1900 0.0833 0.4900 0.0833 style 0"}},
        {"12", 0, 0, 0, 2, "1",
         {"text 0.0000 0.0000 \"1\"", "text 0.1000 0.0000 \"2\"", "line 0.0000 0.0583 0.1900 0.0583 style 0",
          "line 0.0000 0.0917 0.1900 0.0917 style 0"}},
        {"伝票", 0, 0, 0, 3, "1",
         {"text 0.0000 0.0000 \"伝\"", "text 0.2000 0.0000 \"票\"", "text 0.0000 0.0000 \"=\"",
          "text 0.1000 0.0000 \"=\"", "text 0.2000 0.0000 \"=\"", "text 0.3000 0.0000 \"=\""}},
        {"A", 0, 0, 0, 1, " ", {"text 0.0000 0.0000 \"A\""}},  // a blank strike text strikes nothing
    };
    for (const auto& c : cases) {
        rec.log.clear();
        ASSERT_TRUE(zd::Fnc_PrintItemData(c.text, 0, 0, -1, c.strikeKind, c.strikeText, c.width, c.strip,
                                          c.zeroBlank, -1));
        EXPECT_EQ(drawn(), c.lines) << c.text << " kind " << c.strikeKind;
    }
}

TEST_F(GridTest, OffsetsAddMarginAndItemInTheirTwoRoundings) {
    // Item 4: whole 1 and tenths 5 on X, margin 250 hundredths: 4.0 mm.
    setOffset(0, 0, 4, 1, 5, 0, 5);
    editCoord(zd::printBlockRecord(0, 0) + 2, [](zd::PrtCoordRecord& c) { c.Num[0] = 250; });
    setOffset(0, 0, 5, -3, 2, 0, 0);
    ASSERT_TRUE(zd::Fnc_PrintSettingLoad(0, 0));
    Currency x, y;
    int16_t wx = 0, wy = 0;
    ASSERT_TRUE(zd::itemOffsets(4, x, y) && zd::itemOffsetsWhole(4, wx, wy));
    EXPECT_EQ(x, Currency::fromInteger(4));
    EXPECT_EQ(y.toString(), "0.5");
    EXPECT_EQ(wx, 4);
    EXPECT_EQ(wy, 0);  // 0.5 rounds to the even 0
    ASSERT_TRUE(zd::itemOffsets(5, x, y));
    EXPECT_EQ(x.toString(), "-0.7");  // 2.5 margin, -3.2 item
    ASSERT_TRUE(zd::itemOffsets(-1, x, y));
    EXPECT_EQ(x.toString(), "2.5");
    EXPECT_EQ(y, Currency());
    EXPECT_FALSE(zd::itemOffsets(100, x, y));
}

TEST_F(GridTest, ZeroRulesAndNameSource) {
    const struct {
        int16_t setting;
        bool quantity;
        const char* out;
    } zero[] = {{0, true, "0"}, {0, false, "0"}, {1, true, "0"}, {1, false, ""}, {2, true, ""}, {2, false, ""}};
    for (const auto& c : zero) {
        zd::CustomerPrintInfo.Settings.ZeroPrint = c.setting;
        EXPECT_EQ(zd::Fnc_ZeroToSpace(-1, "0", c.quantity ? -1 : 0), c.out) << c.setting << c.quantity;
        EXPECT_EQ(zd::Fnc_ZeroToSpace(0, "0", c.quantity ? -1 : 0), "0");
        EXPECT_EQ(zd::Fnc_ZeroToSpace(-1, "12", c.quantity ? -1 : 0), "12");
    }
    EXPECT_EQ(zd::Fnc_IsZero("0.00"), Currency::fromInteger(-1));
    EXPECT_EQ(zd::Fnc_IsZero("abc"), Currency());

    zd::DHeadRecord h = zd::Fnc_InitDHead();
    zd::PrintState.PartnerNames = {"自社名", "", ""};
    zd::PrintState.NameSourcePreference = 1;
    EXPECT_EQ(zd::Fnc_GetNameSource(h), 0);  // the slip's lines are blank
    h.PartnerName[2] = "取引先";
    EXPECT_EQ(zd::Fnc_GetNameSource(h), 1);
    zd::PrintState.NameSourcePreference = 0;
    EXPECT_EQ(zd::Fnc_GetNameSource(h), 0);
    zd::PrintState.PartnerNames = {"", "", ""};
    EXPECT_EQ(zd::Fnc_GetNameSource(h), 1);
    zd::PrintState.NameSourcePreference = 2;
    EXPECT_EQ(zd::Fnc_GetNameSource(h), 0);
}

}  // namespace
