// The customer number change dialog: gives the stored customer shown on the
// customer master screen a new customer number (the record and its
// customer-number key entry, under the customer lock). The screen sets
// zd::Gbl_CodeChangeRecNo, clears zd::Gbl_CodeChangeOK, shows the dialog
// modally and reads the customer again when Gbl_CodeChangeOK is set.
#pragma once

#include "datastore/Kanri.h"
#include "datastore/Tokui.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace gorvane {

class SFrm_CodeChange : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CodeChange(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // 0 old number (disabled), 1 new number
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    zd::TokuiRecord Typ_TokuiBuff = zd::Fnc_InitTokui();

    // Changes the number and shows the one message of the outcome. True when changed.
    bool Fnc_ChangeNo();
    bool Fnc_SetFKeyDisp();
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    void Command1_Click(int Index);
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    int16_t imeMode_ = 0;
    int16_t charKind_ = 0;
};

}  // namespace gorvane
