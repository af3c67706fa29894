// A small form built the way every screen of the suite is built; the tests
// drive it and log its events, and the demo mode shows it for a screenshot.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QMenu>
#include <QStringList>
#include <functional>

namespace demo {

class SFrm_Demo : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Demo(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Option1;
    plat::ui::CheckBox* Check1 = nullptr;
    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::ListBox* List1 = nullptr;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::ProgressBar* ProgressBar1 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;
    QAction* MENU_END = nullptr;

    // Every event procedure writes its name here ("Text1_GotFocus(0)").
    QStringList log;
    // What the tests make the handlers do besides logging.
    std::function<void(int16_t&, int16_t)> formKeyDown;
    std::function<void(int16_t&)> formKeyPress;
    std::function<void(int, int16_t&, int16_t)> text1KeyDown;
    std::function<void(int, int16_t&)> text1KeyPress;
    std::function<void(int)> text1Change, text1GotFocus, text1LostFocus, command1Click;
    std::function<void(bool&)> formUnload;
    QStringList dropped;

    void Command1_Click(int index);
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int index, int16_t& KeyAscii);
    void Text1_KeyUp(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_OLEDragDrop(int index, const QStringList& files);
    void Command1_GotFocus(int index);
    void Command1_LostFocus(int index);
    void Option1_Click(int index);
    void Check1_Click();
    void Combo1_Click();
    void List1_Click();
    void MENU_END_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_KeyPress(int16_t& KeyAscii) override;
    void Form_Unload(bool& Cancel) override;
};

}  // namespace demo
