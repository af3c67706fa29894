// The printer choice that every printing program shares, and the wait for
// an outside program.
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// Makes the installed printer whose device name equals name exactly (letter
// case and blanks count) the program's printer. False, the printer
// unchanged, when there is none.
bool Fnc_SetPrinterByName(const QString& name);

// Waits until the process ends or milliseconds pass (-1: no limit); returns
// at once for a process that has ended. Nothing is reported.
void Fnc_WaitProcessEnd(int32_t processId, int32_t milliseconds);

}  // namespace zd
