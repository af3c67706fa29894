// The backup and restore dialog of the data files, and the screen the layout
// backup dialog shares with it: a tab to back up into a folder and a tab to
// restore from one, each with its folder box, browse, run and back buttons
// and the progress bar of its copy run.
#pragma once

#include "curmond/core/BackUp.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <array>

namespace curmond {

class BackUpForm : public plat::ui::Form {
    Q_OBJECT

public:
    plat::ui::TabStrip* TabStrip1 = nullptr;
    std::array<QWidget*, 2> Frame1{};  // borderless, tab 1 (backup) and tab 2 (restore)
    plat::ui::ControlArray<plat::ui::Label> Label1;  // 0 restore, 1 backup folder
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // 0 restore, 1 backup folder
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::ControlArray<plat::ui::ProgressBar> ProgressBar1;  // 0 backup, 1 restore
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_SetTab();
    bool Fnc_BackUp();
    bool Fnc_Restore();

    void TabStrip1_Click();
    void Command1_Click(int index);
    void Text1_KeyPress(int index, int16_t& KeyAscii);

    bool running() const { return running_; }

protected:
    BackUpForm(QWidget* owner, BackupSet set, const QString& caption);
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    // The copy run's progress on the bar of the tab.
    CopyProgress barOf(int bar);
    void browse(int box);

    BackupSet set_;
    bool running_ = false;
};

class SFrm_Sub04 : public BackUpForm {
    Q_OBJECT

public:
    explicit SFrm_Sub04(QWidget* owner);
};

}  // namespace curmond
