#include "iltrane/core/IltraneRun.h"

#include "exports/common/core/ItemPatterns.h"

namespace iltrane {

using exports::RunIcon;

bool IltraneSteps::search(exports::RunHooks& hooks) {
    if (!exports::searchSlips(choice_.criteria, kLineLimit, found_, hooks)) return false;
    // The pattern and the corrected-value mode of the run; a pattern that
    // cannot be output is said before anything is started.
    const exports::ItemTable table = choice_.unit == kPerSlip ? exports::ItemTable::Slip : exports::ItemTable::Detail;
    if (!exports::readPattern(table, choice_.pattern, codes_) || !exports::readCorrectedMode(mode_)) {
        hooks.message(QStringLiteral("Excel出力項目の設定を読み込めませんでした。") + QStringLiteral("\r\n") +
                          QStringLiteral("しばらくしてから、再度出力してください。"),
                      RunIcon::Critical);
        return false;
    }
    const QString problem = exports::patternProblem(table, codes_);
    if (!problem.isEmpty()) {
        hooks.message(problem, RunIcon::Exclamation);
        return false;
    }
    return true;
}

bool IltraneSteps::start(exports::XlsOutDriver& driver, const QString& sheetName) {
    (void)driver;
    return rows_.start(sheetName, codes_, mode_, choice_.unit);
}

exports::RowStep IltraneSteps::row(exports::XlsOutDriver& driver, int32_t index) {
    (void)driver;
    // A slip that cannot be read gives no row; the run goes on.
    return rows_.Fnc_XlsOutDenpyouData(found_.slips[index], found_.lines, choice_.unit) ? exports::RowStep::Done
                                                                                         : exports::RowStep::Skipped;
}

}  // namespace iltrane
