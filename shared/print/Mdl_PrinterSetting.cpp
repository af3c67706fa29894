/*
 * Answers questions about printers, papers, bins and forms from the platform's printer system,
 * mostly behind the same check that the named printer is installed. The list queries empty their
 * outputs before that check, so a failure leaves empty lists; the single-value queries work in
 * locals and write their outputs last, so a failure leaves the caller's values alone. Numbers and
 * names come back as parallel lists, and the current bin and paper are found by looking up the
 * driver's number in them. Three globals hold the shape of the default custom form until
 * Fnc_SetDefaultFormSize replaces them.
 */
#include "print/Mdl_PrinterSetting.h"

#include "platform/print/device.h"
#include "platform/print/forms.h"
#include "platform/Mdl_Registry.h"

#include <cmath>

namespace zd {

// These starting values are repeated as fallbacks in Fnc_SetDefaultFormSize; change both together.
float DefaultFormWidth = 11.0f;
float DefaultFormHeight = 5.0f;
QString DefaultFormName = QStringLiteral("ターンアラウンド1-2型");

namespace {

plat::print::PrinterSystem& sys() { return plat::print::printerSystem(); }

// The comparison is exact, letter case included, unlike the one in Fnc_AddPrinterCopy.
bool installed(const QString& name) { return !name.isEmpty() && sys().printerNames().contains(name); }

FormRecord recordOf(const plat::print::Form& f) {
    return {f.flags, f.name, f.width, f.height, f.left, f.top, f.right, f.bottom};
}

// Rounded to the nearest whole number, a tie to the even one.
double roundEven(double v) { return std::nearbyint(v); }

}  // namespace

bool Fnc_GetPrinterList(int32_t& count, QStringList& names) {
    count = 0;
    names.clear();
    names = sys().printerNames();
    count = int32_t(names.size());
    return count > 0;
}

QString Fnc_GetDefaultPrinter() { return sys().defaultPrinterName(); }

// Entry i of names belongs to entry i of numbers; Fnc_GetCurrentPaper depends on that.
bool Fnc_GetPaperList(const QString& deviceName, int32_t& count, QStringList& names, QList<int16_t>& numbers) {
    count = 0;
    names.clear();
    numbers.clear();
    if (!installed(deviceName)) return false;
    for (const plat::print::PaperEntry& p : sys().papers(deviceName)) {
        names << p.name;
        numbers << p.number;
    }
    count = int32_t(names.size());
    return true;
}

bool Fnc_GetBinList(const QString& deviceName, int32_t& count, QList<int16_t>& numbers, QStringList& names) {
    count = 0;
    numbers.clear();
    names.clear();
    if (!installed(deviceName)) return false;
    const QList<plat::print::BinEntry> bins = sys().bins(deviceName);
    if (bins.isEmpty()) return false;
    for (const plat::print::BinEntry& b : bins) {
        numbers << b.number;
        names << b.name;
    }
    // Full-length bin names where the settings keep them for this printer.
    QStringList longer;
    int32_t lower = 0, upper = 0;
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\") +
                        deviceName + QStringLiteral("\\DSDriver");
    if (Fnc_GetRegMultiString(key, QStringLiteral("PrintBinNames"), longer, lower, upper)) {
        QStringList taken;
        for (const QString& s : longer) {
            if (s.isEmpty()) break;
            taken << s;
        }
        // The longer names carry no bin numbers, so they replace the driver's by position and must
        // match in count. With three bins and the texts "A", "", "B", the loop stops at the blank
        // with one name taken, and the driver's three names stay.
        if (taken.size() == names.size()) names = taken;
    }
    count = int32_t(numbers.size());
    return true;
}

bool Fnc_GetCurrentBin(const QString& deviceName, int16_t& bin, QString& binName) {
    int32_t count = 0;
    QList<int16_t> numbers;
    QStringList names;
    if (!Fnc_GetBinList(deviceName, count, numbers, names)) return false;
    int16_t current = 0;
    if (!sys().defaultBin(deviceName, current)) return false;
    // If the driver lists a number twice, the first entry gives the name.
    const qsizetype i = numbers.indexOf(current);
    if (i < 0) return false;
    bin = numbers[i];
    binName = names[i];
    return true;
}

bool Fnc_GetDevModePaperSize(const QString& deviceName, int16_t& paper) {
    int16_t current = 0;
    if (!installed(deviceName) || !sys().defaultPaper(deviceName, current)) return false;
    paper = current;
    return true;
}

bool Fnc_GetCurrentPaper(const QString& deviceName, int16_t& paper, QString& paperName) {
    int16_t current = 0;
    int32_t count = 0;
    QStringList names;
    QList<int16_t> numbers;
    // Both queries are needed: the first gives the driver's number, the second the list that names
    // it.
    if (!Fnc_GetDevModePaperSize(deviceName, current) || !Fnc_GetPaperList(deviceName, count, names, numbers))
        return false;
    const qsizetype i = numbers.indexOf(current);
    if (i < 0) return false;
    paper = numbers[i];
    paperName = names[i];
    return true;
}

bool Fnc_GetMaxPaperExtent(const QString& deviceName, bool metric, float& maxWidth, float& maxLength) {
    QSizeF inches;
    if (!installed(deviceName) || !sys().maxPaperExtent(deviceName, inches)) return false;
    const double factor = metric ? 2.54 : 1.0;
    maxWidth = float(inches.width() * factor);
    maxLength = float(inches.height() * factor);
    return true;
}

// The device name serves as a gate: the forms come from one list that is not tied to a printer, so
// each installed printer gets the same answer. Forms without a name are left out.
bool Fnc_GetFormList(const QString& deviceName, int32_t& count, QList<FormRecord>& forms, int32_t kind) {
    count = 0;
    forms.clear();
    if (!installed(deviceName)) return false;
    for (const plat::print::Form& f : plat::print::forms()) {
        if (kind != -1 && (kind < 0 || kind > 2 || f.flags != kind)) continue;
        if (f.name.isEmpty()) continue;
        forms << recordOf(f);
    }
    count = int32_t(forms.size());
    return true;
}

bool Fnc_GetFormSize(const QString& deviceName, const QString& formName, FormRecord& form) {
    if (!installed(deviceName)) return false;
    const std::optional<plat::print::Form> f = plat::print::findForm(formName);
    if (!f) return false;
    form = recordOf(*f);
    return true;
}

bool Fnc_FormAdd(const QString& deviceName, const QString& formName, int32_t width, int32_t height, int32_t left,
                 int32_t top, int32_t right, int32_t bottom) {
    FormRecord existing;
    // Fnc_GetFormSize is also False for a printer that is not installed, so a missing form proves
    // nothing by itself and the printer is tested again. The new form gets flag 0, a user form.
    if (Fnc_GetFormSize(deviceName, formName, existing) || !installed(deviceName)) return false;
    return plat::print::addForm({0, formName, width, height, left, top, right, bottom});
}

// A centimetre is 10000 units and an inch 25400. The result is rounded to two decimals, so the way
// back is not exact: 210000 units give 8.27 inches, and Fnc_LengthToFormUnit turns 8.27 into
// 210058.
float Fnc_FormUnitToLength(bool metric, int32_t value) {
    const double q = metric ? value / 10000.0 : value / 25400.0;
    return float(roundEven(q * 100) / 100);
}

int32_t Fnc_LengthToFormUnit(bool metric, float length) {
    return int32_t(roundEven(double(length) * (metric ? 10000 : 25400)));
}

// Equal edges pass, so an area without width or height is accepted.
bool Fnc_CheckFormArea(int32_t width, int32_t height, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return left <= width && top <= height && right >= left && bottom >= top;
}

// The value -1 brings back the built-in measure, not the one in force: (-1, 7, "") gives 11 x 7
// inches under the built-in name. Other numbers are stored unchecked.
void Fnc_SetDefaultFormSize(float width, float height, const QString& name) {
    DefaultFormWidth = width == -1.0f ? 11.0f : width;
    DefaultFormHeight = height == -1.0f ? 5.0f : height;
    DefaultFormName = name.isEmpty() ? QStringLiteral("ターンアラウンド1-2型") : name;
}

bool Fnc_AddPrinterCopy(const QString& source, const QString& newName, QString& message) {
    message.clear();
    int32_t count = 0;
    QStringList names;
    if (!Fnc_GetPrinterList(count, names)) {
        message = QStringLiteral("プリンタリストが取得できません。");
        return false;
    }
    // Letter case is ignored, so a new name differing from an existing one in case alone counts as
    // taken.
    auto listed = [&](const QString& n) {
        for (const QString& name : names)
            if (name.toUpper() == n.toUpper()) return true;
        return false;
    };
    if (!listed(source)) {
        message = QStringLiteral("基のプリンターが存在しません。");
        return false;
    }
    if (listed(newName)) {
        message = QStringLiteral("既に同名のプリンターが存在します。");
        return false;
    }
    return sys().addPrinterCopy(source, newName);
}

}  // namespace zd
