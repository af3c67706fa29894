/*
 * Runs a job on the window thread while keeping the window's cancel and close commands usable. The
 * job calls pumpEvents, which lets those commands in; they only set flags, and the job has to look
 * at cancelRequested and return by itself. underWay_ spans the whole job, whereas busy_ follows
 * setBusy and drives the controls.
 */
#include "ledgerui/RunFrame.h"

#include "datastore/FileSlot.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <algorithm>

namespace ledgerui {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

bool RunFrame::run(const std::function<void()>& job) {
    // Events pumped during a job could start a second one; this refuses it.
    if (busy_ || underWay_) return false;
    underWay_ = true;
    cancel_ = false;
    job();
    underWay_ = false;
    // unloading left the files open for the job, so they are closed here. No control is touched on
    // this path.
    if (ending_) {
        // The exit was answered Yes during the job and the window is gone.
        zd::closeAllFiles();
        return false;
    }
    // Whatever way the job left, the window is idle again.
    if (busy_) setBusy(false);
    progressBar->setValue(progressBar->minimum());
    return true;
}

void RunFrame::setBusy(bool busy) {
    // The focus moves before the status text is cleared, which its tip
    // would otherwise fill again.
    if (refocus && busy && !busy_) {
        // Remembered only on the change from idle to busy; a repeated call would store the cancel
        // button instead.
        focusBefore_ = QApplication::focusWidget();
        cancelButton->setFocus(Qt::OtherFocusReason);
    }
    statusBar->setSimpleText(QString());
    const QString& given = busy ? busyCancelCaption : idleCancelCaption;
    cancelButton->setText(!given.isEmpty() ? given
                                           : keyCaption(busy ? QStringLiteral("中断") : QStringLiteral("閉じる"), 9));
    progressBar->setVisible(busy);
    if (lock) lock(!busy);
    if (refocus && !busy && busy_ && focusBefore_ && form_.isVisible()) refocus(focusBefore_);
    // Assigned last, because the focus steps above compare the old state with the new.
    busy_ = busy;
}

void RunFrame::cancelCommand() {
    if (busy_) {
        cancel_ = true;
        return;
    }
    form_.Unload();
}

bool RunFrame::commandKey(int action, int16_t& KeyCode) {
    if (action == 2) {
        // The key is consumed even when busy, so it has no other effect.
        KeyCode = 0;
        if (!busy_ && runCommand) runCommand();
        return true;
    }
    if (action == 9) {
        KeyCode = 0;
        cancelCommand();
        return true;
    }
    return false;
}

void RunFrame::endAtStart() {
    // Set before Unload, so that unloading finds it and skips the question.
    endingAtStart_ = true;
    form_.Unload();
}

void RunFrame::unloading(bool& Cancel) {
    if (endingAtStart_) return;
    const QString question = busy_ ? QStringLiteral("現在") + job + QStringLiteral("を行っています。") + kCrLf + job +
                                         QStringLiteral("を中断しプログラムを終了しますか？")
                                   : QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？");
    // While busy the default is No, so a stray Enter does not stop the job.
    const int32_t style = vbYesNo + vbQuestion + (busy_ ? vbDefaultButton2 : vbDefaultButton1);
    if (MsgBox(question, style) != vbYes) {
        Cancel = true;
        return;
    }
    if (beforeClose) beforeClose();
    if (underWay_) {
        // The job stops at its next step without further messages; the
        // files close once it has returned.
        ending_ = true;
        cancel_ = true;
        return;
    }
    zd::closeAllFiles();
}

void RunFrame::showProgress(int32_t value, int32_t max) {
    setProgressMax(max);
    setProgress(value);
}

void RunFrame::setProgressMax(int32_t max) { progressBar->setRange(0, std::max(0, max)); }

void RunFrame::setProgress(int32_t value) {
    // Clamped to the current range, so the maximum must be set first: with 0 to 50, a value of 60
    // shows 50.
    progressBar->setValue(std::clamp(value, progressBar->minimum(), progressBar->maximum()));
}

// The window may be closed during this call, so the job should check for cancelling afterwards.
void RunFrame::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void RunFrame::message(const QString& text, int32_t icon) {
    if (ending_) return;
    MsgBox(text, vbOKOnly + icon);
}

bool RunFrame::ask(const QString& question) {
    if (ending_) return false;
    return MsgBox(question, vbYesNo + vbQuestion) == vbYes;
}

}  // namespace ledgerui
