// "コマンドライン用バッチファイルの作成": writes the start script of the
// unattended read-and-print run (BatchScript.h) for an import settings file,
// a data file or folder and, when chosen, a printer-setting pattern, onto
// the desktop or into a chosen folder.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace ostrane {

class SFrm_BAT : public plat::ui::Form {
    Q_OBJECT

public:
    // programPath: the absolute path the script starts (the program's own,
    // QCoreApplication::applicationFilePath()).
    explicit SFrm_BAT(const QString& programPath, QWidget* owner = nullptr);

    // Shown modally; true when a script was written (at createdPath).
    bool exec();
    QString createdPath;

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // (1) settings file, (2) data file; (0) unused
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ComboBox* Cmb_PP = nullptr;
    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::Frame* Frame2 = nullptr;
    plat::ui::TextBox* Txt_BatName = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Folder;
    plat::ui::TextBox* Txt_Folder = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Command1_Click(int index);
    void Opt_Folder_Click(int index);
    void Cmd_Ret_Click(int index);
    bool Fnc_GetReadFileName(int index, QString& fileName);

protected:
    void Form_Load() override;

private:
    QString program_;
    bool created_ = false;
};

}  // namespace ostrane
