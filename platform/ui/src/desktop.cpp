/*
 * Opens documents, web pages and mail addresses with the desktop's programs and starts other
 * programs. The free functions tidy their argument, turn down an empty one and then call the
 * current Desktop service: the one given to setDesktop, or else RealDesktop, which goes through
 * Qt. On the offscreen platform RealDesktop ends the process instead of launching anything. A true
 * result tells that the request was handed over, not that the program did its work.
 */
#include "platform/ui/desktop.h"

#include "internal.h"
#include "platform/fs.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>

namespace plat::ui {

namespace {

class RealDesktop final : public Desktop {
public:
    bool openUrl(const QUrl& url) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("desktop open call", url.toString());
        return QDesktopServices::openUrl(url);
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("program start", program);
        return QProcess::startDetached(program, arguments);
    }
    bool startProgramStyled(const QString& program, const QStringList& arguments, int16_t windowStyle) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("program start", program);
        // The static startDetached takes no environment, so a QProcess object is needed here.
        QProcess p;
        p.setProgram(program);
        p.setArguments(arguments);
        // A process environment replaces the inherited one as a whole, so the style variable is
        // added to a copy of the current one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kWindowStyleVariable), QString::number(windowStyle));
        p.setProcessEnvironment(env);
        return p.startDetached();
    }
    // The desktop's default application of the file's type, as xdg-utils
    // keeps it; without xdg-mime the open call itself has to tell.
    bool hasProgramFor(const QString& path) override {
        if (detail::noRealWindows()) detail::refuseRealWindow("desktop program query", path);
        const QString type = QMimeDatabase().mimeTypeForFile(path).name();
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
        // True here means "not known", so that the caller goes on to the open call. The waits
        // block the calling thread, up to five seconds each.
        if (!query.waitForStarted(5000)) return true;
        if (!query.waitForFinished(5000)) {
            query.kill();
            query.waitForFinished(1000);
            return true;
        }
        return !query.readAllStandardOutput().trimmed().isEmpty();
    }
};

RealDesktop g_real;
// Not owned: a service must outlive its use here, and setDesktop(nullptr) brings the real one
// back.
Desktop* g_current = nullptr;

}  // namespace

Desktop& desktop() { return g_current ? *g_current : static_cast<Desktop&>(g_real); }
void setDesktop(Desktop* service) { g_current = service; }

bool openDocument(const QString& path) {
    const QString p = plat::fs::native(path).trimmed();
    if (p.isEmpty()) return false;
    return desktop().openUrl(QUrl::fromLocalFile(plat::fs::absolutePath(p)));
}

OpenResult openInDesktopProgram(const QString& path) {
    const QString p = plat::fs::absolutePath(plat::fs::native(path).trimmed());
    if (p.isEmpty()) return OpenResult::Failed;
    // Asked before opening, so that the caller can tell a missing program from a failed open.
    if (!desktop().hasProgramFor(p)) return OpenResult::NoProgram;
    return desktop().openUrl(QUrl::fromLocalFile(p)) ? OpenResult::Opened : OpenResult::Failed;
}

bool openWebPage(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) return false;
    const QUrl url = QUrl::fromUserInput(a);
    if (!url.isValid()) return false;
    return desktop().openUrl(url);
}

bool openMail(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) return false;
    QUrl url;
    // Built from parts rather than parsed, so a question mark in the address stays in it and
    // starts no query.
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return desktop().openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments) {
    const QString p = plat::fs::native(program).trimmed();
    if (p.isEmpty()) return false;
    return desktop().startProgram(p, arguments);
}

bool isWindowStyle(int16_t style) {
    return (style >= kStyleHidden && style <= kStyleNormalNoFocus) || style == kStyleMinimizedNoFocus;
}

bool startProgram(const QString& program, const QStringList& arguments, int16_t windowStyle) {
    const QString p = plat::fs::native(program).trimmed();
    // An unknown style is refused before anything is started.
    if (p.isEmpty() || !isWindowStyle(windowStyle)) return false;
    return desktop().startProgramStyled(p, arguments, windowStyle);
}

}  // namespace plat::ui
