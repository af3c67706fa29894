// The one way a comma-separated record is cut into columns, for its text
// and for its bytes alike (commas and quotes are single bytes that no
// double-byte character holds). A double quote opens a quoted value only as
// the first character of a value; inside it commas belong to the value, and
// the next quote closes it. A quote straight after the closing one opens it
// again (two quotes in a row are dropped both), text after the closing quote
// is added to the value, and a quote anywhere else is a character of the
// value: "12" pipe" is an inch mark, not the start of a value that runs on.
// A quoted value left open takes the rest of the record.
#pragma once

#include <QtGlobal>
#include <type_traits>

namespace ostrane {

// Where a quoted value stands while a record is walked.
struct CsvQuoteState {
    bool inQuotes = false;
    bool atValueStart = true;
    bool justClosed = false;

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
            inQuotes = true;
            atValueStart = justClosed = false;
            return false;
        }
        justClosed = false;
        comma = c == Ch(u',');
        atValueStart = comma;
        return true;
    }
};

// Cuts line (already trimmed) into its columns: put(column, value) for each
// column up to the last one holding text, at most limit columns, or getCount
// when above 0. Columns not put are empty.
template <class Text, class Put>
void cutCsvLine(const Text& line, int limit, int getCount, Put put) {
    using Ch = std::decay_t<decltype(line[0])>;
    Text value;
    int column = 0;
    CsvQuoteState q;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const Ch c = line[i];
        bool comma = false;
        if (!q.step(c, comma)) continue;
        if (comma) {
            put(column, value);
            value.clear();
            ++column;
            if (column > limit - 1 || (getCount > 0 && column >= getCount)) return;
            continue;
        }
        value += c;
    }
    if (!value.isEmpty()) put(column, value);
}

}  // namespace ostrane
