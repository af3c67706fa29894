// "設定ファイルの追加" / "設定ファイルの編集": one settings entry (its name, the
// import settings file, how data files are chosen with the default data file
// or folder, the move folder and the printer pattern), worked on in
// SetFileWork; only the name and the settings file are checked.
#pragma once

#include "ostrane/core/ReadFileRule.h"
#include "ostrane/core/SetFileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_EDITSetFile : public plat::ui::Form {
    Q_OBJECT

public:
    // state: SetFileWork, SetFileAddMode in; SetFileWork, SetFileEditOK out.
    // readFiles: the list the rule dialog's test shows.
    SFrm_EDITSetFile(SetFileDialogState& state, ReadFileList& readFiles, QWidget* owner = nullptr);

    // Shown modally; true after an OK that passed its checks.
    bool exec();

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ComboBox* Cmb_ReadFile = nullptr;
    plat::ui::CommandButton* Cmd_ReadFile = nullptr;
    plat::ui::ComboBox* Cmb_Pattern = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Cmb_ReadFile_Click();
    void Cmd_ReadFile_Click();
    void Command1_Click(int index);
    bool Fnc_GetReadFileName(QString& fileName, int index);
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    SetFileDialogState& state_;
    ReadFileList& readFiles_;
};

}  // namespace ostrane
