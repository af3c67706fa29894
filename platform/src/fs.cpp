/*
 * Wraps POSIX file calls and a few Qt ones behind QString paths, reporting failure as an error
 * code, false, -1 or an empty path. Two ways of reading a path live side by side: the first group
 * turns backslashes into slashes through native(), while most calls after desktopFolder() pass the
 * path through raw() as it stands. removeFile(), renameFile() and copyFile() open the file they
 * are about to displace and hold a guard on that descriptor while they test for other holders and
 * change the name. discardFile() and replaceFile() do the same kind of work without that test, so
 * the choice between them matters.
 */
#include "platform/fs.h"

#include "platform/errors.h"
#include "sharelock.h"
#include "sysio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::fs {
namespace {

QByteArray enc(const QString& path) { return native(path).toLocal8Bit(); }

// The size test keeps the root: "a//" becomes "a", but "//" stops at "/".
QString stripTrailingSlash(QString p) {
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    return p;
}

// Opens path for the sharing check of a delete or replace (the guard and the
// test of the markers need only read access).
int openForCheck(const QByteArray& p) { return ::open(p.constData(), O_RDONLY | O_CLOEXEC); }

}  // namespace

// Each backslash becomes a separator, so a file whose own name contains one cannot be reached
// through the functions that call this.
QString native(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    return p;
}

// "\tmp" counts as absolute, while "C:\x" becomes "C:/x" and counts as relative.
bool isAbsolute(const QString& path) { return native(path).startsWith('/'); }

// Leading slashes of name are dropped so that the result stays below folder: "a\b" and "/c" give
// "a/b/c". With an empty folder, name keeps its leading slash.
QString join(const QString& folder, const QString& name) {
    QString f = native(folder);
    if (f.isEmpty()) return native(name);
    if (!f.endsWith('/')) f += '/';
    QString n = native(name);
    while (n.startsWith('/')) n.remove(0, 1);
    return f + n;
}

// Follows links, so a link whose target is gone counts as missing. Whatever is not a folder is a
// file here, devices included. isFile is written only when the result is true.
bool exists(const QString& path, bool* isFile) {
    QString p = stripTrailingSlash(native(path));
    if (p.isEmpty()) return false;
    struct stat st {};
    if (stat(p.toLocal8Bit().constData(), &st) != 0) return false;
    if (isFile) *isFile = !S_ISDIR(st.st_mode);
    return true;
}

// Looks at the link itself, so a link to a regular file is "not regular". A missing path gives
// false, the same answer as a regular file.
bool notRegular(const QString& path) {
    const QString p = stripTrailingSlash(native(path));
    if (p.isEmpty()) return false;
    struct stat st {};
    if (lstat(p.toLocal8Bit().constData(), &st) != 0) return false;
    return !S_ISREG(st.st_mode);
}

// True means that nothing other than a regular file is left at path; a regular file is not
// touched. A folder goes only when it is empty, and one that vanishes between the calls counts as
// removed.
bool removeNotRegular(const QString& path) {
    if (!notRegular(path)) return true;
    const QByteArray p = stripTrailingSlash(native(path)).toLocal8Bit();
    struct stat st {};
    if (lstat(p.constData(), &st) != 0) return errno == ENOENT;
    return (S_ISDIR(st.st_mode) ? ::rmdir(p.constData()) : ::unlink(p.constData())) == 0 || errno == ENOENT;
}

// Makes the last folder of the path only, so its parent must exist, and a folder already there is
// an error. makePath() is the lenient counterpart.
int16_t makeDir(const QString& path) {
    if (::mkdir(enc(stripTrailingSlash(path)).constData(), 0777) == 0) return kErrNone;
    return errFromErrno(errno);
}

