// Printing one stored slip whole, as the print command of slip entry does:
// its header and detail lines read by the header's record number, the
// layout of its kind and of its customer's pattern, the printer prepared, the
// slip printed as a job of its own and the printer restored; after a printed
// slip its printed flag is set when asked. The printer preparation says its
// own messages through the print notice hook (PrintNotices.h); every other
// reason for not printing is in the result (and said through the hook as
// well when showMessages is set).
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

enum class SlipPrintOutcome {
    Printed,
    PrintedNotMarked,  // printed, but the printed flag could not be set
    Declined,          // the user answered No to the quiet-zone question
    Refused,           // the slip's form cannot show it as it is; nothing printed
    NotPrinted,        // the slip, the settings or the printer were not ready
};

struct SlipPrintResult {
    SlipPrintOutcome outcome = SlipPrintOutcome::NotPrinted;
    QString message;  // empty when printed, or when the preparation said it already
};

SlipPrintResult Fnc_PrintStoredSlip(int32_t headerRecNo, bool markPrinted, bool showMessages);

}  // namespace zd
