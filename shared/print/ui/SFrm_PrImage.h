// The slip preview window "レイアウトイメージ": the picture of a slip kind's
// form with the slip drawn over it as it will print with a layout pattern,
// in a viewport with scroll bars. It is drawn once while it loads, from a
// copy of the program's slip buffers (PrintState.Head and Lines), which stay
// as they were. A background picture that is missing or cannot be read is
// said once (per picture file and program run) and the slip is drawn
// without it.
#pragma once

#include "platform/ui/Form.h"
#include "print/Mdl_PrImage.h"

#include <QImage>
#include <cstdint>

class QLabel;
class QScrollBar;

namespace zd {

struct PrImageRequest {
    int32_t kind = 0;        // slip kind 0..4
    int16_t pattern = 0;     // layout pattern 0..10
    bool draw = true;        // draw the slip (else the picture alone)
    int16_t dataSource = 0;  // 0 placeholders, other the slip buffers
    int16_t closeKey = 0;    // key code that closes the window; 0 none
};

class SFrm_PrImage : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_PrImage(const PrImageRequest& request, QWidget* owner = nullptr);

    QWidget* Pic2 = nullptr;    // the viewport
    QLabel* Img1 = nullptr;     // the finished picture inside it
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    // The finished picture (background and slip); null before loading or
    // for a kind without a picture.
    QImage picture() const { return picture_; }
    // Whether the background picture was drawn.
    bool backgroundShown() const { return background_; }

    void HScroll1_Change(int value);
    void VScroll1_Change(int value);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();

    PrImageRequest request_;
    QImage picture_;
    bool background_ = false;
};

// Opens the preview of the request modally over owner (the layout settings
// dialog's image buttons).
void showSlipPreview(QWidget* owner, const PrImageRequest& request);

}  // namespace zd
