// A program folder for the screenshot tools and the benches: "ZidideV5.INI"
// naming the data folder "Data" beside it, whose management file holds data
// version 3 and room for every control record, with the paths set.
#pragma once

#include "datastore/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace zdtest {

inline bool makeScratchFolder(const QString& programFolder) {
    const QString data = programFolder + "/Data";
    if (!QDir().mkpath(data)) return false;
    zd::setProgramFolder(programFolder);
    QFile ini(programFolder + "/ZidideV5.INI");
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    ini.write(("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
    ini.close();
    QByteArray kanri(43 * 256, '\0');
    kanri[23 * 256 + 140 + 97] = char(zd::kDataVersion);
    QFile k(data + "/KANRI.KMB");
    if (!k.open(QIODevice::WriteOnly | QIODevice::Truncate) || k.write(kanri) != kanri.size()) return false;
    k.close();
    return zd::Fnc_SetSystemPath(true);
}

}  // namespace zdtest
