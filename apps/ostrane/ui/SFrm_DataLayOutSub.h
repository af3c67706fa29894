// "データ項目設定": the settings of one layout item (fixed value, automatic
// calculation, and for fixed-length records its position, decimals, zero
// suppression, get style and additional data) and its replacement
// conditions. Works on copies; OK writes them back.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_DataLayOutSub : public plat::ui::Form {
    Q_OBJECT

public:
    // item: CommonItemBuff; conditions: ItemJyoukenList (the item's own);
    // fieldNo: JyoukenFieldNo; fileKind: ItemFileKind (1 fixed-length);
    // jyoukenAllowed: ItemJyoukenAllowed. Both are written only by OK.
    SFrm_DataLayOutSub(LayOutItem& item, JyoukenList& conditions, int16_t fieldNo, int fileKind,
                       bool jyoukenAllowed, QWidget* owner = nullptr);

    // Shown modally; ItemDlgResult (true after OK).
    bool exec();
    bool ItemDlgResult = false;

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::Label* Lbl_ItemName = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::Frame* Frm1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt1;
    plat::ui::Frame* Frm_State = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_State;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_State;
    plat::ui::CheckBox* Chk_Zero = nullptr;
    plat::ui::CheckBox* Chk_ZeoIsNull = nullptr;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_GetStyle;
    plat::ui::CheckBox* Chk_AddData = nullptr;
    plat::ui::ComboBox* Cmb_AddSpace = nullptr;
    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::ListView* ListView1 = nullptr;
    plat::ui::CommandButton* Cmd_Add = nullptr;
    plat::ui::CommandButton* Cmd_Edit = nullptr;
    plat::ui::CommandButton* Cmd_Delete = nullptr;
    plat::ui::CommandButton* Cmd_Std = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    // The conditions as the dialog holds them.
    const JyoukenList& conditions() const { return list_; }

    bool Fnc_AddJyouken(int n, const LayOutJyouken& condition);
    void Chk_Zero_Click();
    void Chk_AddData_Click();
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Cmd_Std_Click();
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    QStringList rowOf(int n, const LayOutJyouken& c) const;
    void rebuildRows();
    void setRowButtons();

    LayOutItem& item_;
    JyoukenList& target_;
    JyoukenList list_;
    int16_t fieldNo_;
    int fileKind_;
    bool allowed_;
};

}  // namespace ostrane
