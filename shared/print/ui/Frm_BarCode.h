// The bar code settings dialog "バーコード設定(<slip kind>)" of one slip
// kind and layout pattern: for the slip number (place 0) and the name and
// specification column (place 1) whether the bar code prints, its source,
// bars or a bar code font, and the symbol's geometry, readable text and
// quiet zone. It reads three records of KANRI2.KMB when it loads (the switch
// record B+2 and the settings records B+3 and B+4 of the bar code block) and
// keeps both places' edits until OK writes all three; Cancel writes nothing
// (asking first when a place shows a change not registered).
// A value that cannot be taken is dropped without a word: the field keeps
// what it held.
#pragma once

#include "datastore/FKey.h"
#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "print/ui/PageChanges.h"

#include <QWidget>
#include <array>
#include <cstdint>

namespace zd {

class Frm_BarCode : public plat::ui::Form {
    Q_OBJECT

public:
    Frm_BarCode(int32_t kind, int32_t pattern, QWidget* owner = nullptr);

    plat::ui::ComboBox* Cmd_BarcodeKind = nullptr;  // 0 slip number, 1 name and specification
    plat::ui::ControlArray<plat::ui::Label> Lbl_SetName;
    plat::ui::ControlArray<plat::ui::Frame> Frm_Kind;
    plat::ui::ControlArray<plat::ui::CheckBox> Chk_BarCode;
    plat::ui::Label* Lbl_SourceData = nullptr;
    plat::ui::ComboBox* Cmd_SourceData = nullptr;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_BarCode;  // 0 bars, 1 bar code font
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Font;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_FontSize;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Font;
    // The frame Frm_BarCode(0) of the detail settings; a member cannot
    // carry its class's name.
    plat::ui::Frame* Frame_BarCode = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_BarCode;  // 0-10
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_StartStop;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_CheckDegit;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_BarCode;   // 0 height, 1 narrow width, 2 ratio, 3 gap
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_MojiPrint;  // 0 print or not, 1 above or below
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_QuietZone;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_QuietZonePrint;
    plat::ui::CommandButton* Cmd_Std = nullptr;
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;

    // Place 0 or 1; False for any other.
    bool Fnc_SetTempBuffToCtrl(int16_t IntPara_Index);
    bool Fnc_SetCtrlToTempBuff(int16_t IntPara_Index);
    bool Fnc_DispFont(int16_t IntPara_Index);

    void Cmd_BarcodeKind_Click();
    void Chk_BarCode_Click(int index);
    void Cmb_BarCode_Click(int index);
    void Cmb_MojiPrint_Click(int index);
    void Cmb_QuietZone_Click(int index);
    void Cmd_Font_Click(int index);
    void Cmd_Std_Click();
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    void applyEnablingRules();
    // The screen of place into its switches and settings.
    void takeScreen(size_t place, PrintOptionRecord& switches, FontRecord& settings) const;
    // What registering would write for place now (the screen for the place
    // shown): its two switch bytes and its settings record.
    QByteArray placeNow(int place) const;

    int32_t kind_;
    int32_t pattern_;
    std::array<int32_t, 3> records_{};  // switches, place 0, place 1
    PrintOptionRecord switches_;
    std::array<FontRecord, 2> settings_;
    FontRecord work_;   // the settings of the place shown
    int16_t shown_ = -1;
    FKeySetting keys_{};
    PageChanges places_;
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

// Opens the dialog modally over owner.
void showBarCodeSettings(QWidget* owner, int32_t kind, int32_t pattern);

}  // namespace zd
