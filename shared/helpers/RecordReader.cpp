#include "helpers/RecordReader.h"

#include "helpers/CsvCut.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace zd {

namespace {

constexpr int64_t kChunk = 1 << 20;
constexpr char16_t kReplacement = u'\u30FB';  // also the character of 0x81 0x45
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kReplacementBytes("\x81\x45");

// The bytes of the UTF-8 character at b[i]: 1 for ASCII, 2 to 4; 0 when the
// byte begins none (no overlong forms, surrogates or codes past U+10FFFF),
// -1 when the end of the bytes cuts one that has gone right so far.
int utf8Sequence(const unsigned char* b, qsizetype i, qsizetype size) {
    const unsigned char c = b[i];
    if (c < 0x80) return 1;
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k <= more; ++k) {
        if (i + k >= size) return -1;
        const unsigned char t = b[i + k];
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return 0;
    }
    return more + 1;
}

}  // namespace

qsizetype countUtf8(const char* bytes, qsizetype size, Utf8Count& count, bool more) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < size;) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        const int n = utf8Sequence(b, i, size);
        if (n < 0 && more) return size - i;
        if (n <= 0) {
            ++count.badBytes;
            ++i;
        } else {
            ++count.characters;
            i += n;
        }
    }
    return 0;
}

bool takenAsUtf8(const Utf8Count& count) { return count.badBytes * 4 <= count.characters; }

qsizetype cp932Unreadable(const char* bytes, qsizetype size, const QString& decoded) {
    const qsizetype marks = decoded.count(QChar(kReplacement));
    if (marks == 0) return 0;
    // Each U+30FB that 0x81 0x45 does not account for stands for bytes the
    // code page has no character for.
    qsizetype real = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < size;) {
        if (plat::cp932::isLeadByte(b[i]) && i + 1 < size) {
            if (b[i] == 0x81 && b[i + 1] == 0x45) ++real;
            i += 2;
        } else {
            ++i;
        }
    }
    return marks - real;
}

bool cp932Readable(const QByteArray& bytes, const QString& decoded) {
    return cp932Unreadable(bytes.constData(), bytes.size(), decoded) == 0;
}

void RecordReader::reset(bool lines, bool commaSeparated) {
    quoted_ = lines && commaSeparated;
    utf8_ = markNotUtf8_ = blockMark_ = false;
    noMark_ = Utf8Count();
    length_ = 0;
    buf_.clear();
    bufStart_ = 0;
    pos_ = 0;
    hold_ = -1;
    lineNo_ = recordLine_ = joinedTo_ = lookedTo_ = 0;
    quoteLeftOpen_ = false;
    lacking_ = 0;
    original_.clear();
    lackingAt_.clear();
    error_ = 0;
}

void RecordReader::fileAfterMark(Utf8Count& count) {
    if (fromBytes_) {
        countUtf8(buf_.constData() + kUtf8Mark.size(), buf_.size() - kUtf8Mark.size(), count, false);
        return;
    }
    // A file of another system's text after its mark: the whole of it is
    // looked at, a chunk at a time, before the first record is handed out.
    QByteArray chunk;
    qsizetype carried = 0;
    for (int64_t at = kUtf8Mark.size(); at < length_;) {
        const int32_t n = int32_t(std::min<int64_t>(kChunk, length_ - at));
        chunk.resize(carried + n);
        int32_t got = 0;
        if (plat::files::getBytes(fileNo_, at, chunk.data() + carried, n, &got) != 0 || got <= 0) {
            countUtf8(chunk.constData(), carried, count, false);
            return;
        }
        at += got;
        const qsizetype have = carried + got;
        carried = countUtf8(chunk.constData(), have, count, at < length_);
        if (carried > 0) std::memmove(chunk.data(), chunk.constData() + have - carried, size_t(carried));
    }
}

void RecordReader::takeMark() {
    pos_ = kUtf8Mark.size();
    // A chunk that cannot be read (another program locks bytes of it) ends
    // the look: the chunks before it decide, and with nothing looked at, the
    // mark.
    Utf8Count count;
    fileAfterMark(count);
    utf8_ = takenAsUtf8(count);
    markNotUtf8_ = !utf8_;
}

