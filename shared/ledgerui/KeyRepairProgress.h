// The window a writing program shows while it rebuilds keys that another
// program left half written (it ended in the middle of a key update and its
// journal was no use) or whose journal it found damaged, saying which: the
// caption with its percentage and a bar. It cannot
// be stopped, since the program holds the ledger's lock and the keys must be
// whole before it writes; window events other than input keep running.
#pragma once

class QWidget;

namespace ledgerui {

// Every later repair of this program shows its progress in the window (a
// search that meets a registration another program left half-way finishes
// it, in every program that links the key engine); a wait for another
// program's lock shows the wait cursor and keeps the windows painting; what
// is typed meanwhile acts once the window is ready again, and clicks are
// dropped (plat::ui::BusyInput).
void installKeyRepairProgress();
// The window (created on first use; hidden unless a repair runs).
QWidget* keyRepairWindow();

}  // namespace ledgerui
