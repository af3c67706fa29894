#include "menu/core/NewExeCopy.h"

#include "menu/core/MenuLibrary.h"
#include "menu/core/ProgramStart.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/vbrt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace menu {

namespace fsys = std::filesystem;

namespace {

fsys::path osPath(const QString& path) { return fsys::path(QFile::encodeName(path).toStdString()); }

// Whether users other than the owner may write the file or folder (the one a
// link leads to); a path that cannot be examined counts as writable.
bool writableByOthers(const QString& path) {
    std::error_code ec;
    const fsys::file_status st = fsys::status(osPath(path), ec);
    if (ec) return true;
    return (st.permissions() & (fsys::perms::group_write | fsys::perms::others_write)) != fsys::perms::none;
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
    std::error_code ec;
    for (const Copy& c : copies)
        if (!c.staged.isEmpty()) fsys::remove(osPath(c.staged), ec);
}

}  // namespace

bool Fnc_CompareFileTime(const QString& first, const QString& second, int16_t kind, int16_t& result) {
    if (!openable(first) || !openable(second)) return false;
    switch (kind) {
    case 0:
        result = order(QFileInfo(first).birthTime(), QFileInfo(second).birthTime());
        break;
    case 1:
        result = order(QFileInfo(first).lastRead(), QFileInfo(second).lastRead());
        break;
    case 2: {
        std::error_code e1, e2;
        const auto a = fsys::last_write_time(osPath(first), e1);
        const auto b = fsys::last_write_time(osPath(second), e2);
        if (e1 || e2) return false;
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
        if (!QFileInfo(source).isFile()) continue;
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
    const QString stamp = QStringLiteral(".~menu") + QString::number(QCoreApplication::applicationPid());
    for (Copy& c : copies) {
        const qsizetype slash = c.target.lastIndexOf(u'/');
        const QString staged = c.target.left(slash + 1) + u'.' + c.target.mid(slash + 1) + stamp;
        std::error_code ec;
        fsys::remove(osPath(staged), ec);
        if (plat::fs::copyFile(c.source, staged, true) != plat::kErrNone) {
            removeStaged(copies);
            return false;
        }
        c.staged = staged;
        const auto time = fsys::last_write_time(osPath(c.source), ec);
        if (!ec) fsys::last_write_time(osPath(staged), time, ec);
        if (ec) {
            removeStaged(copies);
            return false;
        }
    }
    for (qsizetype i = 0; i < copies.size(); ++i) {
        Copy& c = copies[i];
        std::error_code ec;
        fsys::rename(osPath(c.staged), osPath(c.target), ec);
        if (ec) {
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
