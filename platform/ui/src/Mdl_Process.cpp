#include "platform/ui/Mdl_Process.h"

#include "platform/fs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace plat::ui {

namespace {

InstanceServer* g_server = nullptr;

int32_t ownPid() { return static_cast<int32_t>(QCoreApplication::applicationPid()); }

// Reaches the instance that answers on the socket: sends one line and waits
// a moment for its reply, so that a window it raises is up when the caller
// goes on. pid is the answering process (from the socket's peer, which
// must be this user). False when nobody answers for the socket.
bool contact(const QString& name, const QByteArray& line, int32_t& pid) {
    pid = 0;
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(2000)) return false;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0) {
        if (cred.uid != ::getuid()) return false;
        pid = static_cast<int32_t>(cred.pid);
    }
    s.write(line);
    s.waitForBytesWritten(2000);
    if (s.waitForReadyRead(5000)) {
        const QList<QByteArray> reply = s.readLine().trimmed().split(' ');
        if (pid == 0 && reply.size() == 2 && reply[0] == "OK") pid = reply[1].toInt();
    }
    s.disconnectFromServer();
    return true;
}

}  // namespace

QString instanceSocketName(const QString& programPath) {
    const QFileInfo info(plat::fs::native(programPath));
    QString full = info.canonicalFilePath();
    if (full.isEmpty()) full = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(full.toUpper().toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/zidide-") + QString::fromLatin1(hash) + QStringLiteral(".sock");
}

InstanceServer* InstanceServer::current() { return g_server; }

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::onConnection);
}

QString InstanceServer::socketName() const { return server_->fullServerName(); }

bool InstanceServer::listen(const QString& name) {
    // Nobody answered: a socket file still there is left from a program
    // that ended without closing it.
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    return server_->listen(name);
}

void InstanceServer::onConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) return;
            const QByteArray line = s->readLine().trimmed();
            if (line.startsWith("ACTIVATE")) {
                QWidget* w = mainWindow_;
                if (!w) zd::Fnc_GetProcessMainWindow(ownPid(), w);
                if (w) {
                    // An activation token of the later start lets the desktop
                    // hand the focus on (Wayland).
                    const QByteArray token = line.mid(8).trimmed();
                    if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token);
                    if (w->isMinimized()) w->showNormal();
                    else if (!w->isVisible()) w->show();
                    w->raise();
                    w->activateWindow();
                }
                emit activated(w);
            }
            s->write("OK " + QByteArray::number(ownPid()) + "\n");
            s->flush();
            s->disconnectFromServer();
        });
    }
}

}  // namespace plat::ui

namespace zd {

using plat::ui::InstanceServer;

bool Fnc_FindOtherProcess(const QString& programPath, int32_t& processId, int32_t ownProcessId) {
    processId = 0;
    const QString name = plat::ui::instanceSocketName(programPath);
    if (InstanceServer* own = InstanceServer::current(); own && own->socketName() == name) {
        // This process answers for the file; it is not asked over the socket.
        if (plat::ui::ownPid() != ownProcessId) processId = plat::ui::ownPid();
        return true;
    }
    int32_t other = 0;
    if (plat::ui::contact(name, "PING\n", other) && other != ownProcessId) processId = other;
    return true;
}

bool Fnc_GetProcessMainWindow(int32_t processId, QWidget*& window) {
    window = nullptr;
    if (processId != plat::ui::ownPid()) return true;
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<plat::ui::Form*>(w) && !w->parentWidget()) forms << w;
    if (forms.size() == 1) {
        window = forms[0];
        return true;
    }
    for (QWidget* w : forms)
        if (w->isActiveWindow()) window = w;
    if (!window)
        for (QWidget* w : forms)
            if (w->isVisible()) {
                window = w;
                break;
            }
    return true;
}

bool Fnc_ActivatePrevInstance(const QString& programPath, QWidget* ownWindow) {
    const QString name = plat::ui::instanceSocketName(programPath);
    if (InstanceServer* own = InstanceServer::current(); own && own->socketName() == name) {
        if (ownWindow) own->setMainWindow(ownWindow);
        return false;  // this process is the one instance
    }
    // One start at a time decides who answers for the file.
    QLockFile lock(name + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) return false;
    QByteArray line = "ACTIVATE";
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty()) line += ' ' + token;
    line += '\n';
    int32_t other = 0;
    if (plat::ui::contact(name, line, other)) return true;

    auto* server = new InstanceServer(qApp);
    if (!server->listen(name)) {
        delete server;
        return false;  // the program starts normally
    }
    server->setMainWindow(ownWindow);
    plat::ui::g_server = server;
    return false;
}

}  // namespace zd
