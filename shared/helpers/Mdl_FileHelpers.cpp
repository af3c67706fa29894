#include "helpers/Mdl_FileHelpers.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <QRegularExpression>

namespace zd {

namespace {

constexpr qsizetype kListStep = 5000;  // the file list grows by this many entries

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Whether a file or folder stands at path (trimmed; a trailing separator
// makes no difference).
bool pathExists(const QString& path, bool& isFile) {
    isFile = false;
    const QString p = path.trimmed();
    if (p.isEmpty()) return false;
    return plat::fs::exists(p, &isFile);
}

template <typename List>
void growBySteps(List& list) {
    if (list.size() >= list.capacity()) list.reserve(list.capacity() + kListStep);
}

// One call of the folder list: the filter, the progress and the lists that
// its walks of the subfolders share.
struct FileListWalk {
    int16_t mode = 0;
    QString extList;
    const std::function<void(const QString&)>* progress = nullptr;
    QString progressText;
    const std::function<void()>* letEventsRun = nullptr;
    bool includeSubfolders = false;

    bool progressTurn = false;
    int32_t count = 0;
    QStringList paths;
    QStringList exts;
    QList<int64_t> sizes;

    bool taken(const QString& ext) const {
        if (mode == 0) return true;
        const bool listed = !ext.isEmpty() && extList.contains(u'|' + ext + u'|');
        return mode == 1 ? !listed : listed;
    }

    void walk(const QString& folderText) {
        QString folder = plat::fs::native(Fnc_CutNullChar(folderText));
        if (folder.isEmpty()) return;
        if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
        bool isFile = false;
        if (!plat::fs::exists(folder, &isFile) || isFile) return;
        QList<plat::fs::Entry> entries;
        if (!plat::fs::listDir(folder, entries)) return;

        QStringList subfolders;
        for (const plat::fs::Entry& e : entries) {
            if (e.isDir) {
                if (includeSubfolders) {
                    growBySteps(subfolders);
                    subfolders.append(plat::fs::join(folder, e.name));
                }
            } else {
                const qsizetype dot = e.name.lastIndexOf(u'.');
                const QString ext = dot < 0 ? QString() : e.name.mid(dot + 1).toUpper();
                if (taken(ext)) {
                    growBySteps(paths);
                    growBySteps(exts);
                    growBySteps(sizes);
                    paths.append(plat::fs::join(folder, e.name));
                    exts.append(mode == 0 ? QString() : ext);
                    sizes.append(e.size);
                    ++count;
                }
            }
            // The label is repainted on every second entry, and from 10 files
            // on only at multiples of 10.
            if (progressTurn && *progress && (count < 10 || count % 10 == 0))
                (*progress)(progressText + u'(' + QString::number(count) + u')');
            progressTurn = !progressTurn;
            if (*letEventsRun) (*letEventsRun)();
        }
        for (const QString& sub : subfolders) walk(sub);
    }
};

}  // namespace

QByteArray Fnc_CutNullByteArray(const QByteArray& bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == 0 && bytes[i + 1] == 0) return bytes.left(i);
    return QByteArray();
}

QString Fnc_CutNullChar(const QString& text) { return plat::cp932::cutAtNul(text); }

// Only a full stop in the file name counts: one in a folder name
// ("IN.2024\DATA") starts no extension.
QString Fnc_GetFileNameNoExt(const QString& path) {
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !isSeparator(path[nameStart - 1])) --nameStart;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < nameStart ? path : path.left(dot);
}

bool Fnc_SplitPath(const QString& path, QString& folder, QString& name) {
    qsizetype at = path.size() - 1;
    while (at >= 0 && !isSeparator(path[at])) --at;
    if (at < 0) {
        folder.clear();
        name = path;
    } else {
        folder = path.left(at);
        name = path.mid(at + 1);
    }
    return true;
}

bool Fnc_StrCharDelete(const QString& text, QChar ch, QString& result) {
    if (text.size() > 32767) return false;
    QString out = text;
    out.remove(ch);
    result = out;
    return true;
}

bool Fnc_GetFileAttr(const QString& path, int32_t& attrs) {
    attrs = plat::fs::attributes(path);
    return true;
}

bool Fnc_SetFileAttr(const QString& path, int32_t attrs) {
    return plat::fs::setAttributes(path, attrs) == plat::kErrNone;
}

bool Fnc_FileDeleteForce(const QString& path) {
    int32_t attrs = 0;
    Fnc_GetFileAttr(path, attrs);
    if (attrs & 1) Fnc_SetFileAttr(path, 0);  // -1 (missing) counts as read-only too
    return plat::fs::removeFile(path) == plat::kErrNone;
}

bool Fnc_IsFileExist(const QString& path) {
    bool isFile = false;
    return pathExists(path, isFile) && !isFile;
}

bool Fnc_IsFolderExist(const QString& path) {
    bool isFile = false;
    return pathExists(path, isFile) && isFile;
}

bool Fnc_GetFullPathName(const QString& path, QString& fullPath) {
    const QString p = Fnc_CutNullChar(path);
    fullPath.clear();
    if (p.isEmpty()) return false;
    const QString full = plat::fs::absolutePath(p);
    if (!plat::fs::exists(full)) return false;
    fullPath = full;
    return true;
}

bool Fnc_GetLongPathName(const QString& path, QString& longPath) {
    const QString p = Fnc_CutNullChar(path);
    if (p.isEmpty() || !plat::fs::exists(p)) return false;
    longPath = p;
    return true;
}

