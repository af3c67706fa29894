// What a host program hands the product master screen when it opens it as
// its product registration sub-screen, and what it gets back. The host sets
// GoodsSubScreen and GoodsSubBuff, clears GoodsSubWritten and
// GoodsSubWriteNo, shows the screen modally and reads the two afterwards.
#pragma once

#include "datastore/Goods.h"

#include <cstdint>

namespace zd {

// Embedded mode of SFrm_GoodsMain; false at program start.
extern bool GoodsSubScreen;
// The product handed in, shown as a new product when the screen opens.
extern GoodsRecord GoodsSubBuff;
// True once the sub-screen registered the product.
extern bool GoodsSubWritten;
// GOODS.KMB record number of the product it registered.
extern int32_t GoodsSubWriteNo;

}  // namespace zd
