// The item move order: per section of a slip the order the cursor moves
// through the fields of the slip entry screen and the fields it stops at
// (management records 5 and 6).
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub03 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub03(QWidget* owner);

    QWidget* Picture1 = nullptr;  // the borderless container of the lists
    plat::ui::Label* Label2 = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::ListBox> List1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_DataSet();
    bool Fnc_DataWrite();
    bool Fnc_SetFKeyDisp();

    void Command1_Click(int index);
    void Command2_Click(int index);
    void List1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    zd::KanriRecord buffer5_;
    zd::KanriRecord buffer6_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
