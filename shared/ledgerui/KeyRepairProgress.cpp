#include "ledgerui/KeyRepairProgress.h"

#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyRebuild.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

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

// What the user does while the program waits for another program's lock:
// keys (and the shortcuts they would fire), mouse buttons and the wheel,
// touch, input method text and a window's close box. Dropped, not kept for
// later, so that nothing typed meanwhile lands in a field or answers the
// message that follows the wait.
class WaitInputFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            e->accept();  // taken as the focus widget's own key: no shortcut fires
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            return e->spontaneous();  // the close box; the program's own closes go on
        default:
            return false;
        }
    }
};

void lockWait(zd::WaitPhase phase) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    static WaitInputFilter* filter = nullptr;
    static int depth = 0;
    switch (phase) {
    case zd::WaitPhase::Begin:
        if (depth++ == 0) {
            filter = new WaitInputFilter;
            qApp->installEventFilter(filter);
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case zd::WaitPhase::Pause:
        // Every event, input included, so that input is dropped as it comes.
        QCoreApplication::processEvents();
        break;
    case zd::WaitPhase::End:
        // Nothing more runs here: the lock may be held now.
        QApplication::restoreOverrideCursor();
        if (--depth == 0) {
            qApp->removeEventFilter(filter);
            delete filter;
            filter = nullptr;
        }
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
    zd::setLockWaitHook(lockWait);
}

}  // namespace ledgerui
