/*
 * Turns a search choice into a list of customer record numbers and feeds them, one by one, to the
 * row writer. The search fills the list, its count and the item codes of the chosen pattern; the
 * start passes those codes on as columns, and each row call takes its record number from the list
 * by index. A successful search must therefore come before the start, and the start before the
 * first row.
 */
#include "lorvick/core/LorvickRun.h"

#include "datastore/Mdl_Lock.h"
#include "datastore/KeySearchLedgers.h"
#include "exports/common/core/LedgerExport.h"

namespace lorvick {

using exports::customerKeys;
using exports::ledgerAll;
using exports::ledgerFound;
using exports::ledgerPattern;
using exports::ledgerRange;

bool searchCustomers(const LorvickChoice& c, QList<int32_t>& list, int32_t& count) {
    list.clear();
    count = 0;
    switch (c.item) {
    case 0: return ledgerAll(customerKeys(), list, count);
    case 1: return ledgerRange(customerKeys(), 0, c.from, c.to, list, count);
    case 2:
    case 3:
    case 4: {
        QString key = c.from;
        int16_t groupOnly = 0;
        if (c.item == 4) {
            bool numeric = false;
            int n = c.from.trimmed().toInt(&numeric);
            // "7" and "007" both become the key "007"; "256", "x" and an empty text become "000",
            // the key of group 0.
            if (!numeric || n < 1 || n > 255) n = 0;
            key = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
            groupOnly = 1;
        }
        QList<QString> keys, names;
        int32_t position = 0;
        // Items 2, 3 and 4 search by key kinds 1, 2 and 3.
        if (!zd::Fnc_SearchTokui(int16_t(c.item == 4 ? 3 : c.item - 1), 0, 1, key, keys, names, list, count, position,
                                 groupOnly))
            return false;
        list = list.mid(0, count);
        return true;
    }
    }
    return false;
}

bool LorvickSteps::search(exports::RunHooks& hooks) {
    // Taken before the search, because ledgerFound is given the value from before it.
    const int waits = zd::lockWaitsRunOut();
    const bool searched = searchCustomers(choice_, list_, count_);
    if (!ledgerFound(searched, count_, QStringLiteral("得意先"), hooks, waits)) return false;
    // A pattern that cannot be output is said before anything is started.
    return ledgerPattern(exports::ItemTable::Customer, choice_.pattern, codes_, hooks);
}

bool LorvickSteps::start(exports::XlsOutDriver& driver, const QString& sheetName) {
    (void)driver;
    return rows_.Fnc_XlsOutStart_Tokuisaki(sheetName, codes_);
}

exports::RowStep LorvickSteps::row(exports::XlsOutDriver& driver, int32_t index) {
    (void)driver;
    // A customer that cannot be read gives no row; the rows held are written
    // at the end of the run all the same.
    return rows_.Fnc_XlsOutTokuisakiData(list_[index], index + 1 == count_) ? exports::RowStep::Done
                                                                           : exports::RowStep::Skipped;
}

}  // namespace lorvick
