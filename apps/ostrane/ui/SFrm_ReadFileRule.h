// "読込ファイルのファイル名設定": the file-name rule of the settings entry
// being edited (extensions, a fixed text and its position, a date check),
// with a test that lists the files of the entry's data folder the rule on
// screen takes.
#pragma once

#include "ostrane/core/ReadFileRule.h"
#include "ostrane/core/SetFileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_ReadFileRule : public plat::ui::Form {
    Q_OBJECT

public:
    // work: the entry whose rule fields OK writes; testFolder: the folder the
    // test searches (RuleTestDataName); readFiles: the list the test shows.
    SFrm_ReadFileRule(SetFileEntry& work, const QString& testFolder, ReadFileList& readFiles,
                      QWidget* owner = nullptr);

    // Shown modally; true after OK.
    bool exec();

    plat::ui::Frame* Frm_Fix = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Fix;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Fix;
    plat::ui::Frame* Frm_Day = nullptr;
    plat::ui::CheckBox* Chk_Day = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Day;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_Day;
    plat::ui::TextBox* Txt_Day = nullptr;
    plat::ui::Label* Lbl_ExeName = nullptr;
    plat::ui::TextBox* Txt_ExeName = nullptr;
    plat::ui::CommandButton* Cmd_Test = nullptr;
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::Label* Lbl_Dummy = nullptr;

    void Chk_Day_Click();
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();
    void Cmd_Test_Click();

protected:
    void Form_Load() override;

private:
    SetFileEntry& work_;
    QString testFolder_;
    ReadFileList& readFiles_;
    bool ok_ = false;
};

}  // namespace ostrane
