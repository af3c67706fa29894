// The import program's product registration: the product master screen of
// the product ledger opened modally in embedded mode over a detail line of
// a read slip. The host program fills the values below, shows the screen
// and reads them back:
//
//     ledgerui::prepareProductRegist(line);
//     ledgerui::goods::SFrm_GoodsMain screen(this);
//     screen.ShowModal();
//     if (zd::GoodsSubWritten) ... read product zd::GoodsSubWriteNo ...
//
// The screen reads them when it opens (the product handed in becomes its
// new product) and sets the last two after a successful registration.
#pragma once

#include "datastore/DHead.h"
#include "datastore/Goods.h"

#include <cstdint>

namespace zd {

// Embedded mode of the product master screen; false at program start and,
// once set by the import program, never cleared.
extern bool GoodsSubScreen;
// The product handed in, shown as a new product when the screen opens.
extern GoodsRecord GoodsSubBuff;
// True once the sub-screen registered the product.
extern bool GoodsSubWritten;
// GOODS.KMB record number (1-based) of the product it registered.
extern int32_t GoodsSubWriteNo;

}  // namespace zd

namespace ledgerui {

// The product handed in for a detail line: an empty product record with the
// line's codes, name, specification, colour, size, unit, units per case and
// unit prices as the line stores them; no number, no import code.
zd::GoodsRecord productOfDetailLine(const zd::DMeisaiRecord& line);

// Embedded mode on, the line's product handed in, the answer cleared.
void prepareProductRegist(const zd::DMeisaiRecord& line);

}  // namespace ledgerui
