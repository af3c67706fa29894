// Record caches of one key update: the key tables, mirrors and block
// directories of a ledger, changed in memory and written back in runs by
// flush(). Used only while the ledger's lock record is held, so nobody else
// writes these files meanwhile; every file is complete and correct after
// flush().
//
// Opening a second handle costs as much as a dozen record reads, so a file
// that an update touches in a few records only (a block directory, a mirror)
// is read and written record by record through its slot; pages are read
// through a second, binary opening once a run of records is asked for. That
// opening is kept for the next update as long as the slot stays open, and is
// closed together with the slot.
#pragma once

#include "datastore/RecordIO.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace zd::keyindex {

// One fixed-length record file.
class RecordFileCache {
public:
    // slot: the file slot whose file is cached (its path and record length
    // come from the slot table); emptyRecord: what padding writes ahead of a
    // record beyond the end; pageRecords: records per page read at once;
    // bySlot: single records through the slot until a run is asked for.
    RecordFileCache(int slot, int32_t recordLength, QByteArray emptyRecord, int32_t pageRecords,
                    bool bySlot = false);
    ~RecordFileCache();
    RecordFileCache(const RecordFileCache&) = delete;
    RecordFileCache& operator=(const RecordFileCache&) = delete;

    int slot() const { return slot_; }
    int32_t recordLength() const { return recordLength_; }

    // Record n (from 1) into out (recordLength bytes); a record beyond the end
    // of the file reads as the empty record. False when the file cannot be
    // opened or read.
    bool read(int32_t n, char* out, RetryCounter& retry);
    QByteArray read(int32_t n, RetryCounter& retry, bool& ok);
    // Direct access to a cached record for reading; nullptr on failure.
    const char* peek(int32_t n, RetryCounter& retry);
    // Writes record n in the cache (recordLength bytes from data).
    bool write(int32_t n, const char* data, RetryCounter& retry);
    // Writes record n without reading the page it lies in (a small record
    // written among records that are never read, such as a mirror value);
    // a page that gathers several such writes is read after all.
    bool writeBlind(int32_t n, const char* data, RetryCounter& retry);
    // Reads the records lo .. hi that are not held yet in as few runs as
    // possible (a step that is about to read or move all of them).
    bool loadRange(int32_t lo, int32_t hi, RetryCounter& retry);
    // Number of records in the file as it stands after the last flush, as
    // padding counts them (a partial last record of a tenth or more counts).
    bool recordCount(int32_t& count, RetryCounter& retry);
    // The same with the changes not written yet: the highest record written
    // since, when it lies beyond.
    bool extent(int32_t& count, RetryCounter& retry);

    // Writes every changed record, and the padding ahead of records beyond the
    // end, in ascending runs. Then forgets what it holds (evict) or keeps it.
    bool flush(RetryCounter& retry, bool evict);
    // Forgets every change and what it knows of the file.
    void discard();
    int64_t cachedBytes() const;

private:
    struct Page {
        QByteArray bytes;
        int32_t dirtyLo = 0;  // records (from 1) changed in this page; 0 none
        int32_t dirtyHi = 0;
    };
    bool open(RetryCounter& retry);
    bool knowCount(RetryCounter& retry);
    bool load(int32_t page, RetryCounter& retry);
    bool readSingle(int32_t n, RetryCounter& retry);
    bool flushBySlot(RetryCounter& retry);
    void markDirty(Page& p, int32_t n);
    int32_t pageOf(int32_t n) const { return (n - 1) / pageRecords_; }
    int32_t firstOf(int32_t page) const { return page * pageRecords_ + 1; }

    int slot_;
    int32_t recordLength_;
    QByteArray empty_;
    int32_t pageRecords_;
    bool bySlot_;
    int16_t fileNo_ = 0;
    uint64_t openId_ = 0;  // the open fileNo_ had when it was taken
    int32_t count_ = -1;  // records present in the file, -1 until known
    int32_t highest_ = 0;  // highest record written since the last discard
    std::unordered_map<int32_t, Page> pages_;
    // Short records (mirror values) stay inside their string, without a
    // heap block of their own.
    std::map<int32_t, std::string> blind_;                // writes to pages not loaded
    std::unordered_map<int32_t, std::string> singles_;   // records read through the slot
    std::unordered_map<int32_t, int> blindPerPage_;
};

}  // namespace zd::keyindex
