#include "platform/ui/desktop.h"

#include "internal.h"
#include "platform/fs.h"

#include <QDesktopServices>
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
};

RealDesktop g_real;
Desktop* g_current = nullptr;

}  // namespace

Desktop& desktop() { return g_current ? *g_current : static_cast<Desktop&>(g_real); }
void setDesktop(Desktop* service) { g_current = service; }

bool openDocument(const QString& path) {
    const QString p = plat::fs::native(path).trimmed();
    if (p.isEmpty()) return false;
    return desktop().openUrl(QUrl::fromLocalFile(plat::fs::absolutePath(p)));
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
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a);
    return desktop().openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments) {
    const QString p = plat::fs::native(program).trimmed();
    if (p.isEmpty()) return false;
    return desktop().startProgram(p, arguments);
}

}  // namespace plat::ui
