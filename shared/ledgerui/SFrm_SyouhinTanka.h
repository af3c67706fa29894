// The unit price entry dialog: one price of one customer or customer group
// for one product, entered or changed in the main window's current view
// (the customer or group fixed and the product asked for, or the product
// fixed and the customer or group asked for), registered through the unit
// price writer, and shown in the main window's list.
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/Kanri.h"
#include "ledgerui/PriceKeyFrames.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace ledgerui {

class SFrm_C_G_TMain;

class SFrm_SyouhinTanka : public plat::ui::Form, public PriceKeyFrames {
    Q_OBJECT

public:
    explicit SFrm_SyouhinTanka(SFrm_C_G_TMain* main);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ComboBox* Cmd_DataKbn = nullptr;  // 0 customer, 1 customer group
    plat::ui::ControlArray<plat::ui::CheckBox> Chk_Genka0;
    plat::ui::ControlArray<plat::ui::Label> Lbl_S0;     // 0 cost, 1 selling price
    plat::ui::ControlArray<plat::ui::TextBox> Txt_T0;   // 0 cost, 1 selling price
    plat::ui::CommandButton* OKButton = nullptr;
    plat::ui::CommandButton* CancelButton = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // The price shown and its record (0: the pair has none yet).
    const zd::CGTankaRecord& record() const { return record_; }
    int32_t recordNo() const { return recordNo_; }

    bool Fnc_TextAndLabelInitInfo();
    bool Fnc_ClearDispData();
    bool Fnc_SetFKeyDisp();
    bool Fnc_DefaultDataDisp();
    bool Fnc_SelectData_Disp();
    bool Fnc_MoveTextBox();
    void Fnc_Text_T_Change(int index);
    void Fnc_Text_T_KeyPress(int index, int16_t& KeyAscii);
    void Fnc_Text_T_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Fnc_Text_T_LostFocus(int index);
    void Fnc_Check_GotFocus(int index);
    void Fnc_Check_LostFocus(int index);

    void Chk_Genka0_Click();
    void Chk_Genka0_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Cmd_DataKbn_Click();
    void Txt_Std_KeyDown(int kind, int16_t& KeyCode, int16_t Shift);
    void Txt_Std_LostFocus(int kind);
    void Command0x_Click(int kind, int index);
    void Command4_Click(int index);
    void Command4_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Cmd_Clear_Click(int index);
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    // The kind of the key the dialog asks for: the product in views 0 and
    // 2, the customer or group of the kind list in view 1.
    int askedKind() const;
    // The key box left: the pair of its number shown, or the dialog
    // emptied. False when the clerk kept the prices typed for the pair
    // shown (the box shows its number again, the cursor in it).
    bool checkKey(int kind);
    // The box of kind shows the number of the key selected.
    void showSelectedKey(int kind);
    // A price box's text as it is left: formatted, or as typed when it is
    // no number or too wide (registration refuses it then).
    QString formattedPrice(int index, const QString& text) const;
    // The format of price box index; empty for no number or one too wide.
    QString priceFormat(int index, const QString& text) const;
    void focusPriceBox(int from, int step);

    SFrm_C_G_TMain* main_;
    zd::CGTankaRecord record_;
    int32_t recordNo_ = 0;
    int16_t costRoundKind_ = 5;
    int16_t sellingRoundKind_ = 5;
    int lastPriceBox_ = 1;
    bool priceGuard_ = false;
    // The prices as the pair was shown, against what the boxes show now.
    UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace ledgerui
