// The external data file reader: one data file open at a time, its leading
// lines or records skipped, then one record at a time. Comma-separated files
// (and fixed-length files of record-size mode 5) are read as lines ending at
// CR LF, LF or CR, a comma-separated record going on over a line break that
// stands inside a quoted value (the break read as one blank, so that a
// record is never split), for at most kRecordLines lines: a quoted value not
// closed by then, or by the end of the file, ends with its own line and the
// lines after it are read as records of their own; fixed-length files as blocks of the mode's base size (128,
// 256 or 64 bytes), the header record of modes 3 and 4 extended by a second
// block, every record followed by the line-end bytes CrLfKind names (2, 1 or
// none, never looked at). A record is held as its raw bytes and their code
// page 932 text; positions in the file count the raw bytes read, never the
// text encoded again, so a double-byte character cut by a block boundary
// moves no later position.
#pragma once

#include "ostrane/core/DataLayOut.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ostrane {

// Base size of a record-size mode: 128 (0, 3), 256 (1), 64 (2, 4); 0 for
// mode 5 and every other value, which are read as lines.
int32_t baseRecordSize(int16_t recordSize);
// Size of the block that extends a header record (modes 3 and 4), else 0.
int32_t headerExtensionSize(int16_t recordSize);
// Whether a file of the kind and mode is read as blocks (fixed-length, base
// size above 0).
bool readsBlocks(int32_t fileKind, int16_t recordSize);
// Bytes that follow every block of CrLfKind: 2 for 1, 1 for 2, else none.
int32_t lineEndBytes(int16_t crLfKind);

// Fnc_GetDataCheckValue: the record key, the Length characters of record
// from character StartPos (1-based, decoded characters) of slot 0 of the
// layout in use; empty when StartPos is 0 or Length is not above 0.
QString Fnc_GetDataCheckValue(const LayOutState& state, const QString& record);

// True when bytes hold nothing code page 932 cannot read (a lead byte with
// no trail or a bad one, a code with no character).
bool cp932Readable(const QByteArray& bytes, const QString& decoded);
// The characters of decoded (the size bytes at bytes decoded) that stand for
// bytes the code page cannot read: 0 when readable. Pieces of a line cut at
// single-byte characters add up to the line's count.
qsizetype cp932Unreadable(const char* bytes, qsizetype size, const QString& decoded);

// Lines one comma-separated record may be joined from.
constexpr int64_t kRecordLines = 10;

class DataReader {
public:
    explicit DataReader(const LayOutState& state) : state_(state) {}
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;
    ~DataReader();

    int16_t ReadFileNum = 0;       // the open data file; 0 none
    int32_t ReadFileFormat = 0;    // the FileKind given at open
    QString CurrentRecord;         // the record most recently read
    QString PreviousRecord;        // the one before it
    QByteArray CurrentBytes;       // raw bytes of CurrentRecord (no line end)
    int64_t ReadBytePos = 0;       // raw bytes consumed from a block file (set by the run)
    int64_t RecordStartPos = 0;    // ReadBytePos before the current record (set by the run)
    int64_t LineNo = 0;            // lines or records taken from the file so far, skipped ones too
    int64_t RecordLine = 0;        // the line (or record) of the file the current record begins on
    bool CurrentReadable = true;   // CurrentBytes decoded without a replaced byte
    // The current record of lines: the last line of those it was joined
    // from (0 when it is one line), and whether a quoted value stayed open
    // (it then ends with the record's one line).
    int64_t JoinedTo = 0;
    bool QuoteLeftOpen = false;
    int16_t ReadError = 0;         // run-time error of the last failed read, 0 none
    // Lines handed out as their bytes alone (CurrentBytes, trimmed of spaces;
    // the record text empty): for a pass that only compares a column.
    bool LinesAsBytes = false;
    QString Path;                  // the path given at open

    // Fnc_ReadDataOpen: opens path for reading, shared; lines for fileKind 0
    // or mode 5, else blocks. Empties the records, sets ReadFileFormat also
    // when the open fails. False when the file cannot be opened (ReadError
    // its error number).
    bool Fnc_ReadDataOpen(int32_t fileKind, const QString& path, int16_t recordSize);
    // Fnc_ReadDataSkip: blocks skip SkipByte blocks of the base size (count
    // is not used), each with its line-end bytes, no header extension;
    // lines skip count records (a quoted line break continues one) or up
    // to the end. False after a failed read.
    bool Fnc_ReadDataSkip(int32_t count, int16_t recordSize);
    // Fnc_ReadDataRecord: the next record. Blocks never report the end (a
    // block at or past it is NUL-filled); a block whose record key equals
    // headerMark is extended in modes 3 and 4. Lines: endOfFile at the end,
    // else the record's line (or lines, joined) trimmed of spaces at both
    // ends. False after a failed read (record empty, endOfFile as passed in,
    // ReadError set).
    bool Fnc_ReadDataRecord(bool& endOfFile, QString& record, int16_t recordSize, const QString& headerMark);
    // Fnc_ReadDataClose: closes the file when one is open. False when
    // closing failed.
    bool Fnc_ReadDataClose();
    // Fnc_GetRecordCount: file length divided by the base size of the
    // current RecordSize (mode 5 and others: the length itself); 0 when the
    // length cannot be taken.
    int32_t Fnc_GetRecordCount(const QString& path) const;

private:
    bool fill(int64_t upTo);  // the buffer holds the file's bytes up to upTo (or its end)
    bool readAt(int64_t at, int64_t n);  // n bytes of the file at offset at onto the buffer
    bool readBlock(int32_t size, QByteArray& out);
    bool readLine(QByteArray& out, bool& endOfFile);
    // A record of lines: one line, or in a comma-separated file the lines
    // joined by a blank while a quoted value stands open (kRecordLines at
    // most); lines: how many.
    bool readLines(QByteArray& out, bool& endOfFile, int64_t& lines);
    void takeRecord(QByteArray bytes, int64_t lines = 1);

    const LayOutState& state_;
    bool lines_ = false;
    bool quoted_ = false;   // comma-separated: quotes hold line breaks
    int64_t fileLength_ = 0;
    QByteArray buf_;        // file bytes from bufStart_
    int64_t bufStart_ = 0;
    int64_t linePos_ = 0;   // next byte of line reading
    int64_t hold_ = -1;     // bytes from here are kept in the buffer (lines read ahead); -1 none
};

}  // namespace ostrane
