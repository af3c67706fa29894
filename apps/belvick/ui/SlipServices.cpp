#include "belvick/ui/SlipServices.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace belvick {

using namespace plat::ui;

namespace {

// A service whose screens this version does not have yet says so.
void notInThisVersion(const QString& name) {
    MsgBox(QStringLiteral("「") + name + QStringLiteral("」は、このバージョンではまだ使用できません。"),
           vbOKOnly + vbInformation);
}

}  // namespace

SlipServices programSlipServices() {
    SlipServices s;
    s.setUpPrinting = [] {};
    s.printStoredSlip = [](QWidget*, int32_t) {
        notInThisVersion(QStringLiteral("印刷"));
        return SlipPrintResult::NotPrinted;
    };
    s.showLayoutSettings = [](QWidget*, int16_t) { notInThisVersion(QStringLiteral("レイアウト設定")); };
    s.showPrintSettings = [](QWidget*, int16_t) { notInThisVersion(QStringLiteral("印刷設定")); };
    s.pickFromPriceList = [](QWidget*, int32_t, int32_t&) {
        notInThisVersion(QStringLiteral("得意先商品一覧"));
        return false;
    };
    return s;
}

SlipServices& slipServices() {
    static SlipServices services = programSlipServices();
    return services;
}

}  // namespace belvick
