// Openers of the layout dialogs until the dialogs themselves are in.
#include "elvaro/ui/LayoutDialogs.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

namespace {
void pending(const QString& name) {
    MsgBox(QStringLiteral("「") + name + QStringLiteral("」は、このバージョンではまだ使用できません。"),
           vbOKOnly + vbInformation);
}
}  // namespace

void showKeisenEditor(QWidget*) { pending(QStringLiteral("罫線設定")); }
void showItemEditor(QWidget*) { pending(QStringLiteral("印字位置設定")); }
void showLayoutPreview(QWidget*) { pending(QStringLiteral("レイアウトイメージ")); }
void showJisyaInfo(QWidget*) { pending(QStringLiteral("自社情報設定")); }
void showCalcInfo(QWidget*) { pending(QStringLiteral("請求書計算設定")); }

}  // namespace elvaro
