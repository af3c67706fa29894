// The slip entry item settings: for each of the 51 items of the slip entry
// screen whether it takes input, must take input or takes none (the state
// bytes of management record 1).
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub02 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub02(QWidget* owner);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::ListBox> List1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_InputOnOffRead();
    bool Fnc_Shellsort(int IntPara_Index);
    bool Fnc_KanriWrite();
    bool Fnc_SetFKeyDisp();

    void Command1_Click(int index);
    void Command2_Click(int index);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    zd::KanriRecord buffer_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
