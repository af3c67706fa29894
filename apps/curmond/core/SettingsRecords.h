// The register step every settings dialog of Curmond shares: management
// records of KANRI.KMB (through FileSlot 0) rewritten under their record
// locks from a fresh read. The dialogs own bytes of the byte array (Byte n
// at offset 140 + n) or the 80-byte function-key block of record 23 only;
// everything else of a record goes back byte for byte as it stood in the
// file under the lock, whatever other programs stored there meanwhile.
#pragma once

#include "datastore/FKey.h"
#include "datastore/RecordIO.h"

#include <QList>
#include <array>
#include <cstdint>
#include <functional>

namespace curmond {

// The byte array of a management record.
using KanriBytes = std::array<uint8_t, 100>;

// Locks the records in the order given (a refused lock releases those
// already taken), reads each again, lets change edit their byte arrays, puts
// them back in the same order and unlocks in the reverse order. False with
// nothing written when a lock, a read or change fails; a failed put leaves
// the records put before it written. Refusals with 70 count on retry.
bool rewriteKanriBytes(const QList<int32_t>& records,
                       const std::function<bool(QList<KanriBytes>&)>& change, zd::RetryCounter& retry);
// The same for one record.
bool rewriteKanriBytes(int32_t record, const std::function<bool(KanriBytes&)>& change,
                       zd::RetryCounter& retry);
// The same, for a dialog that keeps a copy of the record: written gets the
// bytes as put, and is left alone when nothing was written.
bool rewriteKanriBytes(int32_t record, const std::function<bool(KanriBytes&)>& change,
                       zd::RetryCounter& retry, KanriBytes& written);

// The same for the function-key block of record 23; written gets the block
// as put.
bool rewriteFKeyBlock(const std::function<void(zd::FKeySetting&)>& change, zd::RetryCounter& retry,
                      zd::FKeySetting& written);

}  // namespace curmond
