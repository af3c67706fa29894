// What the main window shows beside a read slip and the customers and
// products registered from it: the read-file caption, the registration
// input handed to the ledger screens and the link once they have written.
// No window here.
#pragma once

#include "datastore/Goods.h"
#include "datastore/Tokui.h"
#include "ostrane/core/ReadEngine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ostrane {

// The read-file caption of Lbl_ReadFile(0) and the name of Lbl_ReadFile(1)
// for read-file number n of paths (1-based; a path ending in a separator
// shows its folder). False when n names no entry.
bool readFileCaption(const QStringList& paths, int16_t n, QString& caption, QString& name);

// The customer handed to the customer screen for a read slip.
void customerRegistInput(const ReadTmpBuff& slip, const LayOutFileHeader& settings, zd::TokuiRecord& customer,
                         zd::Tokui2Record& details);
// The product handed to the product screen for line j of a read slip.
zd::GoodsRecord goodsRegistInput(const ReadTmpBuff& slip, int line);

// After the customer screen wrote customer recNo: the slip linked when the
// new customer's code matches under CustomerItem (then the list gets it).
// True when linked.
bool linkRegisteredCustomer(ReadTmpBuff& slip, const LayOutFileHeader& settings, int32_t recNo,
                            const zd::TokuiRecord& customer, RegisteredLinks& list);
// After the product screen wrote product recNo from line j: line j linked
// when its key matches under GoodsItem, and with GoodsItem 0 to 5 every
// other unlinked line of the same key. The lines linked, in order.
QList<int> linkRegisteredGoods(ReadTmpBuff& slip, const LayOutFileHeader& settings, int line, int32_t recNo,
                               const zd::GoodsRecord& product, RegisteredLinks& list);

}  // namespace ostrane
