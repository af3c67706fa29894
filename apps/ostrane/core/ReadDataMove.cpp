#include "ostrane/core/ReadDataMove.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/fs.h"
#include "platform/vbrt.h"

#include <algorithm>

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
    if (!plat::fs::exists(b)) return false;
    const QString ca = plat::fs::canonicalPath(a), cb = plat::fs::canonicalPath(b);
    return !ca.isEmpty() && ca == cb;
}

// Copies source over target through a file of its own beside the target,
// so that a failed copy leaves any old target as it was.
bool copyOver(const QString& source, const QString& target) {
    const QString part = target + QStringLiteral(".part");
    plat::fs::discardFile(part);
    if (!plat::fs::copyToNew(source, part)) {
        plat::fs::discardFile(part);
        return false;
    }
    if (std::max<int64_t>(plat::fs::fileSize(part), 0) != std::max<int64_t>(plat::fs::fileSize(source), 0)) {
        plat::fs::discardFile(part);
        return false;
    }
    const int32_t bits = plat::fs::permissions(part);
    if (bits >= 0) plat::fs::setPermissions(part, bits | 0200);
    if (plat::fs::exists(target) && !zd::Fnc_FileDeleteForce(target)) {
        plat::fs::discardFile(part);
        return false;
    }
    if (plat::fs::renameFile(part, target) != 0) {
        plat::fs::discardFile(part);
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
        if (!ops.deleteFile(source) || plat::fs::exists(source)) {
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
    t += QStringLiteral("\n\nフォルダの書込権限を確かめてから、もう一度移動して下さい。");
    return t;
}

}  // namespace ostrane
