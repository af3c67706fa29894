#include "ostrane/core/ReadDataMove.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/vbrt.h"

#include <QFile>
#include <QFileInfo>

namespace ostrane {

QString moveDestination(const QString& typedFolder, bool dated, const QDate& today) {
    QString d = plat::vb::Trim(typedFolder);
    if (d.endsWith(u'/') || d.endsWith(u'\\')) d.chop(1);
    if (dated)
        d += u'/' + today.toString(QStringLiteral("yyyyMM")) + u'/' + today.toString(QStringLiteral("yyyyMMdd"));
    return d;
}

namespace {

bool sameFile(const QString& a, const QString& b) {
    if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
    const QFileInfo fa(a), fb(b);
    if (!fb.exists()) return false;
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// Copies source over target through a file of its own beside the target,
// so that a failed copy leaves any old target as it was.
bool copyOver(const QString& source, const QString& target) {
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo(part).size() != QFileInfo(source).size()) {
        QFile::remove(part);
        return false;
    }
    QFile(part).setPermissions(QFile(part).permissions() | QFileDevice::WriteOwner);
    if (QFileInfo::exists(target) && !zd::Fnc_FileDeleteForce(target)) {
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace

MoveFileOps realMoveFileOps() {
    return {copyOver, [](const QString& path) { return zd::Fnc_FileDeleteForce(path); }};
}

MoveReport moveReadFiles(const QString& sourceFolder, const QStringList& names, const QString& destination,
                         const MoveFileOps& ops) {
    MoveReport r;
    for (const QString& name : names) {
        const QString source = sourceFolder + u'/' + name;
        const QString target = destination + u'/' + name;
        if (sameFile(source, target)) {
            r.outcome = MoveReport::Outcome::SameFile;
            return r;
        }
        if (!ops.copyOver(source, target)) {
            r.notMoved << name;
            continue;
        }
        if (!ops.deleteFile(source) || QFileInfo::exists(source)) {
            r.notDeleted << name;
            continue;
        }
        r.moved << name;
    }
    if (!r.notMoved.isEmpty() || !r.notDeleted.isEmpty()) r.outcome = MoveReport::Outcome::Failed;
    return r;
}

QString moveFailureText(const MoveReport& report) {
    QString t = QStringLiteral("移動できなかったファイルがあります。");
    if (!report.notMoved.isEmpty())
        t += QStringLiteral("\n\nコピーできず、元のフォルダに残っています：\n") + report.notMoved.join(u'\n');
    if (!report.notDeleted.isEmpty())
        t += QStringLiteral("\n\nコピーしましたが元のファイルを削除できず、両方のフォルダにあります：\n") +
             report.notDeleted.join(u'\n');
    t += QStringLiteral("\n\nフォルダの書込権限を確かめてから、もう一度移動してください。");
    return t;
}

}  // namespace ostrane
