/*
 * Finds the products of a choice and writes one row for each record number found. The search fills
 * the list, the count and the item codes; the start passes the codes to the row writer, and the
 * row calls then walk the list by index. Each step relies on the one before it.
 */
#include "morvane/core/MorvaneRun.h"

#include "datastore/Mdl_Lock.h"
#include "datastore/KeySearchLedgers.h"
#include "exports/common/core/LedgerExport.h"

namespace morvane {

bool Fnc_GoodsRangeSearch(int16_t kind, const QString& from, const QString& to, QList<int32_t>& list,
                          int32_t& count) {
    list.clear();
    count = 0;
    // -1 is not a key kind but asks for every product; it is tested before the range check, which
    // would refuse it.
    if (kind == -1) return exports::ledgerAll(exports::productKeys(), list, count);
    if (kind < 0 || kind > 4) return false;
    return exports::ledgerRange(exports::productKeys(), kind, from, to, list, count);
}

bool searchProducts(const MorvaneChoice& c, QList<int32_t>& list, int32_t& count) {
    switch (c.item) {
    case 0: return Fnc_GoodsRangeSearch(-1, QString(), QString(), list, count);
    case 1:
    case 2:
    // Items 1 to 3 become key kinds 0 to 2.
    case 3: return Fnc_GoodsRangeSearch(int16_t(c.item - 1), c.from, c.to, list, count);
    case 4: {
        // The other items are cleared in Fnc_GoodsRangeSearch, which this one does not go through.
        list.clear();
        count = 0;
        QList<QString> keys, names, specs;
        int32_t position = 0;
        if (!zd::Fnc_SearchGoods(3, 0, 1, c.from, keys, names, specs, list, count, position)) return false;
        // Keeps the list to count entries, the number that the row calls go by.
        list = list.mid(0, count);
        return true;
    }
    }
    return false;
}

QString MorvaneSteps::confirmation() const { return exports::ledgerConfirmation(QStringLiteral("商品"), count_); }

bool MorvaneSteps::search(exports::RunHooks& hooks) {
    const int waits = zd::lockWaitsRunOut();
    const bool searched = searchProducts(choice_, list_, count_);
    if (!exports::ledgerFound(searched, count_, QStringLiteral("商品"), hooks, waits)) return false;
    return exports::ledgerPattern(exports::ItemTable::Product, choice_.pattern, codes_, hooks);
}

bool MorvaneSteps::start(exports::XlsOutDriver& driver, const QString& sheetName) {
    (void)driver;
    return rows_.Fnc_XlsOutStart_Syohin(sheetName, codes_);
}

exports::RowStep MorvaneSteps::row(exports::XlsOutDriver& driver, int32_t index) {
    (void)driver;
    // The last index makes the writer put out a block that is not full.
    return rows_.Fnc_XlsOutSyouhinData(list_[index], index + 1 == count_) ? exports::RowStep::Done
                                                                         : exports::RowStep::Skipped;
}

}  // namespace morvane
