// "設定ファイル管理": the settings-entry list, one row per entry with a tick
// for the entry the main window starts with; rows are added and changed
// through the edit dialog, deleted and moved; OK makes the rows the list.
#pragma once

#include "ostrane/core/ReadFileRule.h"
#include "ostrane/core/SetFileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_SetFile : public plat::ui::Form {
    Q_OBJECT

public:
    // list: SetFileList, replaced on OK; state: the working entry and
    // SetFileListChanged (true when the list file is to be written);
    // readFiles: the list the rule dialog's test shows.
    SFrm_SetFile(SetFileList& list, SetFileDialogState& state, ReadFileList& readFiles, QWidget* owner = nullptr);

    // Shown modally; true when the list changed and the caller is to write it
    // (Fnc_WriteSetFileList) and fill its combo box again.
    bool exec();

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ListView* ListView1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_UpDown;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    // A row's texts of an entry and the entry of a row's texts.
    static QStringList rowOf(const SetFileEntry& entry);
    static SetFileEntry entryOfRow(const QStringList& columns);

    void Command1_Click(int index);
    void ListView1_KeyPress(int16_t& KeyAscii);
    void ListView1_DblClick();
    void ListView1_ItemCheck(int row);
    void Cmd_UpDown_Click(int index);
    void Cmd_Ret_Click(int index);

    bool ticked(int row) const;
    void setTicked(int row, bool on);
    QStringList rowTexts(int row) const;

protected:
    void Form_Load() override;

private:
    void addRow(const QStringList& columns, bool tick);
    void setRowTexts(int row, const QStringList& columns);

    SetFileList& list_;
    SetFileDialogState& state_;
    ReadFileList& readFiles_;
    bool checking_ = false;
};

}  // namespace ostrane
