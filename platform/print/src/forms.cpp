/*
 * Keeps added paper forms as sections of a settings file and offers them with the standard papers
 * as one list. addForm writes a section that suiteForms reads back, and forms puts these ahead of
 * the entries built from paperTable. Nothing is cached: a lookup reads the file again, so it sees
 * a form added just before. Call setSettingsFile ahead of the lookups and writes meant for its
 * file.
 */
#include "platform/print/forms.h"

#include "platform/fs.h"
#include "platform/print/papers.h"
#include "platform/profile.h"

#include <QDir>
#include <QStandardPaths>
#include <cmath>

namespace plat::print {

namespace {

QString g_file;
const QString kFormPrefix = QStringLiteral("Form:");

int32_t number(const QString& file, const QString& section, const char* key) {
    // toInt gives 0 for text that is no number, so a garbled width or height makes suiteForms drop
    // the form.
    return profile::readString(file, section, QString::fromLatin1(key)).toInt();
}

QList<Form> suiteForms() {
    QList<Form> out;
    const QString file = settingsFile();
    for (const QString& section : profile::sectionNames(file)) {
        // The prefix matches in any case, but the rest of the section name is kept as written, and
        // findForm compares it exactly.
        if (!section.startsWith(kFormPrefix, Qt::CaseInsensitive)) continue;
        Form f;
        f.name = section.mid(kFormPrefix.size());
        f.number = int16_t(number(file, section, "Number"));
        f.width = number(file, section, "Width");
        f.height = number(file, section, "Height");
        f.left = number(file, section, "Left");
        f.top = number(file, section, "Top");
        f.right = number(file, section, "Right");
        f.bottom = number(file, section, "Bottom");
        // A form without a usable number or size is left out rather than
        // offered as a paper that cannot be printed on.
        if (f.name.isEmpty() || f.number < kFirstFormNumber || f.width <= 0 || f.height <= 0) continue;
        out << f;
    }
    return out;
}

QList<Form> builtInForms() {
    QList<Form> out;
    for (const PaperKind& k : paperTable()) {
        const QSizeF mm = QPageSize(k.id).size(QPageSize::Millimeter);
        Form f;
        // Marks a standard paper. The printer's paper list adds just the forms whose flags are 0,
        // so papers already taken from the table don't appear twice.
        f.flags = 1;
        f.name = QString::fromUtf8(k.name);
        // Form sizes are in thousandths of a millimetre: A4, 210 by 297 mm, becomes 210000 by
        // 297000. Right and bottom equal to these make the form's area the whole sheet.
        f.width = int32_t(std::lround(mm.width() * 1000));
        f.height = int32_t(std::lround(mm.height() * 1000));
        f.right = f.width;
        f.bottom = f.height;
        f.number = k.number;
        out << f;
    }
    return out;
}

}  // namespace

QList<Form> forms() { return suiteForms() + builtInForms(); }

std::optional<Form> findForm(const QString& name) {
    for (const Form& f : forms())
        if (f.name == name) return f;
    return std::nullopt;
}

// Searches the added forms alone; standard numbers are resolved through paperTable by the callers
// in papers.cpp.
std::optional<Form> formOfNumber(int16_t n) {
    for (const Form& f : suiteForms())
        if (f.number == n) return f;
    return std::nullopt;
}

bool addForm(const Form& form) {
    const QString& name = form.name;
    // The name becomes part of a section header, which brackets or line breaks would cut short. A
    // name already held by a standard paper is refused too.
    if (name.trimmed().isEmpty() || name.contains('[') || name.contains(']') || name.contains('\n') ||
        name.contains('\r') || findForm(name))
        return false;
    int16_t next = kFirstFormNumber;
    // One past the highest number in use, so gaps stay unfilled: with the first number and the one
    // two above it taken, the new form gets the first plus three.
    for (const Form& f : suiteForms()) next = std::max<int16_t>(next, int16_t(f.number + 1));
    const QString section = kFormPrefix + name;
    const QStringList lines = {
        QStringLiteral("Number=%1").arg(next),       QStringLiteral("Width=%1").arg(form.width),
        QStringLiteral("Height=%1").arg(form.height), QStringLiteral("Left=%1").arg(form.left),
        QStringLiteral("Top=%1").arg(form.top),       QStringLiteral("Right=%1").arg(form.right),
        QStringLiteral("Bottom=%1").arg(form.bottom),
    };
    const QString file = settingsFile();
    const QString folder = file.left(file.lastIndexOf('/'));
    if (!folder.isEmpty()) QDir().mkpath(folder);
    return profile::writeSection(file, section, lines);
}

QString settingsFile() {
    if (!g_file.isEmpty()) return g_file;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zidide/printers.ini");
}

void setSettingsFile(const QString& path) { g_file = path; }

QString pdfFolder() {
    const QString folder = profile::readString(settingsFile(), QStringLiteral("PDF"), QStringLiteral("Folder"));
    return folder.isEmpty() ? fs::desktopFolder() : folder;
}

}  // namespace plat::print
