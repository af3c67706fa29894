#include "print/ui/Frm_BarCode.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace zd {

using namespace plat::ui;

void showBarCodeSettings(QWidget* owner, int32_t kind, int32_t pattern) {
    (void)owner;
    (void)kind; (void)pattern;
    MsgBox(QStringLiteral("「バーコード設定」は、このバージョンではまだ使用できません。"), vbOKOnly + vbInformation);
}

}  // namespace zd
