// The customer master screen: one customer at a time in 29 fields and the
// print-pattern list; paging in customer-number order, the customer lookup,
// new entry, number change and registration. The same screen is the import
// program's customer registration sub-screen (zd::Gbl_TokuiRegistMode).
#pragma once

#include "datastore/Kanri.h"
#include "datastore/Tokui.h"
#include "ledgerui/LedgerRegister.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMenu>

namespace ledgerui::customer {

class SFrm_CustomerMain : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CustomerMain(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::TextBox> Text1;   // 0-28
    plat::ui::ControlArray<plat::ui::Label> Label1;    // 0-26
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // 0 ▼, 1 ▲
    plat::ui::CommandButton* Command1 = nullptr;  // register
    plat::ui::CommandButton* Command3 = nullptr;  // close
    plat::ui::CommandButton* Command4 = nullptr;  // list
    plat::ui::CommandButton* Command5 = nullptr;  // new
    plat::ui::CommandButton* Cmd_Address = nullptr;
    plat::ui::CommandButton* Cmd_Group = nullptr;
    plat::ui::Label* Label2 = nullptr;  // record count
    plat::ui::Label* Label3 = nullptr;  // group name
    plat::ui::ComboBox* Cmb_Pattern = nullptr;
    plat::ui::TextBox* Text2 = nullptr;  // "登録中です。"
    plat::ui::StatusBar* StatusBar1 = nullptr;

    QMenu* MENU01 = nullptr;
    QAction* MENU_WRITE = nullptr;
    QAction* MENU_NEW = nullptr;
    QAction* MENU_END = nullptr;
    QMenu* MENU_OPTION = nullptr;
    QAction* MENU_ChangeCode = nullptr;
    QMenu* MENU_HELP = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_HELP_SUB = nullptr;

    // Screen state.
    int32_t Lng_TokuiRecNo = 0;
    zd::TokuiRecord Typ_TokuiBuff = zd::Fnc_InitTokui();
    zd::Tokui2Record Typ_Tokui2Buff = zd::Fnc_InitTokui2();
    zd::KanriRecord Typ_KanriIME, Typ_KanriKind, Typ_KanriInput;
    bool Bln_Writing = false;
    bool Bln_UnloadAfterWrite = false;
    bool Bln_TextSetting = false;

    bool Fnc_SetTokuisakiNoToText(int IntPara_Index);
    QString Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey);
    bool Fnc_SetFKeyDisp();
    bool Fnc_CustomerWrite4();
    bool Fnc_ClearData();
    bool Fnc_DispDataCount();
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);
    bool Fnc_CustomerBuffToText();
    bool Fnc_SetBeforeFoucs(int IntPara_Index);
    bool Fnc_SetNextFocus(int IntPara_Index);

    void Command1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Cmd_Address_Click();
    void Cmd_Group_Click();
    void Cmb_Pattern_GotFocus();
    void Cmb_Pattern_LostFocus();
    void Cmb_Pattern_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);
    void MENU_WRITE_Click();
    void MENU_NEW_Click();
    void MENU_END_Click();
    void MENU_ChangeCode_Click();
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void MENU_HELP_SUB_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    // Start-up of the standalone program: paths and files; false when it must end.
    bool openDataFiles();
    bool Fnc_DispGroupName(const QString& text);
    // Shows the images as a stored customer r.
    void showStored(int32_t r);
    // Asks before edits not yet registered are replaced; true to go on. No
    // puts the cursor back into back (by default where it was).
    bool mayDropEdits(QWidget* back = nullptr);
    void setFieldText(int i, const QString& text);
    bool embedded() const;
    // A field whose text would be stored as another value: its message, and
    // the focus back in it. True when refused.
    bool refuseField(int i);

    // Reads customer r into the images and shows it.
    bool readAndShow(int32_t r);
    // The register steps' view of the screen.
    ledgerui::RegisterScreen registerScreen();
    // A new entry: no stored customer, the number change off, the defaults in.
    void startNewEntry();
    // What the fields showed when the customer was shown, against what they show now.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
    bool capturing_ = false;   // the address capture is waiting for its helper
    bool embedded_ = false;
    bool endingAtStart_ = false;
};

}  // namespace ledgerui::customer
