// The one way a comma-separated record of another system's file is cut into
// values, for its text and for its bytes alike (commas and quotes are single
// bytes that no double-byte character holds). A double quote opens a quoted
// value only as the first character of a value, blanks before it aside
// (they stay part of the value, and such a value is told: the file may mean
// a quote of its own there); inside it commas belong to the value, and the
// next quote closes it. A quote straight after the closing one opens it
// again (two quotes in a row are dropped both), text after the closing quote
// is added to the value, and a quote anywhere else is a character of the
// value: "12" pipe" is an inch mark, not the start of a value that runs on.
// A quoted value left open takes the rest of the record.
#pragma once

#include <QtGlobal>
#include <type_traits>

namespace zd {

// Where a quoted value stands while a record is walked.
struct CsvQuoteState {
    bool inQuotes = false;
    bool atValueStart = true;  // nothing but blanks since the value began
    bool justClosed = false;
    bool blanksBefore = false;  // the value began with blanks
    bool afterBlanks = false;   // a value of the record was opened by a quote after blanks

    // What character c does: False for a quote that opens or closes a value
    // (it is no part of the value), True for a character of the value or a
    // comma between values (comma tells which).
    template <class Ch>
    bool step(Ch c, bool& comma) {
        comma = false;
        if (inQuotes) {
            if (c == Ch(u'"')) {
                inQuotes = false;
                justClosed = true;
                return false;
            }
            return true;
        }
        if (c == Ch(u'"') && (atValueStart || justClosed)) {
            if (atValueStart && blanksBefore) afterBlanks = true;
            inQuotes = true;
            atValueStart = justClosed = false;
            return false;
        }
        justClosed = false;
        comma = c == Ch(u',');
        if (comma) {
            atValueStart = true;
            blanksBefore = false;
        } else if (c == Ch(u' ') && atValueStart) {
            blanksBefore = true;
        } else {
            atValueStart = false;
        }
        return true;
    }
};

// How a record was cut.
struct CsvCutResult {
    int columns = 0;          // the values the record holds, all of them (the cut may stop sooner)
    bool afterBlanks = false;  // a value was opened by a quote after blanks
};

// Cuts line (already trimmed where its reader trims) into its values:
// put(column, value) for each column up to the last one holding text, at most
// limit columns, or getCount when above 0. Columns not put are empty. The
// whole line is walked for its count of values.
template <class Text, class Put>
CsvCutResult cutCsvLine(const Text& line, int limit, int getCount, Put put) {
    using Ch = std::decay_t<decltype(line[0])>;
    CsvCutResult r;
    Text value;
    int column = 0;
    bool putting = true;
    CsvQuoteState q;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const Ch c = line[i];
        bool comma = false;
        if (!q.step(c, comma)) continue;
        if (comma) {
            if (putting) put(column, value);
            value.clear();
            ++column;
            if (column > limit - 1 || (getCount > 0 && column >= getCount)) putting = false;
            continue;
        }
        if (putting) value += c;
    }
    if (putting && !value.isEmpty()) put(column, value);
    r.columns = line.isEmpty() ? 0 : column + 1;
    r.afterBlanks = q.afterBlanks;
    return r;
}

}  // namespace zd
