// Customers, products, groups and unit prices put into a data folder whose
// paths are set and whose read sets are open, through the writers, for the
// unit price screen tests and the screenshot tool.
#pragma once

#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"

#include <QList>
#include <QMap>
#include <QString>

namespace pricetest {

struct Customer {
    QString no, company, store;
};
struct Product {
    QString no, name, spec;
    int64_t costRaw = 0, sellingRaw = 0;  // stored forms: cost x 100, both x 10,000
};

// Customer records 1, 2, ... through the customer ledger's writer (the read
// sets open).
inline bool seedCustomers(const QList<Customer>& customers) {
    for (const Customer& c : customers) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = c.no;
        t.CompanyName = c.company;
        t.StoreName = c.store;
        for (QString* s : {&t.StoreCode, &t.ClassCode, &t.SlipCategory, &t.SupplierCode, &t.DataImportCode})
            *s = QString();
        int32_t n = 0;
        if (zd::keyindex::writeCustomer(t, zd::Fnc_InitTokui2(), n) != zd::keyindex::WriteResult::Written) return false;
    }
    return true;
}

// Product records 1, 2, ... through the product ledger's writer.
inline bool seedProducts(const QList<Product>& products) {
    for (const Product& p : products) {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = p.no;
        g.Name = p.name;
        g.Spec = p.spec;
        g.CostUnitPrice = p.costRaw;
        g.SellingUnitPrice = p.sellingRaw;
        int32_t n = 0;
        if (zd::keyindex::writeProduct(g, n) != zd::keyindex::WriteResult::Written) return false;
    }
    return true;
}

// GROUP.KMB with the default groups and the given names.
inline bool seedGroups(const QMap<int, QString>& names) {
    if (!zd::Fnc_OpenGroupFile2()) return false;
    bool ok = true;
    for (int32_t n = 0; n < zd::kGroupCount && ok; ++n) {
        zd::GroupRecord g = zd::defaultGroupRecord(n);
        if (names.contains(n)) g.GroupName = names[n];
        ok = zd::writeRecord(zd::kWriteSet + zd::kSlotGroup, n + 1, g);
    }
    zd::Fnc_CloseGroupFile2();
    return ok;
}

// A price through the writer (the price read set and the management file
// open); its record number, 0 when it was not written.
inline int32_t seedPrice(int16_t kind, int32_t owner, int32_t goods, int64_t selling, double cost = 0,
                         bool costSet = false) {
    zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
    p.Kind = kind;
    p.Buyer = owner;
    p.GoodsRecNo = goods;
    p.SellingUnitPrice = selling * 10000;
    p.CostUnitPrice = int64_t(cost * 100 * 10000 + 0.5);
    p.CostPriceSet = costSet ? -1 : 0;
    int32_t n = 0;
    return zd::writeUnitPrice(p, n) == zd::PriceWriteResult::Written ? n : 0;
}

}  // namespace pricetest
