// The own-company dialog "自社情報設定": the fifteen texts of SPRINT2.KMB
// records 53-67 that the invoice prints for items 3-17, edited as a working
// copy (JisyaInfoModel) and written only on 登録.
#pragma once

#include "elvaro/core/JisyaInfoModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace elvaro {

class SFrm_JisyaInfo : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_JisyaInfo(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    void Command1_Click(int index);
    void Text1_Change(int index);
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int index, int16_t& KeyAscii);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    JisyaInfoModel model_;
    bool cutting_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
