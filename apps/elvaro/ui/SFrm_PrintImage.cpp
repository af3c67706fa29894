/*
 * Draws one invoice page into an image and lets the user scroll it behind a viewport. Form_Load
 * reads the layout and takes the cell size, the paper and the page origin from the printer;
 * drawPage works only from those stored measures, and Form_Resize derives the scroll ranges from
 * the size of the finished image. So the order is measure, draw, resize. Measuring and drawing
 * share one current print device, which drawPage points at its own pictures and must set back to
 * null before they go out of scope.
 */
#include "elvaro/ui/SFrm_PrintImage.h"

#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/Mdl_Print.h"
#include "elvaro/core/InvoicePaper.h"
#include "elvaro/core/OnPaper.h"
#include "elvaro/core/SenderCheck.h"
#include "elvaro/ui/DialogCommon.h"
#include "elvaro/ui/LayoutImage.h"
#include "platform/print/device.h"
#include "platform/print/surface.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace elvaro {

using namespace plat::ui;

namespace {

// Twips are 1/1440 inch, so the resolution follows from the pixel size: at 15 twips to a pixel it
// is 1440 / 15 = 96 dpi.
constexpr int kTpp = kTwipsPerPixel;         // screen twips per pixel
constexpr double kScreenDpi = 1440.0 / kTpp;  // the picture's resolution
constexpr int kLargeChange = 100;             // twips
// Around the page's printable area.
const QColor kOffPage(0xD8, 0xD8, 0xD8);
const QColor kItemColour(0, 0, 255);

// Lays the text picture over the page in the items' colour, as far as each
// pixel of it is dark (its edges are smoothed).
void overlay(QImage& page, const QImage& text, const QColor& colour) {
    // The scan lines are read as QRgb, so both pictures must hold 32-bit pixels. If the sizes
    // differ, only the common part is mixed.
    for (int y = 0; y < page.height() && y < text.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(page.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(text.constScanLine(y));
        for (int x = 0; x < page.width() && x < text.width(); ++x) {
            const int ink = 255 - qGray(in[x]);
            if (ink == 0) continue;
            // A weighted mean: ink 0 would keep the page, 255 gives the full item colour. With ink
            // 51, a white page value of 255 and a colour value of 0 become (255 * 204 + 0) / 255 =
            // 204.
            auto mix = [ink](int under, int over) { return (under * (255 - ink) + over * ink) / 255; };
            out[x] = qRgb(mix(qRed(out[x]), colour.red()), mix(qGreen(out[x]), colour.green()),
                          mix(qBlue(out[x]), colour.blue()));
        }
    }
}

}  // namespace

SFrm_PrintImage::SFrm_PrintImage(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_PrintImage");
    setCaption(QStringLiteral("レイアウトイメージ"));
    setBorderStyle(Border::Sizable);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(14295, 7935);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);

    Picture2 = new QWidget(client());
    Picture2->setObjectName("Picture2");
    place(Picture2, {0, 0, 12075, 7545});
    Picture2->setAutoFillBackground(true);
    QPalette ground = Picture2->palette();
    ground.setColor(QPalette::Window, kOffPage);
    Picture2->setPalette(ground);
    Image1 = new QLabel(Picture2);
    Image1->move(0, 0);
    VScroll1 = new QScrollBar(Qt::Vertical, client());
    HScroll1 = new QScrollBar(Qt::Horizontal, client());
    place(VScroll1, {12120, 0, 375, 7605});
    place(HScroll1, {0, 7590, 12075, 345});

    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {12600, 90, 1575, 435}));
    Command1.add(new CommandButton(this, QStringLiteral("切替"), {12600, 660, 1575, 435}));
    Command1[0]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    Command1[1]->setToolTip(QStringLiteral("請求書と請求書控えを切り替えます。"));
    Command1.on(&CommandButton::Click, this, &SFrm_PrintImage::Command1_Click);
    // Scroll values are twips, the page's offset inside the viewport.
    connect(HScroll1, &QScrollBar::valueChanged, this, &SFrm_PrintImage::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &SFrm_PrintImage::VScroll1_Change);
}

