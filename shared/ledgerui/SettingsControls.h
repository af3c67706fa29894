// What the settings dialogs share beyond the window layer: list
// entries that carry a number (ItemData) and a tick, and the frame of the
// dialogs (the management file opened for the dialog's lifetime, the keys
// compared, the register command's questions and answers).
#pragma once

#include "platform/ui/controls.h"

#include <functional>

namespace ledgerui {

// --- List entries ---------------------------------------------------------
// An entry's number (VB ItemData) and, in a list with check boxes, its tick.
// A row has a check box only when it was added checkable; a tick given to
// any other row is dropped.
void addEntry(plat::ui::ListBox* list, const QString& text, int data, bool checkable = false,
              bool ticked = false);
int entryData(const plat::ui::ListBox* list, int row);
bool entryTicked(const plat::ui::ListBox* list, int row);
void setEntryTicked(plat::ui::ListBox* list, int row, bool ticked);
// Takes the entry out of the list (no Click), as text, number and tick.
struct Entry {
    QString text;
    int data = 0;
    bool ticked = false;
};
Entry takeEntry(plat::ui::ListBox* list, int row);
Entry entryAt(const plat::ui::ListBox* list, int row);
void putEntry(plat::ui::ListBox* list, int row, const Entry& e);  // replaces row's content
// Swaps two entries whole; the selection follows the first to its new place.
void swapEntries(plat::ui::ListBox* list, int row, int other);
// Sorts a list by entry number with the settings dialogs' Shell sort.
void sortEntries(plat::ui::ListBox* list);
// Takes the entry at row out of from, adds it to to (with an unticked
// check box when checkable), sorts to and selects the entry there.
void moveEntrySorted(plat::ui::ListBox* from, int row, plat::ui::ListBox* to, bool checkable = false);
// The position a list selects after an entry was taken out at row: the same
// position, the last entry when it was the last; -1 for an empty list.
int rowAfterRemoval(const plat::ui::ListBox* list, int row);

// --- The frame of the settings dialogs -------------------------------------
// The frame's key: the first of actions 0, 1, 2, 4, 5, 6, 7 and 9 whose
// code is the key code; -1 when none.
int frameActionOf(int16_t KeyCode);
// The register command: asks the question (Yes and No); on Yes runs write
// and reports "登録しました。" or "登録に失敗しました。". questionFirst puts
// "よろしいですか？" before "登録します。". True when written.
bool runRegisterCommand(bool questionFirst, const std::function<bool()>& write);

// The frame's two commands, [0] register and [1] back: "登録[" key "]" and
// "戻る[" key "]" with the keys of actions 4 and 9.
void setFrameCaptions(const plat::ui::ControlArray<plat::ui::CommandButton>& commands);
// A click of the frame's commands: 1 unloads the dialog, 0 runs the
// register command (what the dialog shows is then registered for its
// UnsavedGuard).
void clickFrameCommand(plat::ui::Form* dialog, int index, bool questionFirst, const std::function<bool()>& write);
// The frame's keys on the form: action 4 clicks command 0, action 9
// command 1.
void pressFrameKey(int16_t KeyCode, const std::function<void(int)>& commandClick);

}  // namespace ledgerui
