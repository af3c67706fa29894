// The customer number change dialog (the ledgers' shared number change with
// the customer ledger's texts): the master screen sets
// zd::Gbl_CodeChangeRecNo, clears zd::Gbl_CodeChangeOK, shows the dialog
// modally and reads the customer again when Gbl_CodeChangeOK is set.
#pragma once

#include "datastore/Tokui.h"
#include "ledgerui/NumberChangeDialog.h"

namespace ledgerui::customer {

class SFrm_CodeChange : public ledgerui::NumberChangeDialog {
    Q_OBJECT

public:
    explicit SFrm_CodeChange(QWidget* owner = nullptr);

    // The customer as read when the dialog opened.
    zd::TokuiRecord Typ_TokuiBuff = zd::Fnc_InitTokui();

protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
};

}  // namespace ledgerui::customer
