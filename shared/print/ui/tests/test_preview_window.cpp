// The preview window offscreen with the fixture slip in the program's slip
// buffers, with and without a background picture: what it shows, scrolling,
// the close key, the caller's buffers left as they were, and the missing
// picture said once.
#include "preview_fixture.h"

#include "datastore/SystemPath.h"
#include "platform/text.h"
#include "platform/ui/testing/Script.h"
#include "print/ui/SFrm_PrImage.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace prtest;

namespace {

// Shows the preview window offscreen and reads its picture back as pixels. The fixture writes a
// picture list naming t1.png and puts a slip into the shared zd::PrintState, from which the window
// draws; the tests then build the form, show it and work its scroll bars and keys. Message boxes
// are answered by a Script that has to exist before Show().
class PreviewWindow : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        writeFile(zd::programFolder() + "/PicFile.ini",
                  plat::cp932::encode(QStringLiteral("[伝票イメージ]\r\n0File=t1.png\r\n")));
        // Follows the write above, so that a table held from before cannot stand in for the list
        // just written.
        zd::resetPrImageTable();
        everyItemOn(0, 0, 1);
        const Slip slip = fixtureSlip(0);
        zd::PrintState.Head = slip.head;
        zd::PrintState.Lines = slip.lines;
    }
    void TearDown() override {
        zd::resetPrImageTable();
        PreviewTest::TearDown();
    }
    // The mask drops the alpha byte, so only red, green and blue are compared.
    static int pixelsOtherThan(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF);
        return n;
    }
};

TEST_F(PreviewWindow, ShowsTheSlipOverItsPictureScrollsAndCloses) {
    const QRgb paper = qRgb(230, 240, 255);
    const struct {
        const char* name;
        bool picture;
        int16_t dataSource;
    } cases[] = {{"with the picture, slip data", true, 1}, {"without it, placeholders", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = zd::programFolder() + "/t1.png";
        // Both cases use the same folder; without this the second would still find the picture the
        // first one saved.
        QFile::remove(file);
        if (c.picture) {
            QImage form(1062, 480, QImage::Format_RGB32);
            form.fill(paper);
            ASSERT_TRUE(form.save(file));
        }
        zd::clearNotices();
        // Copies, not references, so the comparison at the end notices a change the window makes
        // to the shared buffers.
        const auto head = zd::PrintState.Head;
        const auto lines = zd::PrintState.Lines;
        plat::uitest::Script script;
        if (!c.picture) script.answer(plat::ui::vbOK);

        zd::SFrm_PrImage form({0, 0, true, c.dataSource, 27});
        form.Show();
        ASSERT_TRUE(form.isLoaded());
        EXPECT_EQ(form.caption(), "レイアウトイメージ");
        const QImage shown = form.picture();
        EXPECT_EQ(shown.size(), QSize(1062, 480));
        EXPECT_EQ(form.backgroundShown(), c.picture);
        const QRgb ground = c.picture ? paper : qRgb(255, 255, 255);
        EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, ground & 0xFFFFFF);
        // The ground is one flat colour, so pixels that differ from it come from the drawing of
        // the slip.
        EXPECT_GT(pixelsOtherThan(shown, ground), 1000) << "the slip is drawn";
        ASSERT_EQ(script.shown.size(), c.picture ? 0 : 1);
        if (!c.picture) {
            EXPECT_TRUE(script.shown[0].text.contains(file));
        }

        // Room for the whole picture: nothing to scroll.
        EXPECT_FALSE(form.HScroll1->isEnabled());
        EXPECT_FALSE(form.VScroll1->isEnabled());
        form.resize(500, 300);
        // Lets the resize reach the scroll bars before they are read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.HScroll1->isEnabled());
        ASSERT_TRUE(form.VScroll1->isEnabled());
        // The bars count 15 to a pixel: a view 280 pixels high hides 200 of the 480 and gives a
        // maximum of 3000.
        EXPECT_EQ(form.VScroll1->maximum(), (480 - form.Pic2->height()) * 15);
        EXPECT_EQ(form.HScroll1->maximum(), (1062 - form.Pic2->width()) * 15);
        // 150 / 15 = 10, so the picture moves 10 pixels to the left.
        form.HScroll1->setValue(150);
        form.VScroll1->setValue(form.VScroll1->maximum());
        EXPECT_EQ(form.Img1->x(), -10);
        EXPECT_EQ(form.Img1->y() + 480, form.Pic2->height()) << "scrolled to the bottom edge";

        QTest::keyClick(&form, Qt::Key_A);
        EXPECT_TRUE(form.isLoaded()) << "another key does nothing";
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_EQ(zd::PrintState.Head, head);
        EXPECT_EQ(zd::PrintState.Lines, lines);
    }
}

TEST_F(PreviewWindow, AMissingPictureIsSaidOnceAndAKindWithoutOneStaysEmpty) {
    plat::uitest::Script script;
    // One answer for two openings: the second has to stay silent.
    script.answer(plat::ui::vbOK);
    for (int i = 0; i < 2; ++i) {
        // The last number is the close key. With 27, as in the test above, Escape closes the
        // window; with 0 it does nothing, hence the Unload() below.
        zd::SFrm_PrImage form({0, 0, true, 1, 0});
        form.Show();
        EXPECT_FALSE(form.picture().isNull()) << "the slip drawn without the picture";
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isLoaded()) << "no close key in this program";
        form.Unload();
    }
    EXPECT_EQ(script.shown.size(), 1);

    // The list has an entry for 0 only. Kind 0 is drawn even when its file is missing, while kind
    // 5, without an entry, gives no picture at all.
    zd::SFrm_PrImage other({5, 0, true, 1, 27});
    other.Show();
    EXPECT_TRUE(other.picture().isNull());
    other.Unload();
}

}  // namespace
