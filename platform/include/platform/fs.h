// The file system as the suite sees it. Paths here are POSIX paths; a
// backslash in a stored path is read as a separator (native()). Where the
// suite tested for a drive or network path, an absolute path stands.
//
// Code of the programs and of the shared libraries reaches files, folders,
// processes, the clock and the desktop only through this layer (fs.h,
// files.h, process.h, clock.h, platform/ui/desktop.h), never through Qt's
// or the system's own file, process or time calls; a test of the build
// refuses a core source that includes one of those headers.
#pragma once

#include <QDateTime>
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

// Whether the path itself (a link not followed) is something other than a
// regular file: a symbolic link, a folder, a FIFO, a device. False when
// nothing is there.
bool notRegular(const QString& path);
// Takes away what stands at the path when it is not a regular file: a link
// itself (never what it points to), a FIFO or device node, an empty folder.
// True when nothing but a regular file, or nothing, is left there.
bool removeNotRegular(const QString& path);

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

// The calls from here on take a path as given: a backslash in it is part of
// a name (fileTime and setFileTime excepted, which read it as native() does).

// The last part of a path, after its last "/"; empty for a path that ends
// with "/".
QString fileName(const QString& path);

// Creates the folder and every missing folder above it; true also when it
// is there already.
bool makePath(const QString& path);

// The names of the folders in folder (links to folders too, no "." and
// ".."), sorted by name without regard to letter case.
QStringList subfolders(const QString& folder);

// The path with every link resolved and no "." or ".." left; empty when
// nothing is at path.
QString canonicalPath(const QString& path);

// Files this program makes for itself or for the user, never shared data
// files (those go through files.h with their sharing and locks):
// writeWhole makes or empties the file and writes bytes as all it holds;
// readWhole reads all the file holds. Both return a run-time error number.
int16_t writeWhole(const QString& path, const QByteArray& bytes);
int16_t readWhole(const QString& path, QByteArray& bytes);
// Deletes a file this program made (a part file, a staged copy), whatever
// its read-only bit and with no test of opens; false when nothing was
// deleted (none there, or a folder).
bool discardFile(const QString& path);
// Copies a file to a new one (false when something is at to already); the
// copy has the source's permission bits.
bool copyToNew(const QString& from, const QString& to);
// Renames from to to in one step, replacing a file at to (no test of
// opens): a staged copy put in place.
bool replaceFile(const QString& from, const QString& to);

// The permission bits (0777 and the set-id bits) of the file or folder a
// path (or the link at it) leads to; -1 when it cannot be examined.
int32_t permissions(const QString& path);
bool setPermissions(const QString& path, int32_t bits);

// Time stamps of a file, in local time and to the millisecond: false when
// the file cannot be opened for reading or the system keeps no such stamp.
// Linux lets no program set the creation (birth) time: setFileTime refuses
// it, and any stamp of a file it cannot open for reading and writing.
enum class Stamp { Creation, LastAccess, LastWrite };
bool fileTime(const QString& path, Stamp kind, QDateTime& time);
bool setFileTime(const QString& path, Stamp kind, const QDateTime& time);
// The last write time to the nanosecond, as the system keeps it (since
// 1970/01/01 UTC), and the same set (the last access time stays).
bool lastWriteNs(const QString& path, int64_t& nanoseconds);
bool setLastWriteNs(const QString& path, int64_t nanoseconds);

// A new empty folder of its own under the temporary folder, removed with all
// it holds when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return path_; }

private:
    QString path_;
};

}  // namespace plat::fs
