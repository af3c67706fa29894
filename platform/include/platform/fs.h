// The file system as the suite sees it. Paths here are POSIX paths; a
// backslash in a stored path is read as a separator (native()). Where the
// suite tested for a drive or network path, an absolute path stands.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace plat::fs {

// Backslashes turned to slashes; nothing else changed.
QString native(const QString& path);

// True for an absolute path (after native()).
bool isAbsolute(const QString& path);

// Joins a folder and a name with one separator.
QString join(const QString& folder, const QString& name);

// Whether something exists at path; *isFile tells whether it is a file.
bool exists(const QString& path, bool* isFile = nullptr);

// Creates one folder level (not its parents).
int16_t makeDir(const QString& path);

// Attribute word as Windows gives it: -1 missing, 1 read-only, 16 folder,
// 32 archive (every file), combined.
int32_t attributes(const QString& path);
// Sets the read-only bit of a file from the attribute word.
int16_t setAttributes(const QString& path, int32_t attrs);

// Deletes a file. Fails with 70 when an open of the suite holds it, with 75
// when it is read-only, 53 when missing.
int16_t removeFile(const QString& path);
// Deletes an empty folder.
int16_t removeDir(const QString& path);
// Renames; fails with 70 when either file is held open, 58 when the target
// exists.
int16_t renameFile(const QString& from, const QString& to);
// Copies a file; an existing target is replaced unless failIfExists, and
// never while the target is held open (70). The copy is written beside the
// target and moved into place, so a failed copy leaves the target as it was.
int16_t copyFile(const QString& from, const QString& to, bool failIfExists);

// Size of a file in bytes (-1 when missing).
int64_t fileSize(const QString& path);

// Entries of a folder in the order the system lists them (no "." and "..").
struct Entry {
    QString name;
    bool isDir = false;
    int64_t size = 0;
};
bool listDir(const QString& folder, QList<Entry>& entries);

// Absolute, normalised form of a path (relative to the working folder).
QString absolutePath(const QString& path);

// Temporary folder, ending with "/".
QString tempFolder();

// Folder of the running executable (no trailing "/").
QString programFolder();
// Full path of the running executable.
QString programPath();

// The user's desktop folder: XDG_DESKTOP_DIR of the environment, else the
// one user-dirs.dirs names ($XDG_CONFIG_HOME, else ~/.config), else
// ~/Desktop, else the home folder; each only where it is a folder.
QString desktopFolder();

}  // namespace plat::fs
