// The data initialisation dialog: the ledgers to empty, the choice to
// restart the own slip numbering with the slips, and the initialise command.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub01 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub01(QWidget* owner);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ControlArray<plat::ui::CheckBox> Check1;
    plat::ui::CheckBox* Check2 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    bool Fnc_SetFKeyDisp();
    bool Fnc_DataInit();
    void Check1_Click(int index);
    void Command1_Click(int index);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
};

}  // namespace curmond
