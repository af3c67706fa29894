/*
 * Moves files by copying each one and then deleting its source, and builds the texts that tell the
 * clerk the result. moveReadFiles takes the names in order, asks freeNameIn for a name in the
 * destination and runs the two operations it was given, so realMoveFileOps can be replaced. What
 * happened to each file is gathered in a MoveReport, from which moveDoneText and moveFailureText
 * are worded. No state is kept between calls.
 */
#include "ostrane/core/ReadDataMove.h"

#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/FreeName.h"
#include "platform/fs.h"
#include "platform/vbrt.h"

#include <algorithm>

namespace ostrane {

// Only the path text is built here; no folder is created or checked.
QString moveDestination(const QString& typedFolder, bool dated, const QDate& today) {
    QString d = plat::vb::Trim(typedFolder);
    if (d.endsWith(u'/') || d.endsWith(u'\\')) d.chop(1);
    if (dated)
        d += u'/' + today.toString(QStringLiteral("yyyyMM")) + u'/' + today.toString(QStringLiteral("yyyyMMdd"));
    return d;
}

namespace {

// Differing paths can still lead to one file, through a link for instance, so the resolved paths
// are compared too. A target that does not exist cannot be the source, and the empty check keeps
// two unresolved paths from counting as equal.
bool sameFile(const QString& a, const QString& b) {
    if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
    if (!plat::fs::exists(b)) return false;
    const QString ca = plat::fs::canonicalPath(a), cb = plat::fs::canonicalPath(b);
    return !ca.isEmpty() && ca == cb;
}

// The file a copy is written into beside its target: a name nothing holds,
// so that no file there is emptied or taken for a leftover.
QString stagingPath(const QString& target) {
    // For "a.csv" the names tried are "a.csv.part", "a.csv.2.part", "a.csv.3.part" and so on.
    QString part = target + QStringLiteral(".part");
    for (int n = 2; plat::fs::exists(part); ++n) part = target + QStringLiteral(".%1.part").arg(n);
    return part;
}

// Copies source to target through a file of its own beside the target, which
// takes the target's name only when complete and only while that is free.
bool copyToNew(const QString& source, const QString& target) {
    if (plat::fs::exists(target)) return false;
    const QString part = stagingPath(target);
    if (!plat::fs::copyToNew(source, part)) return false;
    // A copy of another length is thrown away and reported as failed, which makes moveReadFiles
    // keep the source.
    if (std::max<int64_t>(plat::fs::fileSize(part), 0) != std::max<int64_t>(plat::fs::fileSize(source), 0)) {
        plat::fs::discardFile(part);
        return false;
    }
    const int32_t bits = plat::fs::permissions(part);
    // Adds the owner's write permission, so a copy of a read-only file can be written to; a
    // negative result leaves the permissions alone.
    if (bits >= 0) plat::fs::setPermissions(part, bits | 0200);
    // Refused when something took the name meanwhile: never over it.
    if (plat::fs::renameFile(part, target) != 0) {
        plat::fs::discardFile(part);
        return false;
    }
    return true;
}

QString renamedLines(const MoveReport& report) {
    if (report.renamed.isEmpty()) return QString();
    QString t = QStringLiteral("\n\n移動先に同じ名前のファイルがあったため、次の名前にしました：");
    for (const auto& [name, taken] : report.renamed) t += u'\n' + name + QStringLiteral(" → ") + taken;
    return t;
}

}  // namespace

MoveFileOps realMoveFileOps() {
    return {copyToNew, [](const QString& path) { return zd::Fnc_FileDeleteForce(path); }};
}

QString freeNameIn(const QString& folder, const QString& name) {
    // "order.csv" is "order" and ".csv"; a name without a dot, or with its
    // only dot in front, has no extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.b.csv" splits at its last dot into "a.b" and ".csv".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 0;; ++n) {
        const QString candidate = numberedName(base, n, suffix);
        if (!plat::fs::exists(folder + u'/' + candidate)) return candidate;
    }
}

QString moveQuestionText(int32_t notImported) {
    if (notImported <= 0) return kMsgMoveAsk;
    return QStringLiteral("読込ファイルを移動します。\n"
                          "まだ取り込んでいない読込伝票が%1件あります。移動すると、これらの伝票は画面から消えます。\n"
                          "よろしいですか？")
        .arg(notImported);
}

MoveReport moveReadFiles(const QString& sourceFolder, const QStringList& names, const QString& destination,
                         const MoveFileOps& ops) {
    MoveReport r;
    for (const QString& name : names) {
        const QString source = sourceFolder + u'/' + name;
        const QString target = destination + u'/' + name;
        // Must come before freeNameIn: the source would otherwise occupy its own name and be
        // copied beside itself under a numbered one. A match ends the whole move, leaving later
        // names untouched.
        if (sameFile(source, target)) {
            r.outcome = MoveReport::Outcome::SameFile;
            return r;
        }
        const QString taken = freeNameIn(destination, name);
        if (!ops.copyToNew(source, destination + u'/' + taken)) {
            r.notMoved << name;
            continue;
        }
        // Noted before the deletion, so a file left in both folders is still listed with its new
        // name.
        if (taken != name) r.renamed.append({name, taken});
        if (!ops.deleteFile(source) || plat::fs::exists(source)) {
            r.notDeleted << name;
            continue;
        }
        r.moved << name;
    }
    if (!r.notMoved.isEmpty() || !r.notDeleted.isEmpty()) r.outcome = MoveReport::Outcome::Failed;
    return r;
}

QString moveDoneText(const MoveReport& report) { return kMsgMoveDone + renamedLines(report); }

QString moveFailureText(const MoveReport& report) {
    QString t = QStringLiteral("移動できなかったファイルがあります。");
    if (!report.notMoved.isEmpty())
        t += QStringLiteral("\n\nコピーできず、元のフォルダに残っています：\n") + report.notMoved.join(u'\n');
    if (!report.notDeleted.isEmpty())
        t += QStringLiteral("\n\nコピーしましたが元のファイルを削除できず、両方のフォルダにあります：\n") +
             report.notDeleted.join(u'\n');
    t += renamedLines(report);
    t += QStringLiteral("\n\nフォルダの書込権限を確かめてから、もう一度移動して下さい。");
    return t;
}

}  // namespace ostrane
