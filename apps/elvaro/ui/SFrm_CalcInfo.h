// The calculation settings "請求書計算設定": the base tax rate and the
// rounding of the tax in management record 39 (CalcInfoModel), written only
// on 登録.
#pragma once

#include "elvaro/core/CalcInfoModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace elvaro {

class SFrm_CalcInfo : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CalcInfo(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    void Command1_Click(int index);
    void Text1_Change();
    void Text1_KeyPress(int16_t& KeyAscii);
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    CalcInfoModel model_;
    bool cutting_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
