// "読込データ構造設定", the layout editor: how an external data file is read
// (file kind, line arrangement, skips, record size and line ends, slip
// check, supplier names, slip form, texts of blank detail lines) and, in
// four item lists, which items are read in which order with which item
// settings. Works on copies of the layouts, condition lists and layout
// settings; OK commits them into the LayOutState, Cancel drops them. Writes
// no file: the caller saves the layouts and the settings.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <array>

namespace ostrane {

class SFrm_DataLayOut : public plat::ui::Form {
    Q_OBJECT

public:
    // state: the layouts and settings in force, committed by OK. hooks: the
    // read slips of the main window, which the import settings may empty.
    // After the dialog closes (OK or not) the caller takes the marks
    // (state.takeMarks(false)), rebuilds its order table
    // (state.buildItemTable()) and refreshes its screen.
    SFrm_DataLayOut(LayOutState& state, const ReadSlipHooks& hooks, QWidget* owner = nullptr);

    // Shown modally; true after OK.
    bool exec();

    // Working copies.
    std::array<DataLayOut, 2> WorkLayOut{};
    std::array<JyoukenList, 2> WorkJyoukenList{};
    LayOutFileHeader WorkHeader;
    int32_t EditFileKind = 0;
    int16_t CtrlSetDone = 0;
    // Where the sample file goes; empty: the desktop (the temporary folder
    // when there is none).
    QString SampleOutFolder;

    plat::ui::Frame* Frm_File = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_File;
    plat::ui::Label* Lbl_Skip = nullptr;
    plat::ui::TextBox* Txt_SkipCount = nullptr;
    plat::ui::Label* Lbl_Record = nullptr;
    plat::ui::TextBox* Txt_Record = nullptr;
    plat::ui::Frame* Frm_Record = nullptr;
    plat::ui::ComboBox* Cmb_RecodeSize = nullptr;
    plat::ui::Label* Lbl_CrLf = nullptr;
    plat::ui::ComboBox* Cmb_CrLf = nullptr;
    plat::ui::CheckBox* Chk_Csv_DetaCheck = nullptr;
    plat::ui::CheckBox* Chk_Csv_NoCheckDummyOn = nullptr;
    plat::ui::Frame* Frm_Data = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt1;
    plat::ui::CommandButton* Cmd_Std = nullptr;
    plat::ui::Frame* Frm_Torihikisaki = nullptr;
    plat::ui::ComboBox* Cmb_Torihikisaki = nullptr;
    plat::ui::Label* Lbl_PrintPaper = nullptr;
    plat::ui::ComboBox* Cmb_PrintPaper = nullptr;
    plat::ui::Frame* Frm_MeisaiYohaku = nullptr;
    plat::ui::CheckBox* Chk_MeisaiYohaku = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Lbl_MeisaiYohaku;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_MeisaiYohaku;
    plat::ui::Label* Lbl_Group = nullptr;
    plat::ui::ControlArray<plat::ui::Frame> Frm0;
    plat::ui::TabStrip* TabS1 = nullptr;
    plat::ui::ControlArray<plat::ui::Frame> Frm1;
    plat::ui::ControlArray<plat::ui::ListView> LstV1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Up;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Down;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Edit;
    plat::ui::CheckBox* Chk_Footer = nullptr;
    plat::ui::CommandButton* Cmd_Group = nullptr;
    plat::ui::CommandButton* Cmd_Image = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Option;
    plat::ui::CommandButton* Cmd_SampleOut = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    bool Fnc_CtrlDataSet(int32_t fileKind);
    static bool Fnc_GetKeyNo(const QString& key, int16_t& itemNo, int16_t& fieldNo);
    bool Fnc_IsJyoukenOk(int32_t layoutNo, int16_t fieldNo) const;
    static bool Fnc_IsJyoukenValueSet(int16_t itemNo, int16_t layoutNo);
    void Fnc_CheckDenpyoNo();
    bool Fnc_SetDispGroupName();
    void Fnc_SetDataCheckItem();

    void Opt_File_Click(int index);
    void Opt1_Click(int index);
    void Chk_Csv_DetaCheck_Click();
    void Chk_Footer_Click();
    void Chk_MeisaiYohaku_Click();
    void Cmd_Std_Click();
    void Cmd_Ret_Click(int index);
    void TabS1_Click();
    void LstV1_ItemCheck(int index, int row);
    void LstV1_KeyPress(int index, int16_t& KeyAscii);
    void LstV1_DblClick(int index);
    void Cmd_Up_Click(int index);
    void Cmd_Down_Click(int index);
    void Cmd_Edit_Click(int index);
    void Cmd_Group_Click();
    void Cmd_Image_Click();
    void Cmd_Option_Click(int index);
    void Cmd_SampleOut_Click();

    // Row access of the item lists, for the commands and the tests.
    QString keyOf(int list, int row) const;
    bool isChecked(int list, int row) const;
    void setChecked(int list, int row, bool on);
    int rowOfItem(int list, int16_t itemNo) const;

protected:
    void Form_Load() override;

private:
    QStringList cellsOf(const LayOutItem& item, int layoutNo, int16_t fieldNo, bool dataCheck) const;
    void addEntry(int list, int layoutNo, int16_t itemNo);
    void swapRows(int list, int a, int b);
    int condColumn() const { return EditFileKind == 1 ? 12 : 3; }

    LayOutState& state_;
    ReadSlipHooks hooks_;
    bool ok_ = false;
    bool settingChecks_ = false;
    // Values noted at the opening for the first fill of the controls.
    LayOutFileHeader noted_;
};

}  // namespace ostrane
