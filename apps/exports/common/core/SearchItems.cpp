/*
 * Checks a slip range in two passes: date bounds are first rewritten in place to one common form,
 * then the two bounds are compared. The order matters, since dates typed in different forms could
 * not be compared as they stand.
 */
#include "exports/common/core/SearchItems.h"

#include "datastore/FileSlot.h"
#include "datastore/KeyRecords.h"
#include "datastore/Mdl_Date.h"

namespace exports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString slipRangeProblem(int16_t keyKind, const SearchItem& item, QString& from, QString& to, int& box) {
    if (item.kind == 'D') {
        QString* texts[2] = {&from, &to};
        for (int i = 0; i < 2; ++i) {
            const QString typed = texts[i]->trimmed();
            // A blank bound is no error; it is left as typed.
            if (typed.isEmpty()) continue;
            const QString date = shownRangeDate(typed);
            if (date.isEmpty()) {
                box = i;
                return QStringLiteral("%1「%2」は日付として正しくありません。").arg(item.caption, typed) + kCrLf +
                       QStringLiteral("正しい日付を入力し、再度出力してください。");
            }
            *texts[i] = date;
        }
    }
    // With one side blank there is no order to check, so the range passes.
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) return QString();
    // Only own slip numbers can compare as numbers; as plain text "9" would sort after "10".
    const bool numeric = keyKind == 0 && zd::isNumericOwnSlipKind(zd::OwnSlipNoKind);
    if (zd::compareSlipText(keyKind, from.trimmed(), to.trimmed(), numeric) > 0) {
        box = 0;
        return QStringLiteral("範囲の指定が逆になっています（%1 ～ %2）。").arg(from.trimmed(), to.trimmed()) + kCrLf +
               QStringLiteral("範囲の始めに小さい方を入力し、再度出力してください。");
    }
    return QString();
}

}  // namespace exports
