// Searches over the customer key tables TOKUIS1-4.KMB and the product key
// tables GOODSS1-5.KMB (96-byte entries), the unit price key tables
// C_G_TANKA1-2.KMB (256-byte entries) and their block directories (256-byte
// records), read set only. Keys compare as texts, never as numbers.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace zd {

// Modes, limit, count and position as Fnc_SearchDHead; no deleted test.
// Each returns True when the search ran to its end (also with nothing found),
// False after a failed read or for a bad argument (nothing changed then).

// Customers by key kind 0-3. Lists: key texts, display texts (company and
// store name joined by a blank), customer record numbers. groupOnly not 0
// with kind 3: entry key texts are cut to their first three characters, so
// that a group number finds every customer of the group.
bool Fnc_SearchTokui(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<QString>& displayTexts,
                     QList<int32_t>& recordNos, int32_t& count, int32_t& position,
                     int16_t groupOnly);

// Products by key kind 0-4. Lists: key texts, product names, specifications,
// product record numbers.
bool Fnc_SearchGoods(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<QString>& displayTexts1,
                     QList<QString>& displayTexts2, QList<int32_t>& recordNos, int32_t& count,
                     int32_t& position);

// Unit prices by key kind 0-1. Lists: key texts, unit price record numbers.
// From-key mode only: skipFlagged 1 leaves out entries whose flag byte is 1;
// refKind 1 keeps entries whose owner number equals refValue, 2 those whose
// product record number does; groupFilter not 0 keeps entries whose owner
// kind equals groupValue.
bool Fnc_SearchC_G_Tanka(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                         QList<QString>& keyTexts, QList<int32_t>& recordNos, int32_t& count,
                         int32_t& position, int16_t skipFlagged, int16_t refKind,
                         int32_t refValue, int16_t groupValue, int16_t groupFilter);

// Start blocks of the searches above, as Fnc_SearchDHeadKeyBlock.
bool Fnc_SearchTokuiKeyBlock(int16_t kind, const QString& key, int32_t& block);
bool Fnc_SearchGoodsKeyBlock(int16_t kind, const QString& key, int32_t& block);
bool Fnc_SearchC_G_TankaKeyBlock(int16_t kind, const QString& key, int32_t& block);

// Unit price key kind of a price list view: view 1 (prices of one product)
// searches key kind 1, every other view key kind 0.
int16_t Fnc_GetC_G_TankaKeyKind(int16_t view);

}  // namespace zd
