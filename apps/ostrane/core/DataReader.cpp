/*
 * Reads a data file one record at a time, as blocks of a fixed byte size or as lines, and keeps
 * the latest record's bytes, text and place in the file. Opening settles which way applies;
 * leading records may then be skipped before records are taken. Both ways go through records_, and
 * readBlock and readLines advance ReadBytePos by raw bytes. The block size follows the recordSize
 * passed in, while line-end bytes, block skip count and key position come from state_, so neither
 * should change while a file is open.
 */
#include "ostrane/core/DataReader.h"

#include "datastore/Mdl_File.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <algorithm>

namespace ostrane {

int32_t baseRecordSize(int16_t recordSize) {
    switch (recordSize) {
    case 0: case 3: return 128;
    case 1: return 256;
    case 2: case 4: return 64;
    default: return 0;
    }
}

// Equals the base size in both modes, so a header takes 128 + 128 = 256 bytes in mode 3 and 64 +
// 64 = 128 in mode 4.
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
    // StartPos 3 and Length 2 take the third and fourth characters; a record that ends earlier
    // gives a shorter or empty key.
    return record.mid(qsizetype(check.StartPos) - 1, check.Length);
}

DataReader::~DataReader() { Fnc_ReadDataClose(); }

// ReadBytePos is not reset here, only added to when a leading mark is skipped, so the caller has
// to set it beforehand.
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
    JoinedTo = LookedTo = CurrentSize = 0;
    QuoteLeftOpen = false;
    lines_ = !readsBlocks(fileKind, recordSize);
    RecordLine = 0;
    int16_t no = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(path, no, zd::kRangeLower, plat::files::kAccessRead, plat::files::kShareAll, err)) {
        ReadError = err != 0 ? err : int16_t(plat::kErrFileNotFound);
        return false;
    }
    // Stored before records_.begin so that the close on its failure path finds the file number and
    // releases it.
    ReadFileNum = no;
    if (!records_.begin(ReadFileNum, lines_, fileKind != 1)) {
        ReadError = records_.error();
        Fnc_ReadDataClose();
        return false;
    }
    // A mark some tool put before the records would shift every item by its
    // three bytes; the positions of the marks written back still count it.
    if (!lines_ &&
        records_.skipMarkBeforeRecords(baseRecordSize(recordSize) + lineEndBytes(state_.ReadSetting.CrLfKind)))
        ReadBytePos += records_.position();
    return true;
}

bool DataReader::Fnc_ReadDataClose() {
    records_.end();
    // Closing with nothing open succeeds, which lets the open and the destructor call this
    // unconditionally.
    if (ReadFileNum == 0) return true;
    int16_t err = 0;
    const bool ok = zd::Fnc_FileCloseNo(ReadFileNum, err);
    // Cleared even when the close failed, so the same number is not closed a second time.
    ReadFileNum = 0;
    return ok;
}

bool DataReader::readBlock(int32_t size, QByteArray& out) {
    if (ReadFileNum == 0) {
        ReadError = plat::kErrBadFileNumber;
        return false;
    }
    if (!records_.block(size, out)) {
        ReadError = records_.error();
        return false;
    }
    // Advances by the full size, also for a last block that the file only partly fills.
    ReadBytePos += size;
    return true;
}

bool DataReader::readLines(QByteArray& out, bool& endOfFile) {
    if (ReadFileNum == 0) {
        ReadError = plat::kErrBadFileNumber;
        return false;
    }
    const int64_t from = records_.position();
    if (!records_.record(out, endOfFile)) {
        ReadError = records_.error();
        return false;
    }
    ReadBytePos += records_.position() - from;
    JoinedTo = records_.joinedTo();
    QuoteLeftOpen = records_.quoteLeftOpen();
    LookedTo = records_.lookedTo();
    // At the end of the file both numbers keep the values of the last record read.
    if (!endOfFile) {
        RecordLine = records_.recordLine();
        LineNo = records_.lineNo();
    }
    return true;
}

// The old text is saved before it is overwritten, and the bytes are moved last because decoding
// and the readability check still need them.
void DataReader::takeRecord(QByteArray bytes) {
    PreviousRecord = CurrentRecord;
    CurrentRecord = plat::cp932::decode(bytes);
    CurrentReadable = cp932Readable(bytes, CurrentRecord) && records_.lacking() == 0;
    CurrentBytes = std::move(bytes);
}

