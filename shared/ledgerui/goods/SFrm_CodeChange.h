// The product number change dialog (the ledgers' shared number change with
// the product ledger's texts): the master screen sets RecordNo and clears
// Changed, shows the dialog modally and shows the product again when
// Changed is set.
#pragma once

#include "ledgerui/NumberChangeDialog.h"

namespace ledgerui::goods {

class SFrm_CodeChange : public ledgerui::NumberChangeDialog {
    Q_OBJECT

public:
    explicit SFrm_CodeChange(QWidget* owner = nullptr)
        : NumberChangeDialog(zd::keyindex::productLedger(), {8, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, owner) {}
};

}  // namespace ledgerui::goods
