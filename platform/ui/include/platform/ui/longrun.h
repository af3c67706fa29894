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
// keys, the close box and the other controls still reach the form. (A step
// that waits rather than runs keeps what is typed meanwhile:
// platform/ui/typeahead.h.)
#pragma once

namespace plat::ui {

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
