// The unit price ledger screen: the main window of Fennick, and the product
// picker that slip entry shows modally for the customer of its slip. The
// clerk chooses a view (the prices of one customer, of one product or of
// one customer group), its key by number, list or key order, and sees that
// key's live prices; from here a price is entered or changed (the entry
// dialog), deleted, or the list exported to a workbook.
//
// Picker mode, as slip entry uses it:
//
//     const int32_t product = ledgerui::pickProductFromPrices(this, customerRecNo);
//     if (product > 0) ... read product record `product` and its price for the customer ...
//
// The host has opened the data files (management, customers, products,
// unit prices, groups) and read the function keys; the screen opens none.
#pragma once

#include "datastore/CGTanka.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/Tokui.h"
#include "ledgerui/Mdl_CustomerGoodsTanka_xlsOut.h"
#include "ledgerui/PriceKeyFrames.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <cstdint>

namespace zd {

// The state the price screens share, one per program.
// View kind: 0 the prices of one customer, 1 of one product, 2 of one group.
extern int32_t G_SelectKind;
// Selected keys: customer record, product record, group number 1-255; 0 none.
extern std::array<int32_t, 3> G_SelectID;
// The current price record: the row being edited or picked.
extern CGTankaRecord G_C_G_TankaData;

// Picker mode, set and read by the host program.
extern bool G_TankaHelpMode;
extern int32_t G_TankaHelpTokuisakiID;
extern bool G_TankaHelpSelected;
extern int32_t G_TankaHelpSyouhinID;

}  // namespace zd

namespace ledgerui {

class SFrm_C_G_TMain : public plat::ui::Form, public PriceKeyFrames {
    Q_OBJECT

public:
    explicit SFrm_C_G_TMain(QWidget* owner = nullptr);

    plat::ui::Label* Lbl_ItemKind = nullptr;
    plat::ui::ComboBox* Cmb_Kind = nullptr;
    plat::ui::Frame* Frm_Tanka = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Tanka;  // 0 edit, 1 delete
    plat::ui::CommandButton* Cmd_Out = nullptr;
    plat::ui::ListView* ListView1 = nullptr;
    plat::ui::CommandButton* Command3 = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;
    QMenu* MENU01 = nullptr;
    QAction* MENU_END = nullptr;
    QMenu* MENU_HELP = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_HELP_SUB = nullptr;

    bool Fnc_HelpSelectSyouhin();
    bool Fnc_SetSelectIDAndDisp(int32_t LngPara_TokuisakiOrSyouhin, int32_t LngPara_SetID);
    bool Fnc_Delete();
    bool Fnc_TankaListEnabled(bool BlnPara_Enabled);
    bool Fnc_SelectData_Disp();
    bool Fnc_AddNewDataListView(int32_t LngPara_ID);
    bool Fnc_ChangeDataListView(int row);
    bool Fnc_ClearDispData();
    bool Fnc_SetListViewHeader();
    bool Fnc_SetFKeyDisp();

    // The row whose tag is the price record number, -1 when none.
    int rowOfRecord(int32_t recordNo) const;
    // The price record number a row's tag holds (0 for no row).
    int32_t recordOfRow(int row) const;

    void Cmb_Kind_Click();
    void Cmb_Kind_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Cmd_Clear_Click(int index);
    void Txt_Std_KeyDown(int kind, int16_t& KeyCode, int16_t Shift);
    void Txt_Std_LostFocus(int kind);
    void Command4_Click(int index);
    void Command4_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Command0x_Click(int kind, int index);
    void Cmd_Tanka_Click(int index);
    void Cmd_Out_Click();
    void Command3_Click();
    void ListView1_GotFocus();
    void ListView1_ItemClick();
    void ListView1_DblClick();
    void ListView1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void MENU_HELP_SUB_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    // The key check of a number box as it is left.
    void checkKey(int kind);
    // The key that a key box's frame shows, from G_SelectID.
    int32_t shownKey(int kind) const;
    // The title lines of the export: the selected key re-read from its file.
    QStringList exportTitles() const;
    void showExportEnd(XlsShown shown);

    bool picker_ = false;
    bool activated_ = false;
    bool endingAtStart_ = false;  // a start-up failure ends without asking
    std::array<int32_t, 3> lastShown_{};
    int16_t costRoundKind_ = 5;
    int16_t sellingRoundKind_ = 5;
    Mdl_CustomerGoodsTanka_xlsOut export_;
};

// Picker mode: shows the screen modally over owner with the prices of
// customer record customerRecNo. The product record of the row the clerk
// picked in the customer or group view, 0 when the screen was closed
// without a pick (G_TankaHelpSelected and G_TankaHelpSyouhinID say the same).
int32_t pickProductFromPrices(QWidget* owner, int32_t customerRecNo);

}  // namespace ledgerui
