#include "ostrane/ui/OstraneServices.h"

#include "datastore/Group.h"
#include "gorvane/ui/SFrm_CustomerMain.h"
#include "hestrel/ui/SFrm_GoodsMain.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"

namespace ostrane {

OstraneServices programOstraneServices() {
    OstraneServices s;
    s.registerCustomer = [](QWidget* owner) {
        gorvane::SFrm_CustomerMain screen(owner);
        screen.ShowModal();
    };
    s.registerGoods = [](QWidget* owner) {
        hestrel::SFrm_GoodsMain screen(owner);
        screen.ShowModal();
    };
    s.showLayoutSettings = [](QWidget* owner, int16_t kind) { zd::showLayoutSettings(owner, kind); };
    s.showPrintSettings = [](QWidget* owner, int16_t kind) { zd::showPrintSettings(owner, kind); };
    s.showCalcSettings = [](QWidget* owner) {
        const zd::GroupSettings before = zd::GroupSettingsWork;
        zd::CalcDialogMode = 1;
        zd::SFrm_SetCalc dialog(owner);
        dialog.ShowModal();
        zd::CalcDialogMode = 0;
        return !(zd::GroupSettingsWork == before);
    };
    return s;
}

OstraneServices& ostraneServices() {
    static OstraneServices services = programOstraneServices();
    return services;
}

}  // namespace ostrane
