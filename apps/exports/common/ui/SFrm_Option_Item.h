// The item selection dialog of the exports: both item patterns of one item
// table (ItemPatterns.h), the shared output item dialog with the table's
// records, caption and captions and the exports' layout.
#pragma once

#include "exports/common/core/ItemPatterns.h"
#include "ledgerui/OutputItemsDialog.h"

namespace exports {

class SFrm_Option_Item : public ledgerui::OutputItemsDialog {
    Q_OBJECT

public:
    SFrm_Option_Item(ItemTable table, QWidget* owner);

    ItemTable table() const { return table_; }

protected:
    bool openFiles() override;

private:
    ItemTable table_;
};

}  // namespace exports
