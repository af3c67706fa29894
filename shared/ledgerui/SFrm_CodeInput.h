// The code entry dialog of the customer and product ledgers: asks for a
// number that no record of the ledger has yet and hands it back. One dialog
// serves both ledgers and both kinds of caller:
//  - CodeInputKind chooses the ledger (0 customer "得意先№", 1 product
//    "商品№"): every text, the key searched and the management records of
//    the field's input-method mode and character kind (10 and 11 for
//    customers, 8 and 9 for products);
//  - CodeInputImportLayout is set by the import program for its registration
//    sub-screens: its own placing of the controls and the taken-number text
//    "同一の…№が存在します。"; the ledger programs keep "同一…№が存在します。".
// The accepted number goes into NewTokuisakiNo, NewSyouhinNo and
// Gbl_CodeInputNo alike; back empties all three; the close box leaves them as
// the caller set them (empty). The dialog writes no file and takes no lock:
// the writer checks the number again under its lock.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

namespace zd {

// 0 customer number, 1 product number; set by the writer before it shows the dialog.
extern int32_t CodeInputKind;
// The new customer / product number handed back; empty means no number.
extern QString NewTokuisakiNo;
extern QString NewSyouhinNo;
// The customer ledger's name of the same answer.
extern QString Gbl_CodeInputNo;
// True in the import program: the dialog takes that program's layout and texts.
extern bool CodeInputImportLayout;

}  // namespace zd

namespace ledgerui {

class SFrm_CodeInput : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_CodeInput(QWidget* owner = nullptr);

    plat::ui::Label* Label1 = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;

    // Captions "登録[key]" and "戻る[key]" from the keys of actions 4 and 9. True.
    bool Fnc_SetFKeyDisp();
    // Whether the key press may stand in the field of the given character kind.
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    void Command1_Click(int Index);
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);

    // The entity word of the current kind: "得意先" or "商品".
    static QString entityWord();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    int16_t imeMode_ = 0;
    int16_t charKind_ = 0;
};

// The whole protocol of a writer: clears the answers, sets the kind, shows
// the dialog modally over owner and gives the trimmed answer (empty: the
// user gave no number).
QString askNewCode(int32_t kind, QWidget* owner);

}  // namespace ledgerui
