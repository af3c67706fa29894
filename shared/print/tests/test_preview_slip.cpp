// The preview without its window: the picture table from PicFile.ini, the
// copy of the slip it draws from, the partner-name source and the number
// text helper.
#include "preview_fixture.h"

#include "datastore/SystemPath.h"
#include "platform/text.h"

using namespace prtest;

namespace {

class PreviewSlip : public PreviewTest {
protected:
    // Replaces the whole file with a single entry for picture 0, so the other pictures have no
    // key. Call resetPrImageTable afterwards, or the table may still hold the previous paths.
    void writePicFile(const QString& key0) {
        // The section name is Japanese, so the text is encoded as code page 932 before it is
        // written.
        writeFile(zd::programFolder() + "/PicFile.ini",
                  plat::cp932::encode(QStringLiteral("[伝票イメージ]\r\n0File=") + key0 + "\r\n"));
    }
};

// Blanks around a path are trimmed first. A relative path is then put under the program folder,
// while a drive letter, a double backslash or a leading slash marks a path that is used unchanged.
TEST_F(PreviewSlip, PictureFilesAndSizesOfTheTable) {
    const QString folder = zd::programFolder();
    const struct {
        const char* key;
        QString file;
    } cases[] = {
        {"t1.png", folder + "/t1.png"},
        {"  pics/t1.png  ", folder + "/pics/t1.png"},
        {"C:\\pic\\t1.bmp", "C:\\pic\\t1.bmp"},
        {"\\\\server\\pic\\t1.bmp", "\\\\server\\pic\\t1.bmp"},
        {"/srv/pic/t1.png", "/srv/pic/t1.png"},
        {"", folder + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        writePicFile(QString::fromUtf8(c.key));
        zd::resetPrImageTable();
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(zd::prImagePicture(0), nullptr);
        EXPECT_EQ(zd::prImagePicture(0)->file, c.file);
    }
    EXPECT_EQ(zd::prImagePicture(1)->file, folder + "/") << "a missing key";
    // An index without a picture gives null, so callers have to check before using the entry.
    EXPECT_EQ(zd::prImagePicture(5), nullptr);

    // The picture is 1062 x 480 pixels and its size is kept in twips: 1062 * 15 = 15930, and 1062
    // * 12 = 12744 on a screen with 12 twips to the pixel.
    const struct {
        double twipsPerPixel;
        int32_t width, height;
    } sizes[] = {{15, 15930, 7200}, {12, 12744, 5760}};
    for (const auto& s : sizes) {
        zd::resetPrImageTable(s.twipsPerPixel, s.twipsPerPixel);
        EXPECT_EQ(zd::prImagePicture(0)->width, s.width);
        EXPECT_EQ(zd::prImagePicture(0)->height, s.height);
    }
    // Brings the table back to the default scale, since it outlives this test.
    zd::resetPrImageTable();
}

TEST_F(PreviewSlip, DrawsFromACopyAndLeavesTheCallersBuffers) {
    Slip slip = fixtureSlip(0);
    for (auto& l : slip.lines) l = zd::Fnc_InitDMeisai();
    slip.lines[2].Name = "二番";
    slip.lines[5].Name = "五番";
    slip.lines[5].CorrectedQuantity = "0";
    // Taken after the edits above, so the comparison at the end covers exactly what the drawing
    // was given.
    const Slip kept = slip;
    everyItemOn(0, 0, 1);

    zd::primage::Sheet sheet;
    plat::print::Font font;
    zd::loadPrImageSettings(0, 0, sheet, font);
    sheet.placeholders = false;
    plat::print::RecordingSurface surface(QSizeF(11, 5));
    ASSERT_TRUE(zd::Fnc_PrintPicDenpyouData(sheet, 0, surface, slip.head, slip.lines));

    EXPECT_EQ(sheet.lineCount, 2);
    EXPECT_EQ(sheet.lines[0].Name, "二番");
    EXPECT_EQ(sheet.lines[0].LineNo, 1);
    EXPECT_EQ(sheet.lines[1].Name, "五番");
    EXPECT_EQ(sheet.lines[1].LineNo, 2);
    EXPECT_EQ(sheet.lines[1].CorrectedQuantity, "00") << "the zero is rewritten in the copy";
    // The place after the last moved line must be an empty line, not a leftover of the move.
    EXPECT_EQ(sheet.lines[2], zd::Fnc_InitDMeisai());
    EXPECT_TRUE(surface.log.contains("# 19 @5.1,13.2 \"五番\"")) << "the second line drawn second";
    EXPECT_EQ(slip.lines, kept.lines);
    EXPECT_EQ(slip.head, kept.head);
}

// The result 0 stands for the sheet's partnerNames and 1 for the names in the slip's head. Setting
// 1 prefers the slip and the others tested prefer partnerNames; a blank preferred source gives way
// to the other one.
TEST_F(PreviewSlip, PartnerNamesComeFromTheConfiguredSourceUnlessItIsBlank) {
    const struct {
        int16_t setting;
        bool managementBlank, slipBlank;
        int16_t expected;
    } cases[] = {
        {0, false, false, 0}, {0, true, false, 1}, {1, false, false, 1},
        {1, false, true, 0},  {2, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.managementBlank << c.slipBlank);
        zd::PrintState.NameSourcePreference = c.setting;
        zd::primage::Sheet sheet;
        sheet.partnerNames = {QString(), c.managementBlank ? QStringLiteral("  ") : QStringLiteral("本社"), QString()};
        using Names = std::array<QString, 3>;
        // One filled name out of three is enough, here the last. In the blank set the first name
        // starts with a NUL, and what follows the NUL does not count, so the slip is still taken
        // as blank.
        sheet.head.PartnerName = c.slipBlank ? Names{QString(QChar(0)) + "名", " ", ""} : Names{"", "", "仕入先"};
        EXPECT_EQ(zd::Fnc_GetCustomerNamePrintKind_Print(sheet), c.expected);
    }
}

// The value is scaled by decLen places, loses its point and is right-justified: "12.3" with one
// decimal gives 123 in five places. Further decimals are cut, not rounded, so "12.39" gives 123
// and not 124. A number too long for len gives an empty text, not a shortened one.
TEST_F(PreviewSlip, NumberTexts) {
    const struct {
        const char* data;
        int32_t len, decLen;
        const char* expected;
    } cases[] = {
        {"12.3", 5, 1, "  123"}, {"12.39", 5, 1, "  123"}, {"7", 3, 0, "  7"},
        {"12345", 3, 0, ""},     {"abc", 5, 0, ""},        {"", 5, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(zd::Fnc_GetNoData(QString::fromLatin1(c.data), c.len, c.decLen), QString::fromLatin1(c.expected));
    }
}

}  // namespace

namespace {

// Counts by prefix. Callers include the "@" after the item number, so that the number is matched
// whole.
int count(const QStringList& log, const QString& start) {
    int n = 0;
    for (const QString& line : log) n += line.startsWith(start);
    return n;
}

// Kind 0 has room for six lines and kind 1 for nine. The marks need both the switch at -1 and a
// position other than 0; position 1 puts them at the top and 2 at the bottom.
TEST_F(PreviewSlip, LinesShownAndTheOwnSlipNumberMarks) {
    Slip slip = fixtureSlip(0);
    // Names nine lines, so that the layout's own limit and not the slip decides how many are
    // shown.
    for (int i = 0; i < 9; ++i) slip.lines[size_t(i)].Name = QStringLiteral("品%1").arg(i);
    const struct {
        int32_t kind;
        int16_t ownSwitch;
        uint8_t position;
        int lines, marks;
        const char* firstMark;
    } cases[] = {
        {0, -1, 1, 6, 2, "# -1 @0.5,2.2"}, {0, -1, 2, 6, 2, "# -1 @0.5,26.2"}, {0, -1, 0, 6, 0, ""},
        {0, 0, 1, 6, 0, ""},               {1, -1, 1, 9, 2, "# -1 @0.5,1.6"},  {1, -1, 2, 9, 2, "# -1 @0.5,26.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ' ' << c.ownSwitch << ' ' << int(c.position));
        everyItemOn(c.kind, 0, c.position);
        zd::PrintState.OwnSlipNoPrint = c.ownSwitch;
        const QStringList log = previewLog(c.kind, false, slip, groupSettings(0, 0, 0));
        EXPECT_EQ(count(log, "# 19 @"), c.lines);
        EXPECT_EQ(count(log, "# -1 @"), c.marks);
        // Cases without marks have no place to look for.
        if (c.marks) {
            EXPECT_EQ(count(log, QString::fromLatin1(c.firstMark)), 1);
        }
    }
}

// Name, size and the bar code switch are all needed, and if one is missing the font is not even
// changed. Once it has been changed it must be given back, even when the offset then stops the
// text, or the following items would be drawn in the bar code font.
TEST_F(PreviewSlip, ABarCodeFontIsSetForTheCodeAndGivenBack) {
    const struct {
        const char* name;
        const char* face;
        float size;
        int16_t barCodes;
        int16_t tenths;  // of item 57's offset; -5 makes no number
        QStringList drawn;
    } cases[] = {
        {"drawn in the font", "NW-7", 20, -1, 0,
         {"font \"NW-7\" 20 bold 0", "text 4.9300 1.2000 \"a123456789a\"", "font \"ＭＳ 明朝\" 11 bold 0"}},
        {"an offset that is no number", "NW-7", 20, -1, -5,
         {"font \"NW-7\" 20 bold 0", "font \"ＭＳ 明朝\" 11 bold 0"}},
        {"no font name", "  ", 20, -1, 0, {}},
        {"no size", "NW-7", 0, -1, 0, {}},
        {"bar codes off", "NW-7", 20, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zd::primage::Sheet sheet;
        plat::print::Font font;
        everyItemOn(0, 0, 1);
        zd::loadPrImageSettings(0, 0, sheet, font);
        sheet.placeholders = false;
        sheet.barCodes = c.barCodes != 0;
        // Selects drawing in a font instead of bars. The code is then framed by the start/stop
        // characters, as in "a123456789a".
        sheet.barCode57.Bytes[0] = 1;
        sheet.barCode57.FontName = QString::fromUtf8(c.face);
        sheet.barCode57.FontSize = c.size;
        // With zero offsets the text stands on its grid place: 49.3 / 10 = 4.93 and 7.2 / 6 = 1.2
        // inches.
        sheet.canvas.OffsetX.Num[24 + 57] = sheet.canvas.OffsetY.Num[24 + 57] = sheet.canvas.TenthY.Num[24 + 57] = 0;
        sheet.canvas.TenthX.Num[24 + 57] = c.tenths;
        sheet.head = fixtureSlip(0).head;
        plat::print::RecordingSurface surface(QSizeF(11, 5));
        surface.setFont(font);
        // Setting the font is itself logged, so the log is cleared to leave only the changes
        // drawRow makes.
        surface.log.clear();
        // drawRow is called directly here, so the target has to be set by hand.
        sheet.canvas.Target = &surface;
        zd::primage::drawRow(zd::primage::barcode(57, "01234567890", 49.3f, 7.2f), sheet, 7.2f, -1);
        QStringList drawn;
        for (const QString& line : surface.log)
            if (!line.startsWith(QLatin1String("# "))) drawn << line;
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(surface.font(), font);
    }
}

}  // namespace
