// Test support: checks made by a user who may only read the files of a
// folder (a file without write permission then opens read-only). Root may
// write everything, so for root they run in a child process under a user id
// without privileges that owns the folder.
#pragma once

#include "platform/testing/ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <grp.h>
#include <unistd.h>

namespace plat::testing {

// What the checks say failed; empty when nothing did.
inline QString asReadOnlyUser(const QString& folder, const std::function<QString()>& checks) {
    if (::geteuid() != 0) return checks();
    const QByteArray f = QFile::encodeName(folder);
    ChildProcess child([&](Channel& ch) {
        constexpr uid_t kNobody = 65534;
        if (::chown(f.constData(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0)
            return 2;
        const QByteArray said = checks().toUtf8();
        for (char c : said) ch.send(c);
        return said.isEmpty() ? 0 : 1;
    });
    QByteArray said;
    for (char c; (c = child.channel().recv()) != 0;) said += c;
    if (child.wait() == 2) return QStringLiteral("the child could not become an unprivileged user");
    return QString::fromUtf8(said);
}

}  // namespace plat::testing
