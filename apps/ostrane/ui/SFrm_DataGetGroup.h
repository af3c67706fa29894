// "データ取込設定": the import keys of the layout settings being edited (the
// customer group, how a read slip finds its customer and its products, and
// the import mark written back into a fixed-length data file).
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <functional>

namespace ostrane {

// What the layout dialogs ask of the main window about its read slips.
struct ReadSlipHooks {
    std::function<int32_t()> readCount;  // ReadCount: read slips held
    std::function<void()> inputNew;      // Fnc_InputNew: empties them for a new input
};

inline const QString kMsgReadDataExists = QStringLiteral(
    "読込データが存在します。\r\n登録する場合は、読込データは初期化されます。\r\nよろしいですか？");

class SFrm_DataGetGroup : public plat::ui::Form {
    Q_OBJECT

public:
    // workHeader: the layout editor's WorkHeader (FileKind and RecordSize
    // read, the import keys written by OK).
    SFrm_DataGetGroup(LayOutFileHeader& workHeader, const ReadSlipHooks& hooks, QWidget* owner = nullptr);

    // Shown modally; true after OK.
    bool exec();

    plat::ui::Label* Label1 = nullptr;
    plat::ui::TextBox* Txt_Group = nullptr;
    plat::ui::CommandButton* Cmd_Group = nullptr;
    plat::ui::Label* Lbl_Group = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ComboBox* Cmb_Customer = nullptr;
    plat::ui::ComboBox* Cmb_Goods = nullptr;
    plat::ui::Frame* Frm_GetMark = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label3;
    plat::ui::ComboBox* Cmb_CheckMark = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    bool Fnc_ShowGroupName(const QString& text);
    void Txt_Group_Change();
    void Cmd_Group_Click();
    void Cmb_CheckMark_Click();
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    bool markAllowed() const;

    LayOutFileHeader& header_;
    ReadSlipHooks hooks_;
    bool ok_ = false;
};

}  // namespace ostrane
