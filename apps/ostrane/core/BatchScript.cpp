#include "ostrane/core/BatchScript.h"

#include "helpers/Mdl_FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrane {

QString shellQuote(const QString& text) {
    QString t = text;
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
    if (!QDir::isAbsolutePath(programPath)) return false;
    QString line = QStringLiteral("exec ") + shellQuote(programPath) + u' ' +
                   shellQuote(QStringLiteral("/F:") + settingsFile) + u' ' +
                   shellQuote(QStringLiteral("/D:") + dataPath);
    if (pattern >= 0) line += u' ' + shellQuote(QStringLiteral("/P:") + QString::number(pattern));
    text = QStringLiteral("#!/bin/sh\n") + line + u'\n';
    return true;
}

QString batchScriptPath(const QString& folder, const QString& name) {
    QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (!path.endsWith(QStringLiteral(".sh"), Qt::CaseInsensitive)) path += QStringLiteral(".sh");
    return path;
}

bool writeBatchScript(const QString& path, const QString& text) {
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!written || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther)) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo::exists(path) && !zd::Fnc_FileDeleteForce(path)) {
        QFile::remove(part);
        return false;
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace ostrane
