#include "platform/ui/typeahead.h"

#include "internal.h"
#include "platform/ui/longrun.h"

#include <QApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <deque>
#include <memory>

namespace plat::ui {

namespace {

constexpr int kRetryMs = 10;
// How long a message box that the window manager leaves inactive keeps the
// keys typed before it (the user has seen it by then).
constexpr int kTypedAheadMs = 300;

bool haveWindows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Keeps the keys typed while a step waits, and lets them act, in their
// order, once the window is ready again.
class InputKeeper : public QObject {
public:
    static InputKeeper* instance() {
        static QPointer<InputKeeper> keeper;
        if (!keeper && haveWindows()) keeper = new InputKeeper(qApp);
        return keeper;
    }

    // keysOnly: the keys are kept, clicks still go through (a message box
    // coming up).
    void begin(bool keysOnly = false) {
        if (keysOnly) ++keysOnly_;
        if (busy_++ == 0 && held_.empty()) {
            // Where the program is as the step begins: the keys kept act once
            // it is back there, never in a message box or event loop that
            // came since.
            modal_ = QApplication::activeModalWidget();
            level_ = QThread::currentThread()->loopLevel();
            home_ = QApplication::activeWindow();
        }
        attach();
    }
    void end(bool keysOnly = false) {
        if (keysOnly) --keysOnly_;
        if (--busy_ == 0) {
            if (held_.empty()) detach();
            else timer_.start(0);
        }
    }
    bool keeping() const { return busy_ > 0 || !held_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (!isInput(t)) return false;
        // What a kept key sets off as it acts, and the router handing a key on.
        if ((acting_ > 0 && busy_ == 0 && !e->spontaneous()) || detail::isRouted(e)) return false;
        const bool busy = busy_ > 0;
        const bool clicksDropped = busy_ > keysOnly_;
        // Keys still kept go first: what is typed meanwhile queues behind
        // them, except in a message box shown since (it is answered now) and
        // during a long run, whose cancel key must work.
        const bool queued = !held_.empty() && QApplication::activeModalWidget() == modal_ && !LongRun::running();
        if (!busy && !queued) return false;
        switch (t) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            keep(watched, std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->text(),
                                                      k->isAutoRepeat(), k->count()));
            ++pressed_[k->key()];
            return true;
        }
        case QEvent::KeyRelease: {
            // The release of a key whose press acted already goes nowhere.
            auto* k = static_cast<QKeyEvent*>(e);
            int& pressed = pressed_[k->key()];
            if (pressed > 0) {
                --pressed;
                keep(watched, std::make_unique<QKeyEvent>(QEvent::KeyRelease, k->key(), k->modifiers(), k->text(),
                                                          k->isAutoRepeat(), k->count()));
            }
            return true;
        }
        case QEvent::InputMethod: {
            auto* m = static_cast<QInputMethodEvent*>(e);
            if (!m->commitString().isEmpty()) {
                auto copy = std::make_unique<QInputMethodEvent>();
                copy->setCommitString(m->commitString());
                keep(watched, std::move(copy));
            }
            return true;  // the composition is shown again as it goes on
        }
        case QEvent::ShortcutOverride:
            e->accept();  // taken as the focus widget's own key: no shortcut fires now
            return true;
        case QEvent::Shortcut: return true;
        case QEvent::Close: return clicksDropped && e->spontaneous();  // the close box; the program's own go on
        default: return clicksDropped;  // clicks, the wheel, touch
        }
    }

private:
    explicit InputKeeper(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, &InputKeeper::act);
    }

    static bool isInput(QEvent::Type t) {
        switch (t) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel: case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
        case QEvent::ContextMenu: case QEvent::Close:
            return true;
        default: return false;
        }
    }

    void attach() {
        if (attached_) return;
        qApp->installEventFilter(this);
        attached_ = true;
    }
    void detach() {
        if (!attached_) return;
        qApp->removeEventFilter(this);
        attached_ = false;
        timer_.stop();
    }

    void keep(QObject* watched, std::unique_ptr<QEvent> e) {
        // The keys go to the window the program was at (a message box coming
        // up may have the keyboard already).
        QWidget* w = home_;
        if (!w) w = qobject_cast<QWidget*>(watched);
        if (!w) w = QApplication::focusWidget();
        held_.push_back({w ? w->window() : nullptr, std::move(e)});
        if (busy_ == 0 && !timer_.isActive()) timer_.start(0);
    }

    bool ready() const {
        return busy_ == 0 && !LongRun::running() && QApplication::activeModalWidget() == modal_ &&
               QThread::currentThread()->loopLevel() <= level_;
    }

    void act() {
        while (!held_.empty() && ready()) {
            Held h = std::move(held_.front());
            held_.pop_front();
            // A window closed meanwhile takes no keys.
            if (!h.window || !h.window->isVisible()) continue;
            QWidget* to = QApplication::activeWindow() == h.window ? QApplication::focusWidget() : nullptr;
            if (!to) to = h.window->focusWidget();
            if (!to) to = h.window;
            ++acting_;
            QCoreApplication::sendEvent(to, h.event.get());
            --acting_;
        }
        if (!held_.empty()) {
            timer_.start(kRetryMs);  // a message box or a run still stands
            return;
        }
        pressed_.clear();
        timer_.stop();
        if (busy_ == 0) detach();
    }

    struct Held {
        QPointer<QWidget> window;
        std::unique_ptr<QEvent> event;
    };
    int busy_ = 0;
    int keysOnly_ = 0;
    int acting_ = 0;
    bool attached_ = false;
    std::deque<Held> held_;
    QHash<int, int> pressed_;  // keys whose press is kept, not yet their release
    QPointer<QWidget> modal_;
    QPointer<QWidget> home_;
    int level_ = 0;
    QTimer timer_;
};

}  // namespace

BusyInput::BusyInput() {
    if (InputKeeper* k = InputKeeper::instance()) {
        k->begin();
        began_ = true;
    }
}

BusyInput::~BusyInput() {
    if (!began_) return;
    if (InputKeeper* k = InputKeeper::instance()) k->end();
}

void BusyInput::pause() {
    if (haveWindows()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool BusyInput::keeping() {
    const InputKeeper* k = InputKeeper::instance();
    return k && k->keeping();
}

// Ends the hold once the box is the active window, or a moment after it
// shows where the window manager does not make it active.
class TypedAhead::Watch : public QObject {
public:
    explicit Watch(QWidget* box) : box_(box) {
        if (InputKeeper* k = InputKeeper::instance()) {
            k->begin(true);
            holding_ = true;
        }
        if (box) box->installEventFilter(this);
        late_.setSingleShot(true);
        late_.setInterval(kTypedAheadMs);
        connect(&late_, &QTimer::timeout, this, &Watch::release);
    }
    ~Watch() override {
        if (box_) box_->removeEventFilter(this);
        release();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) release();
        if (e->type() == QEvent::Show) late_.start();
        return false;
    }

private:
    void release() {
        late_.stop();
        if (!holding_) return;
        holding_ = false;
        if (InputKeeper* k = InputKeeper::instance()) k->end(true);
    }
    QPointer<QWidget> box_;
    QTimer late_;
    bool holding_ = false;
};

TypedAhead::TypedAhead(QWidget* box) : watch_(new Watch(box)) {}
TypedAhead::~TypedAhead() { delete watch_; }

}  // namespace plat::ui
