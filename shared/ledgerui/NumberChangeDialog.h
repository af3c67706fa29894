// The number change dialog of the customer and product ledgers: gives the
// stored record shown on the master screen a new number (the record and its
// entry in the number key, under the ledger's lock, through the ledger's
// write set). Its texts are the ledger's ("得意先№変更", "商品№変更"); the
// new number is stored as the number field pads it (fixed digits of
// management record 24), and the field shows it so.
//
// The screen sets RecordNo and clears Changed, shows the dialog modally and
// shows the record again when Changed is set (after every change tried,
// whatever its result).
#pragma once

#include "datastore/Kanri.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace ledgerui {

// Where the two ledgers' dialogs differ beyond their texts.
struct NumberChangeLook {
    int newNumberMaxLength;
    bool paintOnLeave;  // the new number's field takes the normal colour back when left
    // Actions whose keys are looked at, in this order: the first match
    // decides (4 registers, 9 goes back, the others do nothing here).
    QList<int> keyActions;
};

class NumberChangeDialog : public plat::ui::Form {
    Q_OBJECT

public:
    NumberChangeDialog(const zd::keyindex::LedgerTraits& ledger, const NumberChangeLook& look,
                       QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;  // 0 old number (disabled), 1 new number
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    // Handed over: the record number of the record shown.
    int32_t RecordNo = 0;
    // Handed back: set after a change was tried, whatever its result.
    bool Changed = false;

    // Changes the number and shows the one message of the result. True when changed.
    bool Fnc_ChangeNo();
    bool Fnc_SetFKeyDisp();
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    void Command1_Click(int Index);
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

    // The record as read when the dialog opened (packed).
    const QByteArray& storedRecord() const { return record_; }

private:
    // The new number as the number field pads it, put into its field.
    void padNewNumber();

    const zd::keyindex::LedgerTraits& ledger_;
    const bool paintOnLeave_;
    const QList<int> keyActions_;
    QByteArray record_;
    QString oldNo_;
    zd::KanriRecord settings_;  // management record 24
    int16_t imeMode_ = 0;
    int16_t charKind_ = 0;
};

}  // namespace ledgerui
