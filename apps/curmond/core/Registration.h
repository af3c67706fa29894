// The registration of a data folder: "ZidideV5.INI" names the folder; a
// folder without data gets a new management file KANRI.KMB with the factory
// settings and the group file GROUP.KMB with its 256 groups; the three
// trading-partner names go into management record 1; the per-computer
// folder "Data2" and its empty files are made when missing.
#pragma once

#include "curmond/core/Curmond.h"

#include <QString>
#include <array>
#include <functional>

namespace curmond {

struct RegistrationInput {
    QString folderText;             // the folder box, as typed
    std::array<QString, 3> names;   // the three name boxes
};

// The registration step. Every failure is worded in a message box; True
// when the folder, the data and the names are all stored. A new management
// file is put in place whole, after its groups, so that a run broken off
// leaves an empty file that the next registration fills again.
bool Fnc_KanriWrite(const RegistrationInput& input, const MsgBoxFn& msgBox);

// True when the typed folder holds no management file with data yet (none,
// or an empty one).
bool isNewDataFolder(const QString& folderText);

// The register command: for a folder without data the own slip number
// dialog (showOwnSlipDialog) and its confirmation, repeated on No; the
// dialog left without a choice ends the command with nothing stored. For a
// folder with data its data version must be 3. Then the confirmation and
// the registration, which ends with "登録しました。" naming the folder. True
// when a registration ran and succeeded.
bool registerCommand(const RegistrationInput& input, const MsgBoxFn& msgBox,
                     const OwnSlipDialog& showOwnSlipDialog);

}  // namespace curmond
