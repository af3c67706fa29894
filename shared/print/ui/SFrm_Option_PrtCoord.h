// The layout settings dialog "レイアウト設定 - <slip kind>": the two paper
// margins and every print item's flag and offsets of one slip kind, for all
// eleven patterns at once. It reads the records when it loads and keeps a
// working copy of every pattern; OK writes all eleven, Cancel writes
// nothing (asking first when a pattern shows a change not registered). The
// image buttons open the slip preview with the pattern shown.
#pragma once

#include "datastore/FKey.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "print/LayoutSettings.h"
#include "print/ui/PageChanges.h"

#include <array>

namespace zd {

class SFrm_Option_PrtCoord : public plat::ui::Form {
    Q_OBJECT

public:
    static constexpr int kPatternCount = 11;

    explicit SFrm_Option_PrtCoord(int32_t kind, QWidget* owner = nullptr);

    plat::ui::ComboBox* Cmb_Pattern = nullptr;
    plat::ui::Frame* Frame1 = nullptr;  // 印刷マージン
    plat::ui::Frame* Frame2 = nullptr;  // 各項目印字位置
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Margin;  // 0 left, 1 top
    plat::ui::ListBox* Lst_Item = nullptr;
    plat::ui::ListBox* Lst_ItemName = nullptr;                 // hidden
    plat::ui::ControlArray<plat::ui::ListBox> Lst_ItemCoord;   // hidden; 0 horizontal, 1 vertical
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Item;    // 0 horizontal, 1 vertical
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::CommandButton* Cmd_Reset = nullptr;
    plat::ui::CommandButton* Cmd_Check = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Image;
    plat::ui::CommandButton* Cmd_BarCode = nullptr;

    bool Fnc_SetFKeyDisp() { return true; }
    // Takes the screen over into the working copy of pattern, or, for -1,
    // of the current pattern and then writes every pattern. False when an
    // offset box holds no number or one out of range, or a write failed.
    bool Fnc_SetPrtCoordBuff(int pattern);

    int chosenPattern() const { return current_; }
    bool itemChecked(int item) const;

    void Cmb_Pattern_Click();
    void Lst_Item_Click();
    void Lst_Item_ItemCheck(int item);
    void Txt_Item_GotFocus(int index);
    void Txt_Item_LostFocus(int index);
    void Txt_Item_KeyPress(int index, int16_t& KeyAscii);
    void Txt_Item_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Txt_Item_Change(int index);
    void Txt_Margin_GotFocus(int index);
    void Txt_Margin_LostFocus(int index);
    void Txt_Margin_KeyPress(int index, int16_t& KeyAscii);
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();
    void Cmd_Reset_Click();
    void Cmd_Check_Click();
    void Cmd_Image_Click(int index);
    void Cmd_BarCode_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    void showPattern();
    // The margins, offsets and ticks of the screen into next; false when a
    // text cannot be taken (next then holds what came before it).
    bool takeScreen(LayoutRecords& next) const;
    // What registering would write for pattern now (the screen for the
    // pattern shown).
    QByteArray recordsNow(int pattern) const;
    void addItemLine(int item, const QString& x, const QString& y, bool checked);
    void rebuildLine(int row);
    bool screenDiffersFromSaved() const;

    int32_t kind_;
    std::array<LayoutRecords, kPatternCount> work_{};
    std::array<LayoutRecords, kPatternCount> saved_{};
    int current_ = 0;
    int shown_ = -1;  // none before the first display
    FKeySetting keys_{};
    std::array<QString, 2> enteredWith_;  // an offset box's text when it got the focus
    bool filling_ = false;
    PageChanges pages_;
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

// Opens the dialog for kind modally over owner.
void showLayoutSettings(QWidget* owner, int32_t kind);

}  // namespace zd
