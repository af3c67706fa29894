// The two fields of a slip header that the kind count and the print run look
// at before a slip is read whole: the customer record (32-bit at 9) and the
// slip kind (status byte 2, at 604) of a DHEAD.KMB record, read set.
#pragma once

#include <cstdint>

namespace dastrel {

struct HeaderKind {
    int32_t customer = 0;  // 0 none
    uint8_t kind = 0;
};

// One record read with its own retries. False when the header could not be
// read; out then holds the fields of the empty header (0 and 0).
bool readHeaderKind(int32_t recNo, HeaderKind& out);

}  // namespace dastrel
