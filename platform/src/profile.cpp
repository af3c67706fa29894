// Settings files: code page 932 text, "[section]" and "key=value" lines,
// CRLF written, CRLF or LF read. A write reads, changes and replaces the
// whole file under an exclusive lock, so writers in other processes queue.
#include "platform/profile.h"

#include "platform/fs.h"
#include "platform/text.h"
#include "sysio.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::profile {

namespace {

// The writers' lock: one byte beside the sharing markers of the file
// facility (which start at 2^62), so that it never meets their locks or the
// data bytes.
constexpr off_t kWriterLock = (off_t(1) << 62) + 64;

const QByteArray kCrLf("\r\n");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

QString trimTrailingBlanks(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && isBlank(s[e - 1])) --e;
    return s.left(e);
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw;  // bytes without the line end
    QByteArray end;  // "\r\n", "\n", or empty for a last line without one
    Kind kind = Other;
    QString name;    // section name or key, trimmed
    QString value;   // trimmed value of a key line
    QString text;    // the whole line decoded, trimmed
};

Line parseLine(const QByteArray& raw, const QByteArray& end, bool inSection) {
    Line l;
    l.raw = raw;
    l.end = end;
    l.text = trimBlanks(cp932::decode(raw));
    if (l.text.startsWith(u'[')) {
        const qsizetype close = l.text.indexOf(u']');
        l.kind = Line::Section;
        l.name = trimBlanks(l.text.mid(1, close < 0 ? -1 : close - 1));
        return l;
    }
    // Lines before the first section, comments and lines without "=" are kept
    // as they stand and never read as keys.
    const qsizetype eq = l.text.indexOf(u'=');
    if (!inSection || eq < 0 || l.text.startsWith(u';')) return l;
    l.kind = Line::Key;
    l.name = trimBlanks(l.text.left(eq));
    l.value = trimBlanks(l.text.mid(eq + 1));
    return l;
}

QList<Line> parse(const QByteArray& bytes) {
    QList<Line> lines;
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);  // 0x0A is never a trail byte
        QByteArray raw, end;
        if (nl < 0) {
            raw = bytes.mid(pos);
            pos = bytes.size();
        } else {
            raw = bytes.mid(pos, nl - pos);
            end = "\n";
            pos = nl + 1;
        }
        if (raw.endsWith('\r')) {
            raw.chop(1);
            end.prepend('\r');
        }
        Line l = parseLine(raw, end, inSection);
        if (l.kind == Line::Section) inSection = true;
        lines.append(std::move(l));
    }
    return lines;
}

QByteArray serialise(const QList<Line>& lines) {
    QByteArray out;
    for (const Line& l : lines) out += l.raw + l.end;
    return out;
}

Line makeLine(const QString& text, bool inSection) {
    return parseLine(cp932::encode(text), kCrLf, inSection);
}

// Index of the first header of section, or -1.
qsizetype findSection(const QList<Line>& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Section && same(lines[i].name, section)) return i;
    return -1;
}

// One past the last line of the section whose header is at i.
qsizetype sectionEnd(const QList<Line>& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Section) ++i;
    return i;
}

// Gives the line before a new one a line end of its own.
void endLineBefore(QList<Line>& lines, qsizetype at) {
    if (at > 0 && lines[at - 1].end.isEmpty()) lines[at - 1].end = kCrLf;
}

bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

bool validSection(const QString& section) {
    const QString s = trimBlanks(section);
    return !s.isEmpty() && !hasLineBreak(s) && !s.contains(u']');
}

bool validKey(const QString& key) {
    const QString k = trimBlanks(key);
    return !k.isEmpty() && !hasLineBreak(k) && !k.contains(u'=') && !k.startsWith(u'[') &&
           !k.startsWith(u';');
}

QByteArray localPath(const QString& file) { return fs::native(file).toLocal8Bit(); }

// Reads the whole file. exists is false for a missing file (no error then).
bool readFile(const QByteArray& path, QByteArray& bytes, bool& exists) {
    bytes.clear();
    exists = false;
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR;
    exists = true;
    const bool read = detail::readAll(fd, bytes) == 0;
    ::close(fd);
    if (!read) bytes.clear();
    return read;
}

bool load(const QString& file, QList<Line>& lines, bool* ok = nullptr) {
    QByteArray bytes;
    bool exists = false;
    const bool read = readFile(localPath(file), bytes, exists);
    if (ok) *ok = read;
    lines = parse(bytes);
    return read && exists;
}

int lockWriter(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWriterLock;
    fl.l_len = 1;
    while (fcntl(fd, F_OFD_SETLKW, &fl) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

void syncFolder(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    int d = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        fsync(d);
        ::close(d);
    }
}

// Writes bytes to a new file beside path and moves it over path.
bool replaceFile(const QByteArray& path, const QByteArray& bytes, const struct stat* old) {
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray() : path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    QByteArray tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = dir + "." + name + ".~pf" + QByteArray::number(getpid()) + "." +
              QByteArray::number(counter.fetch_add(1));
        fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool good = true;
    if (old) {
        // Keep the owner and mode of the file being replaced.
        if (fchown(fd, old->st_uid, old->st_gid) != 0) { /* not ours to change: keep ours */ }
        good = fchmod(fd, old->st_mode & 07777) == 0;
    }
    good = good && detail::writeAll(fd, bytes.constData(), size_t(bytes.size())) == 0 && fsync(fd) == 0;
    if (::close(fd) != 0) good = false;
    if (good && ::rename(tmp.constData(), path.constData()) != 0) good = false;
    if (!good) {
        ::unlink(tmp.constData());
        return false;
    }
    syncFolder(path);
    return true;
}

// The path a write goes to: a symbolic link is followed to its file, so the
// link stays a link.
QByteArray writeTarget(const QString& file) {
    QByteArray path = localPath(file);
    struct stat st {};
    if (lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.constData(), resolved)) return QByteArray(resolved);
    }
    return path;
}

