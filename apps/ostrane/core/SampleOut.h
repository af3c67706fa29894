// The sample comma-separated data file of the layout editor: the columns of
// a sample source delivered with the program ("CSV1" or "CSV2" in the
// program folder, titled by item names), taken in the order and by the check
// marks of the editor's item lists, written in code page 932 with CR LF after
// every line, a value holding a comma in double quotes. Nothing here shows a
// window; the editor hands in what to ask. The cutting of a line into
// columns here is the one the reading of comma-separated files uses.
#pragma once

#include "helpers/CsvCut.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace ostrane {

// One entry of an item list as the editor shows it.
struct SampleListEntry {
    QString text;     // the entry's text, the item's name
    bool checked = false;
};

constexpr int kSampleColumns = 79;
constexpr int kSampleDataLines = 83;    // same line: data lines of a source at most
constexpr int kSampleSections = 77;     // separate lines: columns per section
constexpr int kSampleRecords = 119;     // separate lines: records of one kind at most

// Cuts a line into columns as the reading cuts a comma-separated record
// (trimmed; a double quote opening a value groups it, commas and all, as
// helpers/CsvCut.h says; at most 79 columns, or getCount when above 0 on a
// line with a quote). Columns beyond the line's stay empty. Says how many
// values the line holds.
zd::CsvCutResult Fnc_CutCsvColumns(const QString& source, int32_t getCount, std::array<QString, 79>& columns);

// The sample source and the output base name of a slip form (0-4) and line
// arrangement (layoutNo 0 same line "CSV1", 1 separate lines "CSV2").
QString sampleSourcePath(const QString& programFolder, int printPaper, int layoutNo);
QString sampleBaseName(int printPaper);
// The desktop folder with "/" at its end; the temporary folder when the
// desktop cannot be found.
QString sampleOutputFolder(const QString& desktopFolder);

// Fnc_SampleOut_Csv1: the lines of a same-line sample over the list of all
// items. dummyMode: unchecked entries give a column "ダミー列". False (lines
// empty) when the source cannot be read or holds more than 83 data lines.
bool Fnc_SampleOut_Csv1(const QString& sourcePath, const QList<SampleListEntry>& list,
                        bool dummyMode, QStringList& lines);

// Fnc_SampleOut_Csv2: the lines of a separate-lines sample over the header,
// detail and footer lists; the records' marks "HD", "MD", "FD" are replaced
// by the marks given; the footer title and records only with footerFlag.
// False when the source cannot be read or holds more than 119 records of
// one kind.
bool Fnc_SampleOut_Csv2(const QString& sourcePath, const std::array<QList<SampleListEntry>, 3>& lists,
                        const QString& headerMark, const QString& detailMark,
                        const QString& footerMark, bool footerFlag, bool dummyMode,
                        QStringList& lines);

// What is said when no sample comes of the source at path: it is missing, or
// it cannot be read or holds more lines than a sample takes.
QString sampleSourceFailureText(const QString& path);

// The output path of a base path: base + ".csv", or base + "(n).csv" for the
// first free n. When the first candidate exists askOverwrite is asked once;
// Yes deletes it (read-only too) and takes the name when it is gone, else
// cannotOverwrite is told and the next free name taken.
QString chooseSampleOutputPath(const QString& basePath, const std::function<bool()>& askOverwrite,
                               const std::function<void()>& cannotOverwrite);

// Writes the lines in code page 932, each followed by CR LF, into a new file
// of its own and then puts it at path. False when it cannot be written
// (nothing is left at path then).
bool writeSampleFile(const QString& path, const QStringList& lines);

// What the run says of the file at path: written (and whether the desktop
// opened it in its program), or not written.
QString sampleWrittenText(const QString& path, bool opened);
QString sampleNotWrittenText(const QString& path);

inline const QString kMsgSampleExists = QStringLiteral("既にファイルが存在します。\r\n上書きしますか？");
inline const QString kMsgSampleCannotOverwrite = QStringLiteral("上書きができません。\r\n別名で作成します。");

}  // namespace ostrane
