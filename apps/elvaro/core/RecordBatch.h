// The writes of one registration of a layout dialog, made as one: every
// record is locked first (each lock with its own retries), so that a record
// another program holds stops the registration before anything is written;
// then the records are written and all the locks released.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace elvaro {

class RecordBatch {
public:
    // Record n of the slot's file is to receive bytes (its packed image).
    void add(int slot, int32_t record, const QByteArray& bytes);
    bool isEmpty() const { return writes_.isEmpty(); }
    int size() const { return int(writes_.size()); }

    // True when every record was written (also when there was none). False
    // with nothing written when a lock is refused; False after a failed
    // write, the records before it written. No lock is left behind.
    bool write() const;

private:
    struct Write {
        int slot;
        int32_t record;
        QByteArray bytes;
    };
    QList<Write> writes_;
};

}  // namespace elvaro
