// "読込ファイル": the data files a file-name rule found, in one folder. In
// choice mode (ReadFileListMode 1) every file starts chosen and OK returns
// the kept ones; in show-only mode (0) the list only shows them.
#pragma once

#include "ostrane/core/ReadFileRule.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_ReadFileList : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_ReadFileList(ReadFileList& list, QWidget* owner = nullptr);

    // Shown modally; true when a choice was confirmed (ReadFileListChosen).
    bool exec();

    plat::ui::ControlArray<plat::ui::Label> Lbl_ReadFile;
    plat::ui::ControlArray<plat::ui::ListBox> List1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    ReadFileList& list_;
};

}  // namespace ostrane
