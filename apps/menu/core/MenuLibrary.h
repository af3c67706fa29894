// Small procedures of the launcher: paths, fields, numbers, group letters,
// one-line files and the settings-file reader. None shows a message; each
// reports through its result. Text files are code page 932 with CRLF.
// Paths are POSIX paths: "/" and "\" both count as a separator where a
// folder and a name are joined or a path is taken apart.
#pragma once

#include <QString>

namespace menu {

// Folder and name joined with exactly one "/": the trimmed folder without
// its trailing separators, "/", then the trimmed name without one leading
// separator. Always true.
bool Fnc_PathCombine2(const QString& folder, const QString& name, QString& path);

// Field n (from 1) of the text split at the separator; empty when the text or
// the separator is empty, n < 1 or the field does not exist.
QString Fnc_GetSplitText(const QString& text, const QString& separator, int n);

// The text is numeric and converts to the type: "INT", "LONG", "LNG" 32-bit;
// "SINT", "INTEGER" 16-bit; "SMNY" an amount within +-214748.3647; "MNY",
// "CURRENCY", "CUR" an amount; "SINGLE", "SNG", "DOUBLE", "DBL" floating.
// Type names in any case; any other name gives false.
bool Fnc_IsNumericType(const QString& text, const QString& typeName);

// The group letters of a user and of an item, each turned hiragana to
// katakana, full-width to half-width, then upper case: true when some
// character of the first occurs in the second.
bool Fnc_GroupMatch(const QString& userLetters, const QString& itemLetters);
// The form the letters are compared in (for the comparison above).
QString groupLetterForm(const QString& letters);

// False for an empty path or one ending in a separator; else true when a
// file (not a folder) of that name exists.
bool Fnc_FileExists(const QString& path);

// The name of the user running the launcher (the login name of the
// session). False (name empty) when none is known or the name could not name
// a file of the program folder.
bool Fnc_GetUserName(QString& name);

// True only for an absolute path that can name a program file: beginning
// with a separator; not ending in a full stop or a separator; no ":", ",",
// ";", "*", "?", "<", ">", '"' or "|"; no full stop next to a separator and
// no two separators in a row (so no "." or ".." steps).
bool Fnc_IsValidPath(const QString& path);

// Replaces the file with the text and a line end.
bool Fnc_WriteOneLine(const QString& path, const QString& text);

// The whole file, code page 932, as text (the menu and settings files);
// empty and false when the path is empty or names no file, or the file
// cannot be opened or read.
bool readWholeFile(const QString& path, QString& text);

// The first line of the file; empty and false when it cannot be read.
bool Fnc_ReadOneLine(const QString& path, QString& text);

// Every non-empty line of the file, trimmed, each followed by CRLF. False
// when the path is empty or the file is missing or unreadable.
bool Fnc_IniFileRead(const QString& path, QString& text);

// The value of a key in the text of a settings file: section and key
// without regard to case; the section runs from the line that holds
// "[section]" to the next line beginning "["; the key begins a line and is
// followed by "=" or a blank; the value is the rest of that line after its
// first "=", trimmed, as it stands. The first matching line counts. True
// also when the section or key is missing (value empty).
bool Fnc_IniGetValue(const QString& text, const QString& section, const QString& key, QString& value);

// The file of the folder whose name equals the path's name without regard to
// case (the exact name first), as the Windows file system finds it; the path
// itself when there is none.
QString fileOfAnyCase(const QString& path);

}  // namespace menu
