// The records of another system's data file, as the programs that take such
// files in read them (Ostrane's data files, Curmond's product and customer
// files): one file or byte buffer at a time, read forward in chunks. A text
// file is read as lines ending at CR LF, LF or CR; in a comma-separated file
// a record goes on over a line break that stands inside a quoted value (the
// break read as one blank, so that a record is never split), for at most
// kRecordLines lines: a quoted value not closed by then, or by the end of
// the file, ends with its own line, and the lines after it are read as
// records of their own. A text file is read as code page 932, unless it
// begins with the UTF-8 byte order mark and what follows the mark reads as
// UTF-8 but for a few bytes (takenAsUtf8): then each record is handed out in
// code page 932 like any other, a character that code page lacks, or a byte
// that is no UTF-8, as "・" (counted). The mark is never part of the first
// record. Without the mark, the bytes handed out are watched for being UTF-8
// all the same (looksUtf8), for the caller to say so. A binary file is read
// as blocks of the sizes asked for, the bytes at or past its end as NUL; one
// that begins with the mark where the records fit only after it can have the
// mark passed over (skipMarkBeforeRecords). Positions count the file's own
// bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace zd {

// Lines one comma-separated record may be joined from.
constexpr int64_t kRecordLines = 10;

// The characters of decoded (the size bytes at bytes decoded from code page
// 932) that stand for bytes the code page cannot read: 0 when readable.
// Pieces of a line cut at single-byte characters add up to the line's count.
qsizetype cp932Unreadable(const char* bytes, qsizetype size, const QString& decoded);
// True when bytes hold nothing code page 932 cannot read (a lead byte with
// no trail or a bad one, a code with no character).
bool cp932Readable(const QByteArray& bytes, const QString& decoded);

// The characters beyond ASCII that bytes hold as UTF-8, and the bytes that
// are no part of a UTF-8 character. A sequence the end of the bytes cuts is
// left for the next piece when more follows (the count of bytes left is
// returned), else counted as bytes that are none.
struct Utf8Count {
    int64_t characters = 0;
    int64_t badBytes = 0;
};
qsizetype countUtf8(const char* bytes, qsizetype size, Utf8Count& count, bool more);
// Whether text after the mark that counts so is read as UTF-8: at most one
// byte that is none for every four characters beyond ASCII that are.
bool takenAsUtf8(const Utf8Count& count);

class RecordReader {
public:
    // Reading from fileNo (open for reading through the file layer) or from
    // bytes. lines: read as lines (else as blocks); commaSeparated: quoted
    // values hold line breaks. False when the file's length cannot be taken
    // (error() says why).
    bool begin(int16_t fileNo, bool lines, bool commaSeparated);
    void begin(const QByteArray& bytes, bool lines, bool commaSeparated);
    void end();

    // The next line's bytes, without its line end; endOfFile at the end.
    bool line(QByteArray& out, bool& endOfFile);
    // The next record: a line, or the lines joined over quoted line breaks,
    // in code page 932 (see record state below). False after a failed read.
    bool record(QByteArray& out, bool& endOfFile);
    // The next size bytes of a binary file (NUL past its end).
    bool block(int32_t size, QByteArray& out);

    // The file began with the UTF-8 mark and is read as UTF-8.
    bool utf8() const { return utf8_; }
    // The file began with the mark but what follows is no UTF-8: it is read
    // as code page 932 from after the mark.
    bool markNotUtf8() const { return markNotUtf8_; }
    // No mark, and every byte of the records handed out so far is UTF-8,
    // characters beyond ASCII among them: the file is likely UTF-8 without
    // its mark (known for the whole file once it is read to its end).
    bool looksUtf8() const { return !utf8_ && !markNotUtf8_ && noMark_.badBytes == 0 && noMark_.characters > 0; }
    // A binary file that begins with the mark, whose length less the mark is
    // a whole number of records of recordBytes while its own length is not,
    // is read from after the mark: True when it is.
    bool skipMarkBeforeRecords(int64_t recordBytes);
    bool markSkipped() const { return blockMark_; }
    int64_t length() const { return length_; }
    // Bytes of the file read so far (the mark included).
    int64_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= length_; }
    // Lines handed out so far, in records or alone.
    int64_t lineNo() const { return lineNo_; }
    // The record last handed out: the line it begins on, the last line it
    // was joined from (0 when one line), whether its quoted value stayed
    // open (then the last line looked at for its close, lookedTo), and the
    // characters a UTF-8 record holds that code page 932 lacks.
    int64_t recordLine() const { return recordLine_; }
    int64_t joinedTo() const { return joinedTo_; }
    bool quoteLeftOpen() const { return quoteLeftOpen_; }
    int64_t lookedTo() const { return lookedTo_; }
    qsizetype lacking() const { return lacking_; }
    // A record of a UTF-8 file with such characters: its text as the file
    // holds it (a byte that is no UTF-8 as "<E9>"), and where in the record's
    // bytes each "・" standing for one begins.
    const QString& original() const { return original_; }
    const QList<qsizetype>& lackingAt() const { return lackingAt_; }
    // The error number of the last failed read; 0 none.
    int16_t error() const { return error_; }

private:
    void reset(bool lines, bool commaSeparated);
    bool fill(int64_t upTo);
    bool readAt(int64_t at, int64_t n);
    // What follows the mark, read as UTF-8 or not (the whole file is looked at).
    void takeMark();
    // The count of what follows the mark, up to a chunk that cannot be read.
    void fileAfterMark(Utf8Count& count);
    // A line's bytes converted where the file is UTF-8.
    void convert(QByteArray& bytes);

    int16_t fileNo_ = 0;
    bool fromBytes_ = false;
    bool quoted_ = false;
    bool utf8_ = false;
    bool markNotUtf8_ = false;
    bool blockMark_ = false;
    Utf8Count noMark_;     // of the records handed out from a file without the mark
    int64_t length_ = 0;
    QByteArray buf_;       // file bytes from bufStart_
    int64_t bufStart_ = 0;
    int64_t pos_ = 0;      // next byte to read
    int64_t hold_ = -1;    // bytes from here are kept in the buffer (lines read ahead); -1 none
    int64_t lineNo_ = 0;
    int64_t recordLine_ = 0;
    int64_t joinedTo_ = 0;
    bool quoteLeftOpen_ = false;
    int64_t lookedTo_ = 0;
    qsizetype lacking_ = 0;
    QString original_;
    QList<qsizetype> lackingAt_;
    int16_t error_ = 0;
};

}  // namespace zd
