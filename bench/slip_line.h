// The slip line the slip benches store.
#pragma once

#include "datastore/DHead.h"

#include <QString>

namespace bench {

// Line j (from 1) of a stored slip: j times 10 at 150 yen.
inline zd::DMeisaiRecord slipLine(int j) {
    zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
    m.LineNo = uint8_t(j);
    m.Name = QStringLiteral("商品%1").arg(j);
    m.Quantity = 10 * j;
    m.SellingUnitPrice = 150 * 10000;
    m.SellingAmount = m.SellingUnitPrice * j;
    return m;
}

}  // namespace bench
