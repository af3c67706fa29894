/*
 * Draws one slip form with its data into an image and shows it in a scrollable window. Form_Load
 * does the drawing once: it loads the settings of the kind and pattern, puts the background and
 * then the slip on a picture surface, and hands the result to the label Img1. Form_Resize then
 * fits the viewport Pic2 and the two scroll bars to the window, and the scroll handlers move Img1
 * inside Pic2. Picture sizes and scroll values are in twips, widget sizes in pixels, so the code
 * converts between them with kTpp.
 */
#include "print/ui/SFrm_PrImage.h"

#include "platform/print/surface.h"
#include "platform/ui/convert.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/PrintNoticeBoxes.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

namespace zd {

namespace {

constexpr int kTpp = plat::ui::kTwipsPerPixel;
constexpr int kLargeChange = 100;  // twips

}  // namespace

SFrm_PrImage::SFrm_PrImage(const PrImageRequest& request, QWidget* owner) : Form(owner), request_(request) {
    installPrintNoticeBoxes();
    setCaption(QStringLiteral("レイアウトイメージ"));
    setBorderStyle(Border::Sizable);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(9600, 7200);
    Pic2 = new QWidget(client());
    Pic2->move(0, 0);
    Img1 = new QLabel(Pic2);
    Img1->move(0, 0);
    HScroll1 = new QScrollBar(Qt::Horizontal, client());
    VScroll1 = new QScrollBar(Qt::Vertical, client());
    // Scroll values are twips, as the picture's offset inside the viewport.
    connect(HScroll1, &QScrollBar::valueChanged, this, &SFrm_PrImage::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &SFrm_PrImage::VScroll1_Change);
}

void SFrm_PrImage::Form_Load() {
    Fnc_PrImageInit();
    const PrImagePicture* entry = prImagePicture(request_.kind);
    // A kind without a picture leaves the window empty and picture() null.
    if (!entry) return;

    primage::Sheet sheet;
    plat::print::Font font;
    loadPrImageSettings(request_.kind, request_.pattern, sheet, font);
    sheet.placeholders = request_.dataSource == 0;

    // The entry's size is in twips. The surface gets 1440 / kTpp pixels per inch, so one inch on
    // the slip matches one inch of the background; at 15 twips a pixel that is 96.
    const QSize pixels(entry->width / kTpp, entry->height / kTpp);
    plat::print::PictureSurface surface(pixels, QSizeF(1440.0 / kTpp, 1440.0 / kTpp));
    surface.setFont(font);
    QImage background;
    if (background.load(entry->file)) {
        // The background goes down before the slip, which would otherwise be covered by it.
        surface.drawBackground(background);
        background_ = true;
    } else {
        // The file name is part of the key, so each missing picture gets its own notice.
        noticeOnce(QStringLiteral("preview-picture:") + entry->file,
                   QStringLiteral("伝票の背景画像「%1」を読み込めません。\r\n"
                                  "背景画像なしで表示します。PicFile.ini の設定と画像ファイルを確認してください。")
                       .arg(entry->file));
    }
    if (request_.draw)
        Fnc_PrintPicDenpyouData(sheet, request_.kind, surface, PrintState.Head, PrintState.Lines);

    picture_ = surface.image();
    Img1->setPixmap(QPixmap::fromImage(picture_));
    Img1->resize(picture_.size());
    // The window grows by the thickness of both bars, so that the whole picture fits without
    // scrolling.
    setClientSizeTwips(entry->width + VScroll1->sizeHint().width() * kTpp,
                       entry->height + HScroll1->sizeHint().height() * kTpp);
    // Called directly because setting a size that the window already has brings no resize event.
    Form_Resize();
}

void SFrm_PrImage::Form_Resize() {
    const QSize area = client()->size();
    const int hHeight = HScroll1->sizeHint().height(), vWidth = VScroll1->sizeHint().width();
    Pic2->move(0, 0);
    // In a window no larger than a scroll bar the viewport keeps its last size instead of getting
    // a zero or negative one.
    if (area.height() - hHeight > 0) Pic2->resize(Pic2->width(), area.height() - hHeight);
    if (area.width() - vWidth > 0) Pic2->resize(area.width() - vWidth, Pic2->height());
    HScroll1->setGeometry(0, Pic2->height(), Pic2->width(), hHeight);
    VScroll1->setGeometry(Pic2->width(), 0, vWidth, Pic2->height());
    // How far the picture sticks out of the viewport, in twips: 700 pixels in a viewport of 600
    // give 100 * kTpp. Zero or less means that it fits.
    const struct {
        QScrollBar* bar;
        int extra;
    } bars[] = {{HScroll1, (Img1->width() - Pic2->width()) * kTpp},
                {VScroll1, (Img1->height() - Pic2->height()) * kTpp}};
    for (const auto& b : bars) {
        b.bar->setMinimum(0);
        b.bar->setPageStep(kLargeChange);
        if (b.extra <= 0) {
            // Lowering the maximum makes Qt pull the value back to 0, and the change handler then
            // returns the picture to the edge.
            b.bar->setMaximum(0);
            b.bar->setEnabled(false);
        } else {
            b.bar->setMaximum(b.extra);
            b.bar->setEnabled(true);
        }
    }
}

void SFrm_PrImage::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Form_Resize();
}

// Scrolling forward moves the picture the other way, hence the minus sign. The other coordinate is
// kept, so the two bars work independently.
void SFrm_PrImage::HScroll1_Change(int value) { Img1->move(-value / kTpp, Img1->y()); }

void SFrm_PrImage::VScroll1_Change(int value) { Img1->move(Img1->x(), -value / kTpp); }

void SFrm_PrImage::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // A closeKey of 0 turns the closing key off.
    if (request_.closeKey == 0 || KeyCode != request_.closeKey) return;
    KeyCode = 0;
    Unload();
}

void showSlipPreview(QWidget* owner, const PrImageRequest& request) {
    SFrm_PrImage form(request, owner);
    form.ShowModal();
}

}  // namespace zd
