// The spreadsheet output item settings: two patterns of slip items in
// column order (management records 17 and 19), the shared output item
// dialog with Curmond's records, captions and layout.
#pragma once

#include "ledgerui/OutputItemsDialog.h"

namespace curmond {

class SFrm_Sub08 : public ledgerui::OutputItemsDialog {
    Q_OBJECT

public:
    explicit SFrm_Sub08(QWidget* owner);

protected:
    bool openFiles() override;
    void closeFiles() override;
};

}  // namespace curmond
