// The search-key rebuild dialog: the ledgers to rebuild, the two slip
// repairs, the progress of the running rebuild, and its cancel.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub10 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub10(QWidget* owner);

    plat::ui::ControlArray<plat::ui::CheckBox> Check1;
    plat::ui::CheckBox* Check2 = nullptr;
    plat::ui::CheckBox* Check3 = nullptr;
    plat::ui::Label* Label1 = nullptr;
    plat::ui::ProgressBar* ProgressBar1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    void Check1_Click(int index);
    void Command2_Click(int index);
    bool running() const { return running_; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    bool running_ = false;
};

}  // namespace curmond
