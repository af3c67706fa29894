/*
 * Passes the choice of a printer by name straight to the platform layer.
 */
#include "print/Mdl_PrinterHelpers.h"

#include "platform/print/device.h"

namespace zd {

bool Fnc_SetPrinterByName(const QString& name) { return plat::print::selectPrinter(name); }

}  // namespace zd