// Builds a number from the mode: 16 for a folder, 32 for the rest, plus 1 when the owner may not
// write. A file of mode 0444 gives 33. The write bit of a folder is not looked at.
int32_t attributes(const QString& path) {
    struct stat st {};
    if (stat(enc(stripTrailingSlash(path)).constData(), &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return 16;
    int32_t a = 32;
    if (!(st.st_mode & S_IWUSR)) a |= 1;
    return a;
}

// Only bit 1 of attrs has an effect; the other bits are ignored and do not cause an error.
int16_t setAttributes(const QString& path, int32_t attrs) {
    QByteArray p = enc(path);
    struct stat st {};
    if (stat(p.constData(), &st) != 0) return errFromErrno(errno);
    mode_t m = st.st_mode & 07777;
    if (attrs & 1) {
        m &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        // umask() can be read only by setting it, so the old value is put back at once.
        mode_t mask = umask(0);
        umask(mask);
        // Gives write access to those the umask would allow: with mask 022, mode 0444 becomes
        // 0644; with mask 002, it becomes 0664.
        m |= (S_IWUSR | S_IWGRP | S_IWOTH) & ~mask;
        // The owner gets the bit even under a umask that withholds it, as attributes() would
        // otherwise still report the file as read-only.
        m |= S_IWUSR;
    }
    if (chmod(p.constData(), m) != 0) return errFromErrno(errno);
    return kErrNone;
}

int16_t removeFile(const QString& path) {
    QByteArray p = enc(path);
    struct stat st {};
    if (lstat(p.constData(), &st) != 0) return errFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return kErrPathFileAccess;
    // unlink() needs write access to the folder, not to the file, so without this test a read-only
    // file would be deleted.
    if (!(st.st_mode & S_IWUSR)) return kErrPathFileAccess;  // read-only, as on Windows
    int fd = openForCheck(p);
    if (fd < 0) return errFromErrno(errno);
    int16_t rc = kErrNone;
    {
        // The block ends the guard while fd is still open, and the unlink happens inside it, so
        // the test and the removal belong to one hold.
        detail::GuardHold guard(fd);
        if (guard.busy() || detail::heldBySomeone(fd)) rc = kErrPermissionDenied;
        else if (::unlink(p.constData()) != 0) rc = errFromErrno(errno);
    }
    ::close(fd);
    return rc;
}

int16_t removeDir(const QString& path) {
    if (::rmdir(enc(stripTrailingSlash(path)).constData()) == 0) return kErrNone;
    return errFromErrno(errno);
}

// Never replaces a target it finds: rename() would do so silently, hence the stat() first.
// Renaming an existing file to its own name is refused for the same reason.
int16_t renameFile(const QString& from, const QString& to) {
    QByteArray a = enc(from), b = enc(to);
    struct stat st {};
    if (stat(b.constData(), &st) == 0) return kErrFileExists;
    int fd = openForCheck(a);
    if (fd < 0) return errFromErrno(errno);
    int16_t rc = kErrNone;
    {
        detail::GuardHold guard(fd);
        if (guard.busy() || detail::heldBySomeone(fd)) rc = kErrPermissionDenied;
        else if (::rename(a.constData(), b.constData()) != 0) rc = errFromErrno(errno);
    }
    ::close(fd);
    return rc;
}

// Copies into a temporary file and gives it the target's name only once it is complete, so a
// failed read or write leaves an old target as it was. The final unlink() clears the temporary
// name after a failure or a link(); after a successful rename() it finds nothing.
int16_t copyFile(const QString& from, const QString& to, bool failIfExists) {
    QByteArray a = enc(from), b = enc(to);
    struct stat st {};
    if (stat(a.constData(), &st) != 0) return errFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return kErrPathFileAccess;
    struct stat dst {};
    bool targetExists = stat(b.constData(), &dst) == 0;
    if (targetExists && failIfExists) return kErrFileExists;
    if (targetExists && S_ISDIR(dst.st_mode)) return kErrPathFileAccess;

    int in = ::open(a.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errFromErrno(errno);
    static std::atomic<unsigned> counter{0};
    // The process id keeps programs apart and the counter keeps threads apart: the first copy to
    // "x.txt" in process 42 uses "x.txt.~cp42.0". It lies beside the target because rename() and
    // link() cannot cross file systems.
    QByteArray tmp = b + ".~cp" + QByteArray::number(getpid()) + "." + QByteArray::number(counter++);
    int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        // close() may overwrite errno, so the reason is saved first.
        int e = errno;
        ::close(in);
        return errFromErrno(e);
    }
    int16_t rc = kErrNone;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { rc = errFromErrno(errno); break; }
        if (n == 0) break;
        if (const int e = detail::writeAll(out, buf, size_t(n))) {
            rc = errFromErrno(e);
            break;
        }
    }
    ::close(in);
    // The data must reach the disk before the new name does, or a crash could leave the target's
    // name on an incomplete file.
    if (!rc && fsync(out) != 0) rc = errFromErrno(errno);
    // close() can report a late write error; an earlier error takes precedence.
    if (::close(out) != 0 && !rc) rc = errFromErrno(errno);
    if (!rc) {
        // Replace the target only while no open of the suite holds it.
        int fd = targetExists ? openForCheck(b) : -1;
        if (fd >= 0) {
            detail::GuardHold guard(fd);
            if (guard.busy() || detail::heldBySomeone(fd)) rc = kErrPermissionDenied;
            else if (failIfExists) rc = kErrFileExists;
            else if (::rename(tmp.constData(), b.constData()) != 0) rc = errFromErrno(errno);
        } else if (failIfExists) {
            // link() refuses an existing target, so a race cannot overwrite it.
            if (::link(tmp.constData(), b.constData()) != 0) rc = errFromErrno(errno);
        } else if (::rename(tmp.constData(), b.constData()) != 0) {
            rc = errFromErrno(errno);
        }
        if (fd >= 0) ::close(fd);
    }
    ::unlink(tmp.constData());
    return rc;
}

// Gives the size of a link's target, and -1 when the path cannot be examined, so that an empty
// file's 0 stays distinct.
int64_t fileSize(const QString& path) {
    struct stat st {};
    if (stat(enc(path).constData(), &st) != 0) return -1;
    return st.st_size;
}

// Entries come in the order the system gives them, unsorted. The list is cleared first, so it is
// empty when the folder cannot be opened.
bool listDir(const QString& folder, QList<Entry>& entries) {
    entries.clear();
    QString f = stripTrailingSlash(native(folder));
    DIR* d = opendir(f.toLocal8Bit().constData());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        QString name = QString::fromLocal8Bit(e->d_name);
        if (name == "." || name == "..") continue;
        struct stat st {}, lst {};
        QString full = join(f, name);
        // Skips a link without a target and an entry deleted since readdir() named it. Links to
        // files stay, with the size of their target.
        if (stat(full.toLocal8Bit().constData(), &st) != 0) continue;
        // A link to a folder could lead back up the tree; folders are walked
        // only where they really are.
        if (S_ISDIR(st.st_mode) && lstat(full.toLocal8Bit().constData(), &lst) == 0 && S_ISLNK(lst.st_mode))
            continue;
        entries.append({name, S_ISDIR(st.st_mode), S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size)});
    }
    closedir(d);
    return true;
}

