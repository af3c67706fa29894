#include "platform/process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace plat::process {

namespace {

bool running(pid_t pid) {
    if (pid <= 0) return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    // An ended child of this program stays a zombie until its owner collects it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close > 0 && close + 2 < line.size() && line[close + 2] == 'Z') return false;
    }
    return true;
}

}  // namespace

void waitForEnd(int32_t processId, int32_t milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (running(processId)) {
        if (milliseconds >= 0 && timer.elapsed() >= milliseconds) return;
        QThread::msleep(10);
    }
}

}  // namespace plat::process

namespace plat::process {

int32_t currentId() { return int32_t(::getpid()); }

}  // namespace plat::process
