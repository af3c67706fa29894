// The output run every export program makes from its window, on the window
// thread: search, confirmation, the workbook started, one record at a time
// with pending window events let run and the cancel request read between
// records, the rows still held written, the decoration, the workbook shown,
// and the end step on every way out. The run reaches the window through
// RunHooks; what differs between the programs are the OutputSteps.
#pragma once

#include "exports/common/core/XlsOutDriver.h"
#include "platform/clock.h"

#include <QString>
#include <cstdint>

namespace exports {

enum class RunIcon { Information, Exclamation, Critical };

class RunHooks;

// A search of `what` ("伝票", "得意先", "商品") that failed, said through
// hooks: where a wait for another program ran out during it (waitsBefore:
// zd::lockWaitsRunOut() before the search), that another program writes
// `what` and to output again a little later; else the failure alone.
void saySearchFailed(const QString& what, int waitsBefore, RunHooks& hooks);

// What an output run asks of its window.
class RunHooks {
public:
    virtual ~RunHooks() = default;
    // The running state (controls locked but the cancel button) on or off.
    virtual void setRunning(bool running) = 0;
    virtual void showStatus(const QString& text) = 0;
    virtual void showProgress(int32_t value, int32_t max) = 0;
    // Lets the window's pending events run (the cancel button among them).
    virtual void pumpEvents() = 0;
    virtual bool cancelRequested() const = 0;
    virtual void clearCancelRequest() = 0;
    // The program is ending in the middle of the run: it stops at its next
    // record without another message.
    virtual bool ending() const = 0;
    virtual void message(const QString& text, RunIcon icon) = 0;
    // A Yes/No question (question icon); true on Yes.
    virtual bool ask(const QString& question) = 0;
};

// One record's step of the loop.
enum class RowStep {
    Done,     // its rows are in the sheet or the block
    Skipped,  // it gave no row; the run goes on with the next record
    Stop,     // the run cannot go on (its message said by the step)
};

class OutputSteps {
public:
    virtual ~OutputSteps() = default;
    // The search with its refusals, each said through hooks; false ends
    // the command before anything is started.
    virtual bool search(RunHooks& hooks) = 0;
    // The records the loop walks.
    virtual int32_t count() const = 0;
    // The question before the run ("該当する伝票が n 件検索されました。"...).
    virtual QString confirmation() const = 0;
    // The sheet's and the file's name before the moment of the run.
    virtual QString namePrefix() const = 0;
    // The workbook and its header row; false when there is none (the run
    // then ends as failed).
    virtual bool start(XlsOutDriver& driver, const QString& sheetName) = 0;
    // Record index (from 0) of the search into the sheet.
    virtual RowStep row(XlsOutDriver& driver, int32_t index) = 0;
    // After the last record: the rows still held, the widths, the print
    // decoration when chosen (its status said through hooks).
    virtual bool finish(XlsOutDriver& driver, RunHooks& hooks);
    // The sheet is decorated for printing.
    virtual bool decorate() const { return false; }
    // Always, last, whatever way the run ended.
    virtual void ended() {}
};

enum class RunEnd {
    Refused,    // the search refused (its message said)
    Declined,   // No to the confirmation
    Cancelled,  // stopped by the cancel request or the program's end
    Stopped,    // a record's step stopped the run
    Failed,     // no workbook was written
    Shown,      // the workbook was written and handed to the desktop
};

struct RunResult {
    RunEnd end = RunEnd::Refused;
    XlsShown shown = XlsShown::Failed;
    QString path;  // the workbook's file when shown
};

// The whole output command. now names the sheet and the file (yyyymmddhhnnss).
RunResult runOutput(OutputSteps& steps, XlsOutDriver& driver, RunHooks& hooks,
                    const QDateTime& now = plat::clock::now());

// The confirmation of the slip exports: "該当する伝票が n 件検索されました。"
// and "出力を実行しますか？".
QString slipConfirmation(int32_t count);

// The message that closes a shown run (its icon through icon).
QString shownMessage(XlsShown shown, const QString& path, RunIcon& icon);

}  // namespace exports
