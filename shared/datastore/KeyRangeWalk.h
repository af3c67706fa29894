// The range walk of the lists that read a key table in key order (the slip
// selection, the invoice run's customer and slip lists, the ledger exports'
// lists): from the first entry not below a key on, or every entry of the
// table, block after block. A block without entries is passed over, not
// taken as the end of the table; counted blocks none of which holds entries
// beside a ledger that counts records are damage (Reads::blocksHoldEntries).
#pragma once

#include "datastore/KeySearchCore.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace zd::keysearch {

// What the walk does after an entry: go on, end (the list is whole), or
// fail (a read of the visitor failed).
enum class Visit { Next, Stop, Failed };

using EntryBelow = std::function<bool(const QByteArray& entry)>;
using EntryVisit = std::function<Visit(const QByteArray& entry)>;

// Blocks start to blocks (start: where the search for the key lands; 0 for
// an empty table): the start block is passed when its last entry is below
// the key; in the first block not passed the walk begins at the first entry
// not below the key (the first of equal keys); every later entry follows in
// order. Entries below the key are passed over wherever they stand. True
// when the walk came to the end or to Stop; False after a failed read,
// Failed, or damage found.
bool walkFrom(Reads& rd, const KeyFiles& f, int32_t start, int32_t blocks, const EntryBelow& below,
              const EntryVisit& visit);

// Every entry of blocks 1 to the block count, in order.
bool walkAll(Reads& rd, const KeyFiles& f, const EntryVisit& visit);

}  // namespace zd::keysearch
