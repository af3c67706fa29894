// The spreadsheet output item settings: two patterns of slip items in
// column order (management records 17 and 19).
#pragma once

#include "datastore/Kanri.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <array>

namespace curmond {

class SFrm_Sub08 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub08(QWidget* owner);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::ListBox> List1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command3;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_InputOnOffRead();
    bool Fnc_Shellsort(int IntPara_Index);
    bool Fnc_KanriWrite();
    bool Fnc_SetFKeyDisp();

    void Combo1_Click();
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command3_Click(int index);
    void List1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    // Keeps the output list in the buffer of the pattern shown until now.
    bool keepShownPattern();

    std::array<zd::KanriRecord, 2> buffers_;  // records 17 and 19
    int shown_ = 0;
    bool shownFlag_ = false;
    // Patterns shown in the lists since load: only those are the user's to
    // store; one never shown keeps what the file holds.
    std::array<bool, 2> visited_{};
};

}  // namespace curmond
