// The window of Morvane, the product ledger export: all products, a range
// of product numbers or of product codes 1 or 2, or a name prefix, item
// pattern 1 or 2 of the product items, decorated for printing or not.
#pragma once

#include "exports/common/ui/LedgerExportFrame.h"
#include "morvane/core/MorvaneRun.h"

namespace morvane {

class SFrm_Main : public exports::LedgerExportFrame {
    Q_OBJECT

public:
    explicit SFrm_Main(QWidget* owner = nullptr);

    MorvaneChoice choice() const;

protected:
    std::unique_ptr<exports::OutputSteps> outputSteps() override;
};

}  // namespace morvane
