// Shared between the sources of the window layer; not part of its interface.
#pragma once

class QEvent;
class QObject;
class QWidget;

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

}  // namespace detail
}  // namespace plat::ui
