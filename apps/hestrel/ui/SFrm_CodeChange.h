// The product number change dialog: gives the product shown on the product
// master screen a new product number. The screen sets RecordNo and clears
// Changed, shows the dialog modally and shows the product again when
// Changed is set.
#pragma once

#include "datastore/Goods.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace hestrel {

class SFrm_CodeChange : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CodeChange(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // 0 old number (disabled), 1 new number
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Handed over: the product's GOODS.KMB record number.
    int32_t RecordNo = 0;
    // Handed back: set after a change was tried, whatever its result.
    bool Changed = false;

    // Changes the number and shows the one message of the result. True when changed.
    bool Fnc_ChangeNo();
    bool Fnc_SetFKeyDisp();
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    void Command1_Click(int index);
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    zd::GoodsRecord record_;
    QString oldNo_;
    int16_t imeMode_ = 0;
    int16_t charKind_ = 0;
};

}  // namespace hestrel
