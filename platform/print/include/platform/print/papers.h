// The paper size and paper source numbers that the print settings store
// (the Windows driver numbers, DMPAPER and DMBIN) and what stands for them
// here: one table of paper sizes (the name a paper list shows, which is also
// its form name, and the Qt page size) and one of paper sources (the Qt
// paper source, which Qt hands to CUPS as the printer's tray). Paper
// numbers from 256 on are the suite's own paper forms (forms.h).
#pragma once

#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <cstdint>
#include <optional>

namespace plat::print {

struct PaperKind {
    int16_t number;           // DMPAPER
    const char* name;         // as the paper lists show it; also the form name
    QPageSize::PageSizeId id;
};

struct BinKind {
    int16_t number;           // DMBIN
    const char* name;
    QPrinter::PaperSource source;
};

const QList<PaperKind>& paperTable();
const QList<BinKind>& binTable();

// First paper number of the suite's paper forms.
constexpr int16_t kFirstFormNumber = 256;

// The page size of a paper number: a size of the table or a paper form;
// nothing for an unknown number.
std::optional<QPageSize> pageSizeOf(int16_t number);
// The paper number of a Qt page size (0 when the table has none for it).
int16_t paperNumberOf(const QPageSize& size);
// The name a paper list shows for a number (empty when unknown).
QString paperName(int16_t number);
// The name of the paper of that size, upright or turned (a paper of the
// table or a form of the suite, within 0.01 inch); empty when none has it.
QString paperNameOfSize(QSizeF inches);

// The table entry of a bin number or of a Qt paper source (nullptr when none).
const BinKind* binOf(int16_t number);
const BinKind* binOfSource(QPrinter::PaperSource source);

}  // namespace plat::print
