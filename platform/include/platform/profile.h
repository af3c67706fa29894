// Settings files ("INI" files) as the Windows private-profile calls read and
// write them: CP932 text, CRLF line ends, "[section]" headers and "key=value"
// lines, sections and keys matched without regard to case. A writer changes
// only the line it must and keeps every other line as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace plat::profile {

// The value of a key: blanks around it trimmed and one pair of enclosing
// quotes removed, as the system read does. Missing file, section or key gives
// the default with its trailing blanks trimmed. ok (when given) is false only
// when the file exists but cannot be read.
QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue = QString(), bool* ok = nullptr);

// Writes one key. An existing key is replaced in place, a new key goes after
// the last key line of its section, a new section goes at the end of the
// file, and a missing file is created. No value (nullopt) deletes the key.
// Returns false when the file cannot be written; the file is then unchanged.
bool writeString(const QString& file, const QString& section, const QString& key,
                 const std::optional<QString>& value);

// Deletes a whole section with its keys.
bool deleteSection(const QString& file, const QString& section);

// The "key=value" lines of a section, as stored (empty when missing).
QStringList readSection(const QString& file, const QString& section);

// Replaces the lines of a section (creating it when missing, with no lines
// when the list is empty).
bool writeSection(const QString& file, const QString& section, const QStringList& lines);

// Names of every section, in file order.
QStringList sectionNames(const QString& file);

}  // namespace plat::profile
