// The own slip number dialog: how the own slip numbers of a new data folder
// are given out and the first number. It writes no file; the result is left
// in the program-wide values for the caller to store. The back key (ESC)
// and the close box leave it without a choice.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub11 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub11(QWidget* owner);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Option1;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::Label* Label3 = nullptr;
    plat::ui::CommandButton* Command2 = nullptr;

    bool Fnc_SetFKeyDisp();
    void Option1_Click(int index);
    void Command2_Click();

    // Shows the dialog modally over owner: true when the register button
    // took a kind and start, false when it was left without.
    static bool choose(QWidget* owner);

protected:
    void Form_Load() override;
    // The register key does what the button that shows it does; the back
    // key leaves the dialog.
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    int selectedKind() const;  // -1 when none is selected
    bool chosen_ = false;
};

}  // namespace curmond
