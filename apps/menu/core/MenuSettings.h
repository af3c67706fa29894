// The launcher's settings: its own settings file in the program folder,
// named after the program file with ".INI" (Menu.INI), and the settings file
// of the user, "<user name>.INI" beside it. Section "Menu" in both. Read once
// at start-up; a missing file, section or key leaves the default.
#pragma once

#include <QString>
#include <cstdint>

namespace menu {

struct MenuSettings {
    QString StartMenu = QStringLiteral("MENU");  // base name of the menu files
    int16_t ExitMSG = 0;                          // non-zero: ask before closing
    int16_t MainSubChangeType = 0;                // 1: hidden while a menu is laid out
    QString NewProgramDir;                        // folder of newer program files
    int16_t NewProgramKind = 0;                   // 0: every file of the program's base name
    bool NewProgramNotFileCopy = false;           // true: copy no file the program folder lacks
    QString Group = QStringLiteral("C");          // the user's group letters
};

// The launcher's settings file: the program folder, the program file's name
// without its extension, ".INI".
QString launcherIniPath(const QString& programFolder, const QString& programName);

// Reads the launcher file (StartMenu, ExitMSG, MainSubChangeType), the
// user's file (Group), then the launcher file again (NewProgramDir,
// NewProgramKind, NewProgramNotFileCopy) into settings. A file name is found
// without regard to letter case. A value that cannot be taken ends the
// reading there: what was read stays, the rest keeps its default.
void Fnc_ReadMenuIni(const QString& programFolder, const QString& programName, const QString& userName,
                     MenuSettings& settings);

}  // namespace menu
