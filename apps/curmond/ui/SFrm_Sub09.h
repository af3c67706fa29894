// The input and registration behaviour settings: what the registering
// programs do after a registration, the automatic slip numbers, the date
// defaults, the cost rounding and the number digit counts (the bytes of
// management record 24 the dialog owns; the data version there is not its).
#pragma once

#include "curmond/core/WriteInfo.h"
#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <functional>

namespace curmond {

class SFrm_Sub09 : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_Sub09(QWidget* owner);

    plat::ui::Frame* Frame1 = nullptr;
    plat::ui::Frame* Frame2 = nullptr;
    plat::ui::Frame* Frame3 = nullptr;
    plat::ui::ControlArray<plat::ui::CheckBox> Check1;
    plat::ui::ControlArray<plat::ui::CheckBox> Check2;
    plat::ui::CheckBox* Check3 = nullptr;
    plat::ui::CheckBox* Check4 = nullptr;
    plat::ui::CheckBox* Check5 = nullptr;
    plat::ui::ControlArray<plat::ui::CheckBox> Check6;
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ControlArray<plat::ui::Label> Label3;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::TextBox* Text2 = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Text3;
    plat::ui::TextBox* Text4 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);
    bool Fnc_WriteWinfo();

    void Command2_Click(int index);
    void Check2_Click(int index);
    void Check4_Click();
    void Check6_Click(int index);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    WriteInfoScreen screen() const;
    // The change rule of a text box: cut to its byte limit, the caret kept
    // off the start when it was off it.
    void cutText(plat::ui::TextBox* box, int bytes);
    void cutText3(int index);
    // The key rule of a text box: the shared filter, then the characters
    // the box takes (empty: every one the filter lets through); Enter moves
    // the focus to next.
    void filterKey(int16_t& KeyAscii, const QString& takes, QWidget* next);
    // Enter on a check box moves the focus to next when it is enabled.
    void enterMoves(plat::ui::CheckBox* box, const std::function<QWidget*()>& next);

    zd::KanriRecord buffer_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace curmond
