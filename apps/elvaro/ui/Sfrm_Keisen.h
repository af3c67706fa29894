// The ruled-line editor "罫線設定": the lines of SPRINT.KMB records 3-22 as
// the rows of List1, edited in the eight fields below it; the list is the
// working copy (KeisenModel) and only 登録 writes it.
#pragma once

#include "elvaro/core/KeisenModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace elvaro {

class Sfrm_Keisen : public plat::ui::Form {
    Q_OBJECT

public:
    explicit Sfrm_Keisen(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // ▼ ▲
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::Label* Picture1 = nullptr;  // the colour swatch
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    const KeisenModel& model() const { return model_; }

    void List1_Click();
    void List1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Text1_Change(int index);
    void Text1_KeyPress(int index, int16_t& KeyAscii);
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showRows();
    void selectRow(int row);
    void paintSwatch(int32_t colour);
    void chooseColour();
    void Fnc_WriteData();

    KeisenModel model_;
    bool filling_ = false;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
