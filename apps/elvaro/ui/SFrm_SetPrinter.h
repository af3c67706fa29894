// The printer settings dialog "印刷設定": the printer invoices are printed
// on and, optionally, the paper size set on it (record 300 of the three
// layout files, PrinterSettingsModel). The records are read when it opens
// and written only by 登録. The custom paper size group stays hidden: the
// register stores it off.
#pragma once

#include "elvaro/core/PrinterSettingsModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace elvaro {

class SFrm_SetPrinter : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_SetPrinter(QWidget* owner = nullptr);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ComboBox* Combo1 = nullptr;         // the installed printers
    plat::ui::CheckBox* Chk_Paper = nullptr;
    plat::ui::ComboBox* Cmb_PaperSize = nullptr;  // the chosen printer's papers, each with its number
    plat::ui::CheckBox* Check1 = nullptr;         // custom paper size (hidden)
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // custom width, height (hidden)
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // 0 register, 1 back

    bool Fnc_WriteData();
    bool Fnc_SetFKeyDisp();
    PrinterFields screenFields() const;
    const PrinterSettingsModel& model() const { return model_; }

    void Combo1_Click();
    void Chk_Paper_Click();
    void Check1_Click();
    void Command1_Click(int Index);
    void Text1_Change(int Index);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);
    void Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    PrinterSettingsModel model_;
    bool busy_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