void SFrm_PrintImage::Form_Load() {
    Command1[0]->setText(backCaption());
    QString damage;
    const bool read = readInvoiceLayout(layout_, damage);

    // The grid is measured on the printer the invoice prints on.
    preparePrinter(layout_);
    // No picture may be the current device while the grid is measured.
    setPrintDevice(nullptr);
    plat::print::Printer& printer = plat::print::printer();
    setPrintGrid(layout_.General);
    float left = 0, top = 0;
    Fnc_GetBaseSize(rowHeight_, columnWidth_, left, top);

    if (!read) {
        sayDamage(kReadFailed);
    } else if (!damage.isEmpty()) {
        sayDamage(damage);
    } else {
        // What the invoice will lack, before the picture hides it: items the
        // grid puts off the paper (left out here as in print), its sender.
        const QList<OffPaperItem> off =
            offPaperItems(layout_, positionLimits({rowHeight_, columnWidth_, left, top}, invoiceArea(layout_, &printer)));
        // Both notices share one message box, separated by a blank line; an empty notice adds
        // nothing.
        QStringList notices;
        for (const QString& n : {offPaperNotice(off), senderNotice(senderGaps(layout_))})
            if (!n.isEmpty()) notices << n;
        if (!notices.isEmpty()) MsgBox(notices.join(QStringLiteral("\r\n\r\n")), vbOKOnly + vbExclamation);
        // Must come before drawPage, which draws whatever items layout_ still holds.
        leaveOut(layout_, off);
    }

    page_ = printer.paperInches();
    const QPointF origin = printer.printableOrigin();
    // The printer reports inches, the form keeps twips: an unprintable edge of 0.25 inch becomes
    // 360.
    printable_ = QRectF(origin.x() * 1440, origin.y() * 1440, printer.printableWidth() * 1440,
                        printer.printableHeight() * 1440);
    // The picture starts at the corner of the sheet, not of the printable area, so the unprintable
    // edge is added to the margin. Fnc_SetPrintMargin takes the top value first, then the left
    // one.
    originX_ = layout_.General.leftMargin() + float(printable_.left());
    originY_ = layout_.General.topMargin() + float(printable_.top());
    Fnc_SetPrintMargin(originY_, originX_);
    const double printerTwipsPerPixel = printer.pixelSize().width() * 1440;
    // Printer pixels per screen pixel. At 600 dpi a printer pixel is 2.4 twips, so with 15 twips
    // to a screen pixel the ratio is 6.25. A printer that reports no pixel size gets 1.
    pixelRatio_ = printerTwipsPerPixel > 0 ? float(kTpp / printerTwipsPerPixel) : 1;

    // Without a paper size drawPage returns at once and the viewport stays without a page.
    ready_ = page_.width() > 0 && page_.height() > 0;
    drawPage();
    Form_Resize();
}

void SFrm_PrintImage::drawPage() {
    if (!ready_) return;
    // A paper width of 8.27 inches at 96 dpi is 793.92, rounded to 794 pixels.
    const QSize pixels(int(std::lround(page_.width() * kScreenDpi)), int(std::lround(page_.height() * kScreenDpi)));
    plat::print::PictureSurface page(pixels, QSizeF(kScreenDpi, kScreenDpi));
    const QRectF area(printable_.left() / 1440, printable_.top() / 1440, printable_.width() / 1440,
                      printable_.height() / 1440);
    // The whole sheet is greyed first and the printable area painted over it; the other way round
    // the grey would cover everything.
    page.fillBox(QRectF(QPointF(0, 0), page_), kOffPage);
    page.fillBox(area, vbColor(vbWindowBackground));

    // Lines about as thick as printed, and never thinner than a pixel.
    const float ratio = pixelRatio_;
    setPrintDevice(&page);
    drawRuledLines(layout_.Lines, [ratio](int16_t width) {
        return int16_t(std::nearbyint(double(width) / ratio + 1));
    });

    // The texts go onto a picture of their own, laid over the page in the
    // items' colour; each character stands where the printer puts it.
    plat::print::PictureSurface text(pixels, QSizeF(kScreenDpi, kScreenDpi));
    setPrintDevice(&text);
    plat::print::Printer& printer = plat::print::printer();
    const float h = rowHeight_, w = columnWidth_, x0 = originX_, y0 = originY_;
    drawLayoutItems(layout_, invoiceView_, [&](float column, float row, const QString& s) {
        // The widths are measured on the printer in the font now set on the text picture;
        // otherwise the characters would advance by the widths of some other font.
        printer.setFont(text.font());
        const float x = (column - 1) * w + x0, y = row * h + y0;
        double advance = 0;  // inches
        bool ok = true;
        for (qsizetype i = 0; i < s.size(); ++i) {
            // A surrogate pair is printed and measured as one character; the i += n - 1 below
            // skips its second half.
            const qsizetype n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
            const QString c = s.mid(i, n);
            // Fnc_PrintAt stands before ok, so the remaining characters are still drawn after one
            // has failed.
            ok = Fnc_PrintAt(x + float(advance * 1440), y, c) && ok;
            advance += printer.textWidth(c);
            i += n - 1;
        }
        return ok;
    });
    // page and text are locals; a device left pointing at either would dangle after the return.
    setPrintDevice(nullptr);

    picture_ = page.image();
    overlay(picture_, text.image(), kItemColour);
    Image1->setPixmap(QPixmap::fromImage(picture_));
    Image1->resize(picture_.size());
}

