#include "ostrane/core/DataReader.h"

#include "ostrane/core/CsvCut.h"

#include "datastore/Mdl_File.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <algorithm>

namespace ostrane {

namespace {

constexpr int64_t kChunk = 1 << 20;
constexpr char16_t kReplacement = u'\u30FB';  // also the character of 0x81 0x45

}  // namespace

int32_t baseRecordSize(int16_t recordSize) {
    switch (recordSize) {
    case 0: case 3: return 128;
    case 1: return 256;
    case 2: case 4: return 64;
    default: return 0;
    }
}

int32_t headerExtensionSize(int16_t recordSize) {
    return recordSize == 3 ? 128 : recordSize == 4 ? 64 : 0;
}

bool readsBlocks(int32_t fileKind, int16_t recordSize) {
    return fileKind == 1 && baseRecordSize(recordSize) > 0;
}

int32_t lineEndBytes(int16_t crLfKind) { return crLfKind == 1 ? 2 : crLfKind == 2 ? 1 : 0; }

QString Fnc_GetDataCheckValue(const LayOutState& state, const QString& record) {
    const LayOutItem& check = state.layOutInUse().Item[0];
    if (check.StartPos == 0 || check.Length <= 0) return {};
    // A start before the record reads from its first character, as Mid does
    // not; a negative start names no character at all.
    if (check.StartPos < 0) return {};
    return record.mid(qsizetype(check.StartPos) - 1, check.Length);
}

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

DataReader::~DataReader() { Fnc_ReadDataClose(); }

bool DataReader::Fnc_ReadDataOpen(int32_t fileKind, const QString& path, int16_t recordSize) {
    Fnc_ReadDataClose();
    ReadFileFormat = fileKind;
    CurrentRecord.clear();
    PreviousRecord.clear();
    CurrentBytes.clear();
    CurrentReadable = true;
    ReadError = 0;
    LineNo = 0;
    Path = path;
    buf_.clear();
    bufStart_ = 0;
    linePos_ = 0;
    hold_ = -1;
    JoinedTo = 0;
    QuoteLeftOpen = false;
    fileLength_ = 0;
    lines_ = !readsBlocks(fileKind, recordSize);
    quoted_ = fileKind != 1;
    RecordLine = 0;
    int16_t no = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(path, no, zd::kRangeLower, plat::files::kAccessRead, plat::files::kShareAll, err)) {
        ReadError = err != 0 ? err : int16_t(plat::kErrFileNotFound);
        return false;
    }
    ReadFileNum = no;
    if (const int16_t rc = plat::files::length(ReadFileNum, fileLength_)) {
        ReadError = rc;
        Fnc_ReadDataClose();
        return false;
    }
    return true;
}

bool DataReader::Fnc_ReadDataClose() {
    if (ReadFileNum == 0) return true;
    int16_t err = 0;
    const bool ok = zd::Fnc_FileCloseNo(ReadFileNum, err);
    ReadFileNum = 0;
    return ok;
}

bool DataReader::readAt(int64_t at, int64_t n) {
    const qsizetype old = buf_.size();
    buf_.resize(old + qsizetype(n));
    int32_t got = 0;
    const int16_t rc = plat::files::getBytes(ReadFileNum, at, buf_.data() + old, int32_t(n), &got);
    buf_.resize(old + (rc == 0 ? got : 0));
    if (rc != 0) ReadError = rc;
    return rc == 0;
}

bool DataReader::fill(int64_t upTo) {
    upTo = std::min(upTo, fileLength_);
    const int64_t have = bufStart_ + buf_.size();
    if (upTo <= have) return true;
    // Drop what was handed out, then read at least a chunk more.
    const int64_t keepFrom = std::min(hold_ >= 0 ? std::min(hold_, linePos_) : linePos_, have);
    if (keepFrom > bufStart_) {
        buf_.remove(0, qsizetype(keepFrom - bufStart_));
        bufStart_ = keepFrom;
    }
    const int64_t want = std::min(fileLength_ - have, std::max(kChunk, upTo - have));
    if (readAt(have, want)) return true;
    // Bytes another program locks further on: those before them still read.
    if (want > upTo - have && readAt(have, upTo - have)) {
        ReadError = 0;
        return true;
    }
    return false;
}

