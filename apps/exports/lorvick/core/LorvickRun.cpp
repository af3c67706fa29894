#include "lorvick/core/LorvickRun.h"

#include "datastore/KeySearchLedgers.h"
#include "exports/common/core/ItemPatterns.h"
#include "lorvick/core/LedgerRange.h"

namespace lorvick {

using exports::RunIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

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
            if (!numeric || n < 1 || n > 255) n = 0;
            key = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
            groupOnly = 1;
        }
        QList<QString> keys, names;
        int32_t position = 0;
        if (!zd::Fnc_SearchTokui(int16_t(c.item == 4 ? 3 : c.item - 1), 0, 1, key, keys, names, list, count, position,
                                 groupOnly))
            return false;
        list = list.mid(0, count);
        return true;
    }
    }
    return false;
}

bool ledgerFound(bool searched, int32_t count, const QString& what, exports::RunHooks& hooks) {
    if (!searched) {
        hooks.message(what + QStringLiteral("の検索に失敗しました。"), RunIcon::Critical);
        return false;
    }
    if (count == 0) {
        hooks.message(QStringLiteral("指定された範囲の") + what + QStringLiteral("が存在しません。") + kCrLf +
                          QStringLiteral("検索の内容を変更し、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    if (count > kLedgerLimit) {
        hooks.message(QStringLiteral("該当する") + what + QStringLiteral("数が 65534 を越えました。") + kCrLf +
                          QStringLiteral("検索範囲を狭くし、再度出力してください。"),
                      RunIcon::Exclamation);
        return false;
    }
    return true;
}

QString ledgerConfirmation(const QString& what, int32_t count) {
    return QStringLiteral("該当する") + what + QStringLiteral("が %1 件検索されました。").arg(count) + kCrLf +
           QStringLiteral("出力を実行しますか？");
}

bool ledgerPattern(exports::ItemTable table, int16_t pattern, QList<int>& codes, exports::RunHooks& hooks) {
    if (!exports::readPattern(table, pattern, codes)) {
        hooks.message(QStringLiteral("Excel出力項目の設定を読み込めませんでした。") + kCrLf +
                          QStringLiteral("しばらくしてから、再度出力してください。"),
                      RunIcon::Critical);
        return false;
    }
    const QString problem = exports::patternProblem(table, codes);
    if (!problem.isEmpty()) {
        hooks.message(problem, RunIcon::Exclamation);
        return false;
    }
    return true;
}

bool LorvickSteps::search(exports::RunHooks& hooks) {
    const bool searched = searchCustomers(choice_, list_, count_);
    if (!ledgerFound(searched, count_, QStringLiteral("得意先"), hooks)) return false;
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
