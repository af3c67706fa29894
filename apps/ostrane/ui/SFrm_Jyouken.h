// "条件設定": enters a replacement condition of one item or changes one: the
// condition values and up to two target fields with their contents.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_Jyouken : public plat::ui::Form {
    Q_OBJECT

public:
    // editJyouken: EditJyouken (for a change, the condition; on OK, the
    // result); editMode: JyoukenEditMode 0 add, 1 change; fieldNo:
    // JyoukenFieldNo, given to the condition stored.
    SFrm_Jyouken(LayOutJyouken& editJyouken, int16_t editMode, int16_t fieldNo, QWidget* owner = nullptr);

    // Shown modally; JyoukenDlgResult (true after OK).
    bool exec();
    bool JyoukenDlgResult = false;

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::ComboBox> Combo1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    bool Fnc_SetComboInitData();
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    LayOutJyouken& edit_;
    int16_t mode_;
    int16_t fieldNo_;
    QList<int16_t> targets_;  // field number of each entry of the target lists
};

}  // namespace ostrane
