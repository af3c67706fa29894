#include "print/ui/SFrm_Option_Print.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace zd {

using namespace plat::ui;

void showPrintSettings(QWidget* owner, int32_t kind) {
    (void)owner;
    (void)kind;
    MsgBox(QStringLiteral("「印刷設定」は、このバージョンではまだ使用できません。"), vbOKOnly + vbInformation);
}

}  // namespace zd
