// The print benches' printer: layout pattern 0 of slip kind 0 prints on the
// PDF printer, on the turnaround form (11 × 5 inches), with the printer
// settings in a file of the bench's own. The management files are open.
#pragma once

#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "platform/print/device.h"
#include "platform/print/forms.h"

#include <QString>

namespace bench {

inline bool printKind0OnPdf(const QString& printerSettings) {
    plat::print::setSettingsFile(printerSettings);
    if (!plat::print::addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000})) return false;
    zd::PrinterRecord printer;
    printer.DeviceName = plat::print::kPdfPrinterName;
    zd::PrintOptionRecord paper;
    zd::Fnc_ReadPrintOption(zd::printBlockRecord(0, 0) + 4, paper, true);
    paper.NumA[1] = 256;
    paper.NumB[1] = 1;
    return zd::Fnc_WritePrinterInfo(zd::printBlockRecord(0, 0), printer, true) &&
           zd::Fnc_WritePrintOption(zd::printBlockRecord(0, 0) + 4, paper, true);
}

}  // namespace bench
