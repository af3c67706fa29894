// Curmond's main window: the three trading-partner names and the data
// folder, the register command, and the menus of every settings and
// maintenance dialog.
#pragma once

#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMenu>

namespace curmond {

// Holds the main window's widgets, menu actions and handlers. Controls and actions are public
// pointers that start null, so a method that touches one depends on it having been assigned first.
// Controls kept in a ControlArray share one handler that is told the element's index, while single
// controls such as Command2 have a handler without one.
class SFrm_Main : public plat::ui::Form {
    Q_OBJECT

public:
    SFrm_Main();

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::Label* Label2 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;
    plat::ui::CommandButton* Command2 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    QMenu* MENU = nullptr;
    QAction* MENU_WRITE = nullptr;
    QAction* MENU_NO01 = nullptr;
    QAction* MENU_END = nullptr;
    QMenu* MENU_Option = nullptr;
    QAction* MENU_DenpyoInput = nullptr;
    QAction* MENU_ItemMove = nullptr;
    QAction* MENU_IME = nullptr;
    QAction* MENU_InputKind = nullptr;
    QAction* MENU_NO06 = nullptr;
    QAction* WriteInfo = nullptr;
    QAction* MENU_NO04 = nullptr;
    QAction* MENU_SETKEY = nullptr;
    QAction* MENU_NO03_0 = nullptr;  // MENU_NO03(0)
    QAction* MENU_Excel = nullptr;
    QAction* MENU_NO05 = nullptr;
    QAction* MENU_BackUp = nullptr;
    QAction* MENU_BackUp2 = nullptr;
    QAction* MENU_NO07 = nullptr;
    QAction* Menu_SeikyuDaySet = nullptr;
    QAction* Menu_SearchReNew = nullptr;
    QAction* MENU_NO02 = nullptr;
    QAction* MENU_DATA_INIT = nullptr;
    QAction* Menu_GetData = nullptr;
    QAction* Menu_DataConvert = nullptr;
    QAction* MENU_NO08 = nullptr;
    QAction* MENU_GROUP = nullptr;
    QMenu* MENU_HELP = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_H1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_H2 = nullptr;
    QAction* MENU_HELP_SUB = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_KanriWrite();
    bool Fnc_SetBeforeFoucs(int index);
    bool Fnc_SetNextFocus(int index);

    // The index is the element's position in its ControlArray, which follows the order of the add
    // calls. Reordering those calls changes which control a handler acts on.
    void Command1_Click(int index);
    void Command2_Click();
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    // KeyCode is a reference, so a change made here reaches the caller. Text1_KeyPress in
    // SFrm_Sub04.cpp swallows Return that way, by setting its code to 0.
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int index, int16_t& KeyAscii);
    void Text1_OLEDragDrop(int index, const QStringList& files);

    void MENU_END_Click();
    void MENU_DenpyoInput_Click();
    void MENU_ItemMove_Click();
    void MENU_IME_Click();
    void MENU_InputKind_Click();
    void WriteInfo_Click();
    void MENU_SETKEY_Click();
    void MENU_Excel_Click();
    void MENU_BackUp_Click();
    void MENU_BackUp2_Click();
    void Menu_SeikyuDaySet_Click();
    void Menu_SearchReNew_Click();
    void MENU_DATA_INIT_Click();
    void Menu_GetData_Click();
    void Menu_DataConvert_Click();
    void MENU_GROUP_Click();
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void MENU_HELP_SUB_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    // Cancel is an output: a handler that sets it to true keeps the window open, as
    // BackUpForm::Form_Unload does during a copy.
    void Form_Unload(bool& Cancel) override;

private:
    // The handler must be a member taking no arguments and returning void. The menu _Click methods
    // fit, but those with an index, such as Text1_Change, do not.
    QAction* entry(QMenu* menu, const QString& caption, void (SFrm_Main::*handler)());
    QAction* separator(QMenu* menu);
    // The names and the folder as loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
