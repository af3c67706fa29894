// The import settings files ("PZN") and the program settings file
// ("Ostrane.INI" in the program folder): private-profile files in code page
// 932. Section "レイアウト情報" holds the layout settings, "取込情報" the
// import keys; numbers in plain decimal, truth values "-1" and "0" (the
// import mark switch "1" and "0"). The program settings file also keeps the
// standard slip switch, the last paths of the main window's file dialogs and
// the print offset "StdLeft".
#pragma once

#include "ostrane/core/DataLayOut.h"

#include <QString>
#include <cstdint>

namespace ostrane {

inline const QString kSectionLayOut = QStringLiteral("レイアウト情報");
inline const QString kSectionImport = QStringLiteral("取込情報");
inline const QString kKeyLayOutFolder = QStringLiteral("設定フォルダ");
inline const QString kProgramSettingsFileName = QStringLiteral("Ostrane.INI");

// The program settings file: the program folder and "Ostrane.INI".
QString programSettingsFile();

// What the program settings file keeps besides the two sections.
struct StdDenpyouInfo {
    int16_t StdDenpyou = 0;       // "標準伝票", 0 or 1
    QString SetFileName;          // FILE "設定ファイル": import settings file last read or saved
    QString ReadPrintFileName;    // FILE "読込印刷ファイル": first file of the last read-and-print
    QString DataReadFileName;     // FILE "データ読込ファイル": data file last chosen for reading
    QString DataLayOutFileName;   // FILE "データレイアウトファイル": layout file last imported or exported
    double StdLeft = 0;           // Print "StdLeft": offset the slip print adds; set by hand, never written

    bool operator==(const StdDenpyouInfo&) const = default;
};

// Fnc_ReadLayoutInfo: the two sections of settingsFile (empty: the program
// settings file) into the settings in force and DLayoutVersion. Every key
// takes its default when missing or not a number, then the key's rule. A
// number that does not fit its setting makes the read fail: nothing is then
// changed and the result is False. A missing or blank file reads as all
// defaults, True.
bool Fnc_ReadLayoutInfo(LayOutState& state, const QString& settingsFile);

// Fnc_WriteLayoutInfo: the settings in force into the two sections of
// settingsFile (empty: the program settings file). For a named file the
// layout folder ("設定フォルダ") is made sure of: a new folder under the
// program's "Data" folder for a file without one, created again when it was
// deleted. "DLayoutVersion" is written 1 and becomes 1 in force. Every key is
// written even when one fails; True when all were written.
bool Fnc_WriteLayoutInfo(LayOutState& state, const QString& settingsFile);

// The name of a new layout folder for a tick count: the program folder,
// "Data", "KMB", the tick in 8 upper-case hexadecimal digits and the letter
// "A" + tick mod 26.
QString layOutFolderForTick(int32_t tick);

// Fnc_ReadStdDenpyouInfo and Fnc_WriteStdDenpyouInfo: the program settings
// file's "標準伝票", the four FILE paths and (read only) "StdLeft".
bool Fnc_ReadStdDenpyouInfo(StdDenpyouInfo& info);
bool Fnc_WriteStdDenpyouInfo(const StdDenpyouInfo& info);

// Fnc_ReadInfoFileAndSetting: applies an import settings file before a
// reading: its settings (a file that fails to read changes nothing and ends
// here with False), the layouts of its layout folder, the record marks
// (trimmed, and written back trimmed into layout 1), the order table of the
// layout in use, then apply (the main window's calculation settings,
// rounding and slip-kind field). False when a step failed; the steps done
// stay done.
bool Fnc_ReadInfoFileAndSetting(LayOutState& state, const QString& settingsFile,
                                const WindowApplyFn& apply = {});

}  // namespace ostrane
