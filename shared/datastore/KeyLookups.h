// First, last and highest-number lookups over the number keys: own slip
// numbers DHEADS1.KMB / DHEADS1S.KMB (management record 34), customer numbers
// TOKUIS1.KMB / TOKUIS1S.KMB (30), product numbers GOODSS1.KMB / GOODSS1S.KMB
// (25); read set only, walked by block number.
#pragma once

#include <QString>
#include <cstdint>

namespace zd {

// Header record number of the first (first not 0) or last live slip in own
// slip number order; 0 when there is none. Blocks not in use are passed over.
// False after a failed read.
bool Fnc_GetDHeadFirstLast(int16_t first, int32_t& recordNo);

// Customer / product record number of the first or last entry of the number
// key; 0 when there is none. False after a failed read.
bool Fnc_GetTokuiFirstLast(int16_t first, int32_t& recordNo);
bool Fnc_GetGoodsFirstLast(int16_t first, int32_t& recordNo);

// The own slip number block at which the highest-number walk for a
// four-character prefix starts; 0 for an empty table. False after a failed read.
bool Fnc_SearchDHeadPrefixBlock(const QString& prefix, int32_t& block);

// The highest own slip number key text whose first four characters do not
// sort above prefix (inside the block where the walk ends, only keys with
// exactly the prefix, taken as stored with their trailing blanks); empty when
// there is none. False after a failed read, result then unchanged.
bool Fnc_GetLastDenpyoNo(const QString& prefix, QString& result);

}  // namespace zd