void SFrm_PrintImage::Form_Resize() {
    // The viewport takes what the buttons leave.
    const QSize area = client()->size();
    // The button column keeps its design width of 14295 - 12075 = 2220 twips, and the viewport
    // never shrinks below one pixel.
    const int buttons = twipsToPx(14295 - 12075), hHeight = twipsToPx(345), vWidth = twipsToPx(375);
    const int width = std::max(1, area.width() - buttons), height = std::max(1, area.height() - hHeight - 1);
    Picture2->setGeometry(0, 0, width, height);
    VScroll1->setGeometry(width + 1, 0, vWidth, height);
    HScroll1->setGeometry(0, height + 1, width, hHeight);
    for (CommandButton* b : Command1) b->move(width + vWidth + twipsToPx(105), b->y());
    const struct {
        QScrollBar* bar;
        int extra;  // twips
    } bars[] = {{HScroll1, (Image1->width() - Picture2->width()) * kTpp},
                {VScroll1, (Image1->height() - Picture2->height()) * kTpp}};
    for (const auto& b : bars) {
        b.bar->setMinimum(0);
        b.bar->setPageStep(kLargeChange);
        b.bar->setSingleStep(kLargeChange / 4);
        b.bar->setEnabled(b.extra > 0);
        b.bar->setMaximum(std::max(0, b.extra));
    }
    // Applied directly, because valueChanged is not emitted when the value stays the same.
    HScroll1_Change(HScroll1->value());
    VScroll1_Change(VScroll1->value());
}

void SFrm_PrintImage::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Form_Resize();
}

// Scrolling right moves the page left: a value of 1410 puts it at -94 pixels when a pixel is 15
// twips.
void SFrm_PrintImage::HScroll1_Change(int value) { Image1->move(-value / kTpp, Image1->y()); }

void SFrm_PrintImage::VScroll1_Change(int value) { Image1->move(Image1->x(), -value / kTpp); }

void SFrm_PrintImage::Command1_Click(int index) {
    if (index == 0) {
        Unload();
        return;
    }
    invoiceView_ = !invoiceView_;
    // The other view starts at its top left corner. A disabled bar has the maximum 0 and already
    // stands there.
    if (HScroll1->isEnabled()) HScroll1->setValue(0);
    if (VScroll1->isEnabled()) VScroll1->setValue(0);
    // The lines are read again; the items are those read at opening.
    KeisenTable table{};
    QList<RuledLine> lines;
    bool damaged = false;
    // If the lines cannot be read, those already in layout_ are drawn again. The grid and origin
    // are not measured anew.
    if (readRuledLines(table, lines, damaged)) layout_.Lines = lines;
    drawPage();
}

void SFrm_PrintImage::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Command 1 means going back in the shared key numbering, but that button has index 0 here.
    if (dialogCommandOfKey(KeyCode, false) == 1) Command1_Click(0);
}

// The same position as in drawPage, in pixels. Text row r lies r cells below the origin while line
// row r lies r - 1 below it, so text row 1 and line row 2 share one height.
QPointF SFrm_PrintImage::textPixel(float column, float row) const {
    return {((column - 1) * columnWidth_ + originX_) / kTpp, (row * rowHeight_ + originY_) / kTpp};
}

QPointF SFrm_PrintImage::linePixel(float column, float row) const {
    return {((column - 1) * columnWidth_ + originX_) / kTpp, ((row - 1) * rowHeight_ + originY_) / kTpp};
}

}  // namespace elvaro
