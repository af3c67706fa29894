// Long runs on the window thread (key rebuilds, repairs, print runs): the
// window stays alive by letting pending events run once per record, a cancel
// command can stop the run between two records, and no second command
// starts while one runs.
//
//     void SFrm_Sub10::Command2_Click(int index) {
//         plat::ui::LongRun run;
//         if (!run) return;                 // a command is already running
//         for (...each record...) {
//             if (!plat::ui::LongRun::step()) break;   // cancelled
//             ...
//         }
//     }
//     // the cancel path (a button marked setWorksWhileBusy, Form_Unload):
//     plat::ui::LongRun::cancel();
//
// While a run is going, command buttons raise no Click (except the one
// marked to work meanwhile) and the menu bars of the forms are disabled;
// keys, the close box and the other controls still reach the form.
//
// A step that waits (another program's lock) holds a BusyInput instead: the
// windows paint, and what the user types meanwhile is kept, not acted on
// and not lost. Once the window is ready again (no such step going, the
// event loop that took the keys running, no message box shown since) the
// keys act in the order typed, on the field that then has the focus. So a
// key typed while busy never answers a message box shown after it; a
// message box keeps the keys typed before it appeared the same way
// (TypedAhead). Clicks, the wheel and the close box meanwhile are dropped.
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

class LongRun {
public:
    // Starts a run, unless one is already going (then the object is false
    // and changes nothing). Starting clears the cancel flag.
    LongRun();
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    explicit operator bool() const { return started_; }

    // Once per record: runs the pending window events, then tells whether
    // to go on (false once cancel() was called).
    static bool step();
    // Asks the running run to stop at its next step (nothing when none runs).
    static void cancel();
    static bool running();
    // Whether the last run was cancelled (kept until the next run starts).
    static bool cancelled();

private:
    bool started_ = false;
};

}  // namespace plat::ui