// File names differ by letter case here, so only the same file, not the same
// text in another case, counts as a copy onto itself.
bool Fnc_FileCopy(const QString& source, const QString& dest, bool failIfExists) {
    if (source == dest) return true;
    auto sameFile = [](const QString& a, const QString& b) {
        return !a.isEmpty() && !b.isEmpty() && plat::fs::absolutePath(a) == plat::fs::absolutePath(b);
    };
    if (sameFile(source, dest)) return true;
    bool isFile = false;
    if (!pathExists(source, isFile) || !isFile) return false;

    QString target = dest;
    bool destIsFile = false;
    if (pathExists(dest, destIsFile) && !destIsFile) {
        QString full, longPath, folder, name;
        if (!Fnc_GetFullPathName(source, full) || !Fnc_GetLongPathName(full, longPath)) return false;
        Fnc_SplitPath(longPath, folder, name);
        target = dest;
        if (!target.isEmpty() && !isSeparator(target.back())) target += u'/';
        target += name;
        if (sameFile(source, target)) return true;
    }
    return plat::fs::copyFile(source, target, failIfExists) == plat::kErrNone;
}

bool Fnc_WriteIniString(const QString& file, const QString& section, const QString& key,
                        const QString& value) {
    if (key.trimmed().isEmpty()) return false;
    if (plat::profile::readSection(file, section).isEmpty() &&
        !plat::profile::writeSection(file, section, {}))
        return false;
    return plat::profile::writeString(file, section, key, value);
}

bool Fnc_GetFolderFileList(const QString& folder, int32_t& count, QStringList& paths,
                           QStringList& exts, QList<int64_t>& sizes, bool includeSubfolders,
                           int16_t filterMode, const QString& extList,
                           const std::function<void(const QString&)>& progress,
                           const QString& progressText,
                           const std::function<void()>& letEventsRun) {
    count = 0;
    paths.clear();
    exts.clear();
    sizes.clear();
    if (filterMode < 0 || filterMode > 2) return false;

    FileListWalk w;
    w.mode = filterMode;
    w.extList = extList.trimmed().isEmpty() ? extList : extList.toUpper();
    w.progress = &progress;
    w.progressText = progressText;
    w.letEventsRun = &letEventsRun;
    w.includeSubfolders = includeSubfolders;
    w.paths.reserve(kListStep);
    w.exts.reserve(kListStep);
    w.sizes.reserve(kListStep);
    w.walk(folder);

    count = w.count;
    if (count > 0) {
        w.paths.squeeze();
        w.exts.squeeze();
        w.sizes.squeeze();
        paths = std::move(w.paths);
        exts = std::move(w.exts);
        sizes = std::move(w.sizes);
    }
    return true;
}

bool Fnc_FileOpenText(const QString& /*description*/, const QString& path, int16_t& fileNo,
                      int16_t range, int16_t mode, int16_t share, int16_t /*bufferLength*/,
                      int16_t& err) {
    err = plat::kErrNone;
    const QString p = path.trimmed();
    if (p.isEmpty()) return false;
    if (range != 0 && range != -1) return false;
    if (share < 0 || share > 4) return false;
    plat::files::Mode m;
    int16_t access;
    switch (mode) {
    case 1: m = plat::files::Mode::Input; access = plat::files::kAccessRead; break;
    case 2: m = plat::files::Mode::Output; access = plat::files::kAccessWrite; break;
    case 8: m = plat::files::Mode::Append; access = plat::files::kAccessWrite; break;
    default: return false;
    }
    const int16_t n = plat::files::freeFile(range == -1);
    if (n == 0) {
        err = plat::kErrTooManyFiles;
        return false;
    }
    const int16_t rc = plat::files::open(p, n, m, access, share);
    if (rc != plat::kErrNone) {
        err = rc;
        return false;
    }
    fileNo = n;
    return true;
}

bool Fnc_GetTempFolder(QString& path, int16_t& length, int16_t& err) {
    err = plat::kErrNone;
    const QString t = plat::fs::tempFolder().trimmed();
    if (t.isEmpty()) return false;
    QString cleaned;
    if (!Fnc_StrCharDelete(t, QChar(0), cleaned)) return false;
    path = cleaned;
    length = int16_t(cleaned.size());
    return true;
}

bool Fnc_MidByte(QString text, int32_t start, int32_t count, QString& result) {
    if (start < 1 || count < 0) return false;
    const QByteArray bytes = plat::cp932::encode(text);
    result = plat::cp932::decode(bytes.mid(qsizetype(start) - 1, count));
    return true;
}

bool Fnc_GetLayOutFolder(const QString& file, QString& folder) {
    bool ok = true;
    const QString v = plat::profile::readString(file, QStringLiteral("レイアウト情報"),
                                                QStringLiteral("設定フォルダ"), QString(), &ok);
    folder = ok ? v.trimmed() : QString();
    return ok;
}

namespace {

// "True"/"False" in any case, or a decimal number: 0 is false, others true.
bool toBoolean(const QString& value, bool& result) {
    const QString v = value.trimmed();
    if (v.compare(u"True", Qt::CaseInsensitive) == 0) {
        result = true;
        return true;
    }
    if (v.compare(u"False", Qt::CaseInsensitive) == 0) {
        result = false;
        return true;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(v).hasMatch()) return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return false;
    result = d != 0.0;
    return true;
}

}  // namespace

bool Fnc_IsBoolean(const QString& value) {
    bool b = false;
    return toBoolean(value, b);
}

bool Fnc_GetBoolean(const QString& value, bool defaultValue) {
    bool b = false;
    return toBoolean(value, b) ? b : defaultValue;
}

}  // namespace zd
