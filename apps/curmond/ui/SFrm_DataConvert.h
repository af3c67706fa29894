// The old data conversion screen: which conversion, the older generation,
// its folder, the running step with its bar, and the start and back
// commands (back stops a running ledger conversion).
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_DataConvert : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_DataConvert(QWidget* owner);

    plat::ui::Frame* Frame1 = nullptr;  // コンバート種類
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Conv;
    plat::ui::Frame* Frame2 = nullptr;  // 旧データのプログラム名
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Kind;
    plat::ui::Label* Label1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command2 = nullptr;
    plat::ui::Label* Lbl_Msg = nullptr;
    plat::ui::ProgressBar* ProgressBar1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    bool Fnc_SetFKeyDisp();
    void Opt_Conv_Click(int index);
    void Command2_Click();
    void Command1_Click(int index);
    bool running() const { return running_; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    // The chosen generation, -1 when none is.
    int chosenKind() const;
    void askToStop();
    void convertLedgers(int kind);
    void convertLayouts(int kind);
    bool running_ = false;
};

}  // namespace curmond
