// The customer lookup dialog: a key kind (customer number, company name,
// store name), the start of a key, and up to 100 customers from there on in
// key order; the chosen customer's record number is handed back through
// HelpSelected and HelpSelectNo. It reads through the customer search of the
// read set only and writes nothing.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QList>
#include <cstdint>

namespace zd {

// The answer of the lookup dialogs: the caller clears both before showing one.
extern bool HelpSelected;
extern int32_t HelpSelectNo;
// 0 standard; 1 the company-name list (each company name once).
extern int16_t TokuisakiHelpMode;
// The key kind chosen last; the dialog opens on it.
extern int16_t TokuisakiHelpKind;

// Tab stops of a list box: the n widths (1-based in widths[1..n], as the
// callers pass them) times a quarter of the system font's average character
// width. True.
bool Fnc_SetListTabStop(plat::ui::ListBox* list, int16_t n, const QList<int32_t>& widths);

}  // namespace zd

namespace ledgerui {

class SFrm_TokuisakiHELP : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_TokuisakiHELP(QWidget* owner = nullptr);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Takes the chosen line's record number into the answer. False when no
    // line is chosen.
    bool Fnc_SelectListData();

    void Combo1_Click();
    void Combo1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void List1_DblClick();
    void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

    // Record number of line i of the list (0 when there is none).
    int32_t recordOfLine(int i) const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
};

// Clears the answer, shows the dialog modally over owner and gives the
// chosen record number (0 when none was chosen).
int32_t lookUpCustomer(QWidget* owner);

}  // namespace ledgerui
