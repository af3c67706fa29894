// File, folder and settings-file primitives every program goes through.
// None shows a message: each returns a success flag and hands back the
// run-time error number where it opens or closes.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace zd {

// Range selector of the opening procedures: 0 numbers 1-255, -1 (True) 256-511.
constexpr int16_t kRangeLower = 0;
constexpr int16_t kRangeUpper = -1;

// Creates the folder path with every missing level. status: 0 created,
// 1 not an absolute path, 2 a file stands in the way, 3 already there,
// 4 the system refused a level.
bool Fnc_CreateFolder(const QString& path, int16_t& status);

// True when a file or folder exists at path; isFile tells which.
bool Fnc_IsPathExist(const QString& path, bool& isFile);

// One key of a settings file, trailing blanks trimmed; empty (and True) when
// the key or file is missing.
bool Fnc_ReadIniString(const QString& file, const QString& section, const QString& key,
                       QString& value);

// Index range of a list; False with both 0 when it is empty.
template <typename T>
bool Fnc_GetArrayBounds(const QList<T>& list, int32_t& lower, int32_t& upper) {
    if (list.isEmpty()) {
        lower = upper = 0;
        return false;
    }
    lower = 0;
    upper = static_cast<int32_t>(list.size()) - 1;
    return true;
}

// Closes fileNo and sets it to 0. False with err 0 for file number 0.
bool Fnc_FileCloseNo(int16_t& fileNo, int16_t& err);

// Opens a file in binary mode with access kind 1-3 and sharing kind 0-4.
bool Fnc_FileOpenBinary(const QString& path, int16_t& fileNo, int16_t range, int16_t access,
                        int16_t share, int16_t& err);

// Opens a fixed-length record file.
bool Fnc_FileOpenRandom(const QString& path, int16_t& fileNo, int16_t range, int16_t access,
                        int16_t share, int32_t recordLength, int16_t& err);

// True when fileNo is open.
bool Fnc_IsFileOpen(int16_t fileNo);

}  // namespace zd
