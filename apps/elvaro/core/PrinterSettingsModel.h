// What the printer dialog "印刷設定" (SFrm_SetPrinter) edits: record 300 of
// the three layout files, the invoice printer's device name (SPRINT2.KMB),
// the paper number and the switch that sets it (SPRINT3.KMB, first numbers
// of its two lists) and the custom paper size (SPRINT.KMB: byte 0 on or
// off, numbers 0 and 1 width and height in inches). The records are kept as
// read and only these fields change; 登録 writes the three together
// (RecordBatch) or none of them.
#pragma once

#include "datastore/Kanri.h"
#include "elvaro/core/SPrintFiles.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace elvaro {

struct PrinterFields {
    QString printer;            // Combo1's entry; empty when none is chosen
    bool paperOn = false;       // Chk_Paper
    int32_t paperNumber = 0;    // the chosen Cmb_PaperSize entry's number, 0 none
    bool customOn = false;      // Check1
    QString customWidth;        // Text1(0), (1): inches
    QString customHeight;
};

struct PrinterRegistration {
    bool written = false;
    QString message;  // for a message box with an OK button
};

class PrinterSettingsModel {
public:
    // The bytes the custom size boxes keep.
    static int customSizeBytes() { return 2; }

    // Reads the three records 300. False when one could not be read (nothing
    // is registered until the dialog opens again); message then kReadFailed,
    // or the damage message for a file that ends inside one.
    bool read(QString* message = nullptr);

    // The stored printer name, cut at NUL and trimmed.
    QString storedPrinter() const;
    bool paperSwitch() const { return paper_.NumB[0] == 1; }
    int32_t storedPaper() const { return paper_.NumA[0]; }

    // The entry Combo1 opens on: the last printer named as stored, else the
    // last named as the current printer, else -1.
    static int initialEntry(const QStringList& printers, const QString& stored, const QString& current);

    // Fnc_WriteData: the paper switch and number, the custom size (a text
    // that is no number stores 0) and its switch, the printer name.
    // kBadValue (nothing written) for a size beyond a Single;
    // kRegisterFailed when a record is held elsewhere (nothing written) or a
    // write fails.
    PrinterRegistration write(const PrinterFields& fields);

    const SPrintFontRecord& customPaper() const { return custom_; }
    const SPrintTextRecord& printerRecord() const { return printer_; }
    const zd::KanriRecord& paperRecord() const { return paper_; }

private:
    SPrintFontRecord custom_;
    SPrintTextRecord printer_;
    zd::KanriRecord paper_;
    bool readable_ = false;
};

}  // namespace elvaro
