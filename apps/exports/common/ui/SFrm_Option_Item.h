// The item selection dialog of the exports: both item patterns of one item
// table (ItemPatterns.h), pattern 1 or 2 shown, the items output in column
// order on the left and the others in code order on the right; buttons move
// one or all items across, move an output item up or down, register both
// patterns or go back.
#pragma once

#include "datastore/Kanri.h"
#include "exports/common/core/ItemPatterns.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QStringList>
#include <array>

namespace exports {

class SFrm_Option_Item : public plat::ui::Form {
    Q_OBJECT

public:
    SFrm_Option_Item(ItemTable table, QWidget* owner);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command3;  // 0 down, 1 up
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::ListBox> List1;            // 0 output, 1 not output
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // moves
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    ItemTable table() const { return table_; }
    int shownPattern() const { return shown_; }

    bool Fnc_SetFKeyDisp();
    bool Fnc_KanriWrite();
    bool Fnc_SetItemString(QStringList& StrPara_Buff, QList<bool>& BlnPara_ItemCheck, int16_t& IntPara_ItemCount);
    bool Fnc_Shellsort(int IntPara_Index);
    bool Fnc_InputOnOffRead();

    void Combo1_Click();
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void Command3_Click(int Index);
    void List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    QList<int> outputCodes() const;

    ItemTable table_;
    std::array<zd::KanriRecord, 2> records_;
    int shown_ = 0;
    bool filled_ = false;
};

}  // namespace exports
