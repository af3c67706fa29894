#include "curmond/ui/SFrm_Sub06.h"

#include <QApplication>

namespace curmond {

SFrm_Sub06::SFrm_Sub06(QWidget* owner) : InputSettingsForm(owner, charKindSetting()) {
    setObjectName("SFrm_Sub06");
    // The kind list and its caption keep the program's own font.
    Label1->setFont(QApplication::font());
    List2[0]->setFont(QApplication::font());
}

}  // namespace curmond
