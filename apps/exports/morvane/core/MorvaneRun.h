// The output run of Morvane: the products of the chosen search item (all,
// a range of product numbers, of product codes 1 or 2, a name prefix), at
// most 65534, one row each with the items of the chosen pattern, decorated
// for printing when chosen.
#pragma once

#include "exports/common/core/OutputRun.h"
#include "morvane/core/Mdl_Syohin_xlsOut.h"

namespace morvane {

// Search items: 0 all, 1 product number range, 2 product code 1 range,
// 3 product code 2 range, 4 name prefix.
struct MorvaneChoice {
    int16_t item = 0;
    QString from, to;
    int16_t pattern = 0;
    bool decorate = false;
};

// The product key range search: key kind -1 every product in product
// number order, 0 to 4 the products whose key lies from from to to.
bool Fnc_GoodsRangeSearch(int16_t kind, const QString& from, const QString& to, QList<int32_t>& list,
                          int32_t& count);
bool searchProducts(const MorvaneChoice& choice, QList<int32_t>& list, int32_t& count);

class MorvaneSteps : public exports::OutputSteps {
public:
    MorvaneSteps(const MorvaneChoice& choice, exports::XlsOutDriver& driver) : choice_(choice), rows_(driver) {}

    bool search(exports::RunHooks& hooks) override;
    int32_t count() const override { return count_; }
    QString confirmation() const override;
    QString namePrefix() const override { return QStringLiteral("商品出力"); }
    bool start(exports::XlsOutDriver& driver, const QString& sheetName) override;
    exports::RowStep row(exports::XlsOutDriver& driver, int32_t index) override;
    bool decorate() const override { return choice_.decorate; }

private:
    MorvaneChoice choice_;
    Mdl_Syohin_xlsOut rows_;
    QList<int32_t> list_;
    int32_t count_ = 0;
    QList<int> codes_;
};

}  // namespace morvane
