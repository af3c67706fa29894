// File, folder and settings-file helpers of the import program. None shows a
// message: each reports through its result and out arguments. Paths are
// POSIX paths; a backslash in a given path is read as a separator.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zd {

// The bytes before the first pair of zero bytes at an even offset; empty
// when that pair comes first or there is none.
QByteArray Fnc_CutNullByteArray(const QByteArray& bytes);

// The text before its first NUL character (the whole text when none).
QString Fnc_CutNullChar(const QString& text);

// The path without the extension of its file name (the whole path when the
// name has no full stop).
QString Fnc_GetFileNameNoExt(const QString& path);

// Splits at the last "\" or "/": folder before it, name after it; with no
// separator the folder is empty and the name the whole path. Always True.
bool Fnc_SplitPath(const QString& path, QString& folder, QString& name);

// The text with every occurrence of ch removed. False for a text longer than
// 32,767 characters.
bool Fnc_StrCharDelete(const QString& text, QChar ch, QString& result);

// Attribute word of path: -1 missing, 1 read-only, 16 folder, 32 file.
bool Fnc_GetFileAttr(const QString& path, int32_t& attrs);

// Sets the read-only bit of a file from the attribute word.
bool Fnc_SetFileAttr(const QString& path, int32_t attrs);

// Deletes a file, read-only or not.
bool Fnc_FileDeleteForce(const QString& path);

// True when the path exists and is a FOLDER (the name is the system's own).
bool Fnc_IsFileExist(const QString& path);

// True when the path exists and is a FILE (the name is the system's own).
bool Fnc_IsFolderExist(const QString& path);

// Absolute form of path; False (fullPath empty) when nothing exists there.
bool Fnc_GetFullPathName(const QString& path, QString& fullPath);

// The long form of an existing path, which here is the path itself; False
// (longPath unchanged) when nothing exists there.
bool Fnc_GetLongPathName(const QString& path, QString& longPath);

// Copies source to dest, a file path or an existing folder (the source's
// name is kept there). True without copying when both name the same file.
bool Fnc_FileCopy(const QString& source, const QString& dest, bool failIfExists);

// Writes one key of a settings file, creating the file and section when
// missing. False for a blank key.
bool Fnc_WriteIniString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

// Lists the files of folder (and its subfolders, depth first after the files
// of each level) through an extension filter: mode 0 every file, 1 files
// whose extension is not in extList, 2 only those whose extension is, the
// list written as "|CSV|TXT|". paths, exts (upper case; empty for mode 0) and
// sizes are parallel. progress, when given, receives progressText + "(n)" as
// files are found; letEventsRun, when given, is called after every entry.
// True with count 0 for a missing folder; False for an unknown mode.
bool Fnc_GetFolderFileList(const QString& folder, int32_t& count, QStringList& paths,
                           QStringList& exts, QList<int64_t>& sizes, bool includeSubfolders,
                           int16_t filterMode, const QString& extList,
                           const std::function<void(const QString&)>& progress,
                           const QString& progressText,
                           const std::function<void()>& letEventsRun = {});

// Opens a sequential text file: mode 1 input, 2 output, 8 append; range 0
// (numbers 1-255) or -1 (256-511); sharing kind 0-4. The buffer length and
// the description are not used. err is 0 for a refused call, else the
// run-time error number of a failed open; fileNo is set only on success.
bool Fnc_FileOpenText(const QString& description, const QString& path, int16_t& fileNo,
                      int16_t range, int16_t mode, int16_t share, int16_t bufferLength,
                      int16_t& err);

// The temporary folder, ending with "/", and its length in characters.
bool Fnc_GetTempFolder(QString& path, int16_t& length, int16_t& err);

// count bytes from byte start (from 1) of the text in code page 932. False
// (result unchanged) for a start below 1 or a negative count.
bool Fnc_MidByte(QString text, int32_t start, int32_t count, QString& result);

// Trimmed value of key "設定フォルダ" in section "レイアウト情報" (empty when
// missing). False only when the file cannot be read.
bool Fnc_GetLayOutFolder(const QString& file, QString& folder);

// True when value converts to a truth value: "True" or "False" in any case,
// or a number.
bool Fnc_IsBoolean(const QString& value);

// The truth value of value (a number: 0 false, else true), or defaultValue
// when it does not convert.
bool Fnc_GetBoolean(const QString& value, bool defaultValue);

}  // namespace zd
