/*
 * Two surfaces to print on without a printer: one paints into a QImage, the other writes each call
 * as a log line in the format of the recording printer. Callers give positions and sizes in
 * inches; the picture turns them into pixels with its own dots per inch for each axis. Both keep a
 * current position that text moves to the right and a line moves to its end, while boxes leave it
 * alone. The order of calls therefore decides where text lands.
 */
#include "platform/print/surface.h"

#include "platform/print/fonts.h"
#include "platform/print/recording.h"
#include "platform/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace plat::print {

namespace {

// Any other value gives a solid line, vbInvisible too, so line() has to sort that one out before
// it asks.
Qt::PenStyle penStyle(int16_t style) {
    switch (style) {
        case vbDash: return Qt::DashLine;
        case vbDot: return Qt::DotLine;
        case vbDashDot: return Qt::DashDotLine;
        case vbDashDotDot: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

QString quoted(const QString& text) { return '"' + text + '"'; }

}  // namespace

// ------------------------------------------------------------ PictureSurface

struct PictureSurface::State {
    QImage image;
    QSizeF dpi;
    Font font{QStringLiteral("ＭＳ ゴシック"), 10};
    FontChoice family;
    QFont qfont;
    bool transparent = true;

    // Must run after each change of font or dpi, since measuring and drawing use the cached qfont.
    // A size of 0 or less counts as 10 points, and the result is at least one pixel: 10 points at
    // 150 dpi are 20.83, rounded to 21.
    void applyFont() {
        family = installedFamily(font.name);
        qfont = QFont(family.family);
        // Pixels of this picture, so that the size does not follow the screen.
        qfont.setPixelSize(qMax(1, qRound((font.size > 0 ? font.size : 10) * dpi.height() / 72)));
        qfont.setBold(font.bold);
        // Without kerning a letter's advance does not depend on its neighbour, so text printed in
        // pieces ends where the whole would.
        qfont.setKerning(false);
    }
};

// A new QImage holds undefined pixels, hence the fill. The dpi must be set before applyFont(),
// which computes the pixel size from it.
PictureSurface::PictureSurface(QSize pixels, QSizeF dotsPerInch) : d_(std::make_unique<State>()) {
    d_->image = QImage(pixels, QImage::Format_RGB32);
    d_->image.fill(Qt::white);
    d_->dpi = dotsPerInch;
    d_->applyFont();
}

PictureSurface::~PictureSurface() = default;

// Painted unscaled from the top left corner over whatever is there, so it belongs before any text
// or lines.
void PictureSurface::drawBackground(const QImage& picture) {
    QPainter p(&d_->image);
    p.drawImage(QPointF(0, 0), picture);
}

QImage PictureSurface::image() const { return d_->image; }

Font PictureSurface::font() const { return d_->font; }

void PictureSurface::setFont(const Font& font) {
    d_->font = font;
    d_->applyFont();
}

QString PictureSurface::fontFamily() const { return d_->family.family; }

// A null string when the font asked for is used as it is.
QString PictureSurface::fontSubstitute() const {
    return d_->family.substituted ? d_->family.family : QString();
}

// Blank text paints nothing on a transparent surface, but on an opaque one it still whites out its
// place. In both cases the position moves on by its width.
bool PictureSurface::printText(const QString& text) {
    if (!text.trimmed().isEmpty() || !d_->transparent) {
        QPainter p(&d_->image);
        p.setFont(d_->qfont);
        p.setPen(Qt::black);
        const QFontMetricsF m(d_->qfont);
        // The current position is the top of the text, while drawText() wants the baseline. At 1
        // inch down, 150 dpi and an ascent of 18 pixels the baseline is at 168, and the white box
        // below starts again at 150.
        const QPointF origin(currentX * d_->dpi.width(), currentY * d_->dpi.height() + m.ascent());
        if (!d_->transparent) {
            p.fillRect(QRectF(origin.x(), origin.y() - m.ascent(), m.horizontalAdvance(text), m.height()),
                       Qt::white);
        }
        p.drawText(origin, text);
    }
    currentX += textWidth(text);
    return true;
}

double PictureSurface::textWidth(const QString& text) const {
    return QFontMetricsF(d_->qfont).horizontalAdvance(text) / d_->dpi.width();
}

// The height of one line in the current font, whatever the text.
double PictureSurface::textHeight(const QString&) const {
    return QFontMetricsF(d_->qfont).height() / d_->dpi.height();
}

// An invisible line, or one without length, draws nothing but still moves the current position to
// its end.
bool PictureSurface::line(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) {
    if (drawStyle != vbInvisible && from != to) {
        QPainter p(&d_->image);
        QPen pen(colour);
        pen.setStyle(penStyle(drawStyle));
        pen.setWidth(1);
        p.setPen(pen);
        p.drawLine(QPointF(from.x() * d_->dpi.width(), from.y() * d_->dpi.height()),
                   QPointF(to.x() * d_->dpi.width(), to.y() * d_->dpi.height()));
    }
    currentX = to.x();
    currentY = to.y();
    return true;
}

bool PictureSurface::fillBox(const QRectF& box, const QColor& colour) {
    QPainter p(&d_->image);
    p.fillRect(QRectF(box.left() * d_->dpi.width(), box.top() * d_->dpi.height(), box.width() * d_->dpi.width(),
                      box.height() * d_->dpi.height()),
               colour);
    return true;
}

// The painter has no brush, so the inside keeps what was there. The pen is one pixel wide at any
// dpi.
bool PictureSurface::outlineBox(const QRectF& box, const QColor& colour) {
    QPainter p(&d_->image);
    p.setPen(QPen(colour, 1));
    p.drawRect(QRectF(box.left() * d_->dpi.width(), box.top() * d_->dpi.height(), box.width() * d_->dpi.width(),
                      box.height() * d_->dpi.height()));
    return true;
}

bool PictureSurface::transparent() const { return d_->transparent; }
void PictureSurface::setTransparent(bool on) { d_->transparent = on; }
double PictureSurface::printableWidth() const { return d_->image.width() / d_->dpi.width(); }
double PictureSurface::printableHeight() const { return d_->image.height() / d_->dpi.height(); }
QSizeF PictureSurface::pixelSize() const { return {1.0 / d_->dpi.width(), 1.0 / d_->dpi.height()}; }

// ------------------------------------------------------------ RecordingSurface

RecordingSurface::RecordingSurface(QSizeF size, QSizeF pixel) : size_(size), pixel_(pixel) {}

// Logged on each call, even when the font is the same as before.
void RecordingSurface::setFont(const Font& font) {
    font_ = font;
    log << QStringLiteral("font %1 %2 bold %3").arg(quoted(font_.name), QString::number(font_.size)).arg(font_.bold ? 1 : 0);
}

QString RecordingSurface::fontFamily() const { return installedFamily(font_.name).family; }

QString RecordingSurface::fontSubstitute() const {
    const FontChoice c = installedFamily(font_.name);
    return c.substituted ? c.family : QString();
}

// Logged at the position before it moves. Unlike on the picture, text of spaces is written too;
// only empty text is left out.
bool RecordingSurface::printText(const QString& text) {
    if (!text.isEmpty()) log << textLogLine({currentX, currentY}, text);
    currentX += textWidth(text);
    return true;
}

// The same measure as the recording printer's, so that a layout gives the same positions on both.
double RecordingSurface::textWidth(const QString& text) const {
    return cp932::byteLength(text) * font_.size / 2 / 72;
}

double RecordingSurface::textHeight(const QString&) const { return font_.size / 72; }

// Every line is logged, also an invisible one or one without length, with its style number telling
// them apart.
bool RecordingSurface::line(QPointF a, QPointF b, int16_t style, const QColor& colour) {
    log << lineLogLine(a, b, style, colour);
    currentX = b.x();
    currentY = b.y();
    return true;
}

bool RecordingSurface::fillBox(const QRectF& box, const QColor& colour) {
    log << boxLogLine(box, colour, true);
    return true;
}

bool RecordingSurface::outlineBox(const QRectF& box, const QColor& colour) {
    log << boxLogLine(box, colour, false);
    return true;
}

// Only a change is logged; setting the present value again leaves no line.
void RecordingSurface::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    log << QStringLiteral("transparent %1").arg(on ? 1 : 0);
}

}  // namespace plat::print
