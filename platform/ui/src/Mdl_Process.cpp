#include "platform/ui/Mdl_Process.h"

#include "platform/fs.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace plat::ui {

namespace {

InstanceServer* g_server = nullptr;

int32_t ownPid() { return static_cast<int32_t>(QCoreApplication::applicationPid()); }

enum class Contact { NoServer, Replied, Silent };

// Reaches the instance that answers on the socket: sends one line and waits
// a moment for its reply, so that a window it raises is up when the caller
// goes on. pid is the answering process (from the socket's peer, which
// must be this user); reply the first word of its answer.
Contact contact(const QString& name, const QByteArray& line, int32_t& pid, QByteArray* reply = nullptr) {
    pid = 0;
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(2000)) return Contact::NoServer;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(s.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0) {
        if (cred.uid != ::getuid()) return Contact::NoServer;
        pid = static_cast<int32_t>(cred.pid);
    }
    s.write(line);
    s.waitForBytesWritten(2000);
    Contact result = Contact::Silent;
    QDeadlineTimer deadline(5000);
    while (!s.canReadLine() && !deadline.hasExpired() && s.state() == QLocalSocket::ConnectedState)
        s.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    if (s.canReadLine()) {
        const QList<QByteArray> words = s.readLine().trimmed().split(' ');
        if (reply) *reply = words.value(0);
        if (pid == 0 && words.size() == 2) pid = words[1].toInt();
        result = Contact::Replied;
    }
    s.disconnectFromServer();
    return result;
}

// The window of this process a later start asks for: of that caption (one
// that is shown or minimised), else the main window.
QWidget* windowAskedFor(const std::optional<QString>& caption, QWidget* mainWindow) {
    if (!caption) {
        QWidget* w = mainWindow;
        if (!w) zd::Fnc_GetProcessMainWindow(ownPid(), w);
        return w;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(w) && w->isVisible() && w->windowTitle() == *caption) return w;
    return nullptr;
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

// A later start sends "ACTIVATE[ token]" for the main window or
// "RAISE =<caption in base64>[ token]" for the window of a caption; the
// answer is "OK <pid>" when a window came up, "NOWINDOW <pid>" when there
// was none. The token is the desktop's activation token of the later start.
void InstanceServer::onConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) return;
            const QList<QByteArray> words = s->readLine().trimmed().split(' ');
            const QByteArray verb = words.value(0);
            QByteArray answer = "OK";
            if (verb == "ACTIVATE" || verb == "RAISE") {
                std::optional<QString> caption;
                qsizetype tokenAt = 1;
                if (verb == "RAISE") {
                    caption = QString::fromUtf8(QByteArray::fromBase64(words.value(1).mid(1)));
                    tokenAt = 2;
                }
                QWidget* w = windowAskedFor(caption, mainWindow_);
                if (w) {
                    // The activation token lets the desktop hand the focus on (Wayland).
                    const QByteArray token = words.value(tokenAt);
                    if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token);
                    if (w->isMinimized()) w->showNormal();
                    else if (!w->isVisible()) w->show();
                    w->raise();
                    w->activateWindow();
                } else {
                    answer = "NOWINDOW";
                }
                emit activated(w);
            }
            s->write(answer + ' ' + QByteArray::number(ownPid()) + "\n");
            s->flush();
            s->disconnectFromServer();
        });
    }
}

PrevInstance activatePrevInstance(const QString& programPath, QWidget* ownWindow,
                                  const std::optional<QString>& caption) {
    const QString name = instanceSocketName(programPath);
    if (InstanceServer* own = InstanceServer::current(); own && own->socketName() == name) {
        if (ownWindow) own->setMainWindow(ownWindow);
        return PrevInstance::None;  // this process is the one instance
    }
    // One start at a time decides who answers for the file.
    QLockFile lock(name + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) return PrevInstance::None;
    QByteArray line = caption ? "RAISE =" + caption->toUtf8().toBase64() : QByteArray("ACTIVATE");
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty()) line += ' ' + token;
    line += '\n';
    int32_t other = 0;
    QByteArray reply;
    switch (contact(name, line, other, &reply)) {
    case Contact::Replied: return reply == "OK" ? PrevInstance::Raised : PrevInstance::NoWindow;
    case Contact::Silent: return PrevInstance::NoAnswer;
    case Contact::NoServer: break;
    }

    auto* server = new InstanceServer(qApp);
    if (!server->listen(name)) {
        delete server;
        return PrevInstance::None;  // the program starts normally
    }
    server->setMainWindow(ownWindow);
    g_server = server;
    return PrevInstance::None;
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
    if (plat::ui::contact(name, "PING\n", other) != plat::ui::Contact::NoServer && other != ownProcessId)
        processId = other;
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
    return plat::ui::activatePrevInstance(programPath, ownWindow) != plat::ui::PrevInstance::None;
}

}  // namespace zd
