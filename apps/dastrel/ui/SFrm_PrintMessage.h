// The set-paper prompt: "<kind>の伝票を印刷します。" over the run's message,
// with OK and キャンセル. Shown by Fnc_PrintMessageShow.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

namespace dastrel {

class SFrm_PrintMessage : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_PrintMessage(QWidget* owner = nullptr);

    plat::ui::Label* Lbl_Type = nullptr;  // sizes itself to the kind's name
    plat::ui::Label* Lbl_Title = nullptr;
    plat::ui::Label* Lbl_Dscription = nullptr;
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;

    // The kind's name and the title after it, centred together.
    void setKindName(const QString& name);

    void Cmd_OK_Click();
    void Cmd_Cancel_Click();
};

}  // namespace dastrel
