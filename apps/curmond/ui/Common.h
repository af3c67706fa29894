// What every window of Curmond shares: message boxes through the window
// layer's service with the program title, the labels and tests of the
// function-key actions of the shared key settings, and the field colours
// (the last two as the ledger screens have them).
#pragma once

#include "curmond/core/Curmond.h"
#include "datastore/SystemPath.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SettingsControls.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace curmond {

// The window layer's message box, for the core procedures.
MsgBoxFn windowMsgBox();

// The messages a start-up check handed back, shown in turn.
using ledgerui::showMessages;

// Key label of function-key action a ("F7", "ESC").
using ledgerui::actionKeyLabel;
// The first action 0-9 whose key code is code; -1 when none.
int actionOfKey(int16_t code);

// Focus colour on, or the normal colour back.
using ledgerui::paintFocus;

// The list entries and the frame of the settings dialogs.
using ledgerui::addEntry;
using ledgerui::clickFrameCommand;
using ledgerui::entryAt;
using ledgerui::entryData;
using ledgerui::entryTicked;
using ledgerui::Entry;
using ledgerui::frameActionOf;
using ledgerui::moveEntrySorted;
using ledgerui::pressFrameKey;
using ledgerui::putEntry;
using ledgerui::rowAfterRemoval;
using ledgerui::runRegisterCommand;
using ledgerui::setEntryTicked;
using ledgerui::setFrameCaptions;
using ledgerui::sortEntries;
using ledgerui::swapEntries;
using ledgerui::takeEntry;

// Opens the management file into FileSlot 0 (record length 256, read and
// write, shared); on failure shows "管理ファイルのオープンに失敗しました。"
// and returns False.
bool openKanriForDialog();
// Closes FileSlot 0.
void closeKanriForDialog();

}  // namespace curmond
