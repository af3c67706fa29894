// The invoice date dialog: which date of a slip the invoices print in their
// detail lines, element 2 of the first number array of management record 39.
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub14 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub14(QWidget* owner);

    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Option1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_ReadData();
    bool Fnc_WriteData();
    void Command2_Click(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    zd::KanriRecord buffer_;
    bool noticeShown_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
