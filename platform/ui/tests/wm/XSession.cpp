/*
 * Brings up a private X server and then openbox on it as child processes, and stops them in
 * reverse order. start() looks up the programs, learns the display number from Xvfb's output and
 * hands it to openbox through DISPLAY; xdotool() does the same for each process it runs, so it
 * needs a successful start() first. A failure on the way goes through fail(), which records the
 * reason and stops whatever already runs.
 */
#include "XSession.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>

namespace wmtest {

namespace {

// Reads the child's output until a line holds wanted, or time runs out.
bool awaitLine(QProcess& p, const QByteArray& wanted, int ms, QByteArray* line = nullptr) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        while (p.canReadLine()) {
            const QByteArray l = p.readLine().trimmed();
            // With nothing wanted, the first line that isn't blank will do; start() picks up the
            // display number that way.
            if (wanted.isEmpty() ? !l.isEmpty() : l.contains(wanted)) {
                if (line) *line = l;
                return true;
            }
        }
        // Checked only after the buffered lines are used up, so a line printed just before the
        // child ended still counts.
        if (p.state() != QProcess::Running) return false;
        // At least 1 ms, because the time may run out after the loop's check.
        p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

}  // namespace

XSession::~XSession() {
    // A stopped process doesn't act on the terminate request until it is continued, so without
    // this stop() would sit out its 3 s wait and then kill openbox.
    resumeWindowManager();
    stop(wm_);
    stop(server_);
}

bool XSession::fail(const QString& why, bool missing) {
    why_ = why;
    missing_ = missing;
    stop(wm_);
    stop(server_);
    return false;
}

bool XSession::start() {
    xvfb_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    openbox_ = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QStringList absent;
    if (xvfb_.isEmpty()) absent << QStringLiteral("Xvfb (xvfb)");
    if (openbox_.isEmpty()) absent << QStringLiteral("openbox");
    if (xdotool_.isEmpty()) absent << QStringLiteral("xdotool");
    // Only this failure sets missing: the modal focus tests then skip, while after other failures
    // they fail.
    if (!absent.isEmpty())
        return fail(absent.join(QStringLiteral(", ")) + QStringLiteral(" not installed (scripts/setup.sh)"), true);
    if (!home_.isValid()) return fail(QStringLiteral("no temporary folder"));

    // The server picks a free display itself and writes its number to fd 1.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(xvfb_, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray number;
    if (!server_.waitForStarted(5000) || !awaitLine(server_, QByteArray(), 15000, &number))
        return fail(QStringLiteral("Xvfb did not start"));
    display_ = ':' + number;

    // openbox with its stock settings, whatever the user has; it runs the
    // start-up command once it manages the screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.path());
    wm_.setProcessEnvironment(env);
    wm_.setStandardErrorFile(QProcess::nullDevice());
    wm_.start(openbox_, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("echo openbox-ready")});
    if (!wm_.waitForStarted(5000) || !awaitLine(wm_, "openbox-ready", 15000))
        return fail(QStringLiteral("openbox did not start on ") + QString::fromLatin1(display_));
    return true;
}

bool XSession::xdotool(const QStringList& arguments, QString* out) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display_));
    p.setProcessEnvironment(env);
    p.start(xdotool_, arguments);
    // Also false when xdotool couldn't start or took over 5 s; out is then left as it was.
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

void XSession::pauseWindowManager() {
    // The check matters: without a running process processId() is 0, and kill() with 0 signals the
    // caller's whole process group.
    if (wm_.state() == QProcess::Running) ::kill(pid_t(wm_.processId()), SIGSTOP);
}

void XSession::resumeWindowManager() {
    // Has no effect when openbox isn't paused, so the destructor can call it every time.
    if (wm_.state() == QProcess::Running) ::kill(pid_t(wm_.processId()), SIGCONT);
}

}  // namespace wmtest
