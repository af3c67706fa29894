// The file procedures of the maintenance commands: delete a file that may be
// read-only, read and set a file's time stamps, test whether a path matches
// anything, and copy a file so that the copy keeps the source's stamps and
// attributes. They work on plain paths, open no file slot and show nothing.
//
// Time stamps are handed over in local time and kept to the millisecond.
// Linux lets no program set a file's creation (birth) time: kind 0 can be
// read where the file system records it, never written, and a copy keeps the
// last access and last write times only.
#pragma once

#include "platform/fs.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace curmond {

// Time-stamp kinds.
constexpr int16_t kFileTimeCreation = 0;
constexpr int16_t kFileTimeLastAccess = 1;
constexpr int16_t kFileTimeLastWrite = 2;

// True when no file is left at path: also when there was none, or when the
// path names a folder (left alone). The read-only bit is cleared first.
bool Fnc_FileDelete(const QString& path);

// The stamp of the kind, in local time. False when the file cannot be opened
// or the system keeps no such stamp.
bool Fnc_GetFileTime(const QString& path, int16_t kind, QDateTime& time);

// Sets the stamp of the kind from a time (the callers give local time; any
// zone is converted); the other stamps stay. False when the file cannot be
// opened for reading and writing or the stamp cannot be set (kind 0).
bool Fnc_SetFileTime(const QString& path, int16_t kind, const QDateTime& time);

// True when the path names a file or folder; "*" and "?" in the last part
// match names of its folder.
bool Fnc_IsFileFound(const QString& path);

// Copies source to target (failIfExists 0 replaces a target, non-zero refuses
// one) and gives the copy the source's last access and last write times and
// its attributes. False at the first step that fails; a target copied
// already then keeps its own stamps or attributes.
bool Fnc_FileCopyKeepTime(const QString& source, const QString& target, int32_t failIfExists);

// What a verified copy found.
enum class CopyCheck {
    Whole,    // the copy holds the source's bytes, stamps and attributes
    Changed,  // the copy differs from the source: it changed while copied
    Failed,   // a step failed
};

// As Fnc_FileCopyKeepTime, and the copy is compared byte for byte with the
// source before its stamps are set (reading the copy after would move its
// last access time). copied, when given, runs between the copy and the
// comparison. sourceOpen, when not 0, is this program's open of the source
// that holds record locks in it: the comparison reads the source through it
// (the locks bind every other open). After Failed, *error holds the run-time
// error of the step (70: a program holds part of the source locked; 0 where
// the step gives none).
CopyCheck copyKeepTimeVerified(const QString& source, const QString& target, int32_t failIfExists,
                               int16_t* error = nullptr, const std::function<void()>& copied = {},
                               int16_t sourceOpen = 0);

}  // namespace curmond
