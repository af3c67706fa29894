// The output run of Lorvick: the customers of the chosen search item (all,
// a range of customer numbers, a company or store name prefix, a group), at
// most 65534, one row each with the items of the chosen pattern, decorated
// for printing when chosen.
#pragma once

#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/LedgerExport.h"
#include "exports/common/core/OutputRun.h"
#include "lorvick/core/Mdl_Tokuisaki_xlsOut.h"

namespace lorvick {

// Search items: 0 all, 1 customer number range, 2 company name, 3 store
// name, 4 group number.
struct LorvickChoice {
    int16_t item = 0;
    QString from, to;
    int16_t pattern = 0;  // 0 pattern 1, 1 pattern 2
    bool decorate = false;
};

// The customer record numbers of the choice; False when a read failed.
bool searchCustomers(const LorvickChoice& choice, QList<int32_t>& list, int32_t& count);

class LorvickSteps : public exports::OutputSteps {
public:
    LorvickSteps(const LorvickChoice& choice, exports::XlsOutDriver& driver) : choice_(choice), rows_(driver) {}

    bool search(exports::RunHooks& hooks) override;
    int32_t count() const override { return count_; }
    QString confirmation() const override { return exports::ledgerConfirmation(QStringLiteral("得意先"), count_); }
    QString namePrefix() const override { return QStringLiteral("得意先出力"); }
    bool start(exports::XlsOutDriver& driver, const QString& sheetName) override;
    exports::RowStep row(exports::XlsOutDriver& driver, int32_t index) override;
    bool decorate() const override { return choice_.decorate; }

private:
    LorvickChoice choice_;
    Mdl_Tokuisaki_xlsOut rows_;
    QList<int32_t> list_;
    int32_t count_ = 0;
    QList<int> codes_;
};

}  // namespace lorvick
