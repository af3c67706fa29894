// What the print stack asks of the printers and their drivers, for a printer
// named by its device name: its paper sizes and bins with their numbers and
// names, its current bin and paper size, the paper forms with their sizes,
// adding a form, the printer list and the default printer, and a new
// printer made as a copy of another (the printer's settings window is the
// print windows', print/ui/Mdl_PrinterLists.h). Also the default
// shape of the custom slip form (11 x 5 inches, "ターンアラウンド1-2型") of
// the automatic paper search. No operation shows a message; failures are
// results.
//
// Forms are measured in thousandths of a millimetre, as the spooler measures
// them; lengths on the user's side in inches (or centimetres when metric).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zd {

struct FormRecord {
    int32_t Flags = 0;  // 0 user form, 1 built-in form, 2 printer form
    QString Name;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const FormRecord&) const = default;
};

// Count 0 and an empty list first; False when the system lists no printer.
bool Fnc_GetPrinterList(int32_t& count, QStringList& names);
// The default printer's name; empty when there is none.
QString Fnc_GetDefaultPrinter();

// The printer's paper sizes in its order; True with an empty list when its
// driver names none, False for a printer that is not installed.
bool Fnc_GetPaperList(const QString& deviceName, int32_t& count, QStringList& names, QList<int16_t>& numbers);
// Its bins; False when it has none.
bool Fnc_GetBinList(const QString& deviceName, int32_t& count, QList<int16_t>& numbers, QStringList& names);
// Its default bin, with its name from the bin list; False (outputs kept)
// when it has none or the number is not in the list.
bool Fnc_GetCurrentBin(const QString& deviceName, int16_t& bin, QString& binName);
bool Fnc_GetDevModePaperSize(const QString& deviceName, int16_t& paper);
bool Fnc_GetCurrentPaper(const QString& deviceName, int16_t& paper, QString& paperName);
// The largest paper the printer takes, in inches or centimetres.
bool Fnc_GetMaxPaperExtent(const QString& deviceName, bool metric, float& maxWidth, float& maxLength);

// Forms of kind 0, 1 or 2, or all of them for -1 (any other kind: none).
bool Fnc_GetFormList(const QString& deviceName, int32_t& count, QList<FormRecord>& forms, int32_t kind);
bool Fnc_GetFormSize(const QString& deviceName, const QString& formName, FormRecord& form);
// False, nothing added, when a form of that name exists.
bool Fnc_FormAdd(const QString& deviceName, const QString& formName, int32_t width, int32_t height, int32_t left,
                 int32_t top, int32_t right, int32_t bottom);
float Fnc_FormUnitToLength(bool metric, int32_t value);
int32_t Fnc_LengthToFormUnit(bool metric, float length);
bool Fnc_CheckFormArea(int32_t width, int32_t height, int32_t left, int32_t top, int32_t right, int32_t bottom);

// The default custom form: -1.0 and an empty name keep a value's default.
void Fnc_SetDefaultFormSize(float width, float height, const QString& name);
extern float DefaultFormWidth;   // inches
extern float DefaultFormHeight;
extern QString DefaultFormName;

// A new printer with the settings of another. False with the reason in
// message, or with an empty message when the system could not make it.
bool Fnc_AddPrinterCopy(const QString& source, const QString& newName, QString& message);

}  // namespace zd
