// The comma-separated import dialog: the kind of file, its path (typed,
// chosen or dropped), the three choices of the run, the import command with
// the running line and its bar, and the back command that stops a run.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace curmond {

class SFrm_Sub13 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub13(QWidget* owner);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::CommandButton* Command1 = nullptr;
    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::CheckBox* Check1 = nullptr;
    plat::ui::CheckBox* Check2 = nullptr;
    plat::ui::CheckBox* Check3 = nullptr;
    plat::ui::Label* Label3 = nullptr;
    plat::ui::ProgressBar* ProgressBar1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_InportData();
    void Command1_Click();
    void Command2_Click(int index);
    void Text1_OLEDragDrop(const QStringList& files);
    bool running() const { return running_; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    // Asks whether to stop the running import; stops it on Yes.
    void askToStop();

    QString dialogFileName_;  // the file dialog's last name, as it keeps it
    bool running_ = false;
};

}  // namespace curmond
