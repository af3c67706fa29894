// The product master screen: the main window of Hestrel, and the product
// registration sub-screen that the import program opens modally in
// embedded mode (zd::GoodsSubScreen, see ledgerui/ProductRegist.h).
// One product at a time is shown, typed or changed in twelve fields and
// registered; products are paged in product-number order, found through the
// product lookup, copied into a new product and renumbered.
#pragma once

#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "ledgerui/LedgerRegister.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QMenu>
#include <cstdint>

namespace ledgerui::goods {

class SFrm_GoodsMain : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_GoodsMain(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::CommandButton* Command1 = nullptr;                  // register
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;     // 0 next, 1 previous
    plat::ui::CommandButton* Command3 = nullptr;                  // close
    plat::ui::CommandButton* Command4 = nullptr;                  // product lookup
    plat::ui::CommandButton* Command5 = nullptr;                  // new product
    plat::ui::Label* Label2 = nullptr;                            // record count
    plat::ui::TextBox* Text2 = nullptr;                           // "登録中です。"
    plat::ui::StatusBar* StatusBar1 = nullptr;
    QMenu* MENU_File = nullptr;
    QMenu* MENU_Tool = nullptr;
    QMenu* MENU_Help = nullptr;
    QAction* MENU_Regist = nullptr;
    QAction* MENU_New = nullptr;
    QAction* MENU_End = nullptr;
    QAction* MENU_ChangeCode = nullptr;
    QAction* MENU_HelpFile = nullptr;
    QAction* MENU_About = nullptr;

    // The product shown: GOODS.KMB record number, 0 for a new product.
    int32_t currentRecordNo() const { return currentNo_; }
    const zd::GoodsRecord& goodsBuffer() const { return buffer_; }
    bool busy() const { return busy_; }

    bool Fnc_SyouhinWrite4();
    bool Fnc_GoodsBuffToText();
    bool Fnc_SetSyouhinNoToText(int index);
    bool Fnc_ClearData();
    bool Fnc_DispDataCount();
    bool Fnc_SetNextFocus(int index);
    bool Fnc_SetBeforeFoucs(int index);
    bool Fnc_SetFKeyDisp();
    QString Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey);
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    void Command1_Click();
    void Command2_Click(int index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void MENU_ChangeCode_Click();
    void MENU_HelpFile_Click();
    void MENU_About_Click();
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    // Start-up of the standalone program; false when it must end.
    bool openDataFiles();
    void readSettings();
    void showProduct(int32_t recordNo, const zd::GoodsRecord& product);
    bool readAndShow(int32_t recordNo);
    void newKey();
    // The register steps' view of the screen.
    ledgerui::RegisterScreen registerScreen();
    // A new product: no stored product, the number change off, the fields cleared.
    void startNewEntry();
    void setTexts(const std::array<QString, 12>& texts, bool withNumber);
    std::array<QString, 12> texts() const;
    // A field whose text would be stored as another value: its message, and
    // the focus back in it. True when refused.
    bool refuseField(int index);
    // A price field as it shows when left: formatted.
    void formatPrice(int index);

    zd::GoodsRecord buffer_;
    int32_t currentNo_ = 0;
    bool busy_ = false;
    bool subScreen_ = false;
    bool endingAtStart_ = false;  // a start-up failure ends without asking
    int16_t costRoundKind_ = 5;
    int16_t sellingRoundKind_ = 5;
    zd::KanriRecord imeModes_;       // record 8
    zd::KanriRecord charKinds_;      // record 9
    zd::KanriRecord registSettings_; // record 24
    // What the fields showed when the product was shown, against what they show now.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace ledgerui::goods
