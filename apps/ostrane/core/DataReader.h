// The external data file reader: one data file open at a time, its leading
// lines or records skipped, then one record at a time, through the record
// reader of other systems' files (helpers/RecordReader.h): comma-separated
// files (and fixed-length files of record-size mode 5) as lines, records
// joined over quoted line breaks for at most kRecordLines lines, a UTF-8
// file (its byte order mark first) in code page 932; fixed-length files as
// blocks of the mode's base size (128, 256 or 64 bytes), the header record
// of modes 3 and 4 extended by a second block, every record followed by the
// line-end bytes CrLfKind names (2, 1 or none, never looked at), from after
// the UTF-8 byte order mark where the records fit only after it. A record is
// held as its bytes and their code page 932 text; positions in the file
// count the raw bytes read, never the text encoded again, so a double-byte
// character cut by a block boundary moves no later position.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "helpers/RecordReader.h"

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

using zd::cp932Readable;
using zd::cp932Unreadable;
using zd::kRecordLines;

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
    // (it then ends with the record's one line; LookedTo the last line its
    // close was looked for in).
    int64_t JoinedTo = 0;
    bool QuoteLeftOpen = false;
    int64_t LookedTo = 0;
    // The bytes of the current record that the file holds (a last block cut
    // short by the end of the file has fewer than its size).
    int64_t CurrentSize = 0;
    int16_t ReadError = 0;         // run-time error of the last failed read, 0 none
    // Lines handed out as their bytes alone (CurrentBytes, trimmed of spaces;
    // the record text empty): for a pass that only compares a column.
    bool LinesAsBytes = false;
    QString Path;                  // the path given at open
    // The open file is UTF-8 (it began with the byte order mark, and what
    // follows it reads so); it began with the mark but is read as code page
    // 932; it has no mark but the lines read so far are UTF-8 beyond ASCII;
    // it is read as blocks from after the mark.
    bool utf8() const { return records_.utf8(); }
    bool markNotUtf8() const { return records_.markNotUtf8(); }
    bool looksUtf8() const { return records_.looksUtf8(); }
    bool markSkipped() const { return records_.markSkipped(); }
    int64_t length() const { return records_.length(); }
    // Characters of the current record (a UTF-8 file's) code page 932 lacks,
    // the record as the file holds it, and where each "・" standing for one
    // begins in CurrentBytes (see RecordReader).
    qsizetype lacking() const { return records_.lacking(); }
    const QString& original() const { return records_.original(); }
    const QList<qsizetype>& lackingAt() const { return records_.lackingAt(); }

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
    bool readBlock(int32_t size, QByteArray& out);
    bool readLines(QByteArray& out, bool& endOfFile);
    void takeRecord(QByteArray bytes);

    const LayOutState& state_;
    zd::RecordReader records_;
    bool lines_ = false;
};

}  // namespace ostrane
