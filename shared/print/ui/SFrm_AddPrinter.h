// The add-printer dialog "専用プリンタードライバーの作成": a printer for slip
// printing made as a copy of an installed one under a new name. The caller
// gives the source printer and a proposed name and reads back whether a
// printer was added and the name it got.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace zd {

struct AddPrinterValues {
    QString source;   // device name of the printer copied
    QString newName;  // proposed name in; the name used out
    bool added = false;
};

class SFrm_AddPrinter : public plat::ui::Form {
    Q_OBJECT

public:
    SFrm_AddPrinter(AddPrinterValues& values, QWidget* owner = nullptr);

    plat::ui::Label* Lbl_SourceDriver = nullptr;
    plat::ui::TextBox* Txt_Source = nullptr;
    plat::ui::Label* Lbl_CreatePrinter = nullptr;
    plat::ui::TextBox* Txt_CreatePrinter = nullptr;
    plat::ui::CommandButton* OKButton = nullptr;
    plat::ui::CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void Form_Load() override;

private:
    AddPrinterValues& values_;
};

// Shows the dialog modally over owner; true when a printer was added.
bool showAddPrinter(QWidget* owner, AddPrinterValues& values);

}  // namespace zd
