// Shared between the sources of the window layer; not part of its interface.
#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QObject;

namespace plat::ui {
class Control;
namespace detail {

// The control a widget belongs to (the widget itself, or the control that
// holds it), not looking past its window.
Control* controlOf(QObject* object);
// The widget a control made with parent goes on (a form's client area).
QWidget* hostOf(QWidget* parent);
// Whether the event is a key event the router is handing on to its control:
// a form or a parent that sees it then leaves it alone.
bool isRouted(const QEvent* event);
// True in the offscreen test platform without a script: a real window that
// waits for the user would wait for ever there, so it is refused loudly.
bool noRealWindows();
[[noreturn]] void refuseRealWindow(const char* what, const QString& detail);

// Gives the keyboard back once a modal window has closed: the window that
// was active when it opened (else fallback's window) is activated again and
// its field gets the focus. Held for as long as the modal window is up.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* fallback, const QWidget* shown = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> field_;
};

}  // namespace detail
}  // namespace plat::ui
