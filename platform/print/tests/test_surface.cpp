// The picture surface: a background at its own size under the drawing, text
// by its top-left corner, lines in their style, at the picture's resolution.
#include "platform/print/surface.h"

#include <gtest/gtest.h>

namespace {

using plat::print::PictureSurface;

// QRect's bottom() and right() are inclusive, so <= covers the whole area. Pure red has a qGray of
// 87 (255 * 11 / 32) and counts as dark, so areas to probe must stay off the red background.
bool darkIn(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

TEST(PictureSurface, DrawsOverItsBackgroundAtItsResolution) {
    PictureSurface surface(QSize(300, 150), QSizeF(96, 96));
    EXPECT_DOUBLE_EQ(surface.printableWidth(), 300.0 / 96);
    EXPECT_DOUBLE_EQ(surface.pixelSize().height(), 1.0 / 96);
    QImage background(50, 40, QImage::Format_RGB32);
    background.fill(qRgb(255, 0, 0));
    surface.drawBackground(background);
    surface.setFont({QStringLiteral("ＭＳ ゴシック"), 12});
    // The position is in inches: 1.0 and 0.5 at 96 dots per inch put the text's corner at pixel
    // (96, 48), clear of the 50 by 40 background.
    surface.currentX = 1.0;
    surface.currentY = 0.5;
    ASSERT_TRUE(surface.printText(QStringLiteral("Ｗ")));
    EXPECT_GT(surface.currentX, 1.0);
    ASSERT_TRUE(surface.line({0.5, 1.25}, {2.5, 1.25}, plat::print::vbSolid, Qt::black));
    ASSERT_TRUE(surface.line({0.5, 1.4}, {2.5, 1.4}, plat::print::vbInvisible, Qt::black));

    const QImage image = surface.image();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0)) << "background top-left, unscaled";
    EXPECT_EQ(image.pixel(60, 10), qRgb(255, 255, 255));
    EXPECT_TRUE(darkIn(image, QRect(96, 48, 20, 20))) << "text below and right of its corner";
    EXPECT_FALSE(darkIn(image, QRect(60, 48, 30, 20)));
    // 1.25 inch * 96 is row 120, so rows 119 to 121 leave a row of slack on either side.
    EXPECT_TRUE(darkIn(image, QRect(100, 119, 100, 3))) << "the line at 1.25 inch";
    EXPECT_FALSE(darkIn(image, QRect(100, 133, 100, 3))) << "an invisible line";
}

}  // namespace
