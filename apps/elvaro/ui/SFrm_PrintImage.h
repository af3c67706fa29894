// The layout preview "レイアウトイメージ": an invoice page as the layout
// files hold it, drawn once on a picture of the printer's page at screen
// resolution (the grid measured on the printer, so that the picture keeps
// to the printout) and shown in a viewport with scroll bars. "切替" turns
// between the invoice and its copy ("控え"). It writes nothing.
#pragma once

#include "elvaro/core/InvoiceLayout.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QImage>
#include <QRectF>

class QLabel;
class QScrollBar;

namespace elvaro {

class SFrm_PrintImage : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_PrintImage(QWidget* owner = nullptr);

    QWidget* Picture2 = nullptr;  // the viewport
    QLabel* Image1 = nullptr;     // the page inside it
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    void Command1_Click(int index);
    void HScroll1_Change(int value);
    void VScroll1_Change(int value);

    // The page as drawn (Picture1's image), the view shown, and what the
    // opening measured: the grid cell (twips) and the printable area on the
    // page (twips from its top-left corner).
    QImage picture() const { return picture_; }
    bool invoiceView() const { return invoiceView_; }
    float rowHeight() const { return rowHeight_; }
    float columnWidth() const { return columnWidth_; }
    QRectF printableArea() const { return printable_; }
    // Screen pixels of a grid position, for texts and for line ends.
    QPointF textPixel(float column, float row) const;
    QPointF linePixel(float column, float row) const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
    void drawPage();

    InvoiceLayout layout_;
    QImage picture_;
    QSizeF page_;          // inches
    QRectF printable_;     // twips
    float rowHeight_ = 0, columnWidth_ = 0;
    float originX_ = 0, originY_ = 0;  // twips on the page
    float pixelRatio_ = 1;
    bool invoiceView_ = true;
    bool ready_ = false;
};

}  // namespace elvaro
