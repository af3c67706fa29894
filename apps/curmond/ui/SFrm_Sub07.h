// The function-key assignment of the ten screen actions (the 80-byte block
// of management record 23). A registered assignment becomes the program's
// own at once.
#pragma once

#include "datastore/FKey.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub07 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub07(QWidget* owner);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::ListBox* List2 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_List2SReset();
    bool Fnc_FkeyWrite();
    bool Fnc_SetFKeyDisp();

    void List2_DblClick();
    // Enter assigns the key as a double click does.
    void List2_KeyPress(int16_t& KeyAscii);
    void Command2_Click(int index);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    zd::FKeySetting buffer_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
