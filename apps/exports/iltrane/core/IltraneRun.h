// The output run of Iltrane: the slips of the chosen range, group and data
// kind, at most 65534 detail lines, one row per detail line or per slip with
// the items of the chosen pattern, decorated for printing when chosen.
#pragma once

#include "exports/common/core/OutputRun.h"
#include "exports/common/core/SlipSearch.h"
#include "iltrane/core/Mdl_Denpyo_xlsOut.h"

namespace iltrane {

constexpr int64_t kLineLimit = 65534;

struct IltraneChoice {
    exports::SlipCriteria criteria;
    int16_t unit = kPerLine;  // kPerLine or kPerSlip
    int16_t pattern = 0;      // 0 pattern 1, 1 pattern 2
    bool decorate = false;
};

class IltraneSteps : public exports::OutputSteps {
public:
    IltraneSteps(const IltraneChoice& choice, exports::XlsOutDriver& driver) : choice_(choice), rows_(driver) {}

    bool search(exports::RunHooks& hooks) override;
    int32_t count() const override { return found_.count; }
    QString confirmation() const override { return exports::slipConfirmation(found_.count); }
    QString namePrefix() const override { return QStringLiteral("Iltrane"); }
    bool start(exports::XlsOutDriver& driver, const QString& sheetName) override;
    exports::RowStep row(exports::XlsOutDriver& driver, int32_t index) override;
    bool decorate() const override { return choice_.decorate; }

    const exports::SlipFound& found() const { return found_; }

private:
    IltraneChoice choice_;
    Mdl_Denpyo_xlsOut rows_;
    exports::SlipFound found_;
    QList<int> codes_;
    int16_t mode_ = 0;
};

}  // namespace iltrane