// Works on the text alone: ".." is folded and links are not resolved, so the path need not exist.
// canonicalPath() is the one that asks the disk.
QString absolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(native(path)).absoluteFilePath());
}

QString tempFolder() {
    // $TMPDIR where it names a folder; Qt gives an empty path for one that is
    // none, which would put temporary files into the root.
    QString t = QDir::tempPath();
    if (t.isEmpty() || !QFileInfo(t).isDir()) t = QStringLiteral("/tmp");
    if (!t.endsWith('/')) t += '/';
    return t;
}

QString programPath() {
    char buf[4096];
    // readlink() writes no terminating zero, so the length n has to go with the buffer.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QString();
    return QString::fromLocal8Bit(buf, int(n));
}

QString programFolder() {
    QString p = programPath();
    // Drops the last part and its slash: "/opt/x/app" gives "/opt/x". An empty program path stays
    // empty.
    return p.section('/', 0, -2);
}

namespace {

// A folder as user-dirs.dirs writes it: "$HOME/Desktop" or an absolute path,
// in double quotes with \" \\ and \$ escaped; empty when it is neither.
QString userDirPath(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    QString plain;
    // A backslash is dropped and the character after it taken literally, so a\$b becomes a$b. A
    // single backslash at the very end is kept.
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == '\\' && i + 1 < v.size()) ++i;
        plain += v.at(i);
    }
    // The name must be followed by a slash or the end of the text, so "$HOMEWORK/x" is not taken
    // for the home folder and ends up empty below.
    for (const QString& home : {QStringLiteral("${HOME}"), QStringLiteral("$HOME")})
        if (plain.startsWith(home) && (plain.size() == home.size() || plain.at(home.size()) == '/'))
            return QDir::homePath() + plain.mid(home.size());
    return plain.startsWith('/') ? plain : QString();
}

// XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/...).
QString listedDesktop() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative setting falls back to the folder in the home directory.
    if (!config.startsWith('/')) config = QDir::homePath() + QStringLiteral("/.config");
    QFile f(config + QStringLiteral("/user-dirs.dirs"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString found;
    // The 16 characters cut off below are the length of "XDG_DESKTOP_DIR=". A line commented out
    // with "#" does not match the prefix.
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // The last setting counts, as when the shell reads the file.
        if (line.startsWith(QLatin1String("XDG_DESKTOP_DIR="))) found = userDirPath(line.mid(16));
    }
    return found;
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

// Tries the environment, the user's list and then "Desktop" in the home folder. A candidate counts
// only when the folder exists, so a stale setting passes on to the next one.
QString desktopFolder() {
    const QString given = userDirPath(qEnvironmentVariable("XDG_DESKTOP_DIR"));
    if (isFolder(given)) return given;
    const QString listed = listedDesktop();
    if (isFolder(listed)) return listed;
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop");
    if (isFolder(desktop)) return desktop;
    return QDir::homePath();
}

// The paths of the calls below are taken as given, as Qt takes them.
namespace {
// Unlike enc(), leaves a backslash as part of the name.
QByteArray raw(const QString& path) { return QFile::encodeName(path); }
}  // namespace

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

bool makePath(const QString& path) { return QDir().mkpath(path); }

// Hidden folders are left out and links to folders are included, both unlike listDir().
QStringList subfolders(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Empty when the path does not exist.
QString canonicalPath(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Truncates the file in place, so an error midway leaves it partly written. Where the old contents
// must survive, write beside the file and use replaceFile().
int16_t writeWhole(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(raw(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errFromErrno(errno);
    const int e = detail::writeAll(fd, bytes.constData(), size_t(bytes.size()));
    int16_t rc = e ? errFromErrno(e) : int16_t(kErrNone);
    if (::close(fd) != 0 && !rc) rc = errFromErrno(errno);
    return rc;
}

int16_t readWhole(const QString& path, QByteArray& bytes) {
    const int fd = ::open(raw(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errFromErrno(errno);
    QByteArray got;
    const int e = detail::readAll(fd, got);
    ::close(fd);
    if (e) return errFromErrno(e);
    // Assigned only after a complete read, so the caller's bytes survive a failure.
    bytes = got;
    return kErrNone;
}

bool discardFile(const QString& path) { return QFile::remove(path); }

// QFile::copy() refuses an existing target.
bool copyToNew(const QString& from, const QString& to) { return QFile::copy(from, to); }

// Overwrites an existing target in one step; fails when the two paths are on different file
// systems.
bool replaceFile(const QString& from, const QString& to) {
    return ::rename(raw(from).constData(), raw(to).constData()) == 0;
}

// Includes the set-id and sticky bits, so setPermissions() can restore the value. The largest
// result is 07777, which keeps -1 free for failure.
int32_t permissions(const QString& path) {
    struct stat st {};
    if (stat(raw(path).constData(), &st) != 0) return -1;
    return int32_t(st.st_mode & 07777);
}

bool setPermissions(const QString& path, int32_t bits) {
    return chmod(raw(path).constData(), mode_t(bits & 07777)) == 0;
}

namespace {

bool stampOf(Stamp kind, QFileDevice::FileTime& out) {
    switch (kind) {
    case Stamp::Creation: out = QFileDevice::FileBirthTime; return true;
    case Stamp::LastAccess: out = QFileDevice::FileAccessTime; return true;
    case Stamp::LastWrite: out = QFileDevice::FileModificationTime; return true;
    }
    return false;
}

}  // namespace

bool fileTime(const QString& path, Stamp kind, QDateTime& time) {
    QFileDevice::FileTime which;
    if (!stampOf(kind, which)) return false;
    QFile f(native(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) return false;
    const QDateTime t = f.fileTime(which);
    // An invalid stamp, as for a creation time the file system does not record, leaves the
    // caller's time unchanged.
    f.close();
    if (!t.isValid()) return false;
    time = t.toLocalTime();
    return true;
}

bool setFileTime(const QString& path, Stamp kind, const QDateTime& time) {
    QFileDevice::FileTime which;
    if (!stampOf(kind, which) || kind == Stamp::Creation || !time.isValid()) return false;
    // Read-write without truncation: a read-only file refuses it, as the
    // stamps of a read-only file cannot be written.
    QFile f(native(path));
    // ExistingOnly keeps the read-write open from creating a missing file.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    const bool ok = f.setFileTime(time, which);
    f.close();
    return ok;
}

bool lastWriteNs(const QString& path, int64_t& nanoseconds) {
    struct stat st {};
    if (stat(raw(path).constData(), &st) != 0) return false;
    nanoseconds = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool setLastWriteNs(const QString& path, int64_t nanoseconds) {
    timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is ignored with this value.
    times[0].tv_nsec = UTIME_OMIT;
    int64_t sec = nanoseconds / 1000000000, ns = nanoseconds % 1000000000;
    // Division rounds toward zero, but tv_nsec must lie between 0 and 999999999. For -1 the
    // division gives sec 0 and ns -1, corrected here to sec -1 and ns 999999999.
    if (ns < 0) {
        ns += 1000000000;
        --sec;
    }
    times[1].tv_sec = time_t(sec);
    times[1].tv_nsec = long(ns);
    return utimensat(AT_FDCWD, raw(path).constData(), times, 0) == 0;
}

ScratchFolder::ScratchFolder() {
    QByteArray name = raw(tempFolder() + QStringLiteral("zidide-XXXXXX"));
    // mkdtemp() fills in the X's inside the buffer and creates the folder. When it fails, path_
    // stays empty.
    if (mkdtemp(name.data())) path_ = QString::fromLocal8Bit(name);
}

ScratchFolder::~ScratchFolder() {
    // The test is vital: QDir with an empty path means the current folder, which would then be
    // deleted with all its contents.
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
}

}  // namespace plat::fs
