#include "menu/core/NewExeCopy.h"

#include "menu/core/MenuLibrary.h"
#include "menu/core/ProgramStart.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/vbrt.h"

namespace menu {

namespace {

// Whether users other than the owner may write the file or folder (the one a
// link leads to); a path that cannot be examined counts as writable.
bool writableByOthers(const QString& path) {
    const int32_t bits = plat::fs::permissions(path);
    return bits < 0 || (bits & 022) != 0;
}

// A stamp of the file; an invalid time where the system keeps none.
QDateTime stampOf(const QString& path, plat::fs::Stamp kind) {
    QDateTime t;
    plat::fs::fileTime(path, kind, t);
    return t;
}

bool openable(const QString& path) {
    const int16_t no = plat::files::freeFile(true);
    if (no == 0) return false;
    if (plat::files::open(path, no, plat::files::Mode::Binary, plat::files::kAccessRead,
                          plat::files::kShareAll) != plat::kErrNone)
        return false;
    plat::files::close(no);
    return true;
}

template <class T>
int16_t order(const T& a, const T& b) {
    return a < b ? int16_t(-1) : (b < a ? int16_t(1) : int16_t(0));
}

// The base name of a file: its name without the last extension.
QString baseName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

struct Copy {
    QString source;
    QString target;
    QString staged;
};

void removeStaged(const QList<Copy>& copies) {
    for (const Copy& c : copies)
        if (!c.staged.isEmpty()) plat::fs::discardFile(c.staged);
}

}  // namespace

bool Fnc_CompareFileTime(const QString& first, const QString& second, int16_t kind, int16_t& result) {
    if (!openable(first) || !openable(second)) return false;
    switch (kind) {
    case 0:
        result = order(stampOf(first, plat::fs::Stamp::Creation), stampOf(second, plat::fs::Stamp::Creation));
        break;
    case 1:
        result = order(stampOf(first, plat::fs::Stamp::LastAccess), stampOf(second, plat::fs::Stamp::LastAccess));
        break;
    case 2: {
        int64_t a = 0, b = 0;
        if (!plat::fs::lastWriteNs(first, a) || !plat::fs::lastWriteNs(second, b)) return false;
        result = order(a, b);
        break;
    }
    default:
        break;
    }
    return true;
}

bool Fnc_NewExeChkAndCopy(const QString& commandLine, const MenuSettings& settings, NewExeCopyReport* report) {
    NewExeCopyReport own;
    NewExeCopyReport& r = report ? *report : own;
    r = NewExeCopyReport{};
    const QString dir = plat::vb::Trim(settings.NewProgramDir);
    if (plat::vb::Trim(commandLine).isEmpty() || dir.isEmpty()) return false;
    r.result = NewExeCopyResult::Failed;

    QString sourceFolder = plat::fs::native(dir);
    if (!sourceFolder.endsWith(u'/')) sourceFolder += u'/';
    const QString program = splitCommandLine(commandLine).program;
    const qsizetype cut = program.lastIndexOf(u'/');
    const QString targetFolder = program.left(cut + 1);
    const QString name = program.mid(cut + 1);
    if (name.isEmpty()) return false;
    // The installed name of a Windows program name (belvick for Belvick.exe).
    const QString installedName =
        name.endsWith(u".exe", Qt::CaseInsensitive) ? name.left(name.size() - 4).toLower() : name;

    bool isFile = false;
    if (!plat::fs::exists(sourceFolder, &isFile) || isFile) return false;
    if (writableByOthers(sourceFolder)) {
        r.result = NewExeCopyResult::UnsafeSource;
        r.unsafePath = sourceFolder;
        return false;
    }
    QList<plat::fs::Entry> entries;
    if (!plat::fs::listDir(sourceFolder, entries)) return false;

    const QString base = baseName(name);
    auto matches = [&](const QString& entry) {
        if (settings.NewProgramKind == 0)
            return entry.compare(base, Qt::CaseInsensitive) == 0 ||
                   entry.startsWith(base + u'.', Qt::CaseInsensitive);
        return entry.compare(name, Qt::CaseInsensitive) == 0 ||
               entry.compare(installedName, Qt::CaseInsensitive) == 0;
    };

    QList<Copy> copies;
    for (const plat::fs::Entry& e : entries) {
        if (e.isDir || !matches(e.name)) continue;
        const QString source = sourceFolder + e.name;
        bool sourceIsFile = false;
        if (!plat::fs::exists(source, &sourceIsFile) || !sourceIsFile) continue;
        const QString target = fileOfAnyCase(targetFolder + e.name);
        bool targetIsFile = false;
        // A folder in the file's place cannot be replaced: nothing is copied.
        if (plat::fs::exists(target, &targetIsFile) && !targetIsFile) return false;
        if (targetIsFile) {
            int16_t later = 0;
            if (!Fnc_CompareFileTime(source, target, 2, later) || later != 1) continue;
        } else if (settings.NewProgramNotFileCopy) {
            continue;
        }
        if (writableByOthers(source)) {
            r.result = NewExeCopyResult::UnsafeSource;
            r.unsafePath = source;
            return false;
        }
        copies.append({source, target, QString()});
    }

    // Every copy whole beside its target first; only then any rename.
    const QString stamp = QStringLiteral(".~menu") + QString::number(plat::process::currentId());
    for (Copy& c : copies) {
        const qsizetype slash = c.target.lastIndexOf(u'/');
        const QString staged = c.target.left(slash + 1) + u'.' + c.target.mid(slash + 1) + stamp;
        plat::fs::discardFile(staged);
        if (plat::fs::copyFile(c.source, staged, true) != plat::kErrNone) {
            removeStaged(copies);
            return false;
        }
        c.staged = staged;
        int64_t time = 0;
        if (!plat::fs::lastWriteNs(c.source, time) || !plat::fs::setLastWriteNs(staged, time)) {
            removeStaged(copies);
            return false;
        }
    }
    for (qsizetype i = 0; i < copies.size(); ++i) {
        Copy& c = copies[i];
        if (!plat::fs::replaceFile(c.staged, c.target)) {
            removeStaged(copies.mid(i));
            return false;
        }
        c.staged.clear();
        r.copied << c.target;
    }
    r.result = NewExeCopyResult::Copied;
    return true;
}

}  // namespace menu
