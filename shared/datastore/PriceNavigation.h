// Key-order stepping of the price screens over the customer key tables
// TOKUIS1-4.KMB, the product key tables GOODSS1-5.KMB and the unit price key
// tables C_G_TANKA1-2.KMB with their mirrors (4-byte positions) and block
// directories (256-byte records: first and last position at 8 and 12, first
// and last key at 16 and 41, 25 bytes; unit prices at 16 and 66, 50 bytes).
// Each helper reads the read set, or the write set (slots 100 + n, the
// management file's write slot 100) when writeSet is true.
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// The block of the key kind whose first and last positions enclose the
// key-table position; 0 when no block encloses it (True). False after a
// failed read, for a bad kind or when the key has no block.
bool Fnc_GetTokuisakiEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);
bool Fnc_GetSyouhinEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);
bool Fnc_GetC_G_TankaEntryBlockNo(int16_t kind, int32_t position, int32_t& block, bool writeSet);

// A block at or after the last block whose range holds keyText, never more
// than one past it; where no block holds it, the first block whose first key
// is above it (block count + 1 when there is none). 1 for an empty key.
// False after a failed read or for a bad kind.
bool Fnc_GetTokuisakiKeyStartBlock(int16_t kind, const QString& keyText, int32_t& block,
                                   bool writeSet);
bool Fnc_GetSyouhinKeyStartBlock(int16_t kind, const QString& keyText, int32_t& block,
                                 bool writeSet);

// One step of the "▼" (next true) or "▲" button beside the customer or
// product number field: from the current record (0 = none) to the next or
// previous entry of the number key. With none current, the first or the last
// record. recordNo gets the new record, or current when there is nowhere to
// go. True when the step ran to its end; False after a failed read or when
// the current record has no entry (recordNo = current).
bool stepCustomerByNumber(int32_t current, bool next, int32_t& recordNo);
bool stepProductByNumber(int32_t current, bool next, int32_t& recordNo);

}  // namespace zd
