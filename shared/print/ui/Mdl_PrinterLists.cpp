/*
 * Both list functions fetch names and numbers from the printer and pass them to fill, which
 * rebuilds the drop-down and selects the stored number.
 */
#include "print/ui/Mdl_PrinterLists.h"

#include "platform/print/device.h"
#include "platform/ui/controls.h"
#include "print/Mdl_PrinterSetting.h"

namespace zd {

namespace {

// Pairs names with numbers up to the shorter list. The index stays -1 when chosen is not found,
// which clears the selection. False only for a null list.
bool fill(plat::ui::ComboBox* list, const QStringList& names, const QList<int16_t>& numbers, int32_t chosen) {
    if (!list) return false;
    list->clear();
    int at = -1;
    for (qsizetype i = 0; i < names.size() && i < numbers.size(); ++i) {
        list->addItem(names[i], int(numbers[i]));
        if (numbers[i] == chosen) at = int(i);
    }
    list->setListIndex(at);
    return true;
}

}  // namespace

bool Fnc_SetPaperListToCombo(plat::ui::ComboBox* list, const QString& deviceName, int32_t paperNumber) {
    int32_t count = 0;
    QStringList names;
    QList<int16_t> numbers;
    Fnc_GetPaperList(deviceName, count, names, numbers);
    return fill(list, names, numbers, paperNumber);
}

bool Fnc_SetBinListToCombo(plat::ui::ComboBox* list, const QString& deviceName, int32_t binNumber) {
    int32_t count = 0;
    QStringList names;
    QList<int16_t> numbers;
    if (!Fnc_GetBinList(deviceName, count, numbers, names)) {
        // Whatever a failed call left is dropped; fill still runs, so the previous printer's
        // entries disappear.
        names.clear();
        numbers.clear();
    }
    return fill(list, names, numbers, binNumber);
}

void Fnc_ShowPrinterProperties(const QString& deviceName, QWidget* owner) {
    plat::print::printerSystem().showProperties(deviceName, owner);
}

}  // namespace zd
