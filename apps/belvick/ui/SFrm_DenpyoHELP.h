// The slip list dialog: a key kind (own slip number, partner slip number,
// order date, delivery date), a search text, and up to 100 live slips in
// that key's order from the text on; the chosen slip's header record number
// is handed back through zd::HelpSelected and zd::HelpSelectNo, which the
// caller clears first. It reads the slip keys of the read set and writes
// nothing.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace belvick {

// The key kind chosen last; the dialog opens on it.
extern int16_t DenpyoHelpKind;

class SFrm_DenpyoHELP : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_DenpyoHELP(QWidget* owner = nullptr);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Takes the selected line's record number into the answer. False when
    // no line is selected.
    bool Fnc_SelectListData();

    void Combo1_Click();
    void Combo1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void List1_DblClick();
    void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
};

}  // namespace belvick
