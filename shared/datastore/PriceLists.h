// The unit price searches of the price screens and the price writer over the
// price keys C_G_TANKA1-2.KMB (read set): the live prices of one customer,
// one customer group or one product, and the live price of one pair.
#pragma once

#include <QList>
#include <cstdint>

namespace zd {

// View kinds of the price screens: the prices of one customer, of one
// product, of one customer group.
enum PriceView : int16_t { kViewCustomer = 0, kViewProduct = 1, kViewGroup = 2 };

// Record numbers of the live prices of customer record id (view 0) or group
// id (view 2) in product record order, or of product record id (view 1): the
// customers' prices in customer record order, then the groups' in group
// order. False after a failed read or for another view.
bool listUnitPrices(int16_t view, int32_t id, QList<int32_t>& recordNos);

// The live price of owner (customer record, kind 0; group number, kind 1)
// and product record goodsRecNo: its record number, 0 when it has none.
bool findUnitPrice(int16_t ownerKind, int32_t owner, int32_t goodsRecNo, int32_t& recordNo);

}  // namespace zd
