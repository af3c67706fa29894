// The output run of Javrel, the picking list: the slips of the chosen range,
// group and data kind, at most 32767 detail lines, their quantities (units
// per case, cases or pieces) summed per product and customer through the
// picking work file, and the matrix written with products down and customers
// across or the reverse, at most 253 column entities.
#pragma once

#include "exports/common/core/OutputRun.h"
#include "exports/common/core/SlipSearch.h"
#include "javrel/core/Mdl_Picking_xlsOut.h"
#include "javrel/core/PickingFile.h"

namespace javrel {

constexpr int64_t kLineLimit = 32767;
constexpr int kColumnLimit = 253;

// The quantity summed: 0 units per case (入り数), 1 cases, 2 pieces (数量).
enum QuantityKind : int16_t { kUnitsPerCase = 0, kCases = 1, kPieces = 2 };

struct JavrelChoice {
    exports::SlipCriteria criteria;
    int16_t quantity = kCases;
    int16_t orientation = kRowsGoods;
    bool decorate = false;
};

// What the aggregation met: the customers sorted by their entry text, the
// products in order of first appearance, and the column totals (x 10) by
// column entity index.
struct PickingLists {
    QList<PickingEntity> customers, goods;
    std::array<int64_t, kPickingEntries> columnTotals{};
    int32_t skippedSlips = 0;  // slips that could not be read
};

// The sheet's name before the moment: "ピッキング表（ケース数）" and the like.
QString pickingSheetPrefix(int16_t quantity);

// Sums the lines of the slips into the work file (open) and fills lists.
// False when a record of the work file cannot be read or written.
bool Fnc_SetDenpyouDataLstBox(const QList<int32_t>& slips, int32_t count, int16_t quantity, int16_t orientation,
                              PickingLists& lists);

class JavrelSteps : public exports::OutputSteps {
public:
    JavrelSteps(const JavrelChoice& choice, exports::XlsOutDriver& driver) : choice_(choice), out_(driver) {}

    // The slip search, the work file opened, the aggregation and the column limit.
    bool search(exports::RunHooks& hooks) override;
    // The row entities.
    int32_t count() const override { return int32_t(rowList().size()); }
    QString confirmation() const override { return exports::slipConfirmation(found_.count); }
    QString namePrefix() const override { return pickingSheetPrefix(choice_.quantity); }
    bool start(exports::XlsOutDriver& driver, const QString& sheetName) override;
    exports::RowStep row(exports::XlsOutDriver& driver, int32_t index) override;
    // The totals row (the last block), the formulas, the fitting, the
    // frozen panes and the decoration when chosen.
    bool finish(exports::XlsOutDriver& driver, exports::RunHooks& hooks) override;
    bool decorate() const override { return choice_.decorate; }
    // The work file closed and deleted.
    void ended() override;

    const exports::SlipFound& found() const { return found_; }
    const PickingLists& lists() const { return lists_; }
    const QList<PickingEntity>& rowList() const {
        return choice_.orientation == kRowsGoods ? lists_.goods : lists_.customers;
    }
    const QList<PickingEntity>& columnList() const {
        return choice_.orientation == kRowsGoods ? lists_.customers : lists_.goods;
    }

private:
    // Values in sheet-column order from entries by column entity index.
    QList<double> sheetValues(const std::array<int64_t, kPickingEntries>& entries) const;

    JavrelChoice choice_;
    Mdl_Picking_xlsOut out_;
    exports::SlipFound found_;
    PickingLists lists_;
    exports::RunHooks* hooks_ = nullptr;
};

}  // namespace javrel
