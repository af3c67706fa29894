#include "ledgerui/KeyRepairProgress.h"

#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/KeySession.h"
#include "platform/ui/longrun.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

namespace ledgerui {

namespace {

struct RepairWindow {
    QWidget* window = nullptr;
    QLabel* caption = nullptr;
    QProgressBar* bar = nullptr;
};

RepairWindow& repair() {
    static RepairWindow w;
    if (!w.window) {
        w.window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w.window->setAttribute(Qt::WA_DeleteOnClose, false);
        w.window->setWindowTitle(QStringLiteral("検索キーの修復"));
        w.window->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(w.window);
        auto* note = new QLabel(QStringLiteral("前回の登録が途中で終わったため、検索キーを作り直しています。\n"
                                               "終わるまでお待ち下さい。"),
                                w.window);
        w.caption = new QLabel(w.window);
        w.bar = new QProgressBar(w.window);
        w.bar->setTextVisible(false);
        w.bar->setMinimumWidth(360);
        layout->addWidget(note);
        layout->addWidget(w.caption);
        layout->addWidget(w.bar);
        // Gone with the application, before Qt's own objects are.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete repair().window;
            repair() = {};
        });
    }
    return w;
}

// While the program waits for another program's lock: the wait cursor, the
// windows painting, and what the user types kept for when the window is
// ready again (never an answer to the message that may follow the wait).
void lockWait(zd::WaitPhase phase) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    static std::vector<std::unique_ptr<plat::ui::BusyInput>> waits;
    switch (phase) {
    case zd::WaitPhase::Begin:
        waits.push_back(std::make_unique<plat::ui::BusyInput>());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case zd::WaitPhase::Pause:
        plat::ui::BusyInput::pause();
        break;
    case zd::WaitPhase::End:
        // Nothing more runs here: the lock may be held now.
        QApplication::restoreOverrideCursor();
        if (!waits.empty()) waits.pop_back();
        break;
    }
}

}  // namespace

QWidget* keyRepairWindow() { return repair().window; }

void installKeyRepairProgress() {
    zd::RebuildProgress p;
    p.setCaption = [](const QString& caption) {
        RepairWindow& w = repair();
        w.caption->setText(caption);
        if (!w.window->isVisible()) w.window->show();
    };
    p.setRange = [](int32_t lo, int32_t hi) { repair().bar->setRange(lo, hi); };
    p.setValue = [](int32_t v) { repair().bar->setValue(v); };
    p.doEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    p.finished = [] {
        if (repair().window->isVisible()) repair().window->hide();
    };
    zd::setKeyRepairProgress(p);
    zd::keyindex::installKeyRecoveryForReaders();
    zd::setLockWaitHook(lockWait);
}

}  // namespace ledgerui