bool RecordReader::skipMarkBeforeRecords(int64_t recordBytes) {
    const int64_t mark = kUtf8Mark.size();
    // Records of more than three bytes: a length that is a whole number of
    // them less the mark is not one itself.
    if (recordBytes <= mark || pos_ != 0 || length_ < mark || (length_ - mark) % recordBytes != 0) return false;
    if (!fill(mark) || bufStart_ != 0 || !buf_.startsWith(kUtf8Mark)) return false;
    pos_ = mark;
    blockMark_ = true;
    return true;
}

bool RecordReader::begin(int16_t fileNo, bool lines, bool commaSeparated) {
    reset(lines, commaSeparated);
    fileNo_ = fileNo;
    fromBytes_ = false;
    if (const int16_t rc = plat::files::length(fileNo, length_)) {
        error_ = rc;
        length_ = 0;
        return false;
    }
    if (lines && fill(kUtf8Mark.size()) && buf_.startsWith(kUtf8Mark)) takeMark();
    error_ = 0;
    return true;
}

void RecordReader::begin(const QByteArray& bytes, bool lines, bool commaSeparated) {
    reset(lines, commaSeparated);
    fileNo_ = 0;
    fromBytes_ = true;
    buf_ = bytes;
    length_ = bytes.size();
    if (lines && buf_.startsWith(kUtf8Mark)) takeMark();
}

void RecordReader::end() {
    fileNo_ = 0;
    buf_.clear();
    bufStart_ = 0;
}

bool RecordReader::readAt(int64_t at, int64_t n) {
    const qsizetype old = buf_.size();
    buf_.resize(old + qsizetype(n));
    int32_t got = 0;
    const int16_t rc = plat::files::getBytes(fileNo_, at, buf_.data() + old, int32_t(n), &got);
    buf_.resize(old + (rc == 0 ? got : 0));
    if (rc != 0) error_ = rc;
    return rc == 0;
}

bool RecordReader::fill(int64_t upTo) {
    if (fromBytes_) return true;
    upTo = std::min(upTo, length_);
    const int64_t have = bufStart_ + buf_.size();
    if (upTo <= have) return true;
    if (fileNo_ == 0) {
        error_ = plat::kErrBadFileNumber;
        return false;
    }
    // Drop what was handed out, then read at least a chunk more.
    const int64_t keepFrom = std::min(hold_ >= 0 ? std::min(hold_, pos_) : pos_, have);
    if (keepFrom > bufStart_) {
        buf_.remove(0, qsizetype(keepFrom - bufStart_));
        bufStart_ = keepFrom;
    }
    const int64_t want = std::min(length_ - have, std::max(kChunk, upTo - have));
    if (readAt(have, want)) return true;
    // Bytes another program locks further on: those before them still read.
    if (want > upTo - have && readAt(have, upTo - have)) {
        error_ = 0;
        return true;
    }
    return false;
}

bool RecordReader::block(int32_t size, QByteArray& out) {
    if (!fill(pos_ + size)) return false;
    // Bytes at or past the end read as NUL, as an unwritten record does.
    out = QByteArray(size, '\0');
    const int64_t from = pos_ - bufStart_;
    const int64_t n = std::clamp<int64_t>(bufStart_ + buf_.size() - pos_, 0, size);
    if (n > 0) std::copy_n(buf_.constData() + from, n, out.data());
    pos_ += size;
    return true;
}

