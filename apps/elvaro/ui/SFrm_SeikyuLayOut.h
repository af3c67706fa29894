// The item editor "印字位置設定": per layout item its print switch, font,
// size, bold, underline, X and Y and, for some, its printed text, on five
// tabs of rows. The rows are the working copy (SeikyuLayOutModel); only 登録
// writes them.
#pragma once

#include "elvaro/core/SeikyuLayOutModel.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QMap>

namespace elvaro {

class SFrm_SeikyuLayOut : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_SeikyuLayOut(QWidget* owner = nullptr);

    plat::ui::TabStrip* TabStrip1 = nullptr;
    plat::ui::ControlArray<plat::ui::Frame> Frame1;
    // The row controls, by item number (items without a text have no Text4).
    QMap<int, plat::ui::CheckBox*> Check3;  // print
    QMap<int, plat::ui::Label*> Label1;     // item name
    QMap<int, plat::ui::ComboBox*> Combo1;  // font
    QMap<int, plat::ui::TextBox*> Text1;    // size
    QMap<int, plat::ui::CheckBox*> Check1;  // bold
    QMap<int, plat::ui::CheckBox*> Check2;  // underline
    QMap<int, plat::ui::TextBox*> Text2;    // X
    QMap<int, plat::ui::TextBox*> Text3;    // Y
    QMap<int, plat::ui::TextBox*> Text4;    // printed text
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    // The rows as the controls show them now.
    ItemRow shownRow(int item) const;

    void Command1_Click(int index);
    void TabStrip1_Click();
    void Label1_Click(int item);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    void addRow(plat::ui::Frame* frame, int item, int y);
    // The grid's limits when the dialog opened, for the boxes' refusals; the
    // register checks them again as the files then hold them.
    elvaro::PositionLimits limits_;
    void Fnc_SetComboData();
    void Fnc_SetTab();
    void showRows();
    void takeRows();
    void Fnc_WriteData();
    void moveInColumn(const QMap<int, plat::ui::TextBox*>* column, const QMap<int, plat::ui::CheckBox*>* checks,
                      int item, int16_t& KeyCode);
    void wireEntry(plat::ui::TextBox* field, const QMap<int, plat::ui::TextBox*>& column, int item, bool texts);

    SeikyuLayOutModel model_;
    // What the dialog showed when loaded or last registered.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace elvaro