bool DataReader::readBlock(int32_t size, QByteArray& out) {
    if (ReadFileNum == 0) {
        ReadError = plat::kErrBadFileNumber;
        return false;
    }
    if (!fill(linePos_ + size)) return false;
    // Bytes at or past the end read as NUL, as an unwritten record does.
    out = QByteArray(size, '\0');
    const int64_t from = linePos_ - bufStart_;
    const int64_t n = std::clamp<int64_t>(bufStart_ + buf_.size() - linePos_, 0, size);
    if (n > 0) std::copy_n(buf_.constData() + from, n, out.data());
    linePos_ += size;
    ReadBytePos += size;
    return true;
}

bool DataReader::readLine(QByteArray& out, bool& endOfFile) {
    if (ReadFileNum == 0) {
        ReadError = plat::kErrBadFileNumber;
        return false;
    }
    if (linePos_ >= fileLength_) {
        endOfFile = true;
        return true;
    }
    for (;;) {
        const int64_t from = linePos_ - bufStart_;
        const char* begin = buf_.constData() + from;
        const char* end = buf_.constData() + buf_.size();
        const char* hit = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        const bool complete = hit != end && (*hit == '\n' || hit + 1 < end || bufStart_ + buf_.size() >= fileLength_);
        if (complete || bufStart_ + buf_.size() >= fileLength_) {
            out = QByteArray(begin, hit - begin);
            int64_t used = hit - begin;
            if (hit != end) used += (*hit == '\r' && hit + 1 < end && hit[1] == '\n') ? 2 : 1;
            linePos_ += used;
            ReadBytePos += used;
            endOfFile = false;
            return true;
        }
        // Byte by byte up to bytes that cannot be read, so that every line
        // before them is taken.
        if (!fill(bufStart_ + buf_.size() + kChunk) && !fill(bufStart_ + buf_.size() + 1)) return false;
    }
}

bool DataReader::readLines(QByteArray& out, bool& endOfFile, int64_t& lines) {
    lines = 0;
    JoinedTo = 0;
    QuoteLeftOpen = false;
    if (!readLine(out, endOfFile)) return false;
    if (endOfFile) return true;
    lines = 1;
    if (!quoted_ || !out.contains('"')) return true;
    // The value is walked as the cutting walks it, from the first character
    // the trimming leaves.
    CsvQuoteState q;
    const auto walk = [&q](const QByteArray& bytes, qsizetype from) {
        bool comma = false;
        for (qsizetype i = from; i < bytes.size(); ++i) q.step(bytes[i], comma);
    };
    qsizetype first = 0;
    while (first < out.size() && out[first] == ' ') ++first;
    walk(out, first);
    if (!q.inQuotes) return true;
    // A quoted value goes on over the line break, up to kRecordLines lines;
    // one that does not close by then, or by the end of the file, ends with
    // its own line and the lines after it are records of their own.
    const int64_t afterFirst = linePos_, bytePosAfterFirst = ReadBytePos;
    hold_ = afterFirst;
    QByteArray joined = out;
    int64_t taken = 1;
    bool closed = false;
    while (taken < kRecordLines) {
        QByteArray more;
        bool end = false;
        if (!readLine(more, end)) {
            hold_ = -1;
            return false;
        }
        if (end) break;
        ++taken;
        joined += ' ';
        joined += more;
        walk(more, 0);
        if (!q.inQuotes) {
            closed = true;
            break;
        }
    }
    hold_ = -1;
    if (closed) {
        out = std::move(joined);
        lines = taken;
        JoinedTo = LineNo + taken;
        return true;
    }
    linePos_ = afterFirst;
    ReadBytePos = bytePosAfterFirst;
    QuoteLeftOpen = true;
    return true;
}

