// Drawing surfaces that are not printers: a picture that a window shows (a
// background image with the drawing on top, kept as one image), and a
// recorder that draws nothing and writes every call into a log in the format
// of the recording printers (recording.h), for tests. Both measure text as
// their kind of device does: the picture with the installed font, the
// recorder as the recording printers (a byte of code page 932 half the font
// size wide).
//
// Lengths are inches from the top-left corner, as on every Device.
#pragma once

#include "platform/print/device.h"

#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <memory>

namespace plat::print {

class PictureSurface final : public Device {
public:
    // A white picture of pixels.width() x pixels.height() at dotsPerInch
    // (horizontal, vertical).
    PictureSurface(QSize pixels, QSizeF dotsPerInch);
    ~PictureSurface() override;
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    // Paints picture at its own pixel size, top-left aligned, unscaled, over
    // what is there.
    void drawBackground(const QImage& picture);
    // The picture as drawn so far.
    QImage image() const;

    Font font() const override;
    void setFont(const Font& font) override;
    QString fontFamily() const override;
    QString fontSubstitute() const override;
    bool printText(const QString& text) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    bool line(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) override;
    bool fillBox(const QRectF& box, const QColor& colour) override;
    bool outlineBox(const QRectF& box, const QColor& colour) override;
    bool transparent() const override;
    void setTransparent(bool on) override;
    double printableWidth() const override;
    double printableHeight() const override;
    QSizeF pixelSize() const override;

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Log lines as the recording printers write them: font, text, line, fill,
// box, transparent and notes ("# ...").
class RecordingSurface final : public Device {
public:
    // A surface of size inches whose pixels are pixel inches large.
    explicit RecordingSurface(QSizeF size, QSizeF pixel = {1.0 / 96, 1.0 / 96});

    QStringList log;

    Font font() const override { return font_; }
    void setFont(const Font& font) override;
    QString fontFamily() const override;
    QString fontSubstitute() const override;
    bool printText(const QString& text) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    bool line(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) override;
    bool fillBox(const QRectF& box, const QColor& colour) override;
    bool outlineBox(const QRectF& box, const QColor& colour) override;
    bool transparent() const override { return transparent_; }
    void setTransparent(bool on) override;
    double printableWidth() const override { return size_.width(); }
    double printableHeight() const override { return size_.height(); }
    QSizeF pixelSize() const override { return pixel_; }
    void note(const QString& text) override { log << "# " + text; }
    bool takesNotes() const override { return true; }

private:
    QSizeF size_;
    QSizeF pixel_;
    Font font_{QStringLiteral("ＭＳ ゴシック"), 10};
    bool transparent_ = true;
};

}  // namespace plat::print
