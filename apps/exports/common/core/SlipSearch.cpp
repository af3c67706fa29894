/*
 * Runs the slip search as a chain of checks, each of which says its own refusal and returns false:
 * the range, the search itself, an empty result, then too many detail lines. The outcome gathers
 * in found, which is reset at the start.
 */
#include "exports/common/core/SlipSearch.h"

#include "datastore/Mdl_Lock.h"

#include "datastore/DenpyoSearch.h"

namespace exports {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int16_t kPrintedAndUnprinted = 2;
}  // namespace

bool searchSlips(const SlipCriteria& c, int64_t lineLimit, SlipFound& found, RunHooks& hooks) {
    found = SlipFound();
    // Copies, because slipRangeProblem rewrites date bounds and the criteria are const.
    QString from = c.from, to = c.to;
    const QString problem = slipRangeProblem(c.keyKind, c.item, from, to, found.badBox);
    if (!problem.isEmpty()) {
        hooks.message(problem, RunIcon::Exclamation);
        return false;
    }
    // Must be read before the search, since saySearchFailed compares it with the value afterwards.
    const int waits = zd::lockWaitsRunOut();
    if (!zd::Fnc_DenpyoSearch(c.keyKind, from, to, found.slips, found.count, kPrintedAndUnprinted, found.lines,
                              c.group, 0, c.dataKind)) {
        saySearchFailed(QStringLiteral("伝票"), waits, hooks);
        return false;
    }
    if (found.count == 0) {
        hooks.message(QStringLiteral("指定された範囲の伝票が存在しません。") + kCrLf +
                          QStringLiteral("検索の内容を変更し、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    // The limit counts detail lines, not slips: 3 slips of 9 lines count as 27. A total equal to
    // the limit passes.
    if (found.lines > lineLimit) {
        hooks.message(QStringLiteral("該当する伝票の明細行数が %1 行を越えました。").arg(lineLimit) + kCrLf +
                          QStringLiteral("検索範囲を狭くし、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace exports
