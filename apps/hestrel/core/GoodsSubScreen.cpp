/*
 * Defines the hand-over globals, with embedded mode off and nothing registered.
 */
#include "hestrel/core/GoodsSubScreen.h"

namespace zd {

bool GoodsSubScreen = false;
GoodsRecord GoodsSubBuff = Fnc_InitGoods();
bool GoodsSubWritten = false;
int32_t GoodsSubWriteNo = 0;

}  // namespace zd
