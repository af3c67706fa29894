// The window of Lorvick, the customer ledger export: all customers, a range
// of customer numbers, a company or store name prefix or one group, item
// pattern 1 or 2 of the customer items, decorated for printing or not.
#pragma once

#include "lorvick/core/LorvickRun.h"
#include "exports/common/ui/LedgerExportFrame.h"

namespace lorvick {

class SFrm_Main : public exports::LedgerExportFrame {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);

    // What the window asks of a run now.
    LorvickChoice choice() const;

protected:
    std::unique_ptr<exports::OutputSteps> outputSteps() override;
};

}  // namespace lorvick
