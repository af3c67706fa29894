// The customer group list and the group edit dialog, shared by the programs
// that keep or choose groups. The caller sets GroupListMode and
// SelectedGroupNo and clears GroupChosen first (Group.h).
#pragma once

#include "datastore/Group.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace zd {

class SFrm_Sub15 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub15(QWidget* owner);

    plat::ui::ListView* ListView1 = nullptr;
    plat::ui::CommandButton* Cmd_Edit = nullptr;
    plat::ui::CommandButton* Cmd_Std = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // only (1) is shown

    bool Fnc_SetFKeyDisp();
    bool Fnc_DataRead();

    void Cmd_Edit_Click();
    void Cmd_Std_Click();
    void Command2_Click(int index);
    void ListView1_DblClick();
    void ListView1_KeyDown(int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    void chooseSelected();
    bool activated_ = false;
    bool ownFiles_ = false;
};

class SFrm_Sub15_1 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub15_1(QWidget* owner);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::Label* Lbl_Name = nullptr;
    plat::ui::TextBox* Txt_Name = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Option;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;

    bool Fnc_SetFKeyDisp();
    void Cmd_Option_Click(int index);
    void Command2_Click(int index);
    void Txt_Name_KeyPress(int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    GroupRecord record_;
    // The name and the group's settings as loaded, against what they are now.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace zd
