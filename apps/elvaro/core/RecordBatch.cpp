/*
 * Collects record writes and carries them out under locks that are all taken before the first byte
 * is written. write does not empty the list, so a second call would write the same records again.
 */
#include "elvaro/core/RecordBatch.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"

namespace elvaro {

void RecordBatch::add(int slot, int32_t record, const QByteArray& bytes) {
    writes_.append({slot, record, bytes});
}

bool RecordBatch::write() const {
    int16_t err = 0;
    qsizetype locked = 0;
    bool ok = true;
    // locked counts the locks held: if the third is refused it stays 2, and the last loop releases
    // entries 0 and 1 only.
    for (; locked < writes_.size(); ++locked) {
        const Write& w = writes_[locked];
        if (w.slot < 0 || w.slot >= zd::kSlotCount || w.record < 1 ||
            !zd::Fnc_FileLock(zd::FileSlot[w.slot], w.record, err)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        zd::RetryCounter retry;
        for (const Write& w : writes_)
            if (!zd::writeRecordBytes(w.slot, w.record, w.bytes, retry)) {
                ok = false;
                break;
            }
    }
    for (qsizetype i = 0; i < locked; ++i)
        zd::Fnc_FileUnLock(zd::FileSlot[writes_[i].slot], writes_[i].record, err);
    return ok;
}

}  // namespace elvaro
