#include "print/Mdl_PrinterHelpers.h"

#include "platform/print/device.h"
#include "platform/process.h"

namespace zd {

bool Fnc_SetPrinterByName(const QString& name) { return plat::print::selectPrinter(name); }

void Fnc_WaitProcessEnd(int32_t processId, int32_t milliseconds) {
    plat::process::waitForEnd(processId, milliseconds);
}

}  // namespace zd
