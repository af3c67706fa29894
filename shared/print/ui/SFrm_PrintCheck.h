// The print-range check dialog "印刷設定確認" of one slip kind and pattern:
// the 80 check entries with their ticks, and "確認", which prepares the
// printer of the pattern's settings, checks its paper against the slip
// paper (11 x 5 inches unless set otherwise) and runs the print engine's
// range check of the kind. It writes no record. The ticks live in
// PrintState.CheckTicks for the program's run: they are taken from the
// stored item flags when PrintState.CheckTicksKept is False, and kept from
// one opening to the next otherwise.
#pragma once

#include "datastore/FKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QWidget>
#include <cstdint>

namespace zd {

class SFrm_PrintCheck : public plat::ui::Form {
    Q_OBJECT

public:
    static constexpr int kEntries = 80;

    SFrm_PrintCheck(int32_t kind, int32_t pattern, QWidget* owner = nullptr);

    plat::ui::CommandButton* OKButton = nullptr;      // 確認
    plat::ui::CommandButton* CancelButton = nullptr;  // 戻る
    plat::ui::Label* Label1 = nullptr;
    plat::ui::ListBox* Lst_Item = nullptr;  // item data: the entry number

    // Fills the list from the check selection (taken afresh from the stored
    // flags when it was not kept). True.
    bool Fnc_DataSet();
    // The list's ticks into the check selection. True.
    bool Fnc_SetPrnCheckBuff();

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    void runCheck();

    int32_t kind_;
    int32_t pattern_;
    FKeySetting keys_{};
};

// Opens the dialog modally over owner.
void showPrintCheck(QWidget* owner, int32_t kind, int32_t pattern);

}  // namespace zd
