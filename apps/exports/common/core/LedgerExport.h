// What the two ledger exports (Lorvick, the customer ledger, and Morvane, the
// product ledger) share: the ledger lists over their key tables (read set,
// no locks), the refusals and confirmation of a ledger search, the item
// pattern's check and the columns of its item codes.
//
// The lists: every record in the order of a key, or the records whose key
// text lies between two texts, both included. Keys are cut at NUL and
// trimmed; the bounds are compared as typed, so an empty upper bound lists
// nothing and a lower bound above the upper bound too.
#pragma once

#include "datastore/KeySearchTable.h"
#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/OutputRun.h"
#include "exports/common/core/XlsOutDriver.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace exports {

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

constexpr int32_t kLedgerLimit = 65534;

// The three refusals of a ledger search and its confirmation, for the
// ledger's word ("得意先", "商品"); false when the search refused. waitsBefore:
// zd::lockWaitsRunOut() before the search (saySearchFailed).
bool ledgerFound(bool searched, int32_t count, const QString& what, RunHooks& hooks, int waitsBefore);
QString ledgerConfirmation(const QString& what, int32_t count);
// The pattern of the table read and checked, its refusal said.
bool ledgerPattern(ItemTable table, int16_t pattern, QList<int>& codes, RunHooks& hooks);

// The columns of the item codes.
QList<XlsColumn> columnsOf(const QList<int>& codes, XlsColumn (*column)(int));

}  // namespace exports
