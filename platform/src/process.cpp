/*
 * Runs and awaits other programs, and schedules work for idle moments and for the program's end.
 * run() hands a request to a runner set by setRunner(), or else to a real QProcess. Hooks given to
 * atProgramEnd() collect in one locked list that runProgramEnd() empties, at exit or earlier when
 * called directly. Both locks are released before foreign code is called.
 */
#include "platform/process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace plat::process {

namespace {

bool running(pid_t pid) {
    // kill() takes zero and negative numbers as process groups, so they are refused first.
    if (pid <= 0) return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    // An ended child of this program stays a zombie until its owner collects it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // The program name stands in parentheses and may itself contain ")", so the last one
        // counts. In "12 (a) b) Z" it is at index 8, and the state letter at index 10.
        const qsizetype close = line.lastIndexOf(')');
        if (close > 0 && close + 2 < line.size() && line[close + 2] == 'Z') return false;
    }
    return true;
}

struct EndHooks {
    std::mutex mutex;
    std::vector<std::function<void()>> hooks;
    bool exitArmed = false;
};
EndHooks& endHooks() {
    static EndHooks* h = new EndHooks;  // outlives every static the exit tears down
    return *h;
}

}  // namespace

bool selfChecks() {
#ifndef NDEBUG
    return true;
#else
    // Read once, so later changes have no effect. The variable only has to be set; its value does
    // not matter.
    static const bool on = qEnvironmentVariableIsSet("ZIDIDE_SELF_CHECKS");
    return on;
#endif
}

void atProgramEnd(std::function<void()> hook) {
    EndHooks& e = endHooks();
    std::lock_guard<std::mutex> hold(e.mutex);
    e.hooks.push_back(std::move(hook));
    if (!e.exitArmed) {
        e.exitArmed = true;
        std::atexit(runProgramEnd);
    }
}

// QPointer turns null when the application deletes the timer it owns, so start() and the
// destructor never touch a dead one.
struct IdleWork::Timer {
    QPointer<QTimer> timer;
};

IdleWork::IdleWork(std::function<void()> work) : work_(std::move(work)), timer_(new Timer) {}

IdleWork::~IdleWork() {
    if (timer_->timer) timer_->timer->deleteLater();
    delete timer_;
}

void IdleWork::start(int32_t milliseconds) {
    QCoreApplication* app = QCoreApplication::instance();
    // A QTimer must be started in its own thread; calls from elsewhere, or without an application,
    // do nothing.
    if (!app || QThread::currentThread() != app->thread()) return;
    if (!timer_->timer) {
        // Gone with the application; made again under the next one.
        timer_->timer = new QTimer(app);
        timer_->timer->setSingleShot(true);
        QObject::connect(timer_->timer, &QTimer::timeout, app, [this] { work_(); });
    }
    // Starting a running timer begins its wait again, so repeated calls keep postponing the work.
    timer_->timer->start(milliseconds);
}

void runProgramEnd() {
    std::vector<std::function<void()>> due;
    {
        EndHooks& e = endHooks();
        std::lock_guard<std::mutex> hold(e.mutex);
        // Taking the list out lets a hook call atProgramEnd() without deadlock, and a second run
        // finds nothing to repeat.
        due.swap(e.hooks);
    }
    for (const auto& hook : due) hook();
}

// Polls, since waitpid() serves only a program's own children. A negative limit waits for as long
// as it takes; 0 checks once.
void waitForEnd(int32_t processId, int32_t milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (running(processId)) {
        if (milliseconds >= 0 && timer.elapsed() >= milliseconds) return;
        QThread::msleep(10);
    }
}

int32_t currentId() { return int32_t(::getpid()); }

QString computerName() { return QSysInfo::machineHostName(); }

void pause(int32_t milliseconds) {
    // A negative number would turn into a huge unsigned wait.
    if (milliseconds > 0) QThread::msleep(unsigned(milliseconds));
}

namespace {

std::mutex runnerMutex;
Runner& testRunner() {
    static Runner runner;
    return runner;
}

Result runProgram(const Run& what, const std::function<bool()>& pump) {
    Result r;
    QProcess p;
    p.setProgram(what.program);
    p.setArguments(what.arguments);
    if (!what.folder.isEmpty()) p.setWorkingDirectory(what.folder);
    // What is not kept goes nowhere: nothing of ours waits on those pipes.
    if (!what.keepOutput) p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(5000)) return r;
    if (!what.input.isEmpty()) p.write(what.input);
    // Closes once the input is written, so that a program reading to the end of its input can
    // finish.
    p.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    // Short waits leave room to check the limit and call pump about every 20 ms. A pump returning
    // false ends the program and is reported as TimedOut too.
    while (!p.waitForFinished(20)) {
        if (p.state() == QProcess::NotRunning) break;
        if ((what.limitMs >= 0 && clock.elapsed() >= what.limitMs) || (pump && !pump())) {
            p.kill();
            // No limit: a killed program ends at once unless the kernel holds it
            // in a file call (a network folder that stopped answering), and the
            // caller may take its files only once it is gone.
            p.waitForFinished(-1);
            r.end = End::TimedOut;
            if (what.keepOutput) r.output = p.readAllStandardOutput();
            return r;
        }
    }
    r.end = End::Ended;
    // A crash has no usable exit code and gives -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? int32_t(p.exitCode()) : -1;
    if (what.keepOutput) r.output = p.readAllStandardOutput();
    return r;
}

}  // namespace

Result run(const Run& what, const std::function<bool()>& pump) {
    Runner runner;
    {
        std::lock_guard<std::mutex> hold(runnerMutex);
        // Called from a copy outside the lock, so a runner may itself use run() or setRunner().
        runner = testRunner();
    }
    return runner ? runner(what, pump) : runProgram(what, pump);
}

// An empty runner brings back the real programs.
void setRunner(Runner runner) {
    std::lock_guard<std::mutex> hold(runnerMutex);
    testRunner() = std::move(runner);
}

}  // namespace plat::process
