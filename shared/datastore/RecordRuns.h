// Records of one slot's file for a pass that reads many of them in rising
// order, such as an export: a record is taken from the run of records read
// last when it lies there, else the run from it on is read in one read. A
// run reflects the file as it was when it was read. Records past the end
// read as zeros, as single reads give them.
#pragma once

#include "datastore/RecordBytes.h"
#include "datastore/RecordIO.h"

#include <QByteArray>
#include <cstdint>

namespace zd {

class RecordRuns {
public:
    explicit RecordRuns(int slot, int32_t runRecords = 64) : slot_(slot), run_(runRecords) {}

    // The first size bytes of record n. False after a failed read.
    bool read(int32_t n, int size, QByteArray& bytes);

    template <typename R>
    bool read(int32_t n, R& r) {
        QByteArray bytes;
        const bool ok = read(n, R::kSize, bytes);
        decode(RecordBytes(bytes, R::kSize), r);
        return ok;
    }

private:
    int slot_;
    int32_t run_;
    int32_t length_ = 0;
    int32_t first_ = 0, count_ = 0;  // the records held
    QByteArray held_;
    RetryCounter retry_;
};

}  // namespace zd
