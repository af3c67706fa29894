// Customers, products, groups and unit prices put into a data folder whose
// paths are set, with every key entry, for the unit price screen tests and
// the screenshot tool. Each opens the files it needs and closes them again.
#pragma once

#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Mdl_File.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"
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

namespace detail {

// The write slots from..to opened as the ledger writers open them.
inline bool openWriteSlots(int from, int to) {
    if (zd::FileSlot[100] == 0 && !zd::Fnc_OpenKanriFile2()) return false;
    for (int s = from; s <= to; ++s) {
        int16_t err = 0;
        if (zd::FileSlot[s] == 0 && !zd::Fnc_FileOpenRandom(zd::slotPath(s), zd::FileSlot[s], zd::kRangeUpper, 3, 4,
                                                             zd::fileRecordLength(s), err))
            return false;
    }
    return true;
}

inline void closeSlots(int from, int to) {
    for (int s = from; s <= to; ++s) {
        int16_t err = 0;
        zd::Fnc_FileCloseNo(zd::FileSlot[s], err);
    }
    zd::Fnc_CloseKanriFile2();
}

inline bool setCount(int32_t record, int32_t count) {
    QByteArray b;
    zd::RetryCounter r;
    if (!zd::readRecordBytes(100, record, 240, b, r)) return false;
    zd::putI32(b.data() + 60, count);
    return zd::writeRecordBytes(100, record, b, r);
}

}  // namespace detail

// Customer records 1, 2, ... with their four keys (management record 2 counts them).
inline bool seedCustomers(const QList<Customer>& customers) {
    if (!detail::openWriteSlots(118, 131)) return false;
    // The count first: the key steps correct the mirror values of records it counts.
    bool ok = detail::setCount(2, int32_t(customers.size()));
    {
        zd::keyindex::KeySession keys(zd::KeyFamily::Tokui, true);
        for (int i = 0; i < customers.size() && ok; ++i) {
            zd::TokuiRecord t = zd::Fnc_InitTokui();
            t.TokuiNo = customers[i].no;
            t.CompanyName = customers[i].company;
            t.StoreName = customers[i].store;
            for (QString* s : {&t.StoreCode, &t.ClassCode, &t.SlipCategory, &t.SupplierCode, &t.DataImportCode})
                *s = QString();
            const int32_t n = i + 1;
            ok = zd::Fnc_FileRecordPad(118, n) && zd::writeTokui(118, n, t) && zd::Fnc_FileRecordPad(119, n) &&
                 zd::writeTokui2(119, n, zd::Fnc_InitTokui2());
            for (int16_t k = 0; k < 4 && ok; ++k) ok = keys.insertEntry(k, zd::tokuiKeyEntry(k, t, n).toBytes());
        }
        ok = ok && keys.flush(true);
    }
    detail::closeSlots(118, 131);
    return ok;
}

// Product records 1, 2, ... with their five keys (management record 3).
inline bool seedProducts(const QList<Product>& products) {
    if (!detail::openWriteSlots(102, 117)) return false;
    bool ok = detail::setCount(3, int32_t(products.size()));
    {
        zd::keyindex::KeySession keys(zd::KeyFamily::Goods, true);
        for (int i = 0; i < products.size() && ok; ++i) {
            zd::GoodsRecord g = zd::Fnc_InitGoods();
            g.GoodsNo = products[i].no;
            g.Name = products[i].name;
            g.Spec = products[i].spec;
            g.CostUnitPrice = products[i].costRaw;
            g.SellingUnitPrice = products[i].sellingRaw;
            const int32_t n = i + 1;
            ok = zd::Fnc_FileRecordPad(102, n) && zd::writeGoods(102, n, g);
            for (int16_t k = 0; k < 5 && ok; ++k) ok = keys.insertEntry(k, zd::goodsKeyEntry(k, g, n).toBytes());
        }
        ok = ok && keys.flush(true);
    }
    detail::closeSlots(102, 117);
    return ok;
}

// GROUP.KMB with the default groups and the given names.
inline bool seedGroups(const QMap<int, QString>& names) {
    if (!detail::openWriteSlots(153, 153)) return false;
    bool ok = true;
    for (int32_t n = 0; n < zd::kGroupCount && ok; ++n) {
        zd::GroupRecord g = zd::defaultGroupRecord(n);
        if (names.contains(n)) g.GroupName = names[n];
        ok = zd::writeRecord(153, n + 1, g);
    }
    detail::closeSlots(153, 153);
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
