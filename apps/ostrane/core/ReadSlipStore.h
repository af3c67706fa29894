// The read slips of a reading run and where they are kept. A run of a
// million lines makes some 200,000 slips, far more than the window needs in
// memory at once: ReadSlipStore keeps each slip in compact form in a
// temporary file of Ostrane's own, with only a small index in memory, and
// decodes a slip when it is asked for (a handful stay decoded, the slips
// changed among them written back when they leave).
//
// The file: "ostrane-slips-<process id>-<n>.tmp" in the temporary folder,
// owner-only, made when the first slips are written out and removed with the
// store. Each slip is appended whole as its fields in declaration order:
// integers as they lie in memory (the file is read back by the process that
// wrote it), texts as a count of UTF-16 units, a count of the padding among
// them (trailing blanks, or NULs; the counts as 7-bit groups, low first) and
// the units before it. A slip changed again is appended anew; the index
// points to its last copy. Slips not yet written out wait in memory up to a
// quarter of a megabyte, so a small reading makes no file. A program killed
// leaves its file behind, held by no one: the next start of Ostrane removes
// it (removeLeftReadSlipFiles), never a file another Ostrane still holds
// open. Where no file can be made or written, the slips stay in memory in
// the same form.
#pragma once

#include "ostrane/core/MainScreen.h"
#include "datastore/DHead.h"
#include "slipwriter/SlipBuffers.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace ostrane {

// A field of a read slip told at reading, with what the slip held there when
// it was read: while it still holds that, the clerk has not put it right.
struct ToldValue {
    FieldRef field;
    QString held;
    bool operator==(const ToldValue& o) const {
        return field.section == o.field.section && field.index == o.field.index && held == o.held;
    }
};

// The nine detail lines of a read slip, held up to the last one that is not
// empty (a slip of five lines keeps five): the lines after it read as the
// empty line. A read slip is kept for every slip of a run.
class ReadSlipLines {
public:
    ReadSlipLines() = default;
    explicit ReadSlipLines(const std::array<zd::DMeisaiRecord, zd::kSlipLines>& lines) { assign(lines); }

    const zd::DMeisaiRecord& operator[](size_t i) const {
        return i < size_t(lines_.size()) ? lines_[qsizetype(i)] : empty();
    }
    // Line i to be changed (the lines up to it held from now on).
    zd::DMeisaiRecord& line(size_t i);
    void assign(const std::array<zd::DMeisaiRecord, zd::kSlipLines>& lines);
    // n lines held: those after them let go, new ones empty.
    void resize(size_t n) { lines_.resize(qsizetype(n), empty()); }
    // No line held; the room for them kept.
    void clear() { lines_.clear(); }
    // m as the line after those held.
    zd::DMeisaiRecord& append(const zd::DMeisaiRecord& m) { return lines_.emplace_back(m); }
    bool operator==(const ReadSlipLines& other) const;
    static constexpr size_t size() { return zd::kSlipLines; }
    // The lines held (up to the last that is not empty).
    size_t held() const { return size_t(lines_.size()); }
    static const zd::DMeisaiRecord& empty();
    static bool isEmpty(const zd::DMeisaiRecord& m);

private:
    QList<zd::DMeisaiRecord> lines_;
};

// One read slip: the header fields and nine detail lines of the working slip
// as it was stored (the DHeadRecord fields that a read slip has no place for
// stay empty), and the reading state.
struct ReadTmpBuff {
    zd::DHeadRecord Head;
    ReadSlipLines Meisai;
    int16_t ReadFileNo = 0;    // 1-based number of its data file in the run; 0 not set
    int16_t GetMarkState = 0;  // -1 imported (by an import, or marked in its file)
    int64_t MarkPos = 0;       // 1-based byte of the file for the import mark; 0 none, -1 cannot be placed
    int32_t TokuiRecNo = 0;    // matched customer; 0 none
    QString TokuiNo;
    std::array<int32_t, zd::kSlipLines> GoodsRecNo{};
    std::array<QString, zd::kSlipLines> GoodsNo;
    int32_t MeisaiCount = 0;   // detail lines read into the slip
    int32_t LinesLeftOut = 0;  // its detail records beyond the ninth, not read: not to be imported
    QList<ToldValue> Told;     // its fields told at reading
    int32_t RecordsTold = 0;   // its records told as not split as the layout expects
    bool operator==(const ReadTmpBuff&) const = default;
};

// The read slips of a run by number (from 0), as a list of them would be
// used: a slip asked for to be changed (the non-const operator[]) is written
// back once it leaves the slips held decoded. A reference handed out stays
// good until kDecodedSlips other slips have been asked for.
class ReadSlipStore {
public:
    static constexpr int kDecodedSlips = 8;

    ReadSlipStore();
    ~ReadSlipStore();
    ReadSlipStore(const ReadSlipStore&) = delete;
    ReadSlipStore& operator=(const ReadSlipStore&) = delete;

    qsizetype size() const { return qsizetype(index_.size()); }
    bool isEmpty() const { return index_.empty(); }
    // No slip left; the file emptied.
    void clear();
    // n slips: those after them let go, new ones empty.
    void resize(qsizetype n);
    // Room in the index for n slips.
    void reserve(qsizetype n) { index_.reserve(size_t(n)); }

    const ReadTmpBuff& operator[](qsizetype i) const { return held(i, false); }
    ReadTmpBuff& operator[](qsizetype i) { return held(i, true); }

    // What the counts and the window's "▼" look at, without decoding the slip.
    int16_t markState(qsizetype i) const;
    // Not imported, every line read, and told at reading (a told record, or
    // a told value the clerk may have put right since).
    bool mayBeTold(qsizetype i) const;

    // The temporary file (empty while the slips are in memory) and the bytes
    // the slips take in it, for the benchmarks and tests.
    QString filePath() const { return path_; }
    int64_t storedBytes() const { return end_ + pending_.size(); }

private:
    // What the index keeps of a slip.
    enum Flag : uint8_t { kImported = 1, kLinesLeftOut = 2, kToldRecords = 4, kToldValues = 8 };
    struct Entry {
        int64_t at = -1;  // its copy's first byte; -1: an empty slip, never written
        int32_t bytes = 0;
        uint8_t flags = 0;
    };
    struct Decoded {
        qsizetype slip = -1;
        bool changed = false;
        uint64_t used = 0;
        ReadTmpBuff buff;
    };
    ReadTmpBuff& held(qsizetype i, bool change) const;
    void writeBack(Decoded& d) const;
    bool readCopy(const Entry& e, QByteArray& bytes) const;
    void flushPending() const;
    bool fileOpen() const;
    static uint8_t flagsOf(const ReadTmpBuff& b);
    const Decoded* decodedOf(qsizetype i) const;

    mutable std::vector<Entry> index_;
    mutable std::array<Decoded, kDecodedSlips> decoded_;
    mutable uint64_t uses_ = 0;
    // The bytes after end_ not yet written to the file; all of them when
    // the file is out of use.
    mutable QByteArray pending_;
    mutable int64_t end_ = 0;
    mutable QString path_;
    mutable int16_t fileNo_ = 0;
    mutable uint64_t openId_ = 0;
    mutable bool inMemory_ = false;
};

// The read-slip files that Ostrane programs killed left in the temporary
// folder removed (those another Ostrane holds open stay).
void removeLeftReadSlipFiles();

}  // namespace ostrane
