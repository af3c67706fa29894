#include "ledgerui/customer/SFrm_CodeChange.h"

#include "ledgerui/customer/CustomerLedger.h"

namespace ledgerui::customer {

// The key of action 8 is not looked at: a key of actions 8 and 9 goes back.
SFrm_CodeChange::SFrm_CodeChange(QWidget* owner)
    : NumberChangeDialog(zd::keyindex::customerLedger(), {9, false, {0, 1, 2, 3, 4, 5, 6, 7, 9}}, owner) {}

void SFrm_CodeChange::Form_Load() {
    RecordNo = zd::Gbl_CodeChangeRecNo;
    NumberChangeDialog::Form_Load();
    Typ_TokuiBuff = zd::Fnc_InitTokui();
    if (!storedRecord().isEmpty()) zd::decode(zd::RecordBytes(storedRecord(), zd::TokuiRecord::kSize), Typ_TokuiBuff);
}

void SFrm_CodeChange::Form_Unload(bool& Cancel) {
    (void)Cancel;
    if (Changed) zd::Gbl_CodeChangeOK = true;
}

}  // namespace ledgerui::customer
