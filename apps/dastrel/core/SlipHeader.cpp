#include "dastrel/core/SlipHeader.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/RecordIO.h"

namespace dastrel {

namespace {
constexpr int kCustomer = 9;
constexpr int kKind = 604;
}  // namespace

bool readHeaderKind(int32_t recNo, HeaderKind& out) {
    // The texts of a header are not needed here: a full read decodes them all.
    QByteArray bytes;
    zd::RetryCounter retry;
    const bool ok = zd::readRecordBytes(zd::kSlotDHead, recNo, kKind + 1, bytes, retry);
    out.customer = zd::getI32(bytes.constData() + kCustomer);
    out.kind = uint8_t(bytes.at(kKind));
    return ok;
}

}  // namespace dastrel
