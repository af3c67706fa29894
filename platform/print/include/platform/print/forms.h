// Paper forms, as the Windows spooler keeps them: named paper sizes with an
// imageable area, measured in thousandths of a millimetre. The built-in forms
// are the sizes of the paper table (papers.h); the suite's own forms (such as
// the turnaround slip form) are kept in the suite's settings file, since
// CUPS keeps no forms, and every printer offers them in its paper list.
//
// The settings file: $XDG_CONFIG_HOME/zidide/printers.ini (~/.config/...),
// code page 932; one section per form, "[Form:<name>]", with the keys
// Number (its paper number, 256 on), Width, Height, Left, Top, Right,
// Bottom. Section "[PDF]", key Folder: where the PDF printer puts its files
// (the desktop folder when not set).
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace plat::print {

struct Form {
    int32_t flags = 0;     // 0 a form of the suite, 1 built in
    QString name;
    int32_t width = 0;     // thousandths of a millimetre
    int32_t height = 0;
    int32_t left = 0;      // imageable area
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int16_t number = 0;    // paper number
    bool operator==(const Form&) const = default;
};

// The suite's forms in the order they were added, then the built-in forms.
QList<Form> forms();
// The form of exactly that name.
std::optional<Form> findForm(const QString& name);
std::optional<Form> formOfNumber(int16_t number);
// Adds a form of the suite under the next free paper number. False when a
// form of that name exists, the name cannot stand in the settings file
// ("[", "]" or a line break in it, or empty) or the file cannot be written.
bool addForm(const Form& form);

// The settings file; a test may put another in its place (empty: the usual).
QString settingsFile();
void setSettingsFile(const QString& path);

// Where the PDF printer writes its files: the folder of the settings file's
// "[PDF] Folder", else the desktop folder.
QString pdfFolder();

}  // namespace plat::print
