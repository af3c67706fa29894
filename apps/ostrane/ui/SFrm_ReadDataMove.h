// "読込データの移動": the data files of the last reading, all chosen at
// first, moved into a destination folder (by default the move folder of the
// settings entry in use), optionally into dated sub-folders (ReadDataMove.h).
#pragma once

#include "ostrane/core/ReadFileRule.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_ReadDataMove : public plat::ui::Form {
    Q_OBJECT

public:
    // files: ReadFilePaths and ReadFilePathCount of the main window; a
    // complete move empties them, a partial one leaves the files not moved.
    // notImported: the read slips not yet imported, which a complete move
    // clears from the main window (the question says how many).
    SFrm_ReadDataMove(ReadFileList& files, const QString& currentMoveFolder, int32_t notImported = 0,
                      QWidget* owner = nullptr);

    // Shown modally; true when every chosen file was moved.
    bool exec();

    plat::ui::ControlArray<plat::ui::Label> Lbl_Move;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::TextBox* Txt_Move = nullptr;
    plat::ui::CommandButton* Cmd_Folder = nullptr;
    plat::ui::CheckBox* Chk_Move = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Cmd_Folder_Click();
    void Cmd_Ret_Click(int index);

protected:
    void Form_Load() override;

private:
    void keepOnly(const QStringList& names);

    ReadFileList& files_;
    QString moveFolder_;
    int32_t notImported_ = 0;
    bool moved_ = false;
};

}  // namespace ostrane
