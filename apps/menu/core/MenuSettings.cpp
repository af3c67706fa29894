#include "menu/core/MenuSettings.h"

#include "menu/core/MenuLibrary.h"
#include "platform/vbrt.h"

namespace menu {

namespace {

const QString kSection = QStringLiteral("Menu");

QString value(const QString& text, const QString& key) {
    QString v;
    Fnc_IniGetValue(text, kSection, key, v);
    return plat::vb::Trim(v);
}

// A 16-bit key that counts only when it reads as a 16-bit number, else 0.
int16_t integerValue(const QString& text, const QString& key) {
    const QString v = value(text, key);
    int16_t n = 0;
    if (Fnc_IsNumericType(v, QStringLiteral("INTEGER"))) plat::vb::CInt(v, n);
    return n;
}

QString settingsFile(const QString& programFolder, const QString& name) {
    QString path;
    Fnc_PathCombine2(programFolder, name, path);
    return fileOfAnyCase(path);
}

}  // namespace

QString launcherIniPath(const QString& programFolder, const QString& programName) {
    QString base = programName;
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0) base.truncate(dot);
    return settingsFile(programFolder, base + QStringLiteral(".INI"));
}

void Fnc_ReadMenuIni(const QString& programFolder, const QString& programName, const QString& userName,
                     MenuSettings& s) {
    const QString launcherFile = launcherIniPath(programFolder, programName);
    QString text;
    Fnc_IniFileRead(launcherFile, text);
    QString start = value(text, QStringLiteral("StartMenu"));
    if (start.startsWith(u'\\')) start.remove(0, 1);
    if (!start.isEmpty()) s.StartMenu = start;
    s.ExitMSG = integerValue(text, QStringLiteral("ExitMSG"));
    s.MainSubChangeType = integerValue(text, QStringLiteral("MainSubChangeType"));

    text.clear();
    if (!userName.isEmpty()) Fnc_IniFileRead(settingsFile(programFolder, userName + QStringLiteral(".INI")), text);
    const QString group = value(text, QStringLiteral("Group"));
    if (!group.isEmpty()) s.Group = group;

    text.clear();
    Fnc_IniFileRead(launcherFile, text);
    s.NewProgramDir = value(text, QStringLiteral("NewProgramDir"));
    const QString kind = value(text, QStringLiteral("NewProgramKind"));
    if (plat::vb::IsNumeric(kind)) {
        int16_t n = 0;
        if (!plat::vb::CInt(kind, n)) return;  // an overflow ends the reading
        s.NewProgramKind = n;
    }
    const QString notCopy = value(text, QStringLiteral("NewProgramNotFileCopy")).toUpper();
    double minusOne = 0;
    s.NewProgramNotFileCopy =
        notCopy == u"TRUE" || (plat::vb::CDbl(notCopy, minusOne) && minusOne == -1.0);
}

}  // namespace menu
