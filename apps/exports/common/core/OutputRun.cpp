/*
 * Drives one export from the search to the closing message, calling the program's steps, the
 * workbook driver and the window's hooks in a fixed order. A refused search or a declined question
 * returns before the window is set running and before the driver is touched. From then on every
 * way out meets at the same closing lines, where result.end decides whether the saved file is
 * kept. steps.ended() is called before each return.
 */
#include "exports/common/core/OutputRun.h"

#include "datastore/Mdl_Lock.h"

namespace exports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

bool OutputSteps::finish(XlsOutDriver& driver, RunHooks& hooks) {
    // The flush must come first: rows still held in the driver's block are not on the sheet yet,
    // so the column widths would be measured without them.
    if (!driver.Fnc_XlsOutFlush() || !driver.Fnc_XlsOutAutoFit()) return false;
    if (!decorate()) return true;
    hooks.showStatus(QStringLiteral("印刷体裁の装飾を行っています..."));
    return driver.Fnc_XlsOutPrintStyle();
}

QString slipConfirmation(int32_t count) {
    return QStringLiteral("該当する伝票が %1 件検索されました。").arg(count) + kCrLf +
           QStringLiteral("出力を実行しますか？");
}

QString shownMessage(XlsShown shown, const QString& path, RunIcon& icon) {
    const QString done = QStringLiteral("出力が終了しました。");
    const QString where = kCrLf + QStringLiteral("ブックは次の場所に保存されています。") + kCrLf + path;
    icon = RunIcon::Information;
    switch (shown) {
    case XlsShown::Opened: return done;
    case XlsShown::NoProgram: return done + kCrLf + QStringLiteral("ブックを開く表計算ソフトが見つかりません。") + where;
    case XlsShown::NotOpened:
        icon = RunIcon::Exclamation;
        return done + kCrLf + QStringLiteral("表計算ソフトを起動できませんでした。") + where;
    // Failed leaves the switch for the critical message below, which names no path.
    case XlsShown::Failed: break;
    }
    icon = RunIcon::Critical;
    return QStringLiteral("出力に失敗しました。") + kCrLf + QStringLiteral("ブックのファイルを作成できませんでした。");
}

RunResult runOutput(OutputSteps& steps, XlsOutDriver& driver, RunHooks& hooks, const QDateTime& now) {
    RunResult result;
    // A request left from an earlier run would otherwise stop this one at its first record.
    hooks.clearCancelRequest();
    if (!steps.search(hooks)) {
        steps.ended();
        return result;
    }
    if (!hooks.ask(steps.confirmation())) {
        result.end = RunEnd::Declined;
        steps.ended();
        return result;
    }

    hooks.setRunning(true);
    hooks.showStatus(QStringLiteral("Excelを起動しています..."));
    const QString name = steps.namePrefix() + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    const int32_t count = steps.count();
    auto stopped = [&] {
        // Events run before the flags are read, so a click on the cancel button that is still
        // pending counts at once.
        hooks.pumpEvents();
        if (!hooks.cancelRequested() && !hooks.ending()) return false;
        if (!hooks.ending()) hooks.message(QStringLiteral("出力を中断しました。"), RunIcon::Information);
        result.end = RunEnd::Cancelled;
        return true;
    };
    // Shared by a failed start, finish and show; the message is left out when the program is
    // ending.
    auto failed = [&] {
        result.end = RunEnd::Failed;
        RunIcon icon;
        const QString text = shownMessage(XlsShown::Failed, QString(), icon);
        if (!hooks.ending()) hooks.message(text, icon);
    };

    if (!steps.start(driver, name)) {
        failed();
    } else {
        hooks.showProgress(0, count);
        bool going = true;
        for (int32_t i = 0; i < count && going; ++i) {
            // Checked before the record is touched: a cancel seen at i = 2 leaves two records
            // processed and the third not begun.
            if (stopped()) {
                going = false;
                break;
            }
            hooks.showProgress(i + 1, count);
            hooks.showStatus(QStringLiteral("出力中(%1/%2)...").arg(i + 1).arg(count));
            // Done and Skipped both go on to the next record, so progress counts records and not
            // sheet rows.
            if (steps.row(driver, i) == RowStep::Stop) {
                result.end = RunEnd::Stopped;
                going = false;
            }
        }
        // A cancel asked for during the last record still keeps the workbook from being written.
        if (going && !stopped()) {
            if (!steps.finish(driver, hooks)) {
                failed();
            } else {
                result.shown = driver.Fnc_XlsOutShow(name);
                if (result.shown == XlsShown::Failed) {
                    failed();
                } else {
                    // NoProgram and NotOpened end here too: the workbook was written, and the
                    // message tells where it is.
                    result.end = RunEnd::Shown;
                    result.path = driver.shownPath();
                    RunIcon icon;
                    const QString text = shownMessage(result.shown, result.path, icon);
                    hooks.message(text, icon);
                }
            }
        }
    }

    // For any end but Shown the driver also deletes a file it has already saved.
    driver.Fnc_XlsOutEnd(result.end == RunEnd::Shown);
    hooks.setRunning(false);
    hooks.showProgress(0, count);
    steps.ended();
    return result;
}

void saySearchFailed(const QString& what, int waitsBefore, RunHooks& hooks) {
    const QString failed = what + QStringLiteral("の検索に失敗しました。");
    // An unchanged counter means no wait ran out during the search; 4 before and 5 after gives the
    // second message.
    if (zd::lockWaitsRunOut() == waitsBefore) {
        hooks.message(failed, RunIcon::Critical);
        return;
    }
    hooks.message(failed + QStringLiteral("\r\n") + zd::othersWritingText(what, QStringLiteral("出力"), QStringLiteral("ください")),
                  RunIcon::Exclamation);
}

}  // namespace exports
