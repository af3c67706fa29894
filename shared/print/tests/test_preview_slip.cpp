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
    void writePicFile(const QString& key0) {
        writeFile(zd::programFolder() + "/PicFile.ini",
                  plat::cp932::encode(QStringLiteral("[伝票イメージ]\r\n0File=") + key0 + "\r\n"));
    }
};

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
        ASSERT_NE(zd::prImagePicture(0), nullptr);
        EXPECT_EQ(zd::prImagePicture(0)->file, c.file);
    }
    EXPECT_EQ(zd::prImagePicture(1)->file, folder + "/") << "a missing key";
    EXPECT_EQ(zd::prImagePicture(5), nullptr);

    const struct {
        double twipsPerPixel;
        int32_t width, height;
    } sizes[] = {{15, 15930, 7200}, {12, 12744, 5760}};
    for (const auto& s : sizes) {
        zd::resetPrImageTable(s.twipsPerPixel, s.twipsPerPixel);
        EXPECT_EQ(zd::prImagePicture(0)->width, s.width);
        EXPECT_EQ(zd::prImagePicture(0)->height, s.height);
    }
    zd::resetPrImageTable();
}

TEST_F(PreviewSlip, DrawsFromACopyAndLeavesTheCallersBuffers) {
    Slip slip = fixtureSlip(0);
    for (auto& l : slip.lines) l = zd::Fnc_InitDMeisai();
    slip.lines[2].Name = "二番";
    slip.lines[5].Name = "五番";
    slip.lines[5].CorrectedQuantity = "0";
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
    EXPECT_EQ(sheet.lines[2], zd::Fnc_InitDMeisai());
    EXPECT_TRUE(surface.log.contains("# 19 @5.1,13.2 \"五番\"")) << "the second line drawn second";
    EXPECT_EQ(slip.lines, kept.lines);
    EXPECT_EQ(slip.head, kept.head);
}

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
        sheet.head.PartnerName = c.slipBlank ? Names{QString(QChar(0)) + "名", " ", ""} : Names{"", "", "仕入先"};
        EXPECT_EQ(zd::Fnc_GetCustomerNamePrintKind_Print(sheet), c.expected);
    }
}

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