bool RecordReader::line(QByteArray& out, bool& endOfFile) {
    if (pos_ >= length_) {
        endOfFile = true;
        return true;
    }
    if (!fromBytes_ && fileNo_ == 0) {
        error_ = plat::kErrBadFileNumber;
        return false;
    }
    for (;;) {
        const int64_t from = pos_ - bufStart_;
        const char* begin = buf_.constData() + from;
        const char* end = buf_.constData() + buf_.size();
        const bool whole = bufStart_ + buf_.size() >= length_;
        const size_t size = size_t(end - begin);
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', size));
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', lf ? size_t(lf - begin) : size));
        const char* hit = cr ? cr : lf ? lf : end;
        // A CR at the buffer's end may have its LF in the bytes not read yet.
        const bool complete = hit != end && (*hit == '\n' || hit + 1 < end || whole);
        if (complete || whole) {
            out = QByteArray(begin, hit - begin);
            int64_t used = hit - begin;
            if (hit != end) used += (*hit == '\r' && hit + 1 < end && hit[1] == '\n') ? 2 : 1;
            pos_ += used;
            endOfFile = false;
            return true;
        }
        // Byte by byte up to bytes that cannot be read, so that every line
        // before them is taken.
        if (!fill(bufStart_ + buf_.size() + kChunk) && !fill(bufStart_ + buf_.size() + 1)) return false;
    }
}

void RecordReader::convert(QByteArray& bytes) {
    lacking_ = 0;
    original_.clear();
    lackingAt_.clear();
    if (!utf8_) {
        if (!markNotUtf8_ && noMark_.badBytes == 0) countUtf8(bytes.constData(), bytes.size(), noMark_, false);
        return;
    }
    QByteArray out = plat::cp932::encode(QString::fromUtf8(bytes), lacking_);
    if (lacking_ == 0) {
        bytes = std::move(out);
        return;
    }
    // A record with characters the code page lacks is converted again one
    // character at a time, for where each "・" stands and what it stood for.
    out.clear();
    lacking_ = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int n = utf8Sequence(b, i, size);
        if (n <= 0) {
            lackingAt_ << out.size();
            out += kReplacementBytes;
            original_ += QStringLiteral("<%1>").arg(b[i], 2, 16, QLatin1Char('0')).toUpper();
            ++i;
            continue;
        }
        const QString ch = QString::fromUtf8(bytes.constData() + i, n);
        qsizetype lacks = 0;
        const QByteArray e = n == 1 ? QByteArray(1, char(b[i])) : plat::cp932::encode(ch, lacks);
        if (lacks > 0) lackingAt_ << out.size();
        out += e;
        original_ += ch;
        i += n;
    }
    lacking_ = lackingAt_.size();
    bytes = std::move(out);
}

bool RecordReader::record(QByteArray& out, bool& endOfFile) {
    joinedTo_ = lookedTo_ = 0;
    quoteLeftOpen_ = false;
    lacking_ = 0;
    error_ = 0;
    if (!line(out, endOfFile)) return false;
    if (endOfFile) return true;
    recordLine_ = lineNo_ + 1;
    int64_t taken = 1;
    if (quoted_ && out.contains('"')) {
        // The value is walked as the cutting walks it.
        CsvQuoteState q;
        const auto walk = [&q](const QByteArray& bytes) {
            bool comma = false;
            for (const char c : bytes) q.step(c, comma);
        };
        walk(out);
        if (q.inQuotes) {
            // A quoted value goes on over the line break, up to kRecordLines
            // lines; one that does not close by then, or by the end of the
            // file, ends with its own line and the lines after it are
            // records of their own.
            const int64_t afterFirst = pos_;
            hold_ = afterFirst;
            QByteArray joined = out;
            bool closed = false;
            while (taken < kRecordLines) {
                QByteArray more;
                bool end = false;
                if (!line(more, end)) {
                    hold_ = -1;
                    return false;
                }
                if (end) break;
                ++taken;
                joined += ' ';
                joined += more;
                walk(more);
                if (!q.inQuotes) {
                    closed = true;
                    break;
                }
            }
            hold_ = -1;
            if (closed) {
                out = std::move(joined);
                joinedTo_ = recordLine_ + taken - 1;
            } else {
                lookedTo_ = recordLine_ + taken - 1;
                pos_ = afterFirst;
                quoteLeftOpen_ = true;
                taken = 1;
            }
        }
    }
    lineNo_ += taken;
    convert(out);
    return true;
}

}  // namespace zd
