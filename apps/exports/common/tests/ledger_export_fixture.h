// What the tests of the ledger exports (Lorvick's customers, Morvane's
// products) share besides what every export's tests share: the record count
// of a ledger, what the search of a choice finds, and their window over the
// ledger they fill.
#pragma once

#include "export_run_fixture.h"

namespace exporttest {

// The record count of a ledger (management record 2 customers, 3 products).
inline void ledgerCount(int32_t record, int32_t n) {
    zd::KanriRecord r;
    ASSERT_TRUE(zd::Fnc_ReadKanri(record, r, false));
    r.NumA[0] = n;
    ASSERT_TRUE(zd::Fnc_WriteKanri(record, r, false));
}

// The output run of a ledger export's choice over the data folder, and the
// records its search finds.
template <class Choice, class Steps, bool (*Search)(const Choice&, QList<int32_t>&, int32_t&)>
class LedgerExportTest : public ExportRunTest<Choice, Steps> {
protected:
    static Choice choice(int16_t item, const QString& from = {}, const QString& to = {}) {
        Choice c;
        c.item = item;
        c.from = from;
        c.to = to;
        return c;
    }
    static QStringList found(const Choice& c) {
        QList<int32_t> list;
        int32_t count = -1;
        EXPECT_TRUE(Search(c, list, count));
        EXPECT_EQ(list.size(), count);
        QStringList numbers;
        for (int32_t r : list) numbers << QString::number(r);
        return numbers;
    }
};

// The window of a ledger export over the data folder; the test fills the
// ledger in fillLedger.
template <class Main>
class LedgerWindowTest : public ExportWindowTest<Main> {
protected:
    virtual void fillLedger() = 0;
    void fill() override { fillLedger(); }
};

}  // namespace exporttest
