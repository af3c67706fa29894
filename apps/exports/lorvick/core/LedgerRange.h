// The ledger lists of the customer and product exports over their key
// tables (read set, no locks): every record in the order of a key, or the
// records whose key text lies between two texts, both included. Keys are
// cut at NUL and trimmed; the bounds are compared as typed, so an empty
// upper bound lists nothing and a lower bound above the upper bound too.
#pragma once

#include "datastore/KeySearchTable.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace lorvick {

// Where the entries of a family keep their key and record number.
struct LedgerKeys {
    const zd::KeySearchTable* table;
    int ledgerSlot;
    int keyOffset, keyWidth;
    int recNoOffset;
    // The start block of a range search (Fnc_SearchTokuiKeyBlock, ...).
    bool (*startBlock)(int16_t kind, const QString& key, int32_t& block);
};
const LedgerKeys& customerKeys();
const LedgerKeys& productKeys();

// Every record in the order of key kind 0; blocks without entries passed over.
bool ledgerAll(const LedgerKeys& keys, QList<int32_t>& list, int32_t& count);
// The records of key kind whose key lies from from to to, in key order (of
// equal keys, the first in the table first). False after a failed read.
bool ledgerRange(const LedgerKeys& keys, int16_t kind, const QString& from, const QString& to,
                 QList<int32_t>& list, int32_t& count);

}  // namespace lorvick
