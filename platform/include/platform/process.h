// Processes: this one, other processes of this computer as the programs wait
// for them, and programs the suite starts and waits for with a time limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace plat::process {

// Waits until the process ends or the milliseconds pass (-1: no limit);
// returns at once when no such process runs (it has ended already).
void waitForEnd(int32_t processId, int32_t milliseconds);

// The id of this process.
int32_t currentId();

// The name of this computer on the network (its host name).
QString computerName();

// This process waits the milliseconds (the thread sleeps; nothing is pumped).
void pause(int32_t milliseconds);

// Whether this process checks its own states as it goes and ends itself at
// a breach: in a debug build, and wherever the environment variable
// ZIDIDE_SELF_CHECKS is set (every test run of the suite sets it).
bool selfChecks();

// Work left for the end of the program (what it keeps in memory that the
// files must hold before it is gone). Each hook runs once, at the first of
// the program's event loop ending (its last window closed, or told to
// quit) or the process exiting normally; a hook added later runs at the
// next of them.
// A program killed runs none: what they do must be safe to leave undone.
void atProgramEnd(std::function<void()> hook);
// Runs the hooks added so far (the window layer's end of the program).
void runProgramEnd();

// Work for a moment when the program is idle: start() (again) runs it once
// the program's event loop has gone the milliseconds without another start.
// Nothing runs in a program without an event loop, nor from another thread.
class IdleWork {
public:
    explicit IdleWork(std::function<void()> work);
    ~IdleWork();
    void start(int32_t milliseconds);
    IdleWork(const IdleWork&) = delete;
    IdleWork& operator=(const IdleWork&) = delete;

private:
    struct Timer;
    std::function<void()> work_;
    Timer* timer_;
};

// A program to run and wait for. It is started directly with its arguments
// as a list, never through a shell, so no argument is read as a command.
struct Run {
    QString program;        // a path, or a name looked up in PATH
    QStringList arguments;
    QString folder;         // its working folder; empty: this process's
    QByteArray input;       // its standard input, which then ends
    int32_t limitMs = -1;   // -1: no limit
    bool keepOutput = false;  // its standard output kept; else discarded, as its errors always are
};

enum class End {
    Ended,       // it ended by itself
    NotStarted,  // it could not be started (missing, not executable)
    TimedOut,    // still running at the limit, or the pump said stop: killed
};

struct Result {
    End end = End::NotStarted;
    int32_t exitCode = -1;  // when it ended by itself; -1 also when a signal ended it
    QByteArray output;      // its standard output (keepOutput), also of a killed one up to its end
};

// Starts the program and waits for it. pump (when given) is called between
// short waits (the window's pending events) and may return false to give
// up; a program still running at the limit or then is killed, and the call
// returns only once it is gone.
Result run(const Run& what, const std::function<bool()>& pump = {});

// The tests' seam: a runner set here answers every run() in place of real
// programs (the test scripts what the program does); an empty one brings
// back the real programs.
using Runner = std::function<Result(const Run& what, const std::function<bool()>& pump)>;
void setRunner(Runner runner);

}  // namespace plat::process