void DataReader::takeRecord(QByteArray bytes, int64_t lines) {
    PreviousRecord = CurrentRecord;
    CurrentRecord = plat::cp932::decode(bytes);
    CurrentReadable = cp932Readable(bytes, CurrentRecord);
    CurrentBytes = std::move(bytes);
    RecordLine = LineNo + 1;
    LineNo += lines;
}

bool DataReader::Fnc_ReadDataSkip(int32_t count, int16_t recordSize) {
    if (!lines_ && ReadFileFormat == 1 && baseRecordSize(recordSize) > 0) {
        const int32_t size = baseRecordSize(recordSize);
        const int32_t extra = lineEndBytes(state_.ReadSetting.CrLfKind);
        QByteArray block;
        for (int32_t i = 0; i < state_.ReadSetting.SkipByte; ++i) {
            // Past the end nothing is left to skip.
            if (linePos_ >= fileLength_) break;
            if (!readBlock(size, block) || (extra > 0 && !readBlock(extra, block))) return false;
            ++LineNo;
        }
        return true;
    }
    QByteArray line;
    for (int32_t i = 0; i < count; ++i) {
        bool eof = false;
        int64_t lines = 0;
        if (!readLines(line, eof, lines)) return false;
        if (eof) break;
        LineNo += lines;
    }
    return true;
}

bool DataReader::Fnc_ReadDataRecord(bool& endOfFile, QString& record, int16_t recordSize, const QString& headerMark) {
    record.clear();
    ReadError = 0;
    if (!lines_ && ReadFileFormat == 1 && baseRecordSize(recordSize) > 0) {
        QByteArray block;
        if (!readBlock(baseRecordSize(recordSize), block)) return false;
        if (const int32_t ext = headerExtensionSize(recordSize); ext > 0) {
            // The key is that of the first block alone; the header's second
            // block is joined as bytes, so a character across the two reads
            // whole.
            if (Fnc_GetDataCheckValue(state_, plat::cp932::decode(block)) == headerMark) {
                QByteArray more;
                if (!readBlock(ext, more)) return false;
                block += more;
            }
        }
        if (const int32_t extra = lineEndBytes(state_.ReadSetting.CrLfKind); extra > 0) {
            QByteArray end;
            if (!readBlock(extra, end)) return false;
        }
        takeRecord(std::move(block));
        record = CurrentRecord;
        endOfFile = false;
        return true;
    }
    QByteArray line;
    bool eof = false;
    int64_t lines = 0;
    if (!readLines(line, eof, lines)) return false;
    if (eof) {
        endOfFile = true;
        return true;
    }
    if (LinesAsBytes) {
        qsizetype b = 0, e = line.size();
        while (b < e && line[b] == ' ') ++b;
        while (e > b && line[e - 1] == ' ') --e;
        PreviousRecord.clear();
        CurrentRecord.clear();
        CurrentBytes = line.mid(b, e - b);
        CurrentReadable = true;
        RecordLine = LineNo + 1;
        LineNo += lines;
        endOfFile = false;
        return true;
    }
    takeRecord(std::move(line), lines);
    CurrentRecord = plat::vb::Trim(CurrentRecord);
    record = CurrentRecord;
    endOfFile = false;
    return true;
}

int32_t DataReader::Fnc_GetRecordCount(const QString& path) const {
    int16_t no = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(path, no, zd::kRangeLower, plat::files::kAccessRead, plat::files::kShareAll, err))
        return 0;
    int64_t bytes = 0;
    const bool ok = plat::files::length(no, bytes) == 0;
    zd::Fnc_FileCloseNo(no, err);
    if (!ok) return 0;
    const int32_t base = baseRecordSize(state_.ReadSetting.RecordSize);
    const int64_t n = base > 0 ? bytes / base : bytes;
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}

}  // namespace ostrane
