// The words of a print run that more than one of its steps says: lists of
// own slip numbers, slips printed but left unmarked, and another program
// writing the slips. Line breaks are CR LF, as in the print engine's own
// messages.
#pragma once

#include <QString>
#include <QStringList>

namespace dastrel {

inline const QString kCrLf = QStringLiteral("\r\n");

// Own slip numbers for a message box, which holds a few lines: at most 20,
// and how many more (" ほか 5 件"), as the other notices of the suite.
QString numberList(const QStringList& numbers);

// Slips that came out of the printer but kept their unprinted mark.
QString unmarkedNote(const QStringList& numbers);

// Another program writes the slips: what was printed, and to try again.
QString writerNote(const QStringList& printed);

}  // namespace dastrel
