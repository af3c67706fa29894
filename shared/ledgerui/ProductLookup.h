// The product lookup dialog shared by every program that asks for a
// product (the product ledger, slip entry, the unit price program and the
// import program's product registration), and the answer pair that every
// lookup dialog of a program hands back through.
//
//     zd::HelpSelected = false;  zd::HelpSelectNo = 0;
//     ledgerui::SFrm_SyouhinHELP dialog(this);
//     dialog.ShowModal();
//     if (zd::HelpSelected) ... read product zd::HelpSelectNo ...
//
// The dialog reads the product key tables of the read set (slots 3-17 and
// the management file in slot 0), which the program has opened.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace zd {

// The answer of the lookup dialogs: an entry was chosen, and its record
// number (1-based) in the ledger's data file. The caller clears both first.
extern bool HelpSelected;
extern int32_t HelpSelectNo;
// Index of the key kind last chosen in the product lookup; 0 at program start.
extern int16_t SyouhinHelpKind;

}  // namespace zd

namespace ledgerui {

class SFrm_SyouhinHELP : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_SyouhinHELP(QWidget* owner = nullptr);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Takes the selected line's record number into the answer. False, with
    // the answer left alone, when no line is selected.
    bool Fnc_SelectListData();

    void Combo1_Click();
    void Combo1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void List1_DblClick();
    void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
};

// Clears the answer, shows the dialog modally over owner and gives the
// chosen product's record number, 0 when none was chosen.
int32_t showProductLookup(QWidget* owner);

}  // namespace ledgerui
