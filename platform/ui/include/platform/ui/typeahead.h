// Type-ahead: what the user types while the program is not ready for it
// is kept, not acted on and not lost.
//
// A step that waits (another program's lock) holds a BusyInput: the windows
// paint, and what the user types meanwhile is kept. Once the window is ready
// again (no such step going, no long run (platform/ui/longrun.h), the event
// loop that took the keys running, no message box shown since) the keys act
// in the order typed, on the field that then has the focus. So a key typed
// while busy never answers a message box shown after it; a message box
// keeps the keys typed before it appeared the same way (TypedAhead).
// Clicks, the wheel and the close box meanwhile are dropped.
//
//     {
//         plat::ui::BusyInput wait;
//         while (!locked()) plat::ui::BusyInput::pause();
//     }
#pragma once

class QWidget;

namespace plat::ui {

class BusyInput {
public:
    BusyInput();
    ~BusyInput();
    BusyInput(const BusyInput&) = delete;
    BusyInput& operator=(const BusyInput&) = delete;
    // A pause of the wait: the windows paint, the user's input is kept.
    static void pause();
    // Whether keys are kept now for later (a step waits, or kept keys have
    // not acted yet).
    static bool keeping();

private:
    bool began_ = false;
};

// Held from before a message box is shown until it is the active window:
// the keys the user typed before it appeared (still waiting in the window
// system's queue) are kept for after it, so that none of them answers it.
class TypedAhead {
public:
    explicit TypedAhead(QWidget* box);
    ~TypedAhead();
    TypedAhead(const TypedAhead&) = delete;
    TypedAhead& operator=(const TypedAhead&) = delete;

private:
    class Watch;
    Watch* watch_ = nullptr;
};

}  // namespace plat::ui