bool sameInode(int fd, const QByteArray& path) {
    struct stat a {}, b {};
    if (fstat(fd, &a) != 0 || stat(path.constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Read-modify-write of the whole file under the writers' lock. change edits
// the lines and returns false when it refuses; an edit that changes nothing
// writes nothing (and creates no file).
bool modify(const QString& file, const std::function<bool(QList<Line>&)>& change) {
    if (fs::native(file).isEmpty()) return false;
    const QByteArray path = writeTarget(file);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        bool created = false;
        int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            QList<Line> none;
            if (!change(none)) return false;
            if (none.isEmpty()) return true;
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;  // another writer made it first
            created = fd >= 0;
        }
        if (fd < 0) return false;
        auto fail = [&] {
            // An empty file of our own making is taken back; the lock is still ours.
            if (created && sameInode(fd, path)) ::unlink(path.constData());
            ::close(fd);
            return false;
        };
        if (lockWriter(fd, F_WRLCK) != 0) return fail();
        if (!sameInode(fd, path)) {  // replaced by another writer while we waited
            ::close(fd);
            continue;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail();
        if (!created && !(st.st_mode & S_IWUSR)) return fail();  // read-only, as on Windows

        QByteArray before;
        if (detail::readAll(fd, before) != 0) return fail();
        QList<Line> lines = parse(before);
        if (!change(lines)) return fail();
        const QByteArray after = serialise(lines);
        if (after == before && !created) {
            ::close(fd);
            return true;
        }
        if (!replaceFile(path, after, created ? nullptr : &st)) return fail();
        ::close(fd);
        return true;
    }
    return false;
}

}  // namespace

QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue, bool* ok) {
    const QString fallback = trimTrailingBlanks(defaultValue);
    QList<Line> lines;
    if (!load(file, lines, ok)) return fallback;
    const qsizetype header = findSection(lines, trimBlanks(section));
    if (header < 0) return fallback;
    const QString k = trimBlanks(key);
    if (k.isEmpty()) return fallback;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind != Line::Key || !same(lines[i].name, k)) continue;
        QString v = lines[i].value;
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return fallback;
}

bool writeString(const QString& file, const QString& section, const QString& key,
                 const std::optional<QString>& value) {
    if (!validSection(section) || !validKey(key) || (value && hasLineBreak(*value))) return false;
    const QString s = trimBlanks(section);
    const QString k = trimBlanks(key);
    return modify(file, [&](QList<Line>& lines) {
        qsizetype header = findSection(lines, s);
        if (header < 0) {
            if (!value) return true;
            endLineBefore(lines, lines.size());
            lines.append(makeLine(QLatin1Char('[') + s + QLatin1Char(']'), false));
            lines.append(makeLine(k + QLatin1Char('=') + *value, true));
            return true;
        }
        const qsizetype end = sectionEnd(lines, header);
        qsizetype lastKey = header;
        for (qsizetype i = header + 1; i < end; ++i) {
            if (lines[i].kind != Line::Key) continue;
            if (same(lines[i].name, k)) {
                if (value)  // the key keeps its stored spelling
                    lines[i] = makeLine(lines[i].name + QLatin1Char('=') + *value, true);
                else
                    lines.removeAt(i);
                return true;
            }
            lastKey = i;
        }
        if (!value) return true;
        endLineBefore(lines, lastKey + 1);
        lines.insert(lastKey + 1, makeLine(k + QLatin1Char('=') + *value, true));
        return true;
    });
}

bool deleteSection(const QString& file, const QString& section) {
    if (!validSection(section)) return false;
    const QString s = trimBlanks(section);
    return modify(file, [&](QList<Line>& lines) {
        const qsizetype header = findSection(lines, s);
        if (header >= 0) lines.remove(header, sectionEnd(lines, header) - header);
        return true;
    });
}

QStringList readSection(const QString& file, const QString& section) {
    QStringList out;
    QList<Line> lines;
    if (!load(file, lines)) return out;
    const qsizetype header = findSection(lines, trimBlanks(section));
    if (header < 0) return out;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Key) out.append(lines[i].text);
    return out;
}

bool writeSection(const QString& file, const QString& section, const QStringList& newLines) {
    if (!validSection(section)) return false;
    for (const QString& l : newLines)
        if (hasLineBreak(l)) return false;
    const QString s = trimBlanks(section);
    return modify(file, [&](QList<Line>& lines) {
        qsizetype header = findSection(lines, s);
        if (header < 0) {
            endLineBefore(lines, lines.size());
            lines.append(makeLine(QLatin1Char('[') + s + QLatin1Char(']'), false));
            header = lines.size() - 1;
        }
        // The key lines give way to the new lines, at the place of the first
        // of them; comments and blank lines stay.
        qsizetype at = -1;
        for (qsizetype i = sectionEnd(lines, header) - 1; i > header; --i) {
            if (lines[i].kind != Line::Key) continue;
            lines.removeAt(i);
            at = i;
        }
        if (at < 0) at = header + 1;
        endLineBefore(lines, at);
        for (const QString& l : newLines) {
            if (trimBlanks(l).isEmpty()) continue;
            lines.insert(at++, makeLine(l, true));
        }
        return true;
    });
}

QStringList sectionNames(const QString& file) {
    QStringList out;
    QList<Line> lines;
    if (!load(file, lines)) return out;
    for (const Line& l : lines) {
        if (l.kind != Line::Section) continue;
        bool seen = false;
        for (const QString& n : out) seen = seen || same(n, l.name);
        if (!seen) out.append(l.name);
    }
    return out;
}

}  // namespace plat::profile
