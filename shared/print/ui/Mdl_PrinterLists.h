// Drop-down lists of a printer's paper sizes and paper sources for the print
// settings screens: each entry shows the name and carries the number as its
// item data; the stored number is selected. Also the printer's own settings
// window.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace plat::ui {
class ComboBox;
}

namespace zd {

// Empties list and fills it with the printer's paper sizes in their order;
// the last entry whose number equals paperNumber becomes the current one
// (none when no entry has it). True.
bool Fnc_SetPaperListToCombo(plat::ui::ComboBox* list, const QString& deviceName, int32_t paperNumber);

// The same with the printer's paper sources; a printer without any leaves
// the list empty. True.
bool Fnc_SetBinListToCombo(plat::ui::ComboBox* list, const QString& deviceName, int32_t binNumber);

// The printer's settings window over owner.
void Fnc_ShowPrinterProperties(const QString& deviceName, QWidget* owner);

}  // namespace zd