// Skipped records do not pass through takeRecord, so the first record read afterwards still has an
// empty PreviousRecord.
bool DataReader::Fnc_ReadDataSkip(int32_t count, int16_t recordSize) {
    if (!lines_ && ReadFileFormat == 1 && baseRecordSize(recordSize) > 0) {
        const int32_t size = baseRecordSize(recordSize);
        const int32_t extra = lineEndBytes(state_.ReadSetting.CrLfKind);
        QByteArray block;
        for (int32_t i = 0; i < state_.ReadSetting.SkipByte; ++i) {
            // Past the end nothing is left to skip.
            if (records_.atEnd()) break;
            // With 128-byte blocks and CrLfKind 1 each pass consumes 128 + 2 = 130 bytes.
            if (!readBlock(size, block) || (extra > 0 && !readBlock(extra, block))) return false;
            ++LineNo;
        }
        return true;
    }
    QByteArray line;
    for (int32_t i = 0; i < count; ++i) {
        bool eof = false;
        if (!readLines(line, eof)) return false;
        if (eof) break;
    }
    return true;
}

bool DataReader::Fnc_ReadDataRecord(bool& endOfFile, QString& record, int16_t recordSize, const QString& headerMark) {
    record.clear();
    ReadError = 0;
    if (!lines_ && ReadFileFormat == 1 && baseRecordSize(recordSize) > 0) {
        const int64_t start = records_.position();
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
        // For a 300-byte file in 128-byte blocks without line ends, the block at 256 holds 44
        // bytes; one starting at 384 would give -84, clamped to 0.
        CurrentSize = std::clamp<int64_t>(records_.length() - start, 0, block.size());
        // The line end follows the whole record, so after an extended header it is read once,
        // behind the second block. Its bytes are dropped but still count in ReadBytePos.
        if (const int32_t extra = lineEndBytes(state_.ReadSetting.CrLfKind); extra > 0) {
            QByteArray end;
            if (!readBlock(extra, end)) return false;
        }
        takeRecord(std::move(block));
        RecordLine = ++LineNo;
        record = CurrentRecord;
        endOfFile = false;
        return true;
    }
    QByteArray line;
    bool eof = false;
    if (!readLines(line, eof)) return false;
    if (eof) {
        endOfFile = true;
        return true;
    }
    // Taken before any trimming, so it can exceed the size of CurrentBytes when lines are handed
    // out as bytes.
    CurrentSize = line.size();
    if (LinesAsBytes) {
        // Trimming single bytes cannot split a character, since a space byte is never the second
        // half of a double-byte character in code page 932.
        qsizetype b = 0, e = line.size();
        while (b < e && line[b] == ' ') ++b;
        while (e > b && line[e - 1] == ' ') --e;
        PreviousRecord.clear();
        CurrentRecord.clear();
        CurrentBytes = line.mid(b, e - b);
        CurrentReadable = records_.lacking() == 0;
        endOfFile = false;
        return true;
    }
    takeRecord(std::move(line));
    // Only the text is trimmed; CurrentBytes keeps its outer spaces, so byte positions in it stay
    // valid.
    CurrentRecord = plat::vb::Trim(CurrentRecord);
    record = CurrentRecord;
    endOfFile = false;
    return true;
}

// Opens the path under its own file number, leaving a read in progress undisturbed.
int32_t DataReader::Fnc_GetRecordCount(const QString& path) const {
    int16_t no = 0, err = 0;
    if (!zd::Fnc_FileOpenBinary(path, no, zd::kRangeLower, plat::files::kAccessRead, plat::files::kShareAll, err))
        return 0;
    int64_t bytes = 0;
    const bool ok = plat::files::length(no, bytes) == 0;
    zd::Fnc_FileCloseNo(no, err);
    if (!ok) return 0;
    const int32_t base = baseRecordSize(state_.ReadSetting.RecordSize);
    // Line ends and header extensions are not deducted, so this is approximate: 100 records of 128
    // + 2 bytes give 13000 / 128 = 101.
    const int64_t n = base > 0 ? bytes / base : bytes;
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}

}  // namespace ostrane
