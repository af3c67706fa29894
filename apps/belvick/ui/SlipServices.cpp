/*
 * Binds each service the slip entry window calls to the print engine or the price list screen, as
 * one set of functions built on first use and shared by its callers.
 */
#include "belvick/ui/SlipServices.h"

#include "ledgerui/SFrm_C_G_TMain.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/PrintStoredSlip.h"
#include "print/ui/PrintNoticeBoxes.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"

namespace belvick {

SlipServices programSlipServices() {
    SlipServices s;
    s.setUpPrinting = [] {
        // Slip entry prints the own slip number, and the supplier names of
        // the slip when it has them.
        zd::PrintState.OwnSlipNoPrint = -1;
        zd::PrintState.NameSourcePreference = 1;
        zd::Fnc_BarCodeTableInit();
        zd::installPrintNoticeBoxes();
    };
    s.printStoredSlip = [](QWidget*, int32_t recNo) {
        switch (zd::Fnc_PrintStoredSlip(recNo, true, true).outcome) {
        case zd::SlipPrintOutcome::Printed: return SlipPrintResult::Printed;
        case zd::SlipPrintOutcome::Declined: return SlipPrintResult::Declined;
        // Any other outcome counts as not printed, so an unfamiliar one is never reported as a
        // printed slip.
        default: return SlipPrintResult::NotPrinted;  // the engine said why
        }
    };
    s.showLayoutSettings = [](QWidget* owner, int16_t kind) { zd::showLayoutSettings(owner, kind); };
    s.showPrintSettings = [](QWidget* owner, int16_t kind) { zd::showPrintSettings(owner, kind); };
    s.pickFromPriceList = [](QWidget* owner, int32_t customer, int32_t& goods) {
        // The caller's variable is overwritten even when the result is False: a return of 0 lands
        // in goods, so its earlier value is lost.
        goods = ledgerui::pickProductFromPrices(owner, customer);
        return goods > 0;
    };
    return s;
}

SlipServices& slipServices() {
    // Callers get a reference to this one object, so a replaced member stays in force for later
    // calls.
    static SlipServices services = programSlipServices();
    return services;
}

}  // namespace belvick
