// Search over the five slip key tables DHEADS1-5.KMB (160-byte entries) and
// their block directories DHEADS1-5S.KMB (256-byte records), read set only.
// Slots, management record and record length come from DHeadSearchTable.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace zd {

// The block at which a search for key in slip key kind 0-4 starts: the last
// block whose first entry sorts before the key, block 1 when there is none;
// 0 for an empty table. False after a failed read or for a bad kind.
bool Fnc_SearchDHeadKeyBlock(int16_t kind, const QString& key, int32_t& block);

// Slips of key kind 0-4 in key order: mode 0 the first entry equal to key,
// 1 every entry whose key text (with the billing-date text right after it)
// starts with key, 2 every entry from key on. limit 0 = no limit, else the
// lists are sized to limit and at most limit slips returned. skipDeleted 1
// leaves out deleted slips. count out; position out the key-table record at
// which the result was found (exact) or taking began, else left as given.
// True when the search ran to its end, also with nothing found; False after
// a failed read (lists and count as far as they got) or for a bad argument
// (nothing changed).
bool Fnc_SearchDHead(int16_t kind, int32_t limit, int32_t mode, const QString& key,
                     QList<QString>& keyTexts, QList<int64_t>& ownSlipNos,
                     QList<QString>& companyNames, QList<QString>& storeNames,
                     QList<QString>& partnerSlipNos, QList<QString>& orderDates,
                     QList<QString>& deliveryDates, QList<QString>& actualDeliveryDates,
                     QList<int32_t>& headerRecordNos, int32_t& count, int32_t& position,
                     int16_t skipDeleted);

}  // namespace zd
