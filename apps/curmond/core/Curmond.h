// The program-wide state of the settings program Curmond and the checks its
// commands run first: the management file path from "ZidideV5.INI", the
// data version gate of the menu commands, what the main window shows at
// start-up, and the own slip number choice a new management file receives.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace curmond {

// A message box: the prompt and the VB style (buttons + icon + default
// button); returns the VB answer. The window layer shows it with the
// program title; tests answer from a script.
using MsgBoxFn = std::function<int16_t(const QString& prompt, int32_t style)>;

// Line break inside a message.
inline const QString kCrLf = QStringLiteral("\r\n");

struct ProgramState {
    QString KanriFileName;        // data folder + "KANRI.KMB"; empty without "ZidideV5.INI"
    QString HelpFile;             // program folder + "HELP/HELP.HTM"
    int16_t DenpyouNoKind = 0;    // own slip number kind 0-3 for a new management file
    int32_t DenpyouNoStart = 0;   // its first number minus 1
};
extern ProgramState Gbl;

// "ZidideV5.INI" in the program folder.
QString iniFilePath();

// The data folder as "ZidideV5.INI" names it, trimmed; empty when the key or
// file is missing.
QString registeredFolderText();

// The management file of a folder text as typed: folder, separator, "KANRI.KMB".
QString kanriPathOf(const QString& folderText);

// Sets the management file path from "ZidideV5.INI" (an empty key gives the
// folder "Data" under the program folder); the shared data path follows it.
// False, with the path empty, when "ZidideV5.INI" is missing.
bool Fnc_SetKanriFileName();

// The gate of every tools-menu command: a registered folder whose management
// file holds data version 3. Otherwise the message is shown (a management
// file cut or zeroed is named as damaged) and False. damagedPasses: such a
// damaged file passes without a message, for the restore that mends it.
bool Fnc_CheckKanriFile(const MsgBoxFn& msgBox, bool damagedPasses = false);

// The message of a management file that is damaged (zd::managementFileDamaged),
// empty for any other.
QString kanriDamageText(const QString& kanriPath);

// The data version byte of the management file at path, read without
// creating anything; 0 when the file is missing, empty or unreadable.
int32_t dataVersionAt(const QString& kanriPath);

// What the main window shows at start-up.
struct CommonIni {
    QString folderText;
    std::array<QString, 3> names;
    bool hideDataInit = true;  // no "ZidideV5.INI", or "CLEATE" is ON, 1 or -1
};
// Reads "ZidideV5.INI" and management record 1; sets the help path and the
// management file path.
CommonIni Fnc_ReadCommonINI();

// Loads the shared function-key settings from record 23 of the registered
// management file, or the default assignment when there is none.
bool Fnc_ReadKeyInfo();

// Shows the own slip number dialog modally: true when its register button
// left the chosen kind and counter in Gbl, false when it was left without.
using OwnSlipDialog = std::function<bool()>;

// The own slip number confirmation: True on Yes.
bool Fnc_DenpyouNoKindMsg(const MsgBoxFn& msgBox);
QString denpyouNoKindWord(int kind);

}  // namespace curmond
