// Record caches of one key update: the key tables, mirrors and block
// directories of a ledger, changed in memory and written back by the
// session's flush. Used only while the ledger's lock record is held, so
// nobody else writes these files meanwhile; every file is complete and
// correct once the writes pending() gives are made.
//
// Everything goes through the file's slot: pages of records in one read,
// single records (a mirror value, a block record) by themselves. A record
// written without its page is kept by itself, so the writes are exactly the
// changed records: runs of adjacent records are joined, others go apart.
#pragma once

#include "datastore/KeyFlushJournal.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zd::keyindex {

// One fixed-length record file.
class RecordFileCache {
public:
    // slot: the file slot whose file is cached; emptyRecord: what padding
    // writes ahead of a record beyond the end; pageRecords: records per page
    // read at once; singles: single records read and written by themselves
    // unless a run of them is asked for (else every record comes with its page).
    RecordFileCache(int slot, int32_t recordLength, QByteArray emptyRecord, int32_t pageRecords,
                    bool singles = false);
    RecordFileCache(const RecordFileCache&) = delete;
    RecordFileCache& operator=(const RecordFileCache&) = delete;

    int slot() const { return slot_; }
    int32_t recordLength() const { return recordLength_; }

    // Record n (from 1) into out (recordLength bytes); a record beyond the end
    // of the file reads as the empty record. False when the file cannot be
    // read.
    bool read(int32_t n, char* out, RetryCounter& retry);
    QByteArray read(int32_t n, RetryCounter& retry, bool& ok);
    // Direct access to a cached record for reading; nullptr on failure.
    const char* peek(int32_t n, RetryCounter& retry);
    // Writes record n in the cache (recordLength bytes from data).
    bool write(int32_t n, const char* data, RetryCounter& retry);
    // Moves records lo .. hi one record up (to lo + 1 .. hi + 1), as writing
    // each from the top down would.
    bool moveUp(int32_t lo, int32_t hi, RetryCounter& retry);
    // Reads the records lo .. hi that are not held yet in as few reads as
    // possible (a step that is about to read or move all of them).
    bool loadRange(int32_t lo, int32_t hi, RetryCounter& retry);
    // Number of records in the file as it stands after the last writes, as
    // padding counts them (a partial last record of a tenth or more counts).
    bool recordCount(int32_t& count, RetryCounter& retry);
    // The same with the changes not written yet: the highest record written
    // since, when it lies beyond.
    bool extent(int32_t& count, RetryCounter& retry);

    // Appends the writes that bring the file up to the cache: every changed
    // record and the padding between the end of the file and a record beyond
    // it, in ascending order, adjacent records in one write. Their bytes are
    // the cache's until written() or discard().
    bool pending(std::vector<FlushWrite>& out, RetryCounter& retry);
    // After the pending writes were made: the cache holds the file as it is
    // now; evict forgets the records too.
    void written(bool evict);
    // pending(), the writes made at once, written().
    bool flush(RetryCounter& retry, bool evict);
    // Forgets every change and what it knows of the file.
    void discard();
    int64_t cachedBytes() const;

private:
    struct Page {
        char* bytes = nullptr;  // in one of stretches_
        std::vector<uint64_t> dirty;  // a bit per record written
        bool anyDirty = false;
    };
    // Records held without their page, by record number, their bytes in one
    // block of memory (pointers to them hold until the next insert).
    class Singles {
    public:
        explicit Singles(int32_t recordLength) : length_(recordLength) {}
        char* find(int32_t n);
        // The record's bytes, added (uninitialised) when it was not held;
        // written: it is to be written back.
        char* insert(int32_t n, bool written);
        // Takes out every record from lo to hi, handing each to
        // f(n, bytes, written).
        template <typename F>
        void takeRange(int32_t lo, int32_t hi, F&& f);
        // The records written, in ascending order.
        void dirty(std::vector<std::pair<int32_t, const char*>>& out) const;
        void clean();
        void clear();
        size_t size() const { return live_; }

    private:
        int64_t index(int32_t n) const;
        void grow();
        int32_t length_;
        std::vector<int32_t> keys_;      // 0 free, -1 taken out
        std::vector<uint32_t> at_;       // record index in bytes_
        std::vector<char> bytes_;
        std::vector<int32_t> records_;   // by record index: its number (0 taken out)
        std::vector<uint8_t> changed_;   // by record index
        size_t live_ = 0, used_ = 0;
    };

    bool knowCount(RetryCounter& retry);
    // count records from first into out: what the file holds, empty records
    // past its end.
    bool readInto(int32_t first, int32_t count, char* out, RetryCounter& retry);
    bool readSingle(int32_t n, RetryCounter& retry);
    // A page held (nullptr when it is not).
    Page* page(int32_t index);
    void markDirty(Page& p, int32_t n);
    int32_t pageOf(int32_t n) const { return (n - 1) / pageRecords_; }
    int32_t firstOf(int32_t page) const { return page * pageRecords_ + 1; }
    int16_t fileNo() const;

    int slot_;
    int32_t recordLength_;
    QByteArray empty_;
    int32_t pageRecords_;
    bool singles_;
    int32_t count_ = -1;      // records present in the file, -1 until known
    int32_t highest_ = 0;     // highest record written since the last discard
    int32_t pendingTop_ = 0;  // the highest record of the last pending()
    std::unordered_map<int32_t, Page> pages_;
    Singles single_;
    // The bytes of the pages held, each stretch read in one piece.
    std::vector<std::unique_ptr<char[]>> stretches_;
    std::deque<std::string> owned_;  // bytes of pending writes made of several pieces
    int32_t lastIndex_ = -1;  // the page found last
    Page* lastPage_ = nullptr;
};

}  // namespace zd::keyindex
