// The frame of a window that runs a job on the window thread (Dastrel's
// print run, Elvaro's invoice run, the export programs' output run): the run
// command and its key, the cancel button and its key, the progress bar and
// the status text, the busy state, the job's messages and questions, and the
// closing question. The window owns one, sets its fields once its controls
// are built, and hands its commands, keys, closing and run hooks to it.
//
// What it does, the same for every window:
// - run(job): nothing while a job is under way. Else the cancel request is
//   cleared and the job runs. When the program was ended during it, the
//   files close and run() is false (the window is gone); otherwise the
//   window is idle again, the progress bar back at its start, and run() is
//   true.
// - The cancel button and the cancel key (the tenth) ask a busy job to stop
//   at its next step and close the window when idle; the run key (the
//   third) starts runCommand when idle.
// - setBusy: the status text cleared, the cancel button's caption with the
//   cancel key ("閉じる[ESC]", "中断[ESC]"), the progress bar shown while
//   busy, the window's own controls and menus through lock.
// - The job's messages are OK boxes and its questions Yes/No boxes with the
//   question icon; once the program is ending none is shown and a question
//   is answered No.
// - Closing asks "プログラムを終了します。" (Yes first) when idle and
//   "現在<job>を行っています。" (No first) when busy. On Yes beforeClose runs;
//   then a job under way is asked to stop and the files close once it has
//   returned, else the files close at once.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/vb.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

namespace ledgerui {

class RunFrame {
public:
    explicit RunFrame(plat::ui::Form& form) : form_(form) {}

    // ---- what the window gives, once its controls are built
    plat::ui::CommandButton* cancelButton = nullptr;
    plat::ui::ProgressBar* progressBar = nullptr;
    plat::ui::StatusBar* statusBar = nullptr;
    // The job's name in the closing question ("印刷", "出力").
    QString job;
    // The cancel button's captions; empty: "閉じる" and "中断" with the
    // cancel key as the key table names it when the state is set.
    QString idleCancelCaption;
    QString busyCancelCaption;
    // The window's run command, which the run key starts.
    std::function<void()> runCommand;
    // The window's other controls and menus on (idle) or off.
    std::function<void(bool idle)> lock;
    // Optional: after Yes to the closing question, before the files close
    // or the job is asked to stop.
    std::function<void()> beforeClose;
    // Optional: when set, the focus goes to the cancel button as the job
    // starts and comes back through refocus to where it was after it.
    std::function<bool(QWidget*)> refocus;

    // ---- state
    bool busy() const { return busy_; }
    bool underWay() const { return underWay_; }
    // The program was ended during the job.
    bool ending() const { return ending_; }
    bool cancelRequested() const { return cancel_; }
    void clearCancelRequest() { cancel_ = false; }

    // ---- the window's side
    bool run(const std::function<void()>& job);
    void setBusy(bool busy);
    void cancelCommand();
    // The run and cancel keys, by ledgerui::firstActionOfKey's action; true
    // (KeyCode cleared) when taken.
    bool commandKey(int action, int16_t& KeyCode);
    // A start-up step failed: the window unloads without the closing question.
    void endAtStart();
    void unloading(bool& Cancel);

    // ---- the job's side
    void showProgress(int32_t value, int32_t max);
    void setProgressMax(int32_t max);
    void setProgress(int32_t value);
    void pumpEvents();
    // icon: vbCritical, vbExclamation, vbInformation or 0.
    void message(const QString& text, int32_t icon);
    // A run's own icon kind (Critical, Exclamation, Information, and any
    // other value for none).
    template <class Icon>
    void message(const QString& text, Icon icon) {
        using namespace plat::ui;
        message(text, icon == Icon::Critical      ? vbCritical
                      : icon == Icon::Exclamation ? vbExclamation
                      : icon == Icon::Information ? vbInformation
                                                  : 0);
    }
    bool ask(const QString& question);

private:
    plat::ui::Form& form_;
    bool busy_ = false;
    bool cancel_ = false;
    bool underWay_ = false;
    bool ending_ = false;
    bool endingAtStart_ = false;
    QPointer<QWidget> focusBefore_;
};

}  // namespace ledgerui
