// The output settings dialog of the slip export ("Excel出力設定"): whether a
// corrected value replaces the value in its column or has a column of its
// own, byte 0 of the pattern bytes of KANRI2 record 8.
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace exports {

class SFrm_Option_xlsOut : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Option_xlsOut(QWidget* owner);

    plat::ui::Frame* Fram_CorrectItem = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_CorrectItem;
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;

    bool Fnc_SetFKeyDisp();
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    void nextFocus();

    zd::KanriRecord record_;
    // The choice as loaded, against the one shown.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace exports
