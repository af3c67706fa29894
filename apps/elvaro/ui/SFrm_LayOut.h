// The layout base settings dialog "請求レイアウト設定": the grid's row
// height and column width (from a font or fixed in twips), the margins, the
// rows of a detail line and the detail lines of a page, the thousands
// separators (general records 1 and 2 of SPRINT.KMB, LayoutBaseModel); and
// the buttons that open the other layout dialogs. The records are read when
// it opens and written only by 登録.
#pragma once

#include "elvaro/core/LayoutBaseModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>
#include <functional>

namespace elvaro {

class SFrm_LayOut : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_LayOut(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Frame> Frame1;  // 0 基準の高さ, 1 基準の幅
    plat::ui::Frame* Frame2 = nullptr;                // マージン設定
    plat::ui::Frame* Frame3 = nullptr;                // データ設定
    plat::ui::Frame* Frame4 = nullptr;                // 3桁句切のカンマ設定
    // 0 fixed height, 1 height from the font, 2 fixed width, 3 width from the font
    plat::ui::ControlArray<plat::ui::OptionButton> Option1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;   // fixed height, fixed width
    plat::ui::ControlArray<plat::ui::ComboBox> Combo1;  // height font, width font
    plat::ui::ControlArray<plat::ui::TextBox> Text2;   // height font size, width font size
    plat::ui::ControlArray<plat::ui::TextBox> Text3;   // top margin, left margin
    plat::ui::ControlArray<plat::ui::TextBox> Text4;   // rows per detail line, detail lines per page
    plat::ui::ControlArray<plat::ui::CheckBox> Check1;
    plat::ui::ControlArray<plat::ui::Label> Label1, Label2, Label3;
    // 0 register, 1 back, 2 ruled lines, 3 print positions, 4 standard,
    // 5 layout image, 6 own company
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    // The layout dialogs buttons 2, 3, 5 and 6 open; a test puts its own.
    std::function<void(QWidget*)> openKeisen, openItems, openPreview, openJisya;

    bool Fnc_InputCodeCheck(int16_t keyAscii) const { return LayoutBaseModel::Fnc_InputCodeCheck(keyAscii); }
    bool Fnc_SetFKeyDisp();
    // What the screen holds, as the register takes it.
    LayoutBaseFields screenFields() const;
    const LayoutBaseModel& model() const { return model_; }

    void Command1_Click(int Index);
    void Option1_Click(int Index);
    void Option1_KeyPress(int Index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    // The four text box arrays share their events; array is 1 to 4.
    void wireTexts(plat::ui::ControlArray<plat::ui::TextBox>& boxes, int array);
    void textChange(plat::ui::TextBox* box, int bytes);
    void textKeyPress(int16_t& KeyAscii);
    void textKeyDown(int array, int index, int16_t& KeyCode);
    void showFields(const LayoutBaseFields& f);

    LayoutBaseModel model_;
    bool busy_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
