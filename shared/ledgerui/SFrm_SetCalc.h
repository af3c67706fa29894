// The two settings dialogs of a customer group: calculation and print
// settings, and strike-through settings. Both edit GroupSettingsWork only.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace zd {

class SFrm_SetCalc : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_SetCalc(QWidget* owner);

    plat::ui::Frame* Frm1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt1;
    plat::ui::Frame* Frm2 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt2;
    plat::ui::Frame* Frm_OverFlow = nullptr;
    plat::ui::CheckBox* Chk_OverFlow = nullptr;
    plat::ui::Frame* Frm_DecimalPoint = nullptr;
    plat::ui::Label* Lbl_DC_Suu = nullptr;
    plat::ui::ComboBox* Cmb_DP_Suu = nullptr;
    plat::ui::Label* Label1 = nullptr;
    plat::ui::ComboBox* Cmb_DP_Gentanka = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    bool overflowLoaded_ = false;  // the load reached the overflow box
};

class SFrm_Cancellationline : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Cancellationline(QWidget* owner);

    plat::ui::Label* Lbl_Cancellationline = nullptr;
    plat::ui::ComboBox* Cmb_Cancellationline = nullptr;
    plat::ui::ControlArray<plat::ui::Frame> Frame1;
    plat::ui::ControlArray<plat::ui::CheckBox> Chk_One;
    plat::ui::ControlArray<plat::ui::CheckBox> Chk_ALL;
    plat::ui::Frame* Frame2 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Zero;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    bool flagsLoaded_ = false;  // the load reached the column boxes
};

// The column names of the strike-through flags 0 to 18.
extern const char16_t* const kCancelLineColumns[19];

}  // namespace zd
