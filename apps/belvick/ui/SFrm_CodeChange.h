// The own slip number change dialog: gives the stored slip shown on the slip
// entry window another own slip number (its header and its own slip number
// key entry, under the lock of management record 4). The window sets
// RecordNo, clears Changed, shows the dialog modally and calls the slip up
// again when Changed is set.
#pragma once

#include "datastore/DHead.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace belvick {

class SFrm_CodeChange : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CodeChange(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;           // 0 old number (disabled), 1 new number
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    int32_t RecordNo = 0;  // the slip header to change
    bool Changed = false;  // set once the change step ran

    // Changes the number and shows the one message of the outcome. True
    // when it ended normally (a refusal included).
    bool Fnc_ChangeNo();

    void Command1_Click(int Index);
    void Text1_GotFocus(int Index);
    void Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    zd::DHeadRecord header_;  // as read when the dialog loaded
};

}  // namespace belvick
