#include "print/ui/SFrm_PrintCheck.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace zd {

using namespace plat::ui;

void showPrintCheck(QWidget* owner, int32_t kind, int32_t pattern) {
    (void)owner;
    (void)kind; (void)pattern;
    MsgBox(QStringLiteral("「設定確認」は、このバージョンではまだ使用できません。"), vbOKOnly + vbInformation);
}

}  // namespace zd
