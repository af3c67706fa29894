// The printer choice that every printing program shares.
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// Makes the installed printer whose device name equals name exactly (letter
// case and blanks count) the program's printer. False, the printer
// unchanged, when there is none.
bool Fnc_SetPrinterByName(const QString& name);

}  // namespace zd
