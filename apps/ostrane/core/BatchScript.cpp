/*
 * Builds the text and the path of a shell start script and puts the script on disk.
 * batchScriptText turns away unusable paths first, then joins the arguments, each quoted by
 * shellQuote. writeBatchScript takes a finished text and works through a ".part" file beside the
 * target, so the target's name never stands for a half-written script.
 */
#include "ostrane/core/BatchScript.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/fs.h"

namespace ostrane {

QString shellQuote(const QString& text) {
    QString t = text;
    // A quote cannot be escaped inside single quotes, so the string is closed, a \' added and the
    // string opened again: it's becomes 'it'\''s'.
    t.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + t + u'\'';
}

bool holdsLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

bool batchScriptText(const QString& programPath, const QString& settingsFile, const QString& dataPath,
                     int pattern, QString& text) {
    text.clear();
    if (holdsLineBreak(programPath) || holdsLineBreak(settingsFile) || holdsLineBreak(dataPath)) return false;
    if (!programPath.startsWith(u'/')) return false;
    QString line = QStringLiteral("exec ") + shellQuote(programPath) + u' ' +
                   shellQuote(QStringLiteral("/F:") + settingsFile) + u' ' +
                   shellQuote(QStringLiteral("/D:") + dataPath);
    // Pattern 0 is written out as '/P:0'; only a negative one drops the argument.
    if (pattern >= 0) line += u' ' + shellQuote(QStringLiteral("/P:") + QString::number(pattern));
    text = QStringLiteral("#!/bin/sh\n") + line + u'\n';
    return true;
}

QString batchScriptPath(const QString& folder, const QString& name) {
    QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    // "run.SH" stays as it is, "run.bat" becomes "run.bat.sh".
    if (!path.endsWith(QStringLiteral(".sh"), Qt::CaseInsensitive)) path += QStringLiteral(".sh");
    return path;
}

bool writeBatchScript(const QString& path, const QString& text) {
    const QString part = path + QStringLiteral(".part");
    plat::fs::discardFile(part);
    // The mode is set before the rename, so the script is already executable when it appears under
    // its own name.
    if (plat::fs::writeWhole(part, text.toUtf8()) != 0 || !plat::fs::setPermissions(part, 0755)) {
        plat::fs::discardFile(part);
        return false;
    }
    if (plat::fs::exists(path) && !zd::Fnc_FileDeleteForce(path)) {
        plat::fs::discardFile(part);
        return false;
    }
    if (plat::fs::renameFile(part, path) != 0) {
        plat::fs::discardFile(part);
        return false;
    }
    return true;
}

}  // namespace ostrane
