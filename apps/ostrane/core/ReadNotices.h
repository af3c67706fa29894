// What a reading run or a read-and-print pass has to tell of its data files,
// gathered as it goes and told once at its end: one notice a file and kind
// of problem, each naming at most kNamedValues items (kNamedLines where it
// lists line numbers) and counting the rest, so that a file of any size
// ends with a notice a clerk can read. Notes that are no problem (a file
// read as UTF-8) are kept apart from the problems.
#pragma once

#include "helpers/QuotedValue.h"
#include "ostrane/core/MainScreen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ostrane {

// At most this many line numbers of one file are named; the rest counted.
constexpr int kNamedLines = 10;
// At most this many values, records or slips of one file are named; the rest counted.
constexpr int kNamedValues = 20;
// A value of a file as a notice quotes it (helpers/QuotedValue.h).
using zd::kQuotedChars;
using zd::quotedValue;

// A slip of a file as a notice names it: the line (or record) it begins on
// and its slip number.
struct NoticeSlip {
    int64_t line = 0;
    QString slipNo;
};

class ReadNotices {
public:
    void clear();

    // The file could not be opened, or read from line (or record) line on.
    void openFailed(const QString& path);
    void readFailed(const QString& path, int64_t line, bool lineFile);
    void printerNotReady(const QString& path);
    // The file began with the UTF-8 byte order mark and was read as UTF-8;
    // began with it but was read as code page 932 (what follows is no
    // UTF-8); a fixed-length file read from after it.
    void readAsUtf8(const QString& path);
    void markNotUtf8(const QString& path);
    void markSkipped(const QString& path);
    // The file has no mark, but its bytes are UTF-8 beyond ASCII.
    void looksUtf8(const QString& path);
    // Nothing was read from the file (why: "空のファイルです").
    void nothingRead(const QString& path, const QString& why);
    void unreadable(const QString& path, int64_t line, bool lineFile);
    // A record joined from lines first to last, or one whose quoted value
    // was not closed (its line).
    void joined(const QString& path, int64_t first, int64_t last);
    void leftOpen(const QString& path, int64_t line);
    // A record the reading could not split as the layout expects.
    void split(const QString& path, int64_t line, bool lineFile, const QString& reason);
    // A read value the screen could not hold.
    void value(const QString& path, int64_t line, bool lineFile, const ReadValueNote& note);
    // A slip whose quantities and prices have no amounts the layout works
    // out (names: the amounts and totals missing).
    void missingAmounts(const QString& path, bool lineFile, const NoticeSlip& slip, const QStringList& names);
    // A slip with more detail lines than the nine it holds.
    void linesLeftOut(const QString& path, bool lineFile, const NoticeSlip& slip, int32_t lines);
    // Read and print: a slip not printed for values it could not hold, one
    // the print engine could not print.
    void unprinted(const QString& path, bool lineFile, const NoticeSlip& slip);
    void printFailed(const QString& path, const NoticeSlip& slip, const QString& failure);

    // The notices of the problems, file by file in the order the files were
    // first named (the slips' before the records' and values'); printed: the
    // texts of a read-and-print pass.
    QStringList problems(bool printed) const;
    // The notes that are no problem.
    QStringList notes() const;

private:
    // Items of one kind in one file: the first kNamedValues named, the rest counted.
    struct Items {
        QStringList named;
        NoticeSlip first;  // the slip of the first item, which a notice of one names whole
        int64_t count = 0;
        void add(const QString& item, const NoticeSlip& slip = {});
    };
    struct File {
        QString path;
        bool lineFile = true;
        bool openFailed = false, printerNotReady = false, utf8 = false, markNotUtf8 = false, markSkipped = false,
             looksUtf8 = false;
        QString nothingRead;
        int64_t readFailedAt = 0;
        QList<int64_t> unreadableLines;
        int64_t unreadableCount = 0;
        bool unreadableLineFile = true;
        Items joined, open, split, values, missing, leftOut, unprinted, printFailed;
        QStringList missingNames;      // of every slip told as missing amounts
        int32_t firstLeftOutLines = 0; // of the first slip told
    };
    File& file(const QString& path);
    QList<File> files_;
};

}  // namespace ostrane
