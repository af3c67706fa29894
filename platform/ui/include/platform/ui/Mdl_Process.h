// One running instance per program file. The first start of a program file
// listens on a local socket of this user whose name comes from a hash of the
// program's full path (upper-cased, so letter case does not matter); a
// second start of the same file reaches it, asks it to bring its main window
// to the front, and ends. A socket left behind by a program that was killed
// is taken over by the next start. Needs the QApplication to exist.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>

class QLocalServer;
class QWidget;

namespace zd {

// First step of a program's start-up. programPath: the running program file
// (plat::fs::programPath()); ownWindow: the main form (nullptr when it does
// not exist yet; the first instance then raises the form it finds). True
// when another instance of the file runs and was asked to come to the front:
// the caller ends. False when this is the only one; it then answers later
// starts itself. The caller's own process never counts as the other one;
// one that holds the socket without answering counts as running.
bool Fnc_ActivatePrevInstance(const QString& programPath, QWidget* ownWindow);

// True; processId is that of another process running the program file (one
// that answers for it), or 0. ownProcessId is left out of the search; 0
// leaves nothing out, so the caller's own instance is found too.
bool Fnc_FindOtherProcess(const QString& programPath, int32_t& processId, int32_t ownProcessId);

// True; window is the main window of the process: only the caller's own
// process has windows this process can reach, so for any other id it is
// nullptr. The main window is the one form without an owner, or of several
// the first that is visible.
bool Fnc_GetProcessMainWindow(int32_t processId, QWidget*& window);

}  // namespace zd

namespace plat::ui {

// What a start found of another instance of its program file.
enum class PrevInstance {
    None,      // none runs: this process answers later starts itself
    Raised,    // the other one brought its window to the front
    NoWindow,  // it answered but has no window to bring up (none of the caption asked for)
    NoAnswer,  // it holds the socket but did not answer within a few seconds
};

// Fnc_ActivatePrevInstance with what the other instance answered. caption:
// the window to bring up is the one of that caption (a top-level window
// that is shown or minimised); without it, the program's main window.
PrevInstance activatePrevInstance(const QString& programPath, QWidget* ownWindow,
                                  const std::optional<QString>& caption = std::nullopt);

// The answering side of this program's instance (after a false
// Fnc_ActivatePrevInstance).
class InstanceServer : public QObject {
    Q_OBJECT
public:
    static InstanceServer* current();  // nullptr before
    QString socketName() const;
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

signals:
    // A later start knocked; window is the one brought to the front (nullptr
    // when the program has none yet).
    void activated(QWidget* window);

private:
    friend PrevInstance activatePrevInstance(const QString&, QWidget*, const std::optional<QString>&);
    explicit InstanceServer(QObject* parent);
    bool listen(const QString& name);
    void onConnection();
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> mainWindow_;
};

// The socket of a program path (full path, in the user's runtime folder).
QString instanceSocketName(const QString& programPath);

}  // namespace plat::ui
