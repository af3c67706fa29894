// The paper-width dialog "設定用紙の指定": whether the automatic paper
// search looks for the widest paper that fits the slip form or for one of a
// given width from 10 to 15 inches. It changes the automatic paper choice
// only when it closes with OK.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace zd {

// The automatic paper choice of the print settings: kept for the program
// run; the print settings dialog sets it to widest, 11.0 before it shows
// the paper-width dialog.
struct AutoPaperChoice {
    bool widest = true;
    float width = 11.0f;  // inches, when not widest
};
extern AutoPaperChoice AutoPaper;

class SFrm_PaperSet : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_PaperSet(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Select;  // 0 widest, 1 a given width
    plat::ui::TextBox* Txt_Width = nullptr;
    plat::ui::Label* Lbl_Width = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;  // 0 OK, 1 Cancel

    void Opt_Select_Click(int index);
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    void applyEnableRule();
};

}  // namespace zd
