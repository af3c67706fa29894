#include "ledgerui/KeyRepairProgress.h"

#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyRebuild.h"
#include "platform/fs.h"
#include "platform/ui/typeahead.h"

#include <QApplication>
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
    QLabel* note = nullptr;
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
        w.note = new QLabel(w.window);
        w.caption = new QLabel(w.window);
        w.bar = new QProgressBar(w.window);
        w.bar->setTextVisible(false);
        w.bar->setMinimumWidth(360);
        layout->addWidget(w.note);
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

// Why the keys are made anew: a journal found damaged is named, so that
// no one looks for a registration that ended half-way.
QString repairNote(zd::KeyFamily family, bool journalDamaged) {
    const QString wait = QStringLiteral("\n終わるまでお待ち下さい。");
    if (!journalDamaged) return QStringLiteral("前回の登録が途中で終わったため、検索キーを作り直しています。") + wait;
    return QStringLiteral("登録の記録「") + plat::fs::fileName(zd::keyJournalPath(family)) +
           QStringLiteral("」が壊れていたため、検索キーを作り直しています。") + wait;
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
    p.repairing = [](zd::KeyFamily family, bool journalDamaged) {
        repair().note->setText(repairNote(family, journalDamaged));
    };
    zd::setKeyRepairProgress(p);
    zd::setLockWaitHook(lockWait);
}

}  // namespace ledgerui
