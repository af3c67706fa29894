/*
 * Keeps fifteen text records in two forms between a read and a write. read fills both the packed
 * bytes and the editable texts, setText changes only the texts, and write packs the texts again
 * and batches the records whose bytes differ. write refuses until a read has succeeded.
 */
#include "elvaro/core/JisyaInfoModel.h"

#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_Text.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/RecordBatch.h"
#include "elvaro/core/SPrintFiles.h"
#include "platform/fs.h"


namespace elvaro {

// An index outside 0 to 14 gets 0 bytes.
int JisyaInfoModel::byteLimit(int field) {
    if (field == 0) return 15;
    if (field == 3 || field == 4) return 50;
    return field > 0 && field < kJisyaFields ? 100 : 0;
}

bool JisyaInfoModel::read(QString* message) {
    // Cleared first, so that a read failing at any record leaves write refusing.
    readable_ = false;
    texts_.fill(QString());
    bool cut = false;
    for (int i = 0; i < kJisyaFields; ++i) {
        SPrintTextRecord r;
        int32_t held = 0;
        if (!Fnc_ReadSPrint2(kRecOwnCompanyFirst + i, r, &held)) {
            if (message) *message = kReadFailed;
            return false;
        }
        cut |= cutShort(held, SPrintTextRecord::kSize);
        stored_[size_t(i)] = zd::packed(r);
        // Going through setText cuts a stored text longer than its limit here, so its record can
        // differ from stored_ and be written without an edit.
        setText(i, storedText(r));
    }
    readable_ = true;
    if (message) *message = cut ? layoutDamageMessage(plat::fs::fileName(zd::Paths.SPrint2)) : QString();
    return true;
}

QString JisyaInfoModel::setText(int field, const QString& text) {
    if (field < 0 || field >= kJisyaFields) return text;
    // Half a double-byte character would print as another character.
    texts_[size_t(field)] = zd::cutToBytes(text, byteLimit(field));
    return texts_[size_t(field)];
}

JisyaRegistration JisyaInfoModel::write() {
    JisyaRegistration result;
    if (!readable_) {
        result.message = kReadFailed;
        return result;
    }
    RecordBatch batch;
    std::array<QByteArray, kJisyaFields> written = stored_;
    for (int i = 0; i < kJisyaFields; ++i) {
        const QByteArray bytes = zd::packed(SPrintTextRecord{zd::Fnc_CutNullStr(texts_[size_t(i)], 3)});
        if (bytes == stored_[size_t(i)]) continue;
        batch.add(zd::kSlotSPrint2, kRecOwnCompanyFirst + i, bytes);
        written[size_t(i)] = bytes;
    }
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    // Taken over only after the batch succeeded; after a failure the same differences are found
    // again.
    stored_ = written;
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
