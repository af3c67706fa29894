/*
 * Holds the values exchanged with the embedded product screen and fills them from a detail line
 * before it opens.
 */
#include "ledgerui/ProductRegist.h"

namespace zd {

bool GoodsSubScreen = false;
GoodsRecord GoodsSubBuff = Fnc_InitGoods();
bool GoodsSubWritten = false;
int32_t GoodsSubWriteNo = 0;

}  // namespace zd

namespace ledgerui {

zd::GoodsRecord productOfDetailLine(const zd::DMeisaiRecord& line) {
    // The line's texts have the product's widths; the record cuts them anyway.
    zd::GoodsRecord p = zd::Fnc_InitGoods();
    // Only these fields are copied; the rest keep the values from Fnc_InitGoods.
    p.GoodsCode2 = line.GoodsCode2;
    p.Name = line.Name;
    p.Spec = line.Spec;
    p.Color = line.Color;
    p.Size = line.Size;
    p.Unit = line.Unit;
    p.GoodsCode1 = line.GoodsCode1;
    p.UnitsPerCase = line.UnitsPerCase;
    p.CostUnitPrice = line.CostUnitPrice;
    p.SellingUnitPrice = line.SellingUnitPrice;
    return p;
}

void prepareProductRegist(const zd::DMeisaiRecord& line) {
    zd::GoodsSubScreen = true;
    zd::GoodsSubBuff = productOfDetailLine(line);
    // Resets the answer of an earlier call, so closing the screen without registering is not taken
    // for success.
    zd::GoodsSubWritten = false;
    zd::GoodsSubWriteNo = 0;
}

}  // namespace ledgerui
