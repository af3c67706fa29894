// The input method mode settings (management records 8, 10, 22), and the
// dialog both per-item input settings share: one tab per registering
// program, its items with their values, and the list of values.
#pragma once

#include "curmond/core/InputItemTables.h"
#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <array>

namespace curmond {

class InputSettingsForm : public plat::ui::Form {
    Q_OBJECT

public:
    plat::ui::TabStrip* TabStrip1 = nullptr;
    std::array<QWidget*, kInputTabs> Frame1{};  // borderless, one per tab
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ControlArray<plat::ui::ListBox> List1;
    plat::ui::Label* Label1 = nullptr;
    plat::ui::ControlArray<plat::ui::ListBox> List2;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_SetTab();
    bool Fnc_DataSet();

    void Command1_Click(int index);
    void List1_Click(int index);
    void List2_DblClick();
    void List2_KeyPress(int16_t& KeyAscii);
    void TabStrip1_Click();

protected:
    InputSettingsForm(QWidget* owner, const InputSetting& setting);
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    // The register step over the three records in tab order.
    bool writeRecords();

    const InputSetting& setting_;
    std::array<zd::KanriRecord, kInputTabs> buffers_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

class SFrm_Sub05 : public InputSettingsForm {
    Q_OBJECT

public:
    explicit SFrm_Sub05(QWidget* owner);
    bool Fnc_IMEInfoWrite() { return writeRecords(); }
};

}  // namespace curmond
