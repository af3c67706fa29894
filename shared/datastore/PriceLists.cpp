#include "datastore/PriceLists.h"

#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"

namespace zd {

namespace {

// Every live entry from the key on whose number refKind names (1 the owner,
// 2 the product) equals id, of the owner kind; appended in key order.
bool searchFrom(int16_t keyKind, const QString& key, int16_t refKind, int32_t id, int16_t ownerKind,
                QList<int32_t>& out) {
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    if (!Fnc_SearchC_G_Tanka(keyKind, 0, 2, key, keys, recs, count, position, 1, refKind, id, ownerKind, 1))
        return false;
    out += recs.mid(0, count);
    return true;
}

}  // namespace

bool listUnitPrices(int16_t view, int32_t id, QList<int32_t>& recordNos) {
    recordNos.clear();
    const int16_t keyKind = Fnc_GetC_G_TankaKeyKind(view);
    switch (view) {
    case kViewCustomer:
    case kViewGroup: {
        const int16_t ownerKind = view == kViewGroup ? 1 : 0;
        return searchFrom(keyKind, Fnc_GetC_G_TankaKeyString(view, 0, ownerKind, id, 0), 1, id, ownerKind,
                          recordNos);
    }
    case kViewProduct:
        for (int16_t ownerKind = 0; ownerKind < 2; ++ownerKind)
            if (!searchFrom(keyKind, Fnc_GetC_G_TankaKeyString(view, 0, ownerKind, 0, id), 2, id, ownerKind,
                            recordNos))
                return false;
        return true;
    default:
        return false;
    }
}

bool findUnitPrice(int16_t ownerKind, int32_t owner, int32_t goodsRecNo, int32_t& recordNo) {
    recordNo = 0;
    QList<QString> keys;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    // The exact text holds the deleted flag 0 and the owner kind.
    if (!Fnc_SearchC_G_Tanka(0, 1, 0, Fnc_GetC_G_TankaKeyString(0, 0, ownerKind, owner, goodsRecNo), keys, recs,
                             count, position, 0, 0, 0, 0, 0))
        return false;
    if (count > 0) recordNo = recs.value(0);
    return true;
}

}  // namespace zd
