// An X server of its own (Xvfb, on a display it finds free) with a real
// window manager (openbox) on it, for tests of what only a window manager
// decides: which window gets the keyboard. Keys are typed through the
// server with xdotool, so they go where the window manager put the focus.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace wmtest {

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts the server and the window manager. False with why() set; then
    // missing() tells whether a program is not installed at all.
    bool start();
    QString why() const { return why_; }
    bool missing() const { return missing_; }
    // ":N", for DISPLAY.
    QByteArray display() const { return display_; }

    // Runs xdotool with these arguments on this display; true when it
    // succeeded, with its standard output trimmed in out.
    bool xdotool(const QStringList& arguments, QString* out = nullptr) const;

    // Stops the window manager for a while, as one on a busy machine is
    // late with what the program asks of it; it catches up afterwards.
    void pauseWindowManager();
    void resumeWindowManager();

private:
    bool fail(const QString& why, bool missing = false);

    QString xvfb_, openbox_, xdotool_;
    QProcess server_, wm_;
    QTemporaryDir home_;
    QByteArray display_;
    QString why_;
    bool missing_ = false;
};

}  // namespace wmtest
